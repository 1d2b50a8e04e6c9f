// The handles of the soft shadow, glow, fire and reflection: the offset
// handle at the centre of the moved raster and the frame of the softness
// rectangle, whose edges drag the offset and whose corners the softness.
#include <algorithm>
#include <cmath>

#include "document/edit/edit_state_data.h"
#include "effects/engine/handle_painter.h"
#include "effects/engine/handle_texts.h"
#include "effects/raster/soft_shadow_effect.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// Frame codes run from 10: 10 to 13 are edges that drag the offset, 14 to 17 corners that drag the
// softness. From kFrameInside on, a code is no grip, and HitTestHandle drops it.
enum : int32_t { kOffsetHandle = 3, kFrameInside = 18 };
// The softness rectangle grows by this share of the softness times the
// larger side of the source.
constexpr float kSoftnessShare = 0.2f;
constexpr int16_t kOffsetCursor = -22;
// The raster counts as under the pointer from this alpha on.
constexpr int32_t kVisibleAlpha = 32;

float LargerSide(const TRect2D& r) { return std::max(r.Right - r.Left, r.Bottom - r.Top); }

}  // namespace

// Reads the block it is given, so the same code serves the committed Params and the DragParams of
// a running drag. DragOffset writes the slots back through ToRelative, the inverse step.
TPoint2D TGeoSoftShadowEffect::OffsetOf(const TParamObj& block) const {
  return {FromRelative(block.GetFloat(kSlotOffsetX)), FromRelative(block.GetFloat(kSlotOffsetY))};
}

// With a source of 200 x 100 and a softness of 0.5 the rectangle grows by 200 * 0.5 * 0.2 = 20.
// The offset is not included; callers shift the result themselves.
TRect2D TGeoSoftShadowEffect::SoftnessRect(const TParamObj& block) const {
  const TRect2D r = Source->GetBounds();
  return RectInflate(r, LargerSide(r) * block.GetFloat(kSlotSoftness) * kSoftnessShare);
}

// Uses the raster's own frame where it can be laid out, since its centre need not be that of the
// source, and falls back to the source bounds. The offset is added before Placement, so it turns
// and scales with the object.
TPoint2D TGeoSoftShadowEffect::HandlePos(bool fromDrag) const {
  if (!Source) return {0, 0};
  TRasterFrame frame;
  const TRect2D raster = LayoutFrame(frame) ? frame.RasterBounds : Source->GetBounds();
  const TPoint2D centre = RectMiddle(raster), offset = OffsetOf(HandleParams(fromDrag));
  return AffineTransformPt(Placement, {centre.X + offset.X, centre.Y + offset.Y});
}

// The offset handle is tried first and so wins where it overlaps the frame. Both tests use the
// committed parameters.
int32_t TGeoSoftShadowEffect::HitTestHandle(const TPoint2D& p, float scale) {
  if (!Source) return -1;
  if (NearestHandle(p, scale, {kOffsetHandle}, [this](int32_t) { return HandlePos(false); }) >= 0)
    return kOffsetHandle;
  // The rectangle must be shifted just as in DrawSoftnessFrame, or the grips would react away from
  // where they are drawn.
  const TPoint2D offset = OffsetOf(*Params);
  const int32_t code = HitTestFrame(RectOffset(SoftnessRect(*Params), offset.X, offset.Y), p, true, scale);
  return code < kFrameInside ? code : -1;
}

// Only DragParams change here. Codes outside 3 and 10 to 17 fall through without effect.
void TGeoSoftShadowEffect::DragHandle(const TMouseData& event) {
  if (!DragState || DragState->Kind != 2 || !DragParams || !Source) return;
  const int32_t h = DraggedHandle();
  if (h == kOffsetHandle || (h >= 10 && h <= 13)) {
    if (DragMoved(event, true)) DragOffset();
  } else if (h >= 14 && h <= 17) {
    if (DragMoved(event, false)) DragSoftness(h);
  }
}

