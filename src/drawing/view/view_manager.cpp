/*
 * Turns a view's centre, radius, extent and pixel size into the matrix, the scroll-bar values and
 * the auto-scroll band. A setter opens a bracket, stores its input, records a flag through
 * AddChanges and closes the bracket; the outermost EndUpdate runs Update, which passes Changes to
 * ApplyChanges and calls OnChange. ApplyChanges is a chain in which later steps test the flags
 * that earlier ones added, so its order matters. The derived fields keep their previous values
 * while a bracket is open.
 */
#include "drawing/view/view_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/general_utils.h"

namespace zn {

namespace {

// What ApplyChanges steps react to.
constexpr uint16_t kScrollRangeInputs = kViewRadius | kViewExtent | kViewPixelSize;
constexpr uint16_t kVisibleRectInputs = kScrollRangeInputs | kViewCenterX | kViewCenterY;
constexpr uint16_t kRangeUnionInputs = kViewScrollRange | kViewVisibleRect;
static_assert(kScrollRangeInputs == 0x32 && kVisibleRectInputs == 0x3E && kRangeUnionInputs == 0x300);
// Radius and centre reach the matrix step through kViewVisibleRect, which is set when the visible
// rectangle really changed.
constexpr uint16_t kMatrixInputs = kViewPixelSize | kViewAspect | kViewVisibleRect;
constexpr uint16_t kScrollBarInputs =
    kViewRadius | kViewCenterX | kViewCenterY | kViewPixelSize | kViewAspect | kRangeUnionInputs;
constexpr uint16_t kAutoScrollInputs = 0xFFFE;
static_assert(kMatrixInputs == 0x260 && kScrollBarInputs == 0x36E);

// Nearest integer, halves to even; pixel spans beyond the int range (a big
// view at the largest zoom over the whole workspace) saturate, symmetrically
// so that negating the result stays in range.
int32_t RoundNearest(float x) {
  constexpr double kLimit = std::numeric_limits<int32_t>::max();
  // The clamp is done in double because the largest int32 has no exact float: it would round up to
  // 2147483648, out of range for the cast.
  return static_cast<int32_t>(ClampDouble(std::nearbyint(static_cast<double>(x)), -kLimit, kLimit));
}

// Stores Value in Field and adds Flag to Flags when it differs.
template <class T>
void StoreValue(T& field, T value, uint16_t flag, uint16_t& flags) {
  if (field == value) return;
  field = value;
  flags |= flag;
}

}  // namespace

TViewManager::TViewManager() {
  ExtentRect = {0, 0, 1, 1};
  StorePixelSize(1, 1);
  Center = {0.5f, 0.5f};
  Radius = ClampSingle(0.5f, MinRadius, MaxRadius);
  Changes = kViewInitialChanges;
  Update();
}

void TViewManager::BeginUpdate() {
  if (UpdateCount++ == 0) Changes = 0;
}

void TViewManager::EndUpdate() {
  if (--UpdateCount > 0) return;
  // A surplus EndUpdate takes the count to -1; resetting it to 0 keeps the next BeginUpdate an
  // outermost one.
  UpdateCount = 0;
  Update();
}

uint16_t TViewManager::AddChanges(uint16_t flags) {
  const auto added = static_cast<uint16_t>(flags & ~Changes);
  Changes |= flags;
  if (UpdateCount <= 0) Update();
  return added;
}

void TViewManager::Update() {
  if (UpdateCount > 0) return;
  Changes = ApplyChanges(Changes);
  if (Changes != 0 && OnChange) OnChange(this);
}

uint16_t TViewManager::ApplyChanges(uint16_t flags) {
  if (flags & kScrollRangeInputs) {
    // One whole view size of room around the extent.
    const float gx = Proportions.X * Radius * 2, gy = Proportions.Y * Radius * 2;
    const TPoint2D topLeft = ClampToWorkspace({ExtentRect.Left - gx, ExtentRect.Top - gy});
    const TPoint2D bottomRight = ClampToWorkspace({ExtentRect.Right + gx, ExtentRect.Bottom + gy});
    ScrollRange = Rect2DFromCorners(topLeft, bottomRight);
    flags |= kViewScrollRange;
  }
  if (flags & kVisibleRectInputs) {
    // With 400 x 200 pixels and radius 10, Proportions are (2, 1): the view reaches 20 units to
    // each side and 10 up and down. Below, the zoom becomes 200 / 20 = 10 and UnitsPerPixel 0.1.
    const float hx = Proportions.X * Radius, hy = Proportions.Y * Radius;
    const TRect2D visible{Center.X - hx, Center.Y - hy, Center.X + hx, Center.Y + hy};
    if (!SameRect(visible, VisibleRect, 0)) {
      VisibleRect = visible;
      flags |= kViewVisibleRect;
    }
  }
  // The centre may lie outside the room around the extent; the union keeps the visible rectangle
  // inside the range, so scroll positions do not go negative. A move of the centre alone skips the
  // first step, so the range can then grow but not shrink.
  if (flags & kRangeUnionInputs) ScrollRange = RectUnion(ScrollRange, VisibleRect);
  if (flags & kMatrixInputs) {
    const float shortSide = MaxPixelSize * MinAspect;
    const float zoom = SafeDivide(shortSide, 2 * Radius);
    if (zoom != Zoom) {
      Zoom = zoom;
      UnitsPerPixel = SafeDivide(2 * Radius, shortSide);
      flags |= kViewZoom;
    }
    TRef<TMatrixObj> m = TMatrixObj::Create();
    // The centre goes to the origin, is scaled there and then moved to the middle of the box,
    // (200, 100) for 400 x 200 pixels. Another order would scale the offsets wrongly.
    m->Translate(-Center.X, -Center.Y);
    m->Scale(Zoom, Zoom);
    m->Translate(Aspect.X * MaxPixelSize / 2, Aspect.Y * MaxPixelSize / 2);
    Matrix = m;
  }
  if (flags & kScrollBarInputs) {
    // Needs the matrix from the step above: the values are both rectangles measured in its pixels,
    // positions counting from the range's left or top edge.
    const TRect2D range = Matrix->TransformRect(ScrollRange);
    const TRect2D visible = Matrix->TransformRect(VisibleRect);
    StoreValue(RangeWidth, RoundNearest(range.Right - range.Left), kViewRangeWidth, flags);
    StoreValue(PageWidth, RoundNearest(visible.Right - visible.Left), kViewPageWidth, flags);
    StoreValue(PositionX, static_cast<float>(RoundNearest(visible.Left - range.Left)), kViewPositionX, flags);
    StoreValue(RangeHeight, RoundNearest(range.Bottom - range.Top), kViewRangeHeight, flags);
    StoreValue(PageHeight, RoundNearest(visible.Bottom - visible.Top), kViewPageHeight, flags);
    StoreValue(PositionY, static_cast<float>(RoundNearest(visible.Top - range.Top)), kViewPositionY, flags);
  }
  if (flags & kAutoScrollInputs) {
    // The margin is in pixels, the rectangle in document units: 20 pixels at 0.1 units per pixel
    // make a band 2 units wide.
    const float m = static_cast<float>(AutoScrollMargin) * UnitsPerPixel;
    AutoScrollRect = {VisibleRect.Left + m, VisibleRect.Top + m, VisibleRect.Right - m, VisibleRect.Bottom - m};
  }
  return flags;
}

void TViewManager::StorePixelSize(int32_t width, int32_t height) {
  PixelWidth = width;
  PixelHeight = height;
  MaxPixelSize = static_cast<float>(std::max(width, height));
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  // A view with an empty side (a collapsed pane) keeps a square aspect: a
  // zero aspect would make the proportions 0 / 0.
  if (width <= 0 || height <= 0)
    Aspect = {1, 1};
  else if (height < width)
    Aspect = {1, h / w};
  else
    Aspect = {w / h, 1};
  // 400 x 200 pixels have Aspect (1, 0.5), so MinAspect is 0.5 and Proportions (2, 1); the shorter
  // side gets 1, the side Radius measures.
  MinAspect = std::min(Aspect.X, Aspect.Y);
  Proportions = {Aspect.X / MinAspect, Aspect.Y / MinAspect};
}

TPoint2D TViewManager::ClampToWorkspace(const TPoint2D& p) const {
  return {ClampSingle(p.X, -MaxRadius, MaxRadius), ClampSingle(p.Y, -MaxRadius, MaxRadius)};
}

void TViewManager::StoreCenter(const TPoint2D& p) {
  uint16_t flags = 0;
  if (p.X != Center.X) flags |= kViewCenterX;
  if (p.Y != Center.Y) flags |= kViewCenterY;
  Center = p;
  AddChanges(flags);
}

void TViewManager::SetCenter(const TPoint2D& p, bool wholePixels) {
  TPoint2D target = ClampToWorkspace(p);
  if (wholePixels && Matrix) {
    const TPoint2D from = Matrix->TransformPt(Center), to = Matrix->TransformPt(target);
    // The move is rounded as a distance from the current centre: at 0.1 units per pixel, 0.26
    // units are 2.6 pixels, which become 3 and move the centre by 0.3.
    const auto dx = static_cast<float>(RoundNearest(to.X - from.X));
    const auto dy = static_cast<float>(RoundNearest(to.Y - from.Y));
    target = {Center.X + dx * UnitsPerPixel, Center.Y + dy * UnitsPerPixel};
  }
  BeginUpdate();
  StoreCenter(target);
  EndUpdate();
}

void TViewManager::SetRadius(float value) {
  value = ClampSingle(value, MinRadius, MaxRadius);
  if (value == Radius) return;
  BeginUpdate();
  Radius = value;
  AddChanges(kViewRadius);
  EndUpdate();
}

void TViewManager::SetCenterAndRadius(const TPoint2D& p, float value) {
  BeginUpdate();
  StoreCenter(ClampToWorkspace(p));
  SetRadius(value);
  EndUpdate();
}

void TViewManager::ZoomToRect(const TRect2D& r) {
  // Each side is divided by its proportion and the larger result wins: 40 x 10 units at
  // Proportions (2, 1) give max(20, 10) / 2 = 10, a view of 40 x 20.
  const float radius = std::max((r.Right - r.Left) / Proportions.X, (r.Bottom - r.Top) / Proportions.Y) * 0.5f;
  SetCenterAndRadius(Rect2DCenter(r), radius);
}

void TViewManager::SetExtentRect(const TRect2D& r) {
  if (SameRect(r, ExtentRect, 0)) return;
  BeginUpdate();
  ExtentRect = r;
  AddChanges(kViewExtent);
  EndUpdate();
}

void TViewManager::SetPixelSize(int32_t width, int32_t height) {
  if (width == PixelWidth && height == PixelHeight) return;
  BeginUpdate();
  StorePixelSize(width, height);
  AddChanges(kViewPixelSize | kViewAspect);
  EndUpdate();
}

TPoint2D TViewManager::GetAutoScrollVector(const TPoint2D& p) const {
  const TRect2D& inner = AutoScrollRect;
  const TRect2D& outer = VisibleRect;
  if (PtInRect2D(p, inner, 0)) return {};
  // How deep the pointer is in the band, and how wide the band is.
  float dx = 0, dy = 0;
  if (p.X > inner.Right)
    dx = p.X - inner.Right;
  else if (p.X < inner.Left)
    dx = p.X - inner.Left;
  if (p.Y > inner.Bottom)
    dy = p.Y - inner.Bottom;
  else if (p.Y < inner.Top)
    dy = p.Y - inner.Top;
  const float gx = std::fabs(outer.Right - inner.Right), gy = std::fabs(outer.Bottom - inner.Bottom);
  // The depth is capped at the band's width, so a pointer dragged beyond the view scrolls no
  // faster than at its edge.
  const float ax = ClampSingle(std::fabs(dx), 0, gx), ay = ClampSingle(std::fabs(dy), 0, gy);

  TPoint2D d = VecSub(p, Center);
  float t;
  if (ax > ay) {
    t = gx == 0 ? 0 : ax / gx;
    if (!FreeAutoScroll && ay == 0) d.Y = 0;
  } else {
    t = gy == 0 ? 0 : ay / gy;
    if (!FreeAutoScroll && ax == 0) d.X = 0;
  }
  // Halfway into the band t is 0.5 and the speed 0.25 + 0.8 * 0.25 = 0.45 line steps; at 13 pixels
  // per step and 0.1 units per pixel that is 0.585 units.
  d = VecSetLength(d, AutoScrollMinSpeed + AutoScrollSpeedGain * t * t);
  const auto step = static_cast<float>(LineStep());
  return {d.X * step * UnitsPerPixel, d.Y * step * UnitsPerPixel};
}

bool TViewManager::InAutoScrollBand(const TPoint2D& p) const {
  return PtInRect2D(p, VisibleRect, 0) && !PtInRect2D(p, AutoScrollRect, 0);
}

TPoint2D TViewManager::ScrollPosToCenter(float x, float y) const {
  if (RangeWidth == 0 || RangeHeight == 0) return Center;
  // Undoes the pixel scaling of the positions: at 0.1 units per pixel, going from position 120 to
  // 150 moves the centre by 3 units.
  return {Center.X + (x - PositionX) * UnitsPerPixel, Center.Y + (y - PositionY) * UnitsPerPixel};
}

TScrollDelta TViewManager::GetScrollDelta() const {
  TScrollDelta d;
  d.ZoomUnchanged = Zoom == SnapshotZoom;
  if (!d.ZoomUnchanged) return d;
  d.CenterMoved = !SamePoint(Center, SnapshotCenter, 0);
  if (!d.CenterMoved) return d;
  d.OldCenter = SnapshotCenter;
  d.NewCenter = Center;
  // At equal zoom the old and the current matrix differ by a shift, which cancels out in the
  // difference, so the current one serves for both centres.
  d.PixelDelta = VecSub(Matrix->TransformPt(Center), Matrix->TransformPt(SnapshotCenter));
  d.WholePixels = std::trunc(d.PixelDelta.X) == d.PixelDelta.X && std::trunc(d.PixelDelta.Y) == d.PixelDelta.Y;
  d.DX = RoundNearest(d.PixelDelta.X);
  d.DY = RoundNearest(d.PixelDelta.Y);
  return d;
}

void TViewManager::SnapshotView() {
  SnapshotZoom = Zoom;
  SnapshotCenter = Center;
}

int32_t TViewManager::LineStep() const { return RoundNearest(MaxPixelSize / kLineStepsPerView); }

TRangeBarInfo TViewManager::GetRangeBarInfo() const {
  // Both axes use the same step, taken from the longer side: 400 / 30 gives 13 pixels.
  const int32_t step = LineStep();
  return {RangeWidth, PageWidth, PositionX, step, RangeHeight, PageHeight, PositionY, step};
}

}  // namespace zn
