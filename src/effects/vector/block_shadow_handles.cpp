// The handles of the block and drop shadows: the gap handle above the
// source, the offset handle at the centre of the far end, and the frames of
// the grown source (outline distance) and of the far end (offset and, at
// its corners, the far-end scale). The drop form has only the gap handle
// and the frame of the moved source, which drags the offset.
#include <algorithm>
#include <cmath>

#include "document/edit/edit_state_data.h"
#include "effects/engine/handle_painter.h"
#include "effects/engine/handle_texts.h"
#include "effects/vector/block_shadow_effect.h"
#include "effects/vector/block_transform.h"
#include "foundation/general_utils.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

enum : int32_t { kOutlineClass = 1, kGapClass = 2, kOffsetClass = 3, kScaleClass = 4, kFrameInside = 18 };
constexpr float kMinFarScale = 0.05f;
// A gap dragged below this fraction of the size reference becomes zero.
constexpr float kMinRelativeGap = -0.499f;
constexpr int16_t kArrowCursor = -2;
constexpr int16_t kHandPointCursor = -21;
constexpr int16_t kOffsetCursor = -22;

}  // namespace

int32_t TGeoBlockShadowEffect::HandleClass(int32_t code) const {
  if (code == kGapClass || code == kOffsetClass) return code;
  if (IsDrop) return code >= 10 && code <= 17 ? kOffsetClass : 0;
  if (code == kOutlineClass || (code >= 10 && code <= 17)) return kOutlineClass;
  if (code >= 20 && code <= 23) return kOffsetClass;
  if (code == kScaleClass || (code >= 24 && code <= 27)) return kScaleClass;
  return 0;
}

TRect2D TGeoBlockShadowEffect::GrownBounds(const TParamObj& block) const {
  return RectInflate(Source->GetBounds(), block.GetFloat(kSlotDistance));
}

float TGeoBlockShadowEffect::OffsetSizeRef(const TParamObj& block) const {
  return IsDrop ? SizeRef : ComputeSizeRef(GrownBounds(block));
}

TRect2D TGeoBlockShadowEffect::FarBounds(const TParamObj& block) const {
  const TPoint2D offset{block.GetFloat(kSlotHorzOffset), block.GetFloat(kSlotVertOffset)};
  if (IsDrop) return RectOffset(Source->GetBounds(), FromRelative(offset.X), FromRelative(offset.Y));
  const TRect2D grown = GrownBounds(block);
  return GetBlockTransform(grown, offset, block.GetFloat(kSlotFarScale)).MapRect(grown);
}

TPoint2D TGeoBlockShadowEffect::HandlePos(int32_t index, bool fromDrag) const {
  if (!Source) return {0, 0};
  const TParamObj& block = HandleParams(fromDrag);
  const TRect2D r = Source->GetBounds();
  const float middle = (r.Left + r.Right) / 2;
  TPoint2D p{0, 0};
  switch (index) {
    case kOutlineClass:
      p = {middle, r.Top - block.GetFloat(kSlotDistance)};
      break;
    case kGapClass:
      p = {middle, r.Top - block.GetFloat(kSlotGap)};
      break;
    case kOffsetClass:
      p = RectMiddle(FarBounds(block));
      break;
    case kScaleClass: {
      const TRect2D far = FarBounds(block);
      p = {far.Right, far.Bottom};
      break;
    }
    default:
      break;
  }
  return AffineTransformPt(Placement, p);
}

int32_t TGeoBlockShadowEffect::HitTestHandle(const TPoint2D& p, float scale) {
  if (!Source) return -1;
  const int32_t hit =
      NearestHandle(p, scale, {kGapClass, kOffsetClass}, [this](int32_t index) { return HandlePos(index, false); });
  if (hit >= 0) return hit;
  if (IsDrop) {
    const int32_t code = HitTestFrame(FarBounds(*Params), p, true, scale);
    return code == kFrameInside ? -1 : code;
  }
  const int32_t grown = HitTestFrame(GrownBounds(*Params), p, true, scale);
  if (grown >= 10 && grown < kFrameInside) return grown;
  const int32_t far = HitTestFrame(FarBounds(*Params), p, true, scale);
  return far >= 10 && far < kFrameInside ? far + 10 : -1;
}

