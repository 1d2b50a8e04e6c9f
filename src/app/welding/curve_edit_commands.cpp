/*
 * Builds undoable steps that replace the curve of the single selected object. Each command finds
 * the target, works on geometry made from its curve, gathers the outcome in a new curve and wraps
 * old and new in one step. The object's curve changes when the caller executes that step; a null
 * return means there is no step to run.
 */
#include "app/welding/curve_edit_commands.h"

#include <exception>
#include <memory>
#include <utility>

#include "app/selection/curve_obj_maker.h"
#include "app/welding/weld_geometry.h"
#include "curves/weld/geo_welder.h"
#include "document/curve_object/curve_change.h"
#include "document/curve_object/curve_preview_data.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/shapes/special_objects.h"
#include "document/zn_document.h"
#include "drawing/shapes/shape_interfaces.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// The one selected object and the curve its edits change.
struct TCurveTarget {
  TZnLink* Link = nullptr;
  const TBaseCurve* Curve = nullptr;
  explicit operator bool() const { return Curve != nullptr; }
};

// Needs exactly one selected object. A curve object offers its own curve, and any other link is
// asked for an image's clip curve; if neither yields one, the target tests false and the commands
// return null.
TCurveTarget SingleCurveTarget(const TZnDocument* doc) {
  if (!doc || !doc->Selection || doc->Selection->GetCount() != 1) return {};
  TZnLink* link = AsLink(SelectionOf(doc).front());
  if (!link) return {};
  if (TZnLink* parent = link->GetParentLink()) parent->ReindexChildren(false);
  if (auto* curveObj = dynamic_cast<TznCurveObj*>(link)) return {link, curveObj->GetCurve()};
  if (const TRef<IClipImage> image = Supports<IClipImage>(link)) return {link, image->GetClipCurve()};
  return {};
}

// A curve (identity matrix) of the contours of Curves as they stand.
std::unique_ptr<TBaseCurve> CurveOf(std::initializer_list<const TGeoCurve*> curves) {
  auto result = std::make_unique<TBaseCurve>();
  result->BeginUpdate(kTakenCurveMinDist);
  // Null entries are skipped, so a list holding only nulls gives a curve without contours.
  for (const TGeoCurve* curve : curves)
    if (curve) result->AddGeoCurve(*curve, false);
  result->EndUpdate();
  return result;
}

// The step that turns Target's curve into New when executed.
TRef<TznUndo_PreviewChanges> ReplaceCurveStep(const TCurveTarget& target, const TBaseCurve& newCurve,
                                              const std::string& caption) {
  // The undo is built from both curves, so the target's present curve must still be the old one at
  // this point.
  std::unique_ptr<TCurveUndo> undo = TCurveUndo::CreateFromCurves(*target.Curve, newCurve);
  undo->ToolId = 0;
  TReleaseList<TPreviewData> items;
  items.Add(new TPreviewData_CurveEdit(static_cast<IznLinkObj*>(target.Link), TCurveChange(std::move(undo))));
  return MakeRef<TznUndo_PreviewChanges>(caption, -1, std::move(items));
}

}  // namespace

TRef<TznUndo_PreviewChanges> CurveAltWeld(const TZnDocument* doc) {
  const TCurveTarget target = SingleCurveTarget(doc);
  if (!target) return nullptr;
  const TGeoCurvePtr geo = target.Curve->CreateGeoCurve();
  const TGeoCurvePtr copy = QuadraticWorldCopy(*geo, kCutQuadTol);
  weld::TGeoWelder welder;
  // A missing copy passes through as null and ends in the same early return as an empty result.
  const TGeoCurvePtr normal = copy ? welder.NormalizeCurve(copy.get()) : nullptr;
  // A curve without area (an open line) is left as it is, not emptied.
  if (!normal || normal->GetContourCount() == 0) return nullptr;
  std::unique_ptr<TBaseCurve> result = CurveOf({normal.get()});
  result->Closed = true;
  return ReplaceCurveStep(target, *result, kCurveAltWeldCaption);
}

