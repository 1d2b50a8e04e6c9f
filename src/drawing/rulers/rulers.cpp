/*
 * Places two rulers across a view, paints them with a shared corner box and lets the pointer drag
 * either ruler or the origin. Rectangles are worked out on demand and kept until SetPixelRect or
 * SetRulerPos clears layoutValid_; rendering and hit tests both read them. A drag runs from
 * BeginDrag through DragTo to EndDrag, with the mode and starting values held in between. Pointer
 * positions arrive as fractions and are turned into pixels for hit tests and for the drag
 * threshold.
 */
#include "drawing/rulers/rulers.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr TColor32 kCornerShade = 0x80C0C0C0;
// The grip is hit this far around it.
constexpr int32_t kGripTolerance = 3;
// A drag starts once the pointer has moved this far (squared pixels).
constexpr int32_t kDragThresholdSqr = 5;
// Half the length of the origin cross's arms, and where its marks sit.
constexpr int32_t kCrossArm = 6;
// Smaller than kCrossArm, so the marks fall on the arms.
constexpr int32_t kCrossMark = 4;

// How far a ruler of Thickness stands into Extent pixels at fraction Pos:
// centred on the fraction, kept inside, at least -1.
int32_t RulerOffset(int32_t extent, float pos, int32_t thickness) {
  // With 100 pixels and a thickness of 20, fraction 0.5 gives 40, fraction 1 gives 90 and is
  // pulled back to 80, and fraction 0 gives -10 and is raised to -1. The raise comes last, so a
  // ruler thicker than the extent also ends at -1.
  int32_t offset = RoundRulerUnits(extent * static_cast<double>(pos) - thickness / 2.0);
  if (offset + thickness > extent) offset = extent - thickness;
  return std::max(offset, -1);
}

// Left and top belong to the rectangle, right and bottom do not, so a point on a shared edge lies
// in just one of two adjoining rectangles.
bool Contains(const TRect& r, const TPoint& p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

TRect Inflate(const TRect& r, int32_t d) { return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d}; }

// A line of pixels from (X1, Y1) to (X2, Y2), both included, across or along.
void PixelLine(TBitmap32& b, int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor32 color) {
  // FillRect leaves out the right and bottom edges, hence the + 1; min and max let the ends come
  // in either order.
  b.FillRect({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1}, color);
}

// The corner box: filled, framed, shaded inside its bottom and right edges,
// with the origin cross at its centre.
void DrawCornerBox(TBitmap32& b, const TRect& r, TColor32 fill) {
  b.FillRect(r, fill);
  PixelLine(b, r.Left, r.Top, r.Right - 1, r.Top, kRulerInk);
  PixelLine(b, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, kRulerInk);
  PixelLine(b, r.Left, r.Top, r.Left, r.Bottom - 1, kRulerInk);
  PixelLine(b, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, kRulerInk);
  PixelLine(b, r.Left + 1, r.Bottom - 2, r.Right - 2, r.Bottom - 2, kCornerShade);
  PixelLine(b, r.Right - 2, r.Top + 1, r.Right - 2, r.Bottom - 2, kCornerShade);
  const int32_t cx = (r.Left + r.Right) / 2;
  const int32_t cy = (r.Top + r.Bottom) / 2;
  PixelLine(b, cx - kCrossArm, cy, cx + kCrossArm, cy, kRulerInk);
  PixelLine(b, cx, cy - kCrossArm, cx, cy + kCrossArm, kRulerInk);
  // The marks come after the arms because they sit on the same pixels.
  for (const TPoint& mark : {TPoint{cx, cy}, TPoint{cx - kCrossMark, cy}, TPoint{cx + kCrossMark, cy},
                             TPoint{cx, cy - kCrossMark}, TPoint{cx, cy + kCrossMark}})
    b.SetPixelS(mark.X, mark.Y, kCornerShade);
}

}  // namespace

TRulers::TRulers() : horzRuler_(std::make_unique<TRulerObj>()), vertRuler_(std::make_unique<TRulerObj>()) {
  vertRuler_->Vertical = true;
}

// The lengths depend on the size alone, but the offsets across the view depend on it too, so the
// layout has to be made again.
void TRulers::SetPixelRect(const TRect& r) {
  pixelRect_ = r;
  pixelWidth_ = r.Right - r.Left;
  pixelHeight_ = r.Bottom - r.Top;
  horzRuler_->Length = pixelWidth_;
  vertRuler_->Length = pixelHeight_;
  layoutValid_ = false;
}

