// The handles of the shading: the outline and inset handles on the top
// edges of the grown and shrunk source bounds, and the two light handles,
// which sit on a circle of two size references around the centre (a light
// straight above at the centre, a grazing one on the rim).
#include <cmath>

#include "document/edit/edit_state_data.h"
#include "effects/engine/handle_painter.h"
#include "effects/engine/handle_texts.h"
#include "effects/raster/light_dir.h"
#include "effects/raster/shading_effect.h"
#include "foundation/general_utils.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// The numbers must stay consecutive from 1 to 4, because MakeHoverLayer checks a handle by this
// range.
enum : int32_t { kOutlineHandle = 1, kInsetHandle = 2, kLight1Handle = 3, kLight2Handle = 4 };
// The inset handle sits this many view pixels along its edge.
constexpr float kInsetAside = 20;
// The lowest width a drag may give, as a share of the size reference; DragWidth turns anything
// below it into 0.
constexpr float kMinRelativeWidth = -0.499f;
// The lights' circle, in size references.
constexpr float kLightReach = 2;
constexpr TColor32 kLightCircle = 0xFFA4D2FF;  // RGB(164, 210, 255)
// Each chord spans 360 / 48 = 7.5 degrees.
constexpr int32_t kCircleChords = 48;

}  // namespace

// Reads the drag block when asked for and present, else the pending block, else the stored one.
// Without a source, or for an unknown index, the result is the origin, so callers check these
// first.
TPoint2D TGeoTintMapEffect::HandlePos(int32_t index, bool fromDrag, float scale) const {
  if (!Source) return {0, 0};
  const TParamObj& block = fromDrag && DragParams ? *DragParams : (PendingParams ? *PendingParams : *Params);
  const TRect2D r = Source->GetBounds();
  if (index == kOutlineHandle || index == kInsetHandle) {
    // An inset shrinks the bounds, hence the minus sign. With the top at 100, an outline of 10
    // puts its handle at height 90 and an inset of 10 puts its handle at 110.
    const float grow = index == kOutlineHandle ? block.GetFloat(kSlotOutline) : -block.GetFloat(kSlotInset);
    const TTransformedBounds c = AffineTransformRect(Placement, RectInflate(r, grow));
    TPoint2D p = VecLerp(c[0], c[1], 0.5f);
    const float aside = kInsetAside * scale;
    const float edge = std::sqrt(PtDistSqr(c[0], c[1]));
    // The shift keeps the two handles apart when both widths are 0. It runs along the top edge, so
    // it does not alter the height DragWidth measures. A scale of 0 leaves the handle at the
    // middle of the edge, and the length test avoids a division by zero.
    if (index == kInsetHandle && !AlmostZero(aside) && edge > 0) {
      p.X += (c[1].X - c[0].X) / edge * aside;
      p.Y += (c[1].Y - c[0].Y) / edge * aside;
    }
    return p;
  }
  if (index != kLight1Handle && index != kLight2Handle) return {0, 0};
  const TLightDir light = UnpackLightDir(block.GetInt(index == kLight1Handle ? kSlotLight1 : kSlotLight2));
  const TPoint2D at = LightDirToPoint(light.Azimuth, light.Elevation);
  const TPoint2D centre = RectMiddle(r);
  // DragLight undoes this mapping, so the factor of two, the centre and the conversion from
  // relative units must match in both.
  return AffineTransformPt(Placement, {centre.X + FromRelative(kLightReach * at.X),
                                       centre.Y + FromRelative(kLightReach * at.Y)});
}

// Positions are taken without the drag block, so they are those of the pending or stored values.
int32_t TGeoTintMapEffect::HitTestHandle(const TPoint2D& p, float scale) {
  if (!Source) return -1;
  return NearestHandle(p, scale, {kOutlineHandle, kInsetHandle, kLight1Handle, kLight2Handle},
                       [this, scale](int32_t index) { return HandlePos(index, false, scale); });
}