void TGeoBlockShadowEffect::DragHandle(const TMouseData& event) {
  if (!DragState || DragState->Kind != 2 || !DragParams || !DragMoved(event, false)) return;
  const int32_t h = DraggedHandle();
  const TPoint2D d = DragDelta();
  const float snap = kHandleSnapPixels * event.Scale;
  const TRect2D r = Source->GetBounds();
  switch (HandleClass(h)) {
    case kOutlineClass: {
      const float o = GetFloat(kSlotDistance);
      float v = 0, w = 0;
      if (AmongCodes(h, {1, 10, 14, 15})) v = o - d.Y;
      if (AmongCodes(h, {12, 16, 17})) v = o + d.Y;
      if (AmongCodes(h, {11, 15, 16})) w = o + d.X;
      if (AmongCodes(h, {13, 14, 17})) w = o - d.X;
      const float n = std::max(std::max(v, 0.0f), std::max(w, 0.0f));
      DragParams->SetFloat(kSlotDistance, n < snap ? 0.0f : n);
      break;
    }
    case kGapClass: {
      const TPoint2D at = AffineUntransformPt(Placement, DragState->OffsetPoint(HandlePos(kGapClass, false)));
      float b = r.Top - at.Y;
      const TPoint2D placed = AffineTransformPt(Placement, {0, -b});
      const TPoint2D origin = AffineTransformPt(Placement, {0, 0});
      if (std::sqrt(PtDistSqr(placed, origin)) < snap || ToRelative(b) < kMinRelativeGap) b = 0;
      DragParams->SetFloat(kSlotGap, std::max(b, 0.0f));
      break;
    }
    case kOffsetClass: {
      const float z = OffsetSizeRef(*Params);
      if (AlmostZero(z)) break;
      // The drop form's corners move both ways, its edges and the block
      // form's far edges one way.
      const bool horizontal =
          h == kOffsetClass || (IsDrop ? AmongCodes(h, {11, 13, 14, 15, 16, 17}) : AmongCodes(h, {21, 23}));
      const bool vertical =
          h == kOffsetClass || (IsDrop ? AmongCodes(h, {10, 12, 14, 15, 16, 17}) : AmongCodes(h, {20, 22}));
      if (horizontal) {
        float x = GetFloat(kSlotHorzOffset) * z + d.X;
        if (x * x < snap * snap) x = 0;
        DragParams->SetFloat(kSlotHorzOffset, SafeDivide(x, z));
      }
      if (vertical) {
        float y = GetFloat(kSlotVertOffset) * z + d.Y;
        if (y * y < snap * snap) y = 0;
        DragParams->SetFloat(kSlotVertOffset, SafeDivide(y, z));
      }
      break;
    }
    case kScaleClass: {
      const TRect2D grown = GrownBounds(*Params);
      const float z = ComputeSizeRef(grown);
      const TRect2D q = RectOffset(grown, GetFloat(kSlotHorzOffset) * z, GetFloat(kSlotVertOffset) * z);
      TPoint2D corner{q.Right, q.Bottom};
      if (h == 24) corner = {q.Left, q.Top};
      if (h == 25) corner = {q.Right, q.Top};
      if (h == 27) corner = {q.Left, q.Bottom};
      const float t = LineProjectParam(AffineTransformPt(Placement, RectMiddle(q)),
                                       AffineTransformPt(Placement, corner), {event.X, event.Y});
      if (t != kNoProjection) DragParams->SetFloat(kSlotFarScale, std::clamp(t, kMinFarScale, 1.0f));
      break;
    }
    default:
      break;
  }
}

void TGeoBlockShadowEffect::DrawFrames(THandlePainter& painter, const TParamObj& block) const {
  const TRect2D f = FarBounds(block);
  painter.Pen(kHandleAzure, true);
  if (IsDrop) {
    painter.Frame(f);
    return;
  }
  const TRect2D n = GrownBounds(block);
  painter.Frame(n);
  struct TSegment {
    TPoint2D A, B;
    bool Hidden;
  };
  const TSegment segments[] = {
      {{f.Left, f.Top}, {f.Right, f.Top}, f.Top >= n.Top},
      {{f.Left, f.Bottom}, {f.Right, f.Bottom}, f.Bottom <= n.Bottom},
      {{f.Left, f.Top}, {f.Left, f.Bottom}, f.Left >= n.Left},
      {{f.Right, f.Top}, {f.Right, f.Bottom}, f.Right <= n.Right},
      {{n.Left, n.Top}, {f.Left, f.Top}, f.Left >= n.Left && f.Top >= n.Top},
      {{n.Right, n.Top}, {f.Right, f.Top}, f.Right <= n.Right && f.Top >= n.Top},
      {{n.Left, n.Bottom}, {f.Left, f.Bottom}, f.Left >= n.Left && f.Bottom <= n.Bottom},
      {{n.Right, n.Bottom}, {f.Right, f.Bottom}, f.Right <= n.Right && f.Bottom <= n.Bottom},
  };
  for (const TSegment& s : segments) {
    painter.Pen(s.Hidden ? kHandleSilver : kHandleAzure, true);
    painter.Segment(s.A, s.B);
  }
}

