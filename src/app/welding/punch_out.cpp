/*
 * Combines one selected object, the cutter, with each of the others and returns the swap as one
 * undoable step. PunchOutSelected collects the curves of the selection and picks the cutter,
 * CutterOutline welds that one's curves into a single outline, and PunchedReplacement combines
 * this same outline with each remaining object in turn. The pairs of old and new objects then go
 * to MakeReplacementChanges, which records them as link changes. Images leave the common path at
 * the end, where ClipImageToGeo puts the combined geometry on a copy as its clip curve.
 */
#include "app/welding/punch_out.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/selection/curve_conversion.h"
#include "app/selection/curve_obj_maker.h"
#include "app/welding/weld_geometry.h"
#include "curves/weld/geo_welder.h"
#include "document/shapes/special_objects.h"
#include "drawing/link_tree_utils.h"
#include "drawing/shapes/shape_interfaces.h"

namespace zn {
namespace {

// A selected object that gives curves, with them.
struct TGathered {
  TZnLink* Link = nullptr;
  TGeoCurveList Curves;
};

// The cutter's outline: its curves normalised and welded into one; with
// Inverted a frame around Bounds with that outline as its hole. Null when
// it has no area.
TGeoCurvePtr CutterOutline(const TGathered& cutter, const TRect2D& bounds, bool inverted) {
  auto parts = TCompoundGeo::Create();
  for (const TGeoCurvePtr& curve : cutter.Curves)
    if (TGeoCurvePtr normal = NormalizedCutCopy(*curve)) parts->Add(std::move(normal));
  if (parts->GetCount() == 0) return nullptr;
  weld::TGeoWelder welder;
  TGeoCurvePtr outline = welder.WeldGroup(parts.get(), 0);
  if (!outline || outline->GetContourCount() == 0) return nullptr;
  if (!inverted) return outline;
  // The contours are reversed before the rectangle joins them, so that they run as a hole in the
  // frame.
  TGeoCurvePtr frame = outline->MakeReversedCopy();
  frame->BeginUpdate(weld::TGeoWelder::kMergeTol);
  // Bounds spans every gathered object, so cutting this frame away removes all that lies outside
  // the outline. Bounds of 0..100 give a frame of -10..110.
  frame->AddWorldRect(RectInflate(bounds, kInvertedFrameMargin));
  frame->EndUpdate();
  return frame;
}

// What takes Link's place: its outline combined with Cutter, as curve
// objects, or for an image a copy clipped to it.
TRef<TZnLink> PunchedReplacement(const TGathered& target, const TGeoCurve& cutter, bool subtract) {
  auto group = TCompoundGeo::Create();
  for (const TGeoCurvePtr& curve : target.Curves)
    if (TGeoCurvePtr normal = NormalizedCutCopy(*curve)) group->Add(std::move(normal));
  weld::TGeoWelder welder;
  const TRef<TCompoundGeo> result = welder.CombineWithGroup(&cutter, group.get(), subtract);
  // Nothing left: an image cut away whole goes as a curve object does.
  if (!result || result->GetCount() == 0) return nullptr;
  // The empty result has to be caught before this call, because ClipImageToGeo answers geometry
  // without curves with a copy that shows the whole image.
  if (Supports<IClipImage>(target.Link)) return ClipImageToGeo(target.Link, result.get());
  return CurveObjsFromCompoundGeo(result.get());
}

}  // namespace

TRef<TznUndo_LinkChange> PunchOutSelected(const TZnDocument* doc, const TPunchOutFlags& flags) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  const TInterfaceList& selection = SelectionOf(doc);
  // The indices must be fresh here: the search for the top object below and the change records
  // both read GetIndex.
  ReindexParentsOf(selection);
  const TInterfaceList items = FilterLinksByParent(selection, parent);
  if (items.size() < 2) return nullptr;

  TRect2D bounds = kNoBounds;
  std::vector<TGathered> gathered;
  int32_t topIndex = 0;
  size_t topPos = 0;
  for (const TRef<IInterface>& item : items) {
    TGathered g{AsLink(item), {}};
    g.Curves = CurvesOf(g.Link);
    if (g.Curves.empty()) continue;
    for (const TGeoCurvePtr& curve : g.Curves) bounds = RectUnion(bounds, curve->GetBounds());
    if (g.Link->GetIndex() > topIndex) {
      topIndex = g.Link->GetIndex();
      // The position counts gathered objects, not items, since objects without curves are skipped.
      // It is taken before the push, so it names the slot g is about to fill.
      topPos = gathered.size();
    }
    gathered.push_back(std::move(g));
  }
  if (gathered.size() < 2) return nullptr;
  const TGathered cutter = std::move(gathered[flags.CutterOnTop ? topPos : 0]);
  // The moved-from slot has to go, or the cutter would also be treated as a target.
  gathered.erase(gathered.begin() + static_cast<std::ptrdiff_t>(flags.CutterOnTop ? topPos : 0));

  if (!RectIsValid(bounds)) return nullptr;
  const TGeoCurvePtr outline = CutterOutline(cutter, bounds, flags.Inverted);
  if (!outline) return nullptr;

  std::vector<TReplacement> replaced;
  for (const TGathered& target : gathered)
    replaced.emplace_back(target.Link, PunchedReplacement(target, *outline, flags.Subtract));
  // A null replacement means plain removal. A cutter that is kept is left out of the list and so
  // stays where it is.
  if (!flags.KeepCutter) replaced.emplace_back(cutter.Link, nullptr);
  return MakeLinkChangeStep(kPunchOutCaption, MakeReplacementChanges(parent, replaced));
}

TRef<TZnLink> ClipImageToGeo(TZnLink* image, const TCompoundGeo* geo) {
  if (!Supports<IClipImage>(image)) return nullptr;
  TRef<TZnLink> copy = image->Clone();
  const TRef<IClipImage> clip = Supports<IClipImage>(copy.get());
  // Clearing the clip first makes the early returns below give an unclipped copy, whatever clip
  // the original had.
  clip->ResetClipCurve();
  if (!geo) return copy;
  // Merging rewrites the curve list, so it is done on a clone and the caller's geometry stays as
  // it was.
  TRef<TCompoundGeo> merged = geo->Clone();
  merged->MergeIntoFirst();
  const TGeoCurve* outline = merged->GetCurve(0);
  if (!outline || outline->GetContourCount() == 0) return copy;
  const TRef<ISizeable> sizeable = Supports<ISizeable>(image);
  const TAffineMatrix placement = sizeable ? sizeable->GetPlacement() : TAffineMatrix{};
  // World points, then the image's own frame, placed by the placement.
  const TRef<IMatrix> toFrame = AffineToIMatrix(AffineConcat(outline->GetMatrix(), AffineInvert(placement)));
  // The points are stored relative to the placement, which then carries them back. With a
  // placement that only shifts by 100, a point at 120 is stored as 20 and still shows at 120.
  TGeoCurvePtr local = TGeoCurve::CreateTransformed(*outline, toFrame.get());
  local->SetMatrix(placement);
  auto curve = std::make_unique<TBaseCurve>(&placement);
  curve->BeginUpdate(kTakenCurveMinDist);
  curve->AddGeoCurve(*local, false);
  curve->EndUpdate();
  curve->Color = static_cast<int32_t>(outline->Color);
  clip->SetClipCurve(std::move(curve));
  return copy;
}

}  // namespace zn