TRef<TznUndo_PreviewChanges> ReduceNodes(const TZnDocument* doc, uint8_t mode, float tolerance) {
  const TCurveTarget target = SingleCurveTarget(doc);
  if (!target) return nullptr;
  // Written as a negated comparison so that NaN is raised to the minimum as well as values that
  // are too small.
  if (!(tolerance >= kMinReduceTolerance)) tolerance = kMinReduceTolerance;
  const TGeoCurvePtr geo = target.Curve->CreateGeoCurve();
  TGeoCurvePtr reduced;
  try {
    // The reduction runs on the curve in its own coordinates, and the world copy is made from the
    // reduced nodes.
    const TGeoCurvePtr local = geo->MakeReducedCopyRel(mode != 0, tolerance);
    if (local) reduced = local->MakeWorldCopy();
  } catch (const std::exception&) {
    // A curve the fit cannot take keeps its nodes.
    reduced.reset();
  }
  // Reached when the fit threw or returned nothing; the command then still returns a step, built
  // from the unreduced curve.
  if (!reduced) reduced = geo->Clone();
  std::unique_ptr<TBaseCurve> result = CurveOf({reduced.get()});
  result->Closed = true;
  return ReplaceCurveStep(target, *result, kReduceNodesCaption);
}

TRef<TznUndo_PreviewChanges> PunchOutCurve(const TZnDocument* doc, const TGeoCurve* curve, const std::string& caption,
                                           bool add) {
  if (!curve) return nullptr;
  const TCurveTarget target = SingleCurveTarget(doc);
  if (!target) return nullptr;
  const TGeoCurvePtr geo = target.Curve->CreateGeoCurve();
  geo->Closed = true;
  TGeoCurvePtr own = NormalizedCutCopy(*geo);
  auto group = TCompoundGeo::Create();
  // Without a usable outline of its own the group stays empty, and the combination runs against
  // nothing.
  if (own) group->Add(std::move(own));
  weld::TGeoWelder welder;
  // The last argument is the inverse of add: true punches the given curve out, false joins it to
  // the object's outline.
  const TRef<TCompoundGeo> combined = welder.CombineWithGroup(curve, group.get(), !add);
  auto result = std::make_unique<TBaseCurve>();
  result->BeginUpdate(kTakenCurveMinDist);
  // A null combination skips the loop, so the step then replaces the object's curve with an empty
  // one.
  for (int32_t i = 0; combined && i < combined->GetCount(); ++i) result->AddGeoCurve(*combined->GetCurve(i), false);
  result->EndUpdate();
  result->Closed = true;
  return ReplaceCurveStep(target, *result, caption.empty() ? kPunchOutCurveCaption : caption);
}

TRef<TznUndo_PreviewChanges> AppendCurveToObject(const TZnDocument* doc, const TGeoCurve* curve,
                                                 const std::string& caption) {
  if (!curve) return nullptr;
  const TCurveTarget target = SingleCurveTarget(doc);
  if (!target) return nullptr;
  const TRef<ISizeable> sizeable = Supports<ISizeable>(target.Link);
  const TAffineMatrix placement = sizeable ? sizeable->GetPlacement() : TAffineMatrix{};
  // Takes the curve through its own matrix and then back through the object's placement. For an
  // object merely moved to (100, 50), a point at (120, 60) becomes (20, 10) in its frame.
  const TRef<IMatrix> toFrame = AffineToIMatrix(AffineConcat(curve->GetMatrix(), AffineInvert(placement)));
  const TGeoCurvePtr local = TGeoCurve::CreateTransformed(*curve, toFrame.get());
  // Starting from a clone keeps the object's existing contours, to which the new ones are added;
  // the other commands build their result from an empty curve.
  std::unique_ptr<TBaseCurve> result = target.Curve->Clone();
  result->BeginUpdate(kTakenCurveMinDist);
  result->AddGeoCurve(*local, false);
  result->EndUpdate();
  // Marks the result open, whereas the other three commands mark theirs closed.
  result->Closed = false;
  return ReplaceCurveStep(target, *result, caption);
}

}  // namespace zn