void TGeoBlockShadowEffect::DrawHandle(THandlePainter& painter, int32_t cls, bool fromDrag, bool hot) const {
  const TParamObj& block = HandleParams(fromDrag);
  switch (cls) {
    case kOutlineClass:
    case kScaleClass: {
      if (IsDrop) return;
      painter.Pen(hot ? kHandleNavy : (cls == kOutlineClass ? kHandleBlue : kHandleAzure), false);
      const TRect2D box = cls == kOutlineClass ? GrownBounds(block) : FarBounds(block);
      const TTransformedBounds c = AffineTransformRect(Placement, box);
      for (int32_t i = 0; i < 4; ++i) painter.Square(painter.DocToView(c[i]), -2);
      return;
    }
    case kGapClass: {
      const TRect2D r = Source->GetBounds();
      painter.Pen(hot ? kHandleRed : kHandleSilver, true);
      painter.Frame(RectInflate(r, block.GetFloat(kSlotGap)));
      const TPoint2D p = painter.DocToView(HandlePos(kGapClass, fromDrag));
      painter.Pen(kHandleBlue, false);
      painter.Circle(p, hot ? -4 : -3);
      painter.Polyline({{p.X - 8, p.Y}, {p.X + 8, p.Y}}, false);
      const TPoint2D top = painter.LocalToView({(r.Left + r.Right) / 2, r.Top});
      painter.Pen(kHandleSilver, false);
      painter.Polyline({{top.X - 8, top.Y}, {top.X + 8, top.Y}}, false);
      return;
    }
    case kOffsetClass: {
      const TPoint2D p = painter.DocToView(HandlePos(kOffsetClass, fromDrag));
      painter.Pen(hot ? kHandleAzure : kHandleSilver, false);
      painter.Cross(p, hot ? 8 : 5);
      painter.Pen(hot ? kHandleAzure : kHandleSilver, true);
      painter.Polyline({painter.LocalToView(RectMiddle(Source->GetBounds())), p}, false);
      return;
    }
    default:
      return;
  }
}

std::unique_ptr<TVectorLayer> TGeoBlockShadowEffect::MakeHandleLayer(const IMatrix& view) {
  if (!Source) return nullptr;
  THandlePainter painter(kEffectHandleLayer, Placement, view);
  DrawFrames(painter, *Params);
  for (int32_t cls = kOutlineClass; cls <= kScaleClass; ++cls) DrawHandle(painter, cls, false, false);
  return painter.Finish();
}

std::unique_ptr<TVectorLayer> TGeoBlockShadowEffect::MakeDragLayer(const IMatrix& view) {
  if (!Source || !DragParams) return nullptr;
  const int32_t dragged = HandleClass(DraggedHandle());
  THandlePainter painter(kEffectDragLayer, Placement, view);
  DrawFrames(painter, *DragParams);
  for (int32_t cls = kOutlineClass; cls <= kScaleClass; ++cls) DrawHandle(painter, cls, true, cls == dragged);
  if (IsDrop && dragged == kOffsetClass) {
    const TAffineMatrix moved{FromRelative(DragParams->GetFloat(kSlotHorzOffset)),
                              FromRelative(DragParams->GetFloat(kSlotVertOffset)), 1, 0, 0, 1};
    painter.Pen(kHandleSilver, true);
    for (int32_t i = 0; i < Source->GetCount(); ++i) painter.Curve(*Source->GetCurve(i), moved);
  }
  return painter.Finish();
}

std::unique_ptr<TVectorLayer> TGeoBlockShadowEffect::MakeHoverLayer(int32_t handle, const IMatrix& view) {
  const int32_t cls = HandleClass(handle);
  if (!Source || cls == 0) return nullptr;
  THandlePainter painter(kEffectHoverLayer, Placement, view);
  DrawHandle(painter, cls, false, false);
  DrawHandle(painter, cls, false, true);
  return painter.Finish();
}

bool TGeoBlockShadowEffect::DescribeHandle(int32_t handle, THandleText& text) {
  const int32_t cls = HandleClass(handle);
  const auto texts = [&](const std::string& title, const std::string& body) {
    text.Caption = title + ": " + body;
    text.Balloon = title + ":| " + body;
  };
  switch (cls) {
    case kOutlineClass: {
      const float o = GetFloat(kSlotDistance);
      texts("Outline", LengthCaption(ShownWorkSpace(), "", o, ToRelative(o)));
      text.Cursor = handle == kOutlineClass ? kArrowCursor : FrameSizeCursor(handle);
      break;
    }
    case kGapClass: {
      const float g = GetFloat(kSlotGap);
      texts("Inset", LengthCaption(ShownWorkSpace(), "", g, ToRelative(g)));
      text.Cursor = kHandPointCursor;
      break;
    }
    case kOffsetClass: {
      const float x = GetFloat(kSlotHorzOffset), y = GetFloat(kSlotVertOffset);
      texts("Offset",
            OffsetCaption("", ShownWorkSpace().FormatSize(FromRelative(x), FromRelative(y), kFormatAddSuffix), x, y));
      if (handle == kOffsetClass)
        text.Cursor = kOffsetCursor;
      else
        text.Cursor = IsDrop ? FrameSizeCursor(handle) : (handle % 2 == 0 ? -7 : -9);
      break;
    }
    case kScaleClass:
      texts("Scale", PercentText(GetFloat(kSlotFarScale)) + "%");
      text.Cursor = handle == kScaleClass ? kHandPointCursor : FrameSizeCursor(handle);
      break;
    default:
      return false;
  }
  if (handle == kGapClass || handle == kOffsetClass) {
    text.AtHandle = true;
    text.Anchor = HandlePos(handle, false);
  }
  return true;
}

}  // namespace zn
