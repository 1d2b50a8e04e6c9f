#pragma once
// TCurveSlicer: the knife. A drag cuts the curve along the dragged path
// (closed back to its start, so the pieces it encircles go); a click starts
// a straight cut that the next click ends (Ctrl keeps it horizontal or
// vertical). Each cut is one change; the tool stays until a right click or
// "Cancel".
#include <memory>

#include "editing/curve_tools/curve_tool_editor.h"

namespace zn {

// Drag states.
enum : int32_t {
  kdsIdle = 0,
  kdsFinish = 6,
  kdsFreehand = 11,
  kdsStraight = 16,
};

class TCurveSlicer : public TCurveToolEditor {
 public:
  void Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) override;
  void ModeChanged(int32_t modeID) override;
  void HideOverlays() override;
  bool MouseDown(uint8_t flags, const TMouseData& mouse) override;
  uint8_t MouseMove(const TMouseData& mouse) override;
  uint8_t MouseUp(const TMouseData& mouse) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse) override;

  const TPoint2DArray& GetKnifePoints() const { return knifePoints_; }

 private:
  // The pointer joins the path unless it lies within 6 pixels of the last
  // point; within 4 pixels of a node it snaps onto the node.
  void AddKnifePoint();
  TCurveChange SliceUndo() const;
  // The straight cut's end: the pointer, with Ctrl on the horizontal or
  // vertical through the first click (document coordinates).
  TPoint2D StraightEnd() const;
  std::unique_ptr<TVectorLayer> KnifeLayer() const;
  std::unique_ptr<TVectorLayer> StraightCutLayer(int32_t id) const;

  TPoint2DArray knifePoints_;
};

}  // namespace zn
