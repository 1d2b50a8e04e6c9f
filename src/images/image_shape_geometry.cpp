// The image object's geometry: bounds, transforms, hit testing and the clip
// outline it hands out as curves.
#include <cmath>

#include "document/fill_source.h"
#include "document/output_tree/cmf_node.h"
#include "foundation/checked_int.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/warp/warp_chain.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

// The distance from P to the segment A-B.
float SegmentDistance(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length takes t = 0, which avoids the division and measures to A.
  double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0;
  // Limits the foot point to the segment. From (13, 4) to the segment (0, 0)-(10, 0), t is 1.3,
  // becomes 1, and the distance is 5 to the end point.
  t = std::fmax(0, std::fmin(1, t));
  return static_cast<float>(std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy)));
}

// P lies in the parallelogram of Frame, or within Margin of its edges.
bool InFrame(const TTriPoints& frame, const TPoint2D& p, float margin) {
  const TPoint2D p3{frame.P1.X + frame.P2.X - frame.P0.X, frame.P1.Y + frame.P2.Y - frame.P0.Y};
  TAffineMatrix m;
  // This matrix maps the unit square onto the frame, so its inverse turns the inside test into a
  // 0..1 check on both axes, whatever the rotation or skew.
  AffineSet(m, frame.P0.X, frame.P0.Y, frame.P1.X - frame.P0.X, frame.P1.Y - frame.P0.Y, frame.P2.X - frame.P0.X,
            frame.P2.Y - frame.P0.Y);
  const TPoint2D unit = AffineUntransformPt(m, p);
  if (unit.X >= 0 && unit.X <= 1 && unit.Y >= 0 && unit.Y <= 1) return true;
  // The margin is measured in the point's own units, so it does not grow with the picture. A frame
  // squeezed to a line can still be hit through its edges.
  return SegmentDistance(p, frame.P0, frame.P1) <= margin || SegmentDistance(p, frame.P1, p3) <= margin ||
         SegmentDistance(p, p3, frame.P2) <= margin || SegmentDistance(p, frame.P2, frame.P0) <= margin;
}

}  // namespace

// Brings the state's stored size and outline curves up to date with the picture and clip curve. It
// reads the state's placement, so callers set that first.
void TznImageShape::UpdateFillStyle(TPicData& state) {
  const TPoint2D size = GetImageSize();
  state.Size.SetFloat(0, size.X);
  state.Size.SetFloat(1, size.Y);
  // Inside a warp the style keeps the clip outline and its bent copy, which
  // drawing, hit tests and the handed-out curves use.
  TFillStyle& style = *state.FillStyle;
  const bool warped = HasStatus(sfWarpChild, false);
  std::unique_ptr<TSharedGeo> source;
  if (style.NeedsSourceCurve(warped))
    if (TGeoCurvePtr geo = MakeClipGeo(state)) source = std::make_unique<TSharedGeo>(std::move(geo));
  style.SetSourceCurve(std::move(source), warped);
  // The bent copy is built only when the style lacks one, and after the source curve has been set.
  // Without a chain the style goes without it.
  if (warped && !style.HasCurve(kWarpedCurve))
    if (const TRef<TWarpChain> chain = BuildWarpChain(this)) style.ApplyWarp(chain.get());
  style.UpdateOutline();
}

// Gives the caller a new curve under the placement of the given state, not under the clip curve's
// own matrix, so a preview gets its own position. Null when there are no nodes.
TGeoCurvePtr TznImageShape::MakeClipGeo(const TPicData& state) const {
  if (!ClipCurve || ClipCurve->GetControlPtCount() == 0) return nullptr;
  TGeoCurvePtr geo = ClipCurve->CreateGeoCurve();
  geo->SetMatrix(state.GetPlacement());
  return geo;
}

// ---- Bounds
// ------------------------------------------------------------------------

TRect2D TznImageShape::GetLocalBounds() const {
  const TPoint2D size = GetImageSize();
  return {0, 0, size.X, size.Y};
}

TRect2D TznImageShape::GetBounds(const IMatrix* matrix) const {
  // A clip curve with nodes decides the bounds; the picture frame counts only without one.
  if (ClipCurve && ClipCurve->GetControlPtCount() > 0)
    return matrix ? ClipCurve->GetTransformedBounds(IMatrixToAffine(*matrix), true) : ClipCurve->GetBounds();
  TTriPoints frame = GetImageFrame();
  if (matrix) {
    const TAffineMatrix m = IMatrixToAffine(*matrix);
    frame = {AffineTransformPt(m, frame.P0), AffineTransformPt(m, frame.P1), AffineTransformPt(m, frame.P2)};
  }
  return PlacementBounds(frame);
}