// Each move starts from the offset in Params and not from the one last written to DragParams, so
// successive events do not add up.
void TGeoSoftShadowEffect::DragOffset() {
  const TPoint2D centre = RectMiddle(Source->GetBounds()), offset = OffsetOf(*Params);
  const TPoint2D home = AffineTransformPt(Placement, centre);
  TPoint2D p = DragState->OffsetPoint(AffineTransformPt(Placement, {centre.X + offset.X, centre.Y + offset.Y}));
  const float snap = kHandleSnapPixels * DragState->Tolerance;
  // Home is the centre without an offset. Each axis snaps on its own and in document space, before
  // the point goes back to local space; under a rotated Placement the snap therefore follows the
  // document axes, not those of the object.
  if (std::fabs(p.X - home.X) < snap) p.X = home.X;
  if (std::fabs(p.Y - home.Y) < snap) p.Y = home.Y;
  const TPoint2D local = AffineUntransformPt(Placement, p);
  DragParams->SetFloat(kSlotOffsetX, ToRelative(local.X - centre.X));
  DragParams->SetFloat(kSlotOffsetY, ToRelative(local.Y - centre.Y));
}

// The opposite of SoftnessRect: it finds the growth the dragged corner asks for and divides the
// share and the side out again. With side 200 and softness 0.5, d is 20; moving handle 16 by (10,
// 4) gives g = 30 and f = 24, so the softness becomes 30 / 0.2 / 200 = 0.75.
void TGeoSoftShadowEffect::DragSoftness(int32_t handle) {
  const float side = LargerSide(Source->GetBounds());
  const float d = side * GetFloat(kSlotSoftness) * kSoftnessShare;
  const TPoint2D m = DragDelta();
  float f = 0, g = 0;
  // Handles 14 and 15 sit on the edge of smaller Y, 16 and 17 on that of larger Y; 15 and 16 have
  // the larger X. The signs make an outward move always count as growth.
  if (handle == 14 || handle == 15) f = d - m.Y;
  if (handle == 16 || handle == 17) f = d + m.Y;
  if (handle == 15 || handle == 16) g = d + m.X;
  if (handle == 14 || handle == 17) g = d - m.X;
  const float grown = std::max(std::max(f, 0.0f), std::max(g, 0.0f));
  // A source without extent gives softness 0 instead of a division by zero. The clamp then limits
  // the growth to a fifth of the larger side.
  const float softness = side > 0 ? grown / kSoftnessShare / side : 0.0f;
  DragParams->SetFloat(kSlotSoftness, std::clamp(softness, 0.0f, 1.0f));
}

// AlphaAt gives -1 for a point off the raster or when no raster is built yet, which fails this
// test too. The threshold is stricter than that of HitTest.
bool TGeoSoftShadowEffect::HitsBody(const TMouseData& event) {
  return AlphaAt(Placement, {event.X, event.Y}) >= kVisibleAlpha;
}

std::unique_ptr<TFocusInfo> TGeoSoftShadowEffect::GetFocusInfo(const TMouseData& event, const IMatrix& view) {
  if (IsDragging()) return nullptr;
  std::unique_ptr<TFocusInfo> info = TGeoEffect::GetFocusInfo(event, view);
  // Replaces only the cursor and keeps the rest of what the base class found. Without info from
  // the base class nothing is made up here.
  if (info && info->Cursor != kEffectBodyCursor && HitsBody(event)) info->Cursor = kEffectBodyCursor;
  return info;
}

// Source must be set, as it is read unchecked; the three layer makers test it first. The same
// holds for DrawSoftnessFrame.
void TGeoSoftShadowEffect::DrawOffsetHandle(THandlePainter& painter, bool fromDrag, bool hot) const {
  const TRect2D r = Source->GetBounds();
  const TPoint2D offset = OffsetOf(HandleParams(fromDrag));
  const TPoint2D p = painter.DocToView(HandlePos(fromDrag));
  painter.Pen(hot ? kHandleBlue : kHandleSilver, false);
  painter.Circle(p, hot ? 12 : 8);
  painter.Polyline({painter.LocalToView(RectMiddle(r)), p}, false);
  painter.Pen(kHandleSilver, true);
  painter.Frame(r);
  const TRect2D moved = RectOffset(r, offset.X, offset.Y);
  painter.Frame(moved);
  // Frame takes local rectangles, whereas Circle takes view points, so the corners go through
  // Placement and then the view.
  const TTransformedBounds corners = AffineTransformRect(Placement, moved);
  for (int32_t i = 0; i < 4; ++i) painter.Circle(painter.DocToView(corners[i]), 3);
}

