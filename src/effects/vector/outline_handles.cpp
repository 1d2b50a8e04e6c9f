// The handles of the outline effect: the outline handle and the inset handle
// at the middles of the top edges of the outline and inset bounds, and the
// frames of both bounds, whose edges and corners drag the distances too.
#include <algorithm>

#include "document/edit/edit_state_data.h"
#include "effects/engine/handle_painter.h"
#include "effects/engine/handle_texts.h"
#include "effects/vector/outline_effect.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// Frame codes 10 to 17 stand for edges and corners; 18 is the first code past them, so hits from
// there on are not taken as a handle.
enum : int32_t { kOutlineHandle = 1, kInsetHandle = 2, kOutlineFrameInside = 18 };
constexpr int16_t kOutlineArrowCursor = -2;
constexpr int16_t kOutlineHandPointCursor = -21;

// The handle class of a code: 1 outline, 2 inset.
int32_t HandleClass(int32_t code) {
  // A frame edge or corner acts for the handle of the same bounds. Other codes, -1 included, pass
  // through unchanged, so callers must reject what is neither 1 nor 2.
  if (code >= 10 && code <= 17) return kOutlineHandle;
  if (code >= 20 && code <= 27) return kInsetHandle;
  return code;
}

}  // namespace

TRect2D TGeoOutlineEffect::RingBounds(const TParamObj& block, int32_t slot) const {
  // A negative distance counts as zero. With distance 5, bounds 100 wide become 110, or 90 when
  // inward.
  const float d = std::max(block.GetFloat(slot), 0.0f);
  return RectInflate(Source->GetBounds(), block.GetBool(kSlotInward) ? -d : d);
}

TPoint2D TGeoOutlineEffect::HandlePos(int32_t index, bool fromDrag) const {
  if (!Source) return {0, 0};
  const int32_t slot = index == kInsetHandle ? kSlotInset : kSlotDistance;
  const TTransformedBounds c = AffineTransformRect(Placement, RingBounds(HandleParams(fromDrag), slot));
  // The middle is taken after the transform, so the handle follows a rotated or skewed placement.
  return VecLerp(c[0], c[1], 0.5f);
}

int32_t TGeoOutlineEffect::HitTestHandle(const TPoint2D& p, float scale) {
  if (!Source) return -1;
  const auto position = [this](int32_t index) { return HandlePos(index, false); };
  // With equal distances both bounds coincide and so do the two handles; the inset handle then
  // drops out, so that the outline handle can be grabbed. Handles go before the frames, because
  // they lie on the top edges and would otherwise be reported as edge 10 or 20.
  const int32_t hit = GetFloat(kSlotDistance) > GetFloat(kSlotInset)
                          ? NearestHandle(p, scale, {kOutlineHandle, kInsetHandle}, position)
                          : NearestHandle(p, scale, {kOutlineHandle}, position);
  if (hit >= 0) return hit;
  const int32_t outer = HitTestFrame(RingBounds(*Params, kSlotDistance), p, true, scale);
  if (outer >= 10 && outer < kOutlineFrameInside) return outer;
  // The inset frame is tested last and its codes move up by 10, so top left corner 14 is returned
  // as 24. With an inset of zero this frame is the source bounds themselves.
  const int32_t inner = HitTestFrame(RingBounds(*Params, kSlotInset), p, true, scale);
  return inner >= 10 && inner < kOutlineFrameInside ? inner + 10 : -1;
}

// Works out the new distance from the start value and the drag delta and writes it to DragParams
// only. An edge uses one axis, a corner the larger result of both.
void TGeoOutlineEffect::DragHandle(const TMouseData& event) {
  if (!DragState || DragState->Kind != 2 || !DragParams || !DragMoved(event, false)) return;
  const int32_t h = DraggedHandle();
  const int32_t cls = HandleClass(h);
  if (cls != kOutlineHandle && cls != kInsetHandle) return;
  // The inset codes are the outline codes plus 10 (handle 2 acts as 1).
  const int32_t code = cls == kOutlineHandle ? h : (h == kInsetHandle ? kOutlineHandle : h - 10);
  const bool inward = GetBool(kSlotInward);
  const int32_t slot = cls == kOutlineHandle ? kSlotDistance : kSlotInset;
  const TPoint2D d = DragDelta();
  float r = std::max(GetFloat(slot), 0.0f);
  // Inward distances are negated so that the same edge formulas serve both directions, and the
  // results are negated back below. With distance 5, pulling the top edge down by 3 gives -5 - 3 =
  // -8, hence 8.
  if (inward) r = -r;
  float v = 0, w = 0;
  // Codes 10 to 13 are the top, right, bottom and left edges, 14 to 17 the corners clockwise from
  // top left. A corner therefore appears in one vertical and one horizontal list.
  if (AmongCodes(code, {1, 10, 14, 15})) v = r - d.Y;
  if (AmongCodes(code, {12, 16, 17})) v = r + d.Y;
  if (AmongCodes(code, {11, 15, 16})) w = r + d.X;
  if (AmongCodes(code, {13, 14, 17})) w = r - d.X;
  if (inward) {
    v = -v;
    w = -w;
  }
  // Dragging past the source bounds stops at zero, and a distance under the snap width becomes
  // exactly zero, which makes "none" easy to reach.
  float n = std::max(std::max(v, 0.0f), std::max(w, 0.0f));
  if (n < kHandleSnapPixels * event.Scale) n = 0;
  // The ring width before the drag. With distance 10 and inset 4 it is 6: a Shift-drag of the
  // outline to 8 sets the inset to 2, while one to 3 stops at distance 6 and inset 0.
  const float ring = GetFloat(kSlotDistance) - GetFloat(kSlotInset);
  const bool keepRing = (event.Shift & 0x01) != 0;
  if (cls == kOutlineHandle) {
    DragParams->SetFloat(kSlotDistance, keepRing ? std::max(n, ring) : n);
    if (keepRing) DragParams->SetFloat(kSlotInset, std::max(n - ring, 0.0f));
  } else {
    DragParams->SetFloat(kSlotInset, n);
    if (keepRing) DragParams->SetFloat(kSlotDistance, std::max(n + ring, 0.0f));
  }
}

