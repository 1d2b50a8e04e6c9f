#pragma once
// TCurveLayerMaker: the screen overlay of the node editor: the control
// polygon and node markers of the contour being edited, the selection, the
// hot handles, the preview of a drag and the hover highlights. Every overlay
// is a new layer handed to the view under its ID (replacing the one before;
// null removes it). Everything is drawn in screen pixels with inverting pens
// and XOR blits, so it stays visible on any artwork.
#include <cstdint>
#include <memory>

#include "curves/curve_position.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/layer_object.h"

namespace zn {

class TActiveNodeObj;
class TCurveNode;
class TCurveEditState;
class IMatrix;

// Overlay layer IDs of the node editor.
inline constexpr int32_t kNodeLayerBand = 100;
inline constexpr int32_t kNodeLayerContour = 400;
inline constexpr int32_t kNodeLayerSelection = 401;
inline constexpr int32_t kNodeLayerChainPreview = 402;
inline constexpr int32_t kNodeLayerMarkers = 403;
inline constexpr int32_t kNodeLayerHotSliders = 405;
inline constexpr int32_t kNodeLayerDebugPanel = 420;
inline constexpr int32_t kNodeLayerFocus = 1063;
inline constexpr int32_t kNodeLayerHint = 1064;

class TCurveLayerMaker {
 public:
  explicit TCurveLayerMaker(TCurveEditState& editor) : editor_(editor) {}

  // Layer 400: the current contour's control legs and node markers, the
  // open ends of every contour and, while ShowExactSegments is on, every
  // contour's exact outline.
  void ShowAllContours(bool on);
  // Layer 401: legs and markers of the selected nodes, or of the nodes near
  // the hot node when none is selected.
  void ShowSelection(bool on);
  // Layer 402: the outline of the working chain while it is dragged.
  void ShowChainPreview(bool on);
  // Layer 402 in the append kind: the start of a contour being begun, or
  // its first segment.
  void ShowAppendPreview(bool on);
  // Layer 403: the hot neighbourhood's markers, the chain's legs or the
  // selection's polygon (moved by a running drag), and the hot handles.
  // While the view's debug drawing is on, layer 420 shows the hot spot.
  void ShowMarkers(bool on);
  // Layer 405: the hot node's own marker while it is dragged.
  void ShowHotSliders(bool on);
  // Layer 403 while a contour is moved: its outline at the drag offset.
  void ShowContourMove(bool on);

  std::unique_ptr<TVectorLayer> BuildHandleFocusLayer(const TActiveNodeObj& handle, int32_t id);
  std::unique_ptr<TVectorLayer> BuildNodeFocusLayer(int32_t code, int32_t id);
  std::unique_ptr<TVectorLayer> BuildPerimeterFocusLayer(int32_t id, float pos);
  std::unique_ptr<TLayerObject> BuildHintLayer(const THitPair& spot, int32_t id);
  // The append kind's hover: the segment the next press would add (from the
  // open contour's last node, a begun contour's start, or node 1 of a curve
  // of two nodes) to P, else a crosshair through P captioned "New Contour..".
  std::unique_ptr<TVectorLayer> BuildAppendFocusLayer(const TPoint2D& p, int32_t id);

  // The document length of one screen pixel of the view.
  float GetViewScale() const;

 private:
  // A level-1 (or Level) layer drawn by Draw on a canvas over Area (pixels),
  // bounds the drawn area grown by Margin; null when nothing was drawn.
  template <class Draw>
  std::unique_ptr<TVectorLayer> MakeLayer(int32_t id, uint8_t level, const TRect& area, int32_t margin, Draw&& draw);
  void Put(int32_t id, std::unique_ptr<TLayerObject> layer);
  TRef<IMatrix> ViewMatrix() const;
  // Node I's screen point, moved by Offset (document units).
  TPoint2D ScreenPoint(int32_t i, const TPoint2D& offset = {0, 0}) const;
  // The smaller screen distance to the nodes next to I in the node array.
  float NeighbourDistance(int32_t i) const;
  void DrawNodeMark(TCanvasEx& canvas, int32_t i, bool big) const;
  bool IsOpenEnd(int32_t i) const;
  // The arrow on an open contour's last node, along its end direction.
  void DrawEndArrow(TCanvasEx& canvas, int32_t i, bool big) const;
  // A plain marker of a working-chain node.
  void DrawNearMark(TCanvasEx& canvas, const TCurveNode& node, bool big) const;
  void DrawChainMarks(TCanvasEx& canvas) const;
  void DrawSelectedMark(TCanvasEx& canvas, int32_t i, const TPoint2D& offset, bool big) const;
  // The control legs of node I (arc start, node, arc end), moved by Offset
  // (document units).
  void DrawNodeLegs(TCanvasEx& canvas, int32_t i, const TPoint2D& offset = {0, 0}) const;
  void DrawChainLegs(TCanvasEx& canvas) const;
  void DrawSelectionPolygon(TCanvasEx& canvas, const TPoint2D& offset) const;
  // The debug panel: the hot spot's code, position, node and part, and
  // whether a change waits for its host.
  std::unique_ptr<TVectorLayer> BuildDebugPanel();

  TCurveEditState& editor_;
};

}  // namespace zn
