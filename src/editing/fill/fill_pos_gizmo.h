#pragma once
// TFillPosGizmo: the on-screen frame with which the user places the gradient
// or texture fill of one object. Its handles move, rotate, scale, stretch and
// skew the frame; for gradients the inner colour stops slide along the
// gradient, a double click on the gradient adds a stop and one on a stop
// deletes it. The gizmo works on copies of the fill's data in document
// coordinates and never touches the document: the fill edit mode reads the
// new fill points or stop positions back when a drag ends.
//
// The frame is three points: P0 the centre, P1 the midpoint of the right
// edge, P2 the midpoint of the bottom edge. M maps (0, 0), (1, 0), (0, 1) to
// them, and the frame is the image of the square (-1, -1)-(1, 1) under M.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/overlay/canvas_ex.h"
#include "foundation/data/data_mouse.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/matrix_obj.h"

namespace zn {

// Gizmo kinds, chosen from the fill.
enum : uint8_t {
  kGizmoTexture = 0,
  kGizmoLinear = 1,
  kGizmoRadial = 2,
  kGizmoSquare = 3,
  kGizmoConicalHalf = 4,  // the colours run over half a turn, mirrored
  kGizmoConicalFull = 5,  // the colours run once around
};

// Hit codes: handles 0 to 8 (centre, corners and edge midpoints), the frame
// edges, the axis lines, and kGizmoStopBase + i for inner colour stop i.
enum : int32_t {
  kGizmoNoHit = -1,
  kGizmoCentre = 0,
  kGizmoTopLeft = 1,
  kGizmoTop = 2,
  kGizmoTopRight = 3,
  kGizmoLeft = 4,
  kGizmoRight = 5,
  kGizmoBottomLeft = 6,
  kGizmoBottom = 7,
  kGizmoBottomRight = 8,
  kGizmoTopEdge = 9,
  kGizmoBottomEdge = 10,
  kGizmoLeftEdge = 11,
  kGizmoRightEdge = 12,
  kGizmoLinearAxis = 13,
  kGizmoRadiusLine = 14,
  kGizmoStopBase = 100,
};

// What EndDrag reports.
enum : uint8_t {
  kGizmoNoChange = 0,
  kGizmoFrameChanged = 1,
  kGizmoStopsAddedOrDeleted = 2,
  kGizmoStopMoved = 3,
};

// The accent colour of the gizmo's lines and glyphs.
inline constexpr TColor32 kGizmoAccent = 0xFF0080FF;
// The program's own cursors over the centre and over a colour stop.
inline constexpr int16_t kGizmoMoveCursor = 270;
inline constexpr int16_t kGizmoStopCursor = 251;
// A deleted stop keeps its place in the stop array with this position.
inline constexpr float kDeletedStop = -1.0f;

// Value pulled toward Target: fully within 8 Tol, not at all beyond 24 Tol,
// and by a pull that fades smoothly in between.
float SoftSnap(float value, float target, float tol);
// Angle A (radians) pulled toward the nearest multiple of 45 degrees when
// within 1/32 turn of it; the inner part of that zone lands exactly on it.
float SnapAngle45(float a);

class TFillPosGizmo : public TRefObj {
 public:
  // FillPoints are normalised to Bounds (in the object's local coordinates);
  // Placement maps local to document coordinates.
  TFillPosGizmo(const TRect2D& bounds, const TTriPoints& fillPoints, const TAffineMatrix& placement, uint8_t kind,
                std::vector<float> stops);

  // The hit code under the pointer, stops before handles before lines;
  // kGizmoNoHit for none.
  int32_t HitTest(const TMouseData& mouse) const;
  // The cursor and caption of a hit code; StopIndex is the stop of a stop
  // code, -1 otherwise. False for codes that name nothing.
  bool GetHandleInfo(int32_t handle, int16_t& cursor, int32_t& stopIndex, std::string& caption) const;
  // The position of handles 0 to 8; (0, 0) for other codes.
  TPoint2D GetHandlePos(int32_t handle) const;

  // A drag: BeginDrag answers whether the press hit something; DragTo
  // whether the frame or a stop followed the pointer (not inside the
  // 2-pixel dead zone); EndDrag gives what changed.
  bool BeginDrag(const TMouseData& mouse);
  bool DragTo(const TMouseData& mouse);
  uint8_t EndDrag(const TMouseData& mouse);

  // Screen drawing through View (document to screen), self-inverse.
  void Draw(TCanvasEx& canvas, const IMatrix& view) const;
  // The element of one hit code in its normal and its highlighted form.
  void DrawHighlight(int32_t hit, TCanvasEx& canvas, const IMatrix& view) const;

  // Where a stop position 0..1 lies on the gradient, and back (clamped).
  TPoint2D StopParamToPoint(float t) const;
  float PointToStopParam(const TPoint2D& p) const;

  uint8_t Kind() const { return kind_; }
  // The new fill points after EndDrag reported a frame change.
  const TTriPoints& FillPoints() const { return fillPoints_; }
  const TTriPoints& Frame() const { return frame_; }
  const std::vector<float>& Stops() const { return stops_; }
  int32_t ActiveHandle() const { return activeHandle_; }
  int32_t ActiveStop() const { return activeStop_; }
  // The fill edit mode picks a stop by number.
  void SetActive(int32_t handle, int32_t stop) {
    activeHandle_ = handle;
    activeStop_ = stop;
  }

  // Fill points normalised to Bounds, to the frame in document coordinates,
  // and back.
  TTriPoints FillToFrame(const TTriPoints& fillPoints) const;
  TTriPoints FrameToFill(const TTriPoints& frame) const;

 private:
  // M of the current frame applied to (X, Y).
  TPoint2D FramePoint(float x, float y) const;
  bool IsInnerStop(int32_t index, size_t count) const;
  // The frame a drag of the active code by D makes of the start frame.
  TTriPoints DraggedFrame(const TPoint2D& d) const;
  TTriPoints RotatedFrame(const TPoint2D& d) const;
  TTriPoints EdgeDraggedFrame(int32_t code, const TPoint2D& d) const;
  TTriPoints SideHandleFrame(bool right, const TPoint2D& d) const;
  TTriPoints SkewedFrame(const TPoint2D& d) const;
  TTriPoints ScaledFrame(const TPoint2D& d) const;
  uint8_t ToggleStop(const TMouseData& mouse);

  TRect2D bounds_;
  uint8_t kind_;
  TTriPoints fillPoints_;
  TAffineMatrix placement_;
  std::vector<float> stops_;
  TAffineMatrix inversePlacement_;
  TTriPoints frame_;
  int32_t activeHandle_ = kGizmoNoHit;
  int32_t activeStop_ = -1;
  TTriPoints startFrame_;
  std::vector<float> startStops_;
  TMouseData downMouse_;
  bool dragStarted_ = false;
};

}  // namespace zn