void TGeoTintMapEffect::DragHandle(const TMouseData& event) {
  // DragWidth and DragLight use DragState, DragParams and Source without checks of their own and
  // rely on this line.
  if (!DragState || DragState->Kind != 2 || !DragParams || !Source || !DragMoved(event, true)) return;
  switch (DraggedHandle()) {
    case kOutlineHandle:
    case kInsetHandle:
      DragWidth(DraggedHandle(), event.Scale);
      break;
    case kLight1Handle:
      DragLight(kSlotLight1, event);
      break;
    case kLight2Handle:
      DragLight(kSlotLight2, event);
      break;
    default:
      break;
  }
}

void TGeoTintMapEffect::DragWidth(int32_t handle, float scale) {
  // The handle's position outside the drag block is moved by the drag's offset. Starting from the
  // drag block instead would add the offset again with every mouse move.
  const TPoint2D at = AffineUntransformPt(Placement, DragState->OffsetPoint(HandlePos(handle, false, scale)));
  // The width is measured upwards from the top of the source bounds: at height 90 under a top of
  // 100, d is 10.
  float d = Source->GetBounds().Top - at.Y;
  const TPoint2D placed = AffineTransformPt(Placement, {0, -d});
  const TPoint2D origin = AffineTransformPt(Placement, {0, 0});
  // The snap distance is in view pixels, so d is first carried through Placement to get its length
  // in the document. Under a placement that doubles sizes, a d of 3 counts as 6. Too negative a
  // width also becomes 0 and is not held at the limit.
  if (std::sqrt(PtDistSqr(placed, origin)) <= kHandleSnapPixels * scale || ToRelative(d) < kMinRelativeWidth) d = 0;
  // Both handles share the upward measure, so the inset takes the opposite sign: a handle 10 below
  // the top gives d = -10 and an inset of 10.
  if (handle == kOutlineHandle)
    DragParams->SetFloat(kSlotOutline, d);
  else
    DragParams->SetFloat(kSlotInset, -d);
}

// Unlike the width handles, a light follows the pointer itself and not the drag's offset.
void TGeoTintMapEffect::DragLight(int32_t slot, const TMouseData& event) {
  const TPoint2D centre = RectMiddle(Source->GetBounds());
  const TPoint2D p = AffineUntransformPt(Placement, {event.X, event.Y});
  // The division by 2 is the counterpart of kLightReach in HandlePos and must change with it, or
  // the handle would leave the pointer.
  const TLightDir light = PointToLightDir(ToRelative((p.X - centre.X) / 2), ToRelative((p.Y - centre.Y) / 2));
  DragParams->SetInt(slot, PackLightDir(light.Azimuth, light.Elevation));
}

std::string TGeoTintMapEffect::WidthText(bool outline, const char* separator) const {
  const float width = GetFloat(outline ? kSlotOutline : kSlotInset);
  return LengthCaption(ShownWorkSpace(), std::string(outline ? "Outline:" : "Inset:") + separator, width, ToRelative(width));
}

// A width handle shows its ring and caption only when hot; a light handle just gets a larger
// circle.
void TGeoTintMapEffect::DrawHandle(THandlePainter& painter, int32_t index, bool fromDrag, bool hot,
                                   float scale) const {
  const TPoint2D p = painter.DocToView(HandlePos(index, fromDrag, scale));
  if (index == kOutlineHandle || index == kInsetHandle) {
    painter.Pen(kHandleBlue, false);
    painter.Square(p, hot ? 5 : 4);
    if (!hot) return;
    painter.Circle(p, 8);
    painter.Text({p.X + 5, p.Y - 30}, WidthText(index == kOutlineHandle, " "),
                 index == kOutlineHandle ? kHandleGreen : kHandleRed);
    return;
  }
  painter.Pen(index == kLight1Handle ? kHandleNavy : kHandleGreen, false);
  painter.Polyline({{p.X - 12, p.Y - 12}, {p.X + 12, p.Y + 12}}, false);
  painter.Circle(p, hot ? 12 : 8);
}