TRect2D TznImageShape::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  TRect2D r;
  // The style's own fill bounds come first, and GetBounds stands in when it has none. An invalid
  // rectangle is replaced before inflating, because inflating could make it look valid.
  if (!PicData->FillStyle->GetFillBounds(matrix, r)) r = GetBounds(matrix);
  return RectIsValid(r) ? RectInflate(r, inflate) : kEmptyShapeRect;
}

TRect2D TznImageShape::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  TRect2D r;
  if (!PreviewPicData || !PreviewPicData->FillStyle->GetFillBounds(matrix, r)) r = GetPreviewBounds(matrix);
  return RectIsValid(r) ? RectInflate(r, inflate) : kEmptyShapeRect;
}

TAffineMatrix TznImageShape::GetPreviewPlacement() const { return GetPicData(InPreview).GetPlacement(); }

TRect2D TznImageShape::GetPreviewBounds(const IMatrix* matrix) const {
  // A preview is measured by the whole picture under its own placement. The clip curve is no help
  // here, since it still sits under the committed placement.
  if (!InPreview || !PreviewPicData) return GetBounds(matrix);
  TAffineMatrix m = PreviewPicData->GetPlacement();
  if (matrix) m = AffineConcat(m, IMatrixToAffine(*matrix));
  return AffineToIMatrix(m)->TransformRect(GetLocalBounds());
}

// Moves the preview state while a preview is active, otherwise the committed one. Inside a warp
// just the style's cached curves move, and placement and clip curve stay as they are.
void TznImageShape::ApplyTransform(const IMatrix* matrix, int32_t /*flags*/) {
  if (!matrix) return;
  TPicData& state = GetPicData(InPreview);
  MarkStateStale();
  state.FillStyle->TransformChanged(matrix, false);
  // The warp bends the outline on the page: the cached curves move.
  if (HasStatus(sfWarpChild, false)) {
    state.FillStyle->TransformCurves(matrix);
    return;
  }
  // The old placement applies first and the new matrix after it; swapped, a move would be scaled
  // or turned by the placement.
  state.SetPlacement(AffineConcat(state.GetPlacement(), IMatrixToAffine(*matrix)));
  // The clip curve follows the committed placement only; a preview moves it
  // when it is committed.
  if (&state == PicData.get() && ClipCurve) ClipCurve->SetMatrix(state.GetPlacement());
  // Comes last because the outline is built from the placement set above.
  UpdateFillStyle(state);
}

// ---- Hits and edit flags
// -------------------------------------------------------------

uint8_t TznImageShape::HitTest(uint8_t /*flags*/, const TPoint2D& p, float tolerance) {
  if (IsLocked() || IsHidden()) return 0;
  // A quick rejection by the drawn bounds, widened in step with the tolerance, before the costlier
  // curve tests.
  if (!PtInRect2D(p, GetDrawBounds(nullptr, kImageHitBoundsMargin * tolerance), 0)) return 0;
  if (HasStatus(sfWarpChild, false)) {
    if (!ClipCurve) return 0;
    const TGeoCurve* bent = PicData->FillStyle->GetCurve(kFillCurve);
    const int32_t r = bent ? bent->HitTest(p, tolerance, kImageHitBoundsMargin)
                           : ClipCurve->HitTest(p, kImageHitBoundsMargin, tolerance);
    // Results outside 1..3 count as a miss.
    return r >= 1 && r <= 3 ? static_cast<uint8_t>(r) : 0;
  }
  // Inside the bounds but off the picture, as at the corners of a rotated one, the result is 1
  // rather than 0.
  if (!InFrame(GetImageFrame(), p, kImageHitFrameMargin * tolerance)) return 1;
  // Without clip nodes a point on the picture is a 2; with them the curve's own answer replaces
  // it. Only a 2 goes on to the mask test.
  uint8_t hit = 2;
  if (ClipCurve && ClipCurve->GetControlPtCount() > 0) {
    const int32_t r = ClipCurve->HitTest(p, kImageHitBoundsMargin, tolerance);
    hit = r >= 1 && r <= 3 ? static_cast<uint8_t>(r) : 0;
  }
  // A pixel the mask hides lets the click through to what lies below.
  if (hit == 2 && PicData->ImageParams.GetBool(kImgUseMask) && MaskData && MaskData->NeedImage()) {
    // The inverse placement turns the point into picture pixel coordinates, which also index the
    // mask.
    const TPoint2D local = AffineUntransformPt(PicData->GetPlacement(), p);
    // A placement without inverse maps far outside: no pixel there.
    const int32_t x = ClampedToInt(local.X, -1, TIntRounding::Floor);
    const int32_t y = ClampedToInt(local.Y, -1, TIntRounding::Floor);
    uint32_t value = MaskData->GetImage()->GetPixel(x, y);
    // Inversion comes before the threshold test: a stored 200 counts as 55.
    if (PicData->ImageParams.GetBool(kImgInvertMask)) value = 255 - value;
    if (value < kMaskHitThreshold) return 1;
  }
  return hit;
}

