// Text on a path: the object the text follows, found again by its link
// number when it moves to another page or is replaced, and the curves
// cached from it.
#include <algorithm>
#include <cmath>

#include "curves/weld/geo_welder.h"
#include "document/pages/page_obj.h"
#include "drawing/link_tree_utils.h"
#include "geometry/matrix_obj.h"
#include "text/object/text_box.h"

namespace zn {
namespace {

// The source outline is followed at this distance at least, so that the
// glyphs never sit on the line itself.
constexpr float kMinPathDistance = 0.5f;
constexpr float kPathQuadraticTol = 0.5f;
constexpr uint8_t kPathJoinRound = 3;
constexpr float kPathOffsetTol = 0.25f;
// Flags that say the source is moving or has moved.
constexpr TznStatusFlags kSourceMovedFlags{lsChangingDrw, lsChangingGeo, lsChangingPos,
                                           lsChangedDrw,  lsChangedGeo,  lsChangedPos};

TZnLink* PageOf(TZnLink* link) {
  return dynamic_cast<TZnLink*>(FindAncestorOfClass(link, &TznPageObj::LinkClass).get());
}

// The curve an open source line becomes: its first contour run forward and
// back, closed and unfilled, which the welder grows on both sides.
TGeoCurvePtr DoubledBackCurve(const TGeoCurve& open) {
  const TGeoContour* first = open.GetContour(0);
  if (!first) return nullptr;
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(weld::TGeoWelder::kMergeTol);
  first->AddForwardAndBack(curve.get(), nullptr);
  curve->EndUpdate();
  curve->Closed = true;
  curve->Filled = false;
  curve->DoubledBack = true;
  curve->Color = open.Color;
  return curve;
}

}  // namespace

void TznTextBox::SetPathSource(TRef<TZnLink> source) {
  if (source.get() == PathSource.get()) return;
  PathSource = nullptr;
  DropPathSourceCurve();
  DropPathCurve();
  if (!source || !Supports<IGeoSource>(source.get())) return;
  PathSource = std::move(source);
  SetSrcLinkNumber(PathSource->GetLinkNumber());
  BuildPathSourceCurve();
}

bool TznTextBox::ValidatePathSource() {
  if (PathSource && PathSource->GetLinkNumber() == GetSrcLinkNumber() &&
      (!GetParentLink() || PageOf(this) == PageOf(PathSource.get())))
    return true;
  PathSource = nullptr;
  // Link number 0 is no link number: nothing to look for.
  TZnLink* page = PageOf(this);
  if (!page || GetSrcLinkNumber() == 0) return false;
  TZnLink* found = page->FindByLinkNumber(GetSrcLinkNumber(), true);
  if (!found || found == this) return false;
  PathSource = TRef<TZnLink>(found);
  return true;
}

bool TznTextBox::BuildPathSourceCurve() {
  if (PathSourceCurve) return true;
  if (!ValidatePathSource()) return false;
  const TRef<IGeoSource> geo = Supports<IGeoSource>(PathSource.get());
  if (!geo) return false;
  const TGeoCurveList curves = geo->GetCurves();
  if (curves.empty() || !curves.front()) return false;
  const TGeoCurve& source = *curves.front();

  const TAffineMatrix toText = AffineConcat(source.GetMatrix(), AffineInvert(GetPlacement()));
  const TGeoCurvePtr copy =
      source.MakeQuadraticCopy(AffineToIMatrix(toText).get(), kPathQuadraticTol);
  copy->Closed = source.Closed;
  copy->Filled = source.Filled;
  TGeoCurvePtr result;
  if (source.Closed) {
    weld::TGeoWelder welder;
    result = welder.NormalizeCurve(copy.get());
    if (result) {
      result->Color = source.Color;
      result->Closed = source.Closed;
      result->Filled = true;
    }
  } else {
    result = DoubledBackCurve(*copy);
  }
  if (result && result->GetContourCount() > 0) PathSourceCurve = std::move(result);
  return PathSourceCurve != nullptr;
}

bool TznTextBox::BuildPathCurve() {
  if (PathCurve) return true;
  if (!BuildPathSourceCurve()) return false;
  const TTextParam& p = DataFor(true).Params;
  const float distance = std::max(p.GetFloat(kTextRadiusSlot), kMinPathDistance);

  auto group = TCompoundGeo::Create();
  TGeoCurvePtr member = PathSourceCurve->Clone();
  member->DoubledBack = PathSourceCurve->DoubledBack;
  group->Add(std::move(member));
  weld::TGeoWelder welder;
  const TGeoCurvePtr outline = welder.OffsetGroup(group.get(), kPathJoinRound, distance, kPathOffsetTol);
  if (!outline || outline->GetContourCount() == 0) return false;

  // The outer outline: the contour of the largest area, the first on ties.
  const TGeoContour* best = outline->GetContour(0);
  for (int32_t i = 1; i < outline->GetContourCount(); ++i)
    if (std::fabs(outline->GetContour(i)->GetArea()) > std::fabs(best->GetArea())) best = outline->GetContour(i);
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(weld::TGeoWelder::kMergeTol);
  curve->AddContour(*best, nullptr);
  curve->EndUpdate();
  if (curve->GetContourCount() == 0) return false;
  curve->SetMatrix(p.GetFrame());
  curve->Closed = true;
  PathCurve = std::move(curve);
  return true;
}

void TznTextBox::SetPathSourceCurve(TGeoCurvePtr curve) {
  if (curve.get() != PathSourceCurve.get()) PathSourceCurve = std::move(curve);
}

void TznTextBox::SetPathCurve(TGeoCurvePtr curve) {
  if (curve.get() != PathCurve.get()) PathCurve = std::move(curve);
}

bool TznTextBox::PathSourceMoved() {
  if (GetKind(false) != tkPath || !ValidatePathSource()) return false;
  return PathSource->GetStatus().Intersects(kSourceMovedFlags);
}

}  // namespace zn