void TRulers::SetStepProc(TRulerStepProc proc) { horzRuler_->StepProc = vertRuler_->StepProc = proc; }
void TRulers::SetLabelProc(TRulerLabelProc proc) { horzRuler_->LabelProc = vertRuler_->LabelProc = proc; }
void TRulers::SetUnitText(const std::string& text) { horzRuler_->UnitText = vertRuler_->UnitText = text; }
void TRulers::SetTooLargeText(const std::string& text) { horzRuler_->TooLargeText = vertRuler_->TooLargeText = text; }
void TRulers::SetTooSmallText(const std::string& text) { horzRuler_->TooSmallText = vertRuler_->TooSmallText = text; }

void TRulers::SetRulerPos(const TPoint2D& pos) {
  rulerPos_ = pos;
  layoutValid_ = false;
}

// Each ruler's offset is measured across its own direction: the horizontal one in the height, the
// vertical one in the width. The corner takes its columns from the vertical ruler and its rows
// from the horizontal one, so both must be placed first.
void TRulers::Layout() {
  const int32_t horzThickness = horzRuler_->GetThickness();
  const int32_t vertThickness = vertRuler_->GetThickness();
  horzRulerRect_ = OffsetIntRect(horzRuler_->GetBounds(), 0, RulerOffset(pixelHeight_, rulerPos_.Y, horzThickness));
  vertRulerRect_ = OffsetIntRect(vertRuler_->GetBounds(), RulerOffset(pixelWidth_, rulerPos_.X, vertThickness), -1);
  cornerRect_ = {vertRulerRect_.Left, horzRulerRect_.Top, vertRulerRect_.Right, horzRulerRect_.Bottom};
  layoutValid_ = true;
}

TRect TRulers::GetHorzRulerRect() {
  if (!layoutValid_) Layout();
  return horzRulerRect_;
}

TRect TRulers::GetVertRulerRect() {
  if (!layoutValid_) Layout();
  return vertRulerRect_;
}

TRect TRulers::GetCornerRect() {
  if (!layoutValid_) Layout();
  return cornerRect_;
}

int32_t TRulers::GetThickness() const { return std::max(horzRuler_->GetThickness(), vertRuler_->GetThickness()); }

std::unique_ptr<TBitmap32> TRulers::RenderHorzRuler() {
  horzRuler_->BackColor = BackColor;
  horzRuler_->Alpha = Alpha;
  auto bitmap = horzRuler_->Render(worldRect_.Left, worldRect_.Right, Origin.X);
  // Without a scale there is no corner box either.
  if (!bitmap) return nullptr;
  const TRect ruler = GetHorzRulerRect();
  // The top byte is the pair's Alpha, 200 (0xC8) by default, and replaces whatever alpha BackColor
  // carries. The box is painted after Render because the finishing pass there makes all pixels
  // that differ from the background opaque, which would lose this translucency.
  const TColor32 fill = (static_cast<TColor32>(Alpha) << 24) | (BackColor & 0x00FFFFFFu);
  // The corner is in view pixels; subtracting the ruler's top left gives its place within the
  // bitmap.
  DrawCornerBox(*bitmap, OffsetIntRect(GetCornerRect(), -ruler.Left, -ruler.Top), fill);
  return bitmap;
}

std::unique_ptr<TBitmap32> TRulers::RenderVertRuler() {
  auto bitmap = vertRuler_->Render(worldRect_.Top, worldRect_.Bottom, Origin.Y);
  if (!bitmap) return nullptr;
  const TRect ruler = GetVertRulerRect();
  // Cleared so that the corner box in the horizontal ruler's bitmap is not covered by a second
  // background.
  bitmap->FillRect(OffsetIntRect(GetCornerRect(), -ruler.Left, -ruler.Top), 0);
  return bitmap;
}

// The result is relative to the pixel rectangle, whose own position is not added. Fractions
// outside 0..1 are not clamped and give pixels outside the view.
TPoint TRulers::ToPixels(const TPoint2D& p) const {
  return {RoundRulerUnits(pixelWidth_ * static_cast<double>(p.X)), RoundRulerUnits(pixelHeight_ * static_cast<double>(p.Y))};
}