uint16_t TznImageShape::GetEditFlags() {
  return IsLocked() || IsHidden() ? kImageEditFlags | kImageEditFlagLocked : kImageEditFlags;
}

// ---- Curves handed out
// ---------------------------------------------------------------

TGeoCurveList TznImageShape::GetCurves() {
  TGeoCurveList list;
  if (!ClipCurve) return list;
  // The style's outline is preferred because it is the bent one inside a warp. It is cloned, so
  // the caller owns its curve and the style keeps its own.
  const TGeoCurve* styled = PicData->FillStyle->GetCurve(kFillCurve);
  if (TGeoCurvePtr geo = styled ? styled->Clone() : MakeClipGeo(*PicData)) {
    geo->FillStyle = PicData->FillStyle->MakeSharedCopy();
    list.push_back(std::move(geo));
  }
  return list;
}

TGeoCurveList TznImageShape::GetCurvesIf(uint32_t caps) {
  // Each requested bit must be offered. For a request of 4, caps of 5 leave 0 and give the curves,
  // while caps of 1 leave 4 and give an empty list.
  return (caps & ~GetCurveCaps()) == 0 ? GetCurves() : TGeoCurveList{};
}

// Bit 0 is present in both results; bit 2 is added from six control points on.
uint32_t TznImageShape::GetCurveCaps() { return ClipCurve && ClipCurve->GetControlPtCount() > 5 ? 5 : 1; }

// Combines the outline's hash with that of its matrix, so a change of shape or of position
// normally changes the value. It falls back to the clip curve and placement when the style has no
// outline.
uint32_t TznImageShape::GetGeometryCRC() {
  const TFillStyle& style = *PicData->FillStyle;
  const uint32_t crc = style.HasCurve(kFillCurve)
                           ? style.GetCurveCRC(kFillCurve) ^ CalcMatrixHash(style.GetCurveMatrix(kFillCurve))
                           : (ClipCurve ? ClipCurve->GetNodeHash() : 0) ^ CalcMatrixHash(PicData->GetPlacement());
  // The value 1 is never returned; it is moved to 2.
  return crc == 1 ? 2 : crc;
}

// ---- Text wrap
// -------------------------------------------------------------------------

bool TznImageShape::GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) {
  const int32_t wrapMode = PicData->Generic.GetInt(kGenericWrapMode);
  // With wrapping off the output arguments are left untouched, so callers must test the result
  // before reading them.
  if (wrapMode == 0) return false;
  bounds = GetBounds(nullptr);
  distance = PicData->Generic.GetFloat(kGenericWrapDistance);
  // The key follows the geometry, so a caller can compare it to notice a changed outline. The cast
  // keeps the bits and may turn it negative.
  key = static_cast<int32_t>(GetGeometryCRC());
  mode = wrapMode;
  return true;
}

// The outline is never empty: without curves the bounding box is added, and the loop below then
// has nothing to do.
TRef<TCompoundGeo> TznImageShape::GetWrapOutline() {
  TRef<TCompoundGeo> outline = TCompoundGeo::Create();
  TGeoCurveList curves = GetCurves();
  if (curves.empty()) {
    TGeoCurvePtr box = TGeoCurve::Create();
    box->BeginUpdate(0.0001f);
    box->AddRect(GetBounds(nullptr));
    box->EndUpdate();
    outline->Add(std::move(box));
  }
  for (TGeoCurvePtr& c : curves) outline->Add(std::move(c));
  return outline;
}

}  // namespace zn
