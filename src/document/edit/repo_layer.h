#pragma once
// TRepoLayer: the interactive transform frame of a selection. It keeps the
// handles around the selection rectangle, turns a pointer position into
// one of five operations (move the rotation origin, move, rotate, skew,
// resize), tracks a drag into a transform matrix with snapping and
// constraints, and reports the running operation on the status line.
//
// Everything is in document units; the Scale given with pointer positions
// is the size of one screen pixel in document units, so that handle
// distances, pick radii and dead zones are fixed numbers of pixels.
//
// An inactive frame (a rectangle without size) hits nothing and has an
// empty status line. Degenerate skews and resizes fall back to the identity
// matrix or to the rectangle itself.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <Qt>

#include "document/edit/repo_dots.h"
#include "foundation/delegate.h"
#include "geometry/affine_matrix.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

namespace zn {

// Handle codes: position bits, combined for the edge and corner handles.
enum : uint16_t {
  kHandleLeft = 0x01,
  kHandleHCentre = 0x02,
  kHandleRight = 0x04,
  kHandleTop = 0x08,
  kHandleVCentre = 0x10,
  kHandleBottom = 0x20,
  kHandleOrigin = 0x40,
  kHandleInside = 0x80,
  kHandleMoveH = 0x200,
  kHandleMoveV = 0x400,
  kHandleRotate = 0x800,
  kHandleTopLeft = kHandleTop | kHandleLeft,
  kHandleTopCentre = kHandleTop | kHandleHCentre,
  kHandleTopRight = kHandleTop | kHandleRight,
  kHandleLeftCentre = kHandleVCentre | kHandleLeft,
  kHandleCentre = kHandleVCentre | kHandleHCentre,
  kHandleRightCentre = kHandleVCentre | kHandleRight,
  kHandleBottomLeft = kHandleBottom | kHandleLeft,
  kHandleBottomCentre = kHandleBottom | kHandleHCentre,
  kHandleBottomRight = kHandleBottom | kHandleRight,
};

// Snap edge sets of the snappers.
enum : uint8_t {
  kSnapLeft = 0x02,
  kSnapTop = 0x04,
  kSnapRight = 0x08,
  kSnapBottom = 0x10,
  kSnapHCentre = 0x20,
  kSnapVCentre = 0x40,
};

// Operations.
enum : uint8_t {
  kRepoNone = 0,
  kRepoMoveOrigin = 1,
  kRepoMove = 2,
  kRepoRotate = 3,
  kRepoSkew = 4,
  kRepoResize = 5,
};

// Transform options.
enum : uint8_t {
  kRepoKeepProportions = 1,
  kRepoSnap = 2,
  kRepoSymmetric = 4,
  kRepoConstrain = 8,
};

// TrackTransform results.
enum : uint8_t {
  kRepoOriginMoved = 2,
  kRepoMatrixChanged = 4,
};

// Modifier bits of ModifierOptions.
enum : uint8_t { kShiftKey = 1, kAltKey = 2, kCtrlKey = 4 };

// Overlay layers of the handles and of the rotation origin; a layer shown
// with a fade appears after this delay.
inline constexpr int32_t kRepoHandleLayerID = 1700;
inline constexpr int32_t kRepoOriginLayerID = 1710;
inline constexpr int32_t kRepoFadeDelay = 3000;

class IMatrix;
class IViewLayer;
class TCanvasEx;
class TWorkSpace;

// The snap guide coordinate that stands for "no guide".
inline constexpr float kNoSnapGuide = 2147483648.0f;

class TRepoLayer {
 public:
  // Snaps rectangle R, moving the edges in Edges, within Radius: the edges
  // that snapped, Shift the move that snaps them and Guide their snapped
  // coordinates.
  using TSnapRectEvent = TDelegate<uint8_t(const TRect2D& r, uint8_t edges, float radius, TPoint2D& shift,
                                           TPoint2D& guide)>;
  // The same for one point.
  using TSnapPointEvent = TDelegate<uint8_t(const TPoint2D& p, float radius, TPoint2D& shift, TPoint2D& guide)>;

  TRepoLayer();

  // Handles and origin for R; see the .cpp for the rules.
  void SetBounds(const TRect2D& r);
  void SetMode(uint8_t mode) { Mode = mode; }
  void ToggleMode() { Mode = Mode == 0 ? 1 : 0; }