void TGeoOutlineEffect::DrawHandle(THandlePainter& painter, int32_t index, bool hot) const {
  if (index != kOutlineHandle && index != kInsetHandle) return;
  const TPoint2D p = painter.DocToView(HandlePos(index, false));
  painter.Pen(kHandleBlue, false);
  painter.Canvas().IncludePointF(p);
  if (index == kInsetHandle) {
    painter.Circle(p, hot ? -4 : -3);
    if (hot) painter.Cross(p, 8);
    painter.Pen(kHandleSilver, false);
    // The offsets are added after DocToView, so the bar keeps its length and stays level whatever
    // the zoom or placement.
    painter.Polyline({{p.X - 10, p.Y}, {p.X + 10, p.Y}}, false);
    return;
  }
  painter.Pen(hot ? kHandleBlue : kHandleAzure, false);
  const TTransformedBounds c = AffineTransformRect(Placement, RingBounds(*Params, kSlotDistance));
  // The outline handle shows as squares on the four corners of its bounds, not as a mark at its
  // own point.
  for (int32_t i = 0; i < 4; ++i) painter.Square(painter.DocToView(c[i]), hot ? -4 : -3);
}

std::unique_ptr<TVectorLayer> TGeoOutlineEffect::MakeHandleLayer(const IMatrix& view) {
  if (!Source) return nullptr;
  THandlePainter painter(kEffectHandleLayer, Placement, view);
  painter.Pen(kHandleAzure, true);
  painter.Frame(RingBounds(*Params, kSlotDistance));
  DrawHandle(painter, kOutlineHandle, false);
  if (GetFloat(kSlotInset) != GetFloat(kSlotDistance)) DrawHandle(painter, kInsetHandle, false);
  return painter.Finish();
}

std::unique_ptr<TVectorLayer> TGeoOutlineEffect::MakeDragLayer(const IMatrix& view) {
  if (!Source || !DragParams) return nullptr;
  const int32_t cls = HandleClass(DraggedHandle());
  THandlePainter painter(kEffectDragLayer, Placement, view);
  // The frame being dragged gets the stronger colour, azure for the outline and red for the inset;
  // the other one turns silver.
  painter.Pen(cls == kOutlineHandle ? kHandleAzure : kHandleSilver, true);
  painter.Frame(RingBounds(*DragParams, kSlotDistance));
  if (GetFloat(kSlotInset) != GetFloat(kSlotDistance)) {
    painter.Pen(cls == kInsetHandle ? kHandleRed : kHandleSilver, true);
    painter.Frame(RingBounds(*DragParams, kSlotInset));
  }
  return painter.Finish();
}

std::unique_ptr<TVectorLayer> TGeoOutlineEffect::MakeHoverLayer(int32_t handle, const IMatrix& view) {
  if (!Source || handle < 0) return nullptr;
  // Hovering over a frame edge highlights the handle of its class. For other codes DrawHandle
  // draws nothing.
  const int32_t cls = HandleClass(handle);
  THandlePainter painter(kEffectHoverLayer, Placement, view);
  DrawHandle(painter, cls, false);
  DrawHandle(painter, cls, true);
  return painter.Finish();
}

bool TGeoOutlineEffect::DescribeHandle(int32_t handle, THandleText& text) {
  const int32_t cls = HandleClass(handle);
  if (cls != kOutlineHandle && cls != kInsetHandle) return false;
  const bool outline = cls == kOutlineHandle;
  const float value = GetFloat(outline ? kSlotDistance : kSlotInset);
  const std::string title = outline ? "Outline:" : "Inset:";
  text.Caption = LengthCaption(ShownWorkSpace(), title + " ", value, ToRelative(value));
  text.Balloon = LengthCaption(ShownWorkSpace(), title + "| ", value, ToRelative(value));
  // Only the two real handles have an anchor point; frame codes share the caption but take a size
  // cursor for their edge or corner.
  if (handle == kOutlineHandle || handle == kInsetHandle) {
    text.Cursor = outline ? kOutlineArrowCursor : kOutlineHandPointCursor;
    text.AtHandle = true;
    text.Anchor = HandlePos(handle, false);
  } else {
    text.Cursor = FrameSizeCursor(handle);
  }
  return true;
}

}  // namespace zn