// A ruler is hit by its rows or columns alone, however far along it the point lies. The grips are
// tested only within that band, so the tolerance widens them along the ruler but not beyond its
// thickness.
uint32_t TRulers::HitTestFlags(const TPoint2D& p) {
  if (!layoutValid_) Layout();
  const TPoint pt = ToPixels(p);
  uint32_t flags = 0;
  if (pt.Y >= horzRulerRect_.Top && pt.Y < horzRulerRect_.Bottom) {
    flags |= kRulerHitHorz;
    // The grip rectangle is relative to its ruler, so it is moved to where the ruler stands.
    const TRect grip = OffsetIntRect(horzRuler_->GetGripRect(), horzRulerRect_.Left, horzRulerRect_.Top);
    if (Contains(Inflate(grip, kGripTolerance), pt)) flags |= kRulerHitHorzGrip;
  }
  if (pt.X >= vertRulerRect_.Left && pt.X < vertRulerRect_.Right) {
    flags |= kRulerHitVert;
    const TRect grip = OffsetIntRect(vertRuler_->GetGripRect(), vertRulerRect_.Left, vertRulerRect_.Top);
    if (Contains(Inflate(grip, kGripTolerance), pt)) flags |= kRulerHitVertGrip;
  }
  if ((flags & kRulerHitHorz) && (flags & kRulerHitVert)) flags |= kRulerHitCorner;
  return flags;
}

// The corner goes first because a grip may also be hit there; if both grips are hit elsewhere, the
// horizontal one wins.
uint8_t TRulers::HitTest(const TPoint2D& p) {
  const uint32_t flags = HitTestFlags(p);
  if (flags & kRulerHitCorner) return kRulerDragOrigin;
  if (flags & kRulerHitHorzGrip) return kRulerDragHorz;
  if (flags & kRulerHitVertGrip) return kRulerDragVert;
  return kRulerDragNone;
}

bool TRulers::BeginDrag(const TPoint2D& p, double) {
  dragMode_ = HitTest(p);
  if (dragMode_ == kRulerDragNone) return false;
  // Kept in pixels, so the drag threshold does not vary with the size of the view.
  dragStart_ = ToPixels(p);
  dragMoved_ = false;
  dragOrigin_ = Origin;
  dragRulerPos_ = rulerPos_;
  return true;
}

int32_t TRulers::DragTo(const TPoint2D& p, double) {
  if (dragMode_ == kRulerDragNone) return 0;
  if (!dragMoved_) {
    const TPoint pt = ToPixels(p);
    const int64_t dx = pt.X - dragStart_.X;
    const int64_t dy = pt.Y - dragStart_.Y;
    // A move of (2, 0) gives 4 and is still ignored, (2, 1) gives 5 and starts the drag. Once
    // started, the test is skipped, so the pointer can return to its starting place and still be
    // followed.
    if (dx * dx + dy * dy < kDragThresholdSqr) return 0;
    dragMoved_ = true;
  }
  int32_t result = 0;
  switch (dragMode_) {
    case kRulerDragHorz: {
      const float y = ClampSingle(p.Y, 0, 1);
      // A pointer held beyond the edge keeps the same clamped value, so no move is reported for
      // it.
      if (y != rulerPos_.Y) {
        SetRulerPos({rulerPos_.X, y});
        result = kRulerHorzMoved;
      }
      break;
    }
    case kRulerDragVert: {
      const float x = ClampSingle(p.X, 0, 1);
      if (x != rulerPos_.X) {
        SetRulerPos({x, rulerPos_.Y});
        result = kRulerVertMoved;
      }
      break;
    }
    case kRulerDragOrigin: {
      // Along one ruler only the other coordinate follows the pointer.
      const uint32_t flags = HitTestFlags(p);
      // Starting again from the saved origin puts a coordinate back to its value at the press when
      // the pointer comes over the ruler that holds it, instead of leaving it at the last dragged
      // place.
      Origin = dragOrigin_;
      if (!(flags & kRulerHitHorz)) {
        // With Top 100 and Bottom 300, fraction 0.25 gives 150. The fraction is not clamped, so
        // the origin can be dragged out of the visible part.
        Origin.Y = worldRect_.Top + (worldRect_.Bottom - worldRect_.Top) * p.Y;
        result |= kRulerOriginYChanged;
      }
      if (!(flags & kRulerHitVert)) {
        Origin.X = worldRect_.Left + (worldRect_.Right - worldRect_.Left) * p.X;
        result |= kRulerOriginXChanged;
      }
      break;
    }
  }
  return result;
}

int32_t TRulers::EndDrag(const TPoint2D& p, double scale) {
  // The last position must be applied before the mode is cleared, since DragTo answers 0 when no
  // drag runs.
  const int32_t result = DragTo(p, scale);
  dragMode_ = kRulerDragNone;
  return result;
}

}  // namespace zn