  // Starts the operation under P (a move when nothing is hit and Allowed
  // has the move bit); true when Allowed has the operation's bit.
  bool BeginTransform(uint8_t allowed, const TPoint2D& p, float scale);
  // Starts Operation from Handle at P without hit testing.
  void SetOperation(uint8_t operation, uint16_t handle, const TPoint2D& p);
  // One drag step to P: kRepoMatrixChanged, kRepoOriginMoved or 0.
  uint8_t TrackTransform(const TPoint2D& p, uint8_t options, float scale);

  uint16_t HitTestHandle(const TPoint2D& p, float scale) const;
  uint8_t HitTestOperation(const TPoint2D& p, float scale) const;
  // The cursor of the handle under P; false with Cursor untouched when no
  // handle is hit or the cursor would not change.
  bool GetCursorAt(const TPoint2D& p, Qt::CursorShape& cursor, float scale) const;
  static uint8_t ModifierOptions(uint8_t shift);
  // The running operation's readout, its lengths and angles in Units.
  std::string GetStatusText(const TWorkSpace& units) const;

  TPoint2D GetHandlePoint(uint16_t handle, float scale) const;
  // The handle's view pixel through View (document to pixels);
  // (2147483647, 2147483647) when inactive.
  TPoint GetHandlePixel(const IMatrix& view, uint16_t handle) const;

  // Hands the handle layers of the current mode to Target (the origin
  // layer too in mode 1), fading in after kRepoFadeDelay with FadeIn.
  void ShowLayers(const IMatrix& view, bool fadeIn, IViewLayer& target);
  void ShowOriginLayer(const IMatrix& view, IViewLayer& target);
  // Withdraws the layers that ShowLayers handed out.
  void HideLayers(IViewLayer& target);

  // Draws the guides, dimension lines and labels of the running operation
  // (view pixels through View) inside Clip, the labels in Units; nothing
  // when inactive.
  void Paint(TCanvasEx& canvas, const IMatrix& view, const TRect& clip, const TWorkSpace& units) const;

  // Drawing settings shared by every frame (ARGB): edge guides, labels,
  // dimension and rotation lines. Owners set the frame colour before
  // painting; all of it belongs to the GUI thread.
  static inline uint32_t FrameColor = 0xFF0000FF;
  static inline uint32_t LabelColor = 0xFF606060;
  static inline uint32_t DimensionColor = 0xFFC1E0FF;
  // Pixels: a dimension line's distance from the rectangle, the gap between
  // a line and its label, half the length of a dimension tick.
  static constexpr int32_t kDimensionDistance = 30;
  static constexpr int32_t kLabelGap = 10;
  static constexpr int32_t kTickHalf = 12;

  std::array<QImage, kRepoDotCount> HandleBitmaps;

  TRect2D Bounds{};
  TPoint2D Origin{};
  float RotateSnap = 4.0f;
  uint8_t Mode = 0;
  float Width = 0;
  float Height = 0;
  std::optional<TMatrixElements> BaseMatrix;
  bool Active = false;
  TPoint2D StartPoint{};
  TPoint2D StartOrigin{};
  uint16_t SizeHandles = 0;
  uint16_t RotateHandles = 0;
  uint8_t SnapFlags = 0;
  TPoint2D SnapGuide{kNoSnapGuide, kNoSnapGuide};
  TMatrixElements Matrix{};
  uint8_t Operation = kRepoNone;
  uint16_t Handle = 0;
  bool LayersShown = false;
  TSnapRectEvent OnSnapRect;
  TSnapPointEvent OnSnapPoint;

 private:
  uint16_t AllowedHandles() const { return Mode == 0 ? SizeHandles : RotateHandles; }
  uint8_t TrackOrigin(const TPoint2D& p, uint8_t options, float scale);
  TMatrixElements TrackMove(const TPoint2D& p, uint8_t options, float scale);
  TMatrixElements TrackRotate(const TPoint2D& p, uint8_t options) const;
  TMatrixElements TrackSkew(const TPoint2D& p, uint8_t options, float scale) const;
  TMatrixElements TrackResize(const TPoint2D& p, uint8_t options, float scale);
  void PaintOrigin(TCanvasEx& canvas, const IMatrix& view, const TRect& clip, const TWorkSpace& units) const;
  void PaintRotation(TCanvasEx& canvas, const IMatrix& view, const TWorkSpace& units) const;
  void PaintFrame(TCanvasEx& canvas, const IMatrix& view, const TRect& clip, const TWorkSpace& units) const;
  // The guide coordinates of the edges in Flags.
  void KeepGuide(uint8_t flags, const TPoint2D& guide);
};

}  // namespace zn
