#pragma once
// The mouse over the cut file manager's view: presses select, start moves,
// marquees, zoom marquees, pans and split lines out of the ruler band;
// moves past a small threshold give feedback; releases apply the drag to
// the job through the model (moves of the selection or of a tile snap to
// the media's left and top edges within 5 pixels). The widget turns Qt's
// events into TCutMouseEvent (EventAt) and draws the feedback this class
// keeps (marquee, focus rectangle, split line).
#include <cstdint>

#include "geometry/affine_matrix.h"
#include "output/cut_dialog/cut_dialog_props.h"

namespace zn {

class TCutDialogModel;

enum TCutMouseKind : int32_t { cmPress = 0, cmMove = 1, cmRelease = 2 };

// Modifier keys and buttons of a mouse event.
enum TCutShift : uint32_t {
  csShift = 1,
  csCtrl = 2,
  csLeft = 4,
  csRight = 8,
  csDouble = 16,
};

struct TCutMouseEvent {
  int32_t Kind = cmPress;
  uint32_t Shift = 0;
  float Scale = 1;   // world units per pixel
  TPoint2D World;    // page-job space in arrange mode, media space in tile mode
  TPoint2D Screen;   // pixels of the view
  bool Has(uint32_t flag) const { return (Shift & flag) != 0; }
};

// Width of the ruler band along the view's left and top edges (pixels).
inline constexpr float kCutRulerBand = 21;

class TCutViewMouse {
 public:
  explicit TCutViewMouse(TCutDialogModel& model) : model_(model) {}

  // The event for a pointer at Screen, mapped through the viewer's
  // matrices of the current mode.
  TCutMouseEvent EventAt(int32_t kind, TPoint2D screen, uint32_t shift) const;

  void Press(const TCutMouseEvent& e);
  // True when the feedback changed (the view repaints).
  bool Move(const TCutMouseEvent& e);
  void Release(const TCutMouseEvent& e);

  // ---- Feedback for the view ----
  int32_t DragMode() const { return dragMode_; }
  bool DragStarted() const { return dragStarted_; }
  const TCutMouseEvent& DownEvent() const { return down_; }
  const TCutMouseEvent& LastEvent() const { return last_; }
  // World rectangle of a marquee in progress; empty otherwise.
  TRect2D MarqueeRect() const { return marquee_; }
  // Screen rectangle of a move in progress; empty otherwise.
  TRect2D FocusRect() const { return focus_; }
  // The view was drawn anew: nothing of the feedback stands any more.
  void ClearFeedback();

 private:
  void ArrangePress(const TCutMouseEvent& e);
  void TilePress(const TCutMouseEvent& e);
  void ReleaseMove(const TCutMouseEvent& e);
  void ReleaseMarquee(const TCutMouseEvent& e);
  void ReleaseZoom(const TCutMouseEvent& e);
  void ReleasePan(const TCutMouseEvent& e);
  void ReleaseSplit(const TCutMouseEvent& e, bool fromLeftRuler);
  // The map of the dragged selection (arrange) or the offset of the dragged
  // tile (tile mode), snapped to the media edges.
  TAffineMatrix SnappedSelectionMove(TPoint2D delta) const;
  TPoint2D SnappedTileMove(TPoint2D delta) const;
  void UpdateFeedback(const TCutMouseEvent& e);

  TCutDialogModel& model_;
  TCutMouseEvent down_;
  TCutMouseEvent last_;
  bool dragStarted_ = false;
  int32_t dragMode_ = cdNone;
  TRect2D marquee_{};
  TRect2D focus_{};
};

// Pixels per world unit of M.
float PixelsPerUnit(const TAffineMatrix& m);
// Moves R (view world space) to x = 0 and y = 0 when its left or top edge
// lies nearer than 5 pixels at PixelsPerUnit; the offset to add.
TPoint2D SnapToMediaEdges(const TRect2D& r, float pixelsPerUnit);

}  // namespace zn
