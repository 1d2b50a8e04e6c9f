#pragma once
// TViewManager: the state of one document view and everything derived from
// it.
//
// A view is its centre C (document units) and its radius r: half the extent,
// in document units, of the shorter side of the visible area. From these and
// the paint box's W x H pixels the manager derives the view matrix (document
// to pixels, C in the middle of the box, y not flipped), the zoom factor
// min(W, H) / 2r, the visible rectangle, the scroll range around the
// document's extent, the scroll-bar values and the auto-scroll band.
//
// Changes are collected as flag bits (kViewChanged...) and applied and
// announced once when the outermost update bracket closes; OnChange then
// reads Changes to see what happened. Plain C++, GUI thread only.
#include <cstdint>

#include "foundation/delegate.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

// Bits of TViewManager::Changes.
inline constexpr uint16_t kViewRadius = 0x0002;
inline constexpr uint16_t kViewCenterX = 0x0004;
inline constexpr uint16_t kViewCenterY = 0x0008;
inline constexpr uint16_t kViewExtent = 0x0010;
inline constexpr uint16_t kViewPixelSize = 0x0020;
inline constexpr uint16_t kViewAspect = 0x0040;
inline constexpr uint16_t kViewZoom = 0x0080;
inline constexpr uint16_t kViewScrollRange = 0x0100;
inline constexpr uint16_t kViewVisibleRect = 0x0200;
inline constexpr uint16_t kViewRangeWidth = 0x0400;
inline constexpr uint16_t kViewPageWidth = 0x0800;
inline constexpr uint16_t kViewPositionX = 0x1000;
inline constexpr uint16_t kViewRangeHeight = 0x2000;
inline constexpr uint16_t kViewPageHeight = 0x4000;
inline constexpr uint16_t kViewPositionY = 0x8000;
// What a new manager applies first: everything up to the aspect.
inline constexpr uint16_t kViewInitialChanges = 0x007E;

inline constexpr float kDefaultMinRadius = 1.0f;
inline constexpr float kDefaultMaxRadius = 1000000.0f;
inline constexpr int32_t kDefaultAutoScrollMargin = 20;
inline constexpr float kDefaultAutoScrollMinSpeed = 0.25f;
inline constexpr float kDefaultAutoScrollSpeedGain = 0.8f;
// A scroll-bar line step is this fraction of the longer side of the view.
inline constexpr float kLineStepsPerView = 30.0f;

// What the scroll bars of a view show, in pixels: eight 32-bit fields.
struct TRangeBarInfo {
  int32_t RangeWidth = 0;
  int32_t PageWidth = 0;
  float PositionX = 0;
  int32_t LineStepX = 0;
  int32_t RangeHeight = 0;
  int32_t PageHeight = 0;
  float PositionY = 0;
  int32_t LineStepY = 0;
};
static_assert(sizeof(TRangeBarInfo) == 32);

// How the view moved since its last snapshot (GetScrollDelta). The fields
// after a false ZoomUnchanged or CenterMoved stay zero.
struct TScrollDelta {
  bool ZoomUnchanged = false;
  bool CenterMoved = false;
  TPoint2D OldCenter;
  TPoint2D NewCenter;
  // M(new centre) - M(old centre) in pixels, through the current matrix.
  TPoint2D PixelDelta;
  // Both components of PixelDelta are whole numbers.
  bool WholePixels = false;
  int32_t DX = 0;
  int32_t DY = 0;
};

class TViewManager {
 public:
  using TChangeEvent = TDelegate<void(TViewManager*)>;

  // Defaults, then the view of extent (0, 0, 1, 1) on 1 x 1 pixels around
  // (0.5, 0.5) with radius 0.5 clamped to the bounds; applied at once.
  TViewManager();
  TViewManager(const TViewManager&) = delete;
  TViewManager& operator=(const TViewManager&) = delete;

  // A counted bracket: the outermost BeginUpdate clears Changes, the closing
  // EndUpdate applies and announces them.
  void BeginUpdate();
  void EndUpdate();
  // ORs Flags into Changes (applied at once outside a bracket); returns the
  // flags that were not set before.
  uint16_t AddChanges(uint16_t flags);
  // Outside a bracket: Changes := ApplyChanges(Changes), announced through
  // OnChange when not 0.
  void Update();

  // P clamped to the workspace; with WholePixels moved so that the centre
  // shifts by whole pixels.
  void SetCenter(const TPoint2D& p, bool wholePixels);
  // Value clamped to [MinRadius, MaxRadius].
  void SetRadius(float value);
  // Both in one bracket; the centre clamped, not pixel-rounded.
  void SetCenterAndRadius(const TPoint2D& p, float value);
  // The smallest view around R's centre that shows the whole of R.
  void ZoomToRect(const TRect2D& r);
  void SetExtentRect(const TRect2D& r);
  void SetPixelSize(int32_t width, int32_t height);

  // The document offset by which to move the centre while the pointer is at
  // document point P: (0, 0) inside AutoScrollRect, else 0.25 to 1.05 line
  // steps, growing with the square of the depth into the band.
  TPoint2D GetAutoScrollVector(const TPoint2D& p) const;
  // P lies in VisibleRect but not in AutoScrollRect (edges inclusive).
  bool InAutoScrollBand(const TPoint2D& p) const;
  // The centre that puts the scroll positions at (X, Y); the current centre
  // while the scroll range is empty.
  TPoint2D ScrollPosToCenter(float x, float y) const;
  TScrollDelta GetScrollDelta() const;
  // Remembers the current zoom and centre as the state on screen.
  void SnapshotView();
  // MaxPixelSize / 30, rounded.
  int32_t LineStep() const;
  TRangeBarInfo GetRangeBarInfo() const;

  // Scroll-bar values in pixels.
  int32_t PageWidth = 0;
  int32_t RangeWidth = 0;
  float PositionX = 0;
  int32_t RangeHeight = 0;
  int32_t PageHeight = 0;
  float PositionY = 0;
  TChangeEvent OnChange;
  int32_t UpdateCount = 0;
  uint16_t Changes = 0;
  TRect2D VisibleRect;
  TRect2D ExtentRect;
  int32_t PixelWidth = 0;
  int32_t PixelHeight = 0;
  TPoint2D Center;
  float Radius = 0;
  TRect2D ScrollRange;
  TPoint2D Aspect;
  TPoint2D Proportions;
  float MinAspect = 1;
  float MaxPixelSize = 0;
  // Document to pixels; rebuilt (a new object) whenever the view changes.
  TRef<IMatrix> Matrix;
  float Zoom = 0;
  float UnitsPerPixel = 0;
  float SnapshotZoom = 0;
  TPoint2D SnapshotCenter;
  TRect2D AutoScrollRect;
  float AutoScrollMinSpeed = kDefaultAutoScrollMinSpeed;
  float AutoScrollSpeedGain = kDefaultAutoScrollSpeedGain;
  int32_t AutoScrollMargin = kDefaultAutoScrollMargin;
  // Radius bounds; MaxRadius also bounds every coordinate of the centre and
  // the scroll range (the workspace).
  float MinRadius = kDefaultMinRadius;
  float MaxRadius = kDefaultMaxRadius;
  // Off: auto-scrolling near one edge moves along that edge's axis only.
  bool FreeAutoScroll = false;

 private:
  // Derives the state from Flags and returns them grown by what changed.
  uint16_t ApplyChanges(uint16_t flags);
  void StorePixelSize(int32_t width, int32_t height);
  TPoint2D ClampToWorkspace(const TPoint2D& p) const;
  void StoreCenter(const TPoint2D& p);
};

}  // namespace zn