void TGeoSoftShadowEffect::DrawSoftnessFrame(THandlePainter& painter, const TParamObj& block, bool hot) const {
  const TPoint2D offset = OffsetOf(block);
  const TRect2D soft = RectOffset(SoftnessRect(block), offset.X, offset.Y);
  painter.Pen(hot ? kHandleBlue : kHandleAzure, !hot);
  painter.Frame(soft);
  painter.Pen(kHandleBlue, false);
  const TTransformedBounds corners = AffineTransformRect(Placement, soft);
  for (int32_t i = 0; i < 4; ++i) painter.Square(painter.DocToView(corners[i]), hot ? -4 : -3);
}

std::unique_ptr<TVectorLayer> TGeoSoftShadowEffect::MakeHandleLayer(const IMatrix& view) {
  if (!Source) return nullptr;
  THandlePainter painter(kEffectHandleLayer, Placement, view);
  DrawOffsetHandle(painter, false, false);
  DrawSoftnessFrame(painter, *Params, false);
  return painter.Finish();
}

std::unique_ptr<TVectorLayer> TGeoSoftShadowEffect::MakeDragLayer(const IMatrix& view) {
  if (!Source || !DragParams) return nullptr;
  THandlePainter painter(kEffectDragLayer, Placement, view);
  DrawOffsetHandle(painter, true, true);
  DrawSoftnessFrame(painter, *DragParams, false);
  // The source outlines where the raster goes; a reflection mirrored about
  // the source bounds.
  const TRect2D r = Source->GetBounds();
  const TPoint2D offset = OffsetOf(*DragParams);
  const bool mirrored = GetRasterKind() == TRasterKind::Reflection;
  // A mirrored point lands at Top + Bottom + offset - y. With bounds from 10 to 30 and an offset
  // of 5, the edge at 10 goes to 35 and the edge at 30 to 15, so the two edges swap places.
  const TAffineMatrix moved{offset.X, mirrored ? r.Top + r.Bottom + offset.Y : offset.Y, 1, 0, 0,
                            mirrored ? -1.0f : 1.0f};
  painter.Pen(kHandleAzure, false);
  for (int32_t i = 0; i < Source->GetCount(); ++i) painter.Curve(*Source->GetCurve(i), moved);
  return painter.Finish();
}

std::unique_ptr<TVectorLayer> TGeoSoftShadowEffect::MakeHoverLayer(int32_t handle, const IMatrix& view) {
  if (!Source || handle < 0) return nullptr;
  THandlePainter painter(kEffectHoverLayer, Placement, view);
  // Holds the plain state first and the highlighted one second, in that order. Any handle but the
  // offset handle lights the whole softness frame, also the edges 10 to 13 that drag the offset.
  for (bool hot : {false, true}) {
    if (handle == kOffsetHandle)
      DrawOffsetHandle(painter, false, hot);
    else
      DrawSoftnessFrame(painter, *Params, hot);
  }
  return painter.Finish();
}

bool TGeoSoftShadowEffect::DescribeHandle(int32_t handle, THandleText& text) {
  if (handle >= 14 && handle <= 17) {
    // Diagonally opposite corners share a cursor: 14 with 16 and 15 with 17.
    text.Cursor = handle % 2 == 0 ? -8 : -6;
    text.Caption = "Blur radius";
    return true;
  }
  // With the corners dealt with, only the offset handle and the four edges remain; for other codes
  // the text stays untouched.
  if (handle != kOffsetHandle && (handle < 10 || handle > 13)) return false;
  const TPoint2D offset = OffsetOf(*Params);
  text.Caption = OffsetCaption("Offset: ", ShownWorkSpace().FormatPoint(offset.X, offset.Y, kFormatAddSuffix),
                               GetFloat(kSlotOffsetX), GetFloat(kSlotOffsetY));
  text.Cursor = handle == kOffsetHandle ? kOffsetCursor : (handle % 2 == 0 ? -15 : -14);
  return true;
}

}  // namespace zn