// Uses Source unchecked, so the callers return early without one. The parts are drawn in order,
// with the handles over the circle and their own frames.
void TGeoTintMapEffect::DrawOverlay(THandlePainter& painter, bool fromDrag, int32_t dragged, float scale) const {
  const TParamObj& block = HandleParams(fromDrag);
  const TRect2D r = Source->GetBounds();
  const float outline = block.GetFloat(kSlotOutline), inset = block.GetFloat(kSlotInset);
  const bool lightDragged = dragged == kLight1Handle || dragged == kLight2Handle;
  // While a width is dragged the circle is left out, since the lights do not move then.
  if (!fromDrag || lightDragged) {
    // The lights' circle.
    painter.Pen(fromDrag ? kHandleAzure : kLightCircle, false);
    const TPoint2D centre = RectMiddle(r);
    const float radius = kLightReach * SizeRef;
    TPoint2D last = painter.LocalToView({centre.X + radius, centre.Y});
    for (int32_t i = 1; i <= kCircleChords; ++i) {
      const float a = 2 * 3.14159265f * i / kCircleChords;
      const TPoint2D next = painter.LocalToView({centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
      painter.Polyline({last, next}, false);
      last = next;
    }
  }
  painter.Pen(dragged == kOutlineHandle ? kHandleAzure : kHandleSilver, true);
  painter.Frame(RectInflate(r, outline));
  DrawHandle(painter, kOutlineHandle, fromDrag, dragged == kOutlineHandle, scale);
  // With inset equal to -outline both frames would be the same rectangle, for example at 0 and 0
  // or at outline 4 and inset -4. The second frame and the inset handle are then left out.
  if (inset != -outline) {
    painter.Pen(dragged == kInsetHandle ? kHandleRed : kHandleSilver, true);
    painter.Frame(RectInflate(r, -inset));
    DrawHandle(painter, kInsetHandle, fromDrag, dragged == kInsetHandle, scale);
  }
  DrawHandle(painter, kLight1Handle, fromDrag, dragged == kLight1Handle, scale);
  DrawHandle(painter, kLight2Handle, fromDrag, dragged == kLight2Handle, scale);
}

std::unique_ptr<TVectorLayer> TGeoTintMapEffect::MakeHandleLayer(const IMatrix& view) {
  if (!Source) return nullptr;
  THandlePainter painter(kEffectHandleLayer, Placement, view);
  DrawOverlay(painter, false, -1, view.GetInvScale());
  return painter.Finish();
}

// Draws from the drag block and highlights the handle being dragged, so it needs DragParams as
// well as a source.
std::unique_ptr<TVectorLayer> TGeoTintMapEffect::MakeDragLayer(const IMatrix& view) {
  if (!Source || !DragParams) return nullptr;
  THandlePainter painter(kEffectDragLayer, Placement, view);
  DrawOverlay(painter, true, DraggedHandle(), view.GetInvScale());
  return painter.Finish();
}

std::unique_ptr<TVectorLayer> TGeoTintMapEffect::MakeHoverLayer(int32_t handle, const IMatrix& view) {
  if (!Source || handle < kOutlineHandle || handle > kLight2Handle) return nullptr;
  THandlePainter painter(kEffectHoverLayer, Placement, view);
  // The plain handle is drawn first and the hot one over it, so the hover layer holds both.
  DrawHandle(painter, handle, false, false, view.GetInvScale());
  DrawHandle(painter, handle, false, true, view.GetInvScale());
  return painter.Finish();
}

// An unknown handle returns false before any field of the text is set.
bool TGeoTintMapEffect::DescribeHandle(int32_t handle, THandleText& text) {
  switch (handle) {
    case kOutlineHandle:
    case kInsetHandle:
      text.Caption = WidthText(handle == kOutlineHandle, " ");
      text.Balloon = WidthText(handle == kOutlineHandle, "| ");
      text.Cursor = handle == kOutlineHandle ? -2 : -21;
      break;
    case kLight1Handle:
    case kLight2Handle: {
      // A scale of 0 is enough here because only the inset handle's position depends on the scale.
      const TPoint2D p = HandlePos(handle, false, 0);
      text.Caption = "Light src Pos";
      text.Balloon = std::string(handle == kLight1Handle ? "Light 1." : "Light 2.") +
                     " |Pos: " + ShownWorkSpace().FormatPoint(p.X, p.Y, kFormatAddSuffix);
      text.Cursor = -22;
      break;
    }
    default:
      return false;
  }
  text.AtHandle = true;
  // With scale 0 the inset text is anchored at the middle of its edge, without the sideways shift
  // of the drawn handle.
  text.Anchor = HandlePos(handle, false, 0);
  return true;
}

}  // namespace zn
