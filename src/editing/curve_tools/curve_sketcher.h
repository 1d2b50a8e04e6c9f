#pragma once
// TCurveSketcher: the sketch tool. A stroke drawn with the left button is
// split at sharp turns; each stretch between them is fitted in screen space
// with a few conic pieces (one straight piece when it is nearly straight),
// and on release the pieces become one new open contour of the curve, as
// one change. A right click ends the tool.
#include <cstdint>
#include <memory>
#include <vector>

#include "editing/curve_tools/curve_tool_editor.h"
#include "geometry/conic/qr_spline.h"

namespace zn {

struct TSketchPt {
  float X = 0, Y = 0;  // document coordinates
  uint32_t Time = 0;   // of the mouse record; 0 where a run restarts
  bool Corner = false;  // first point of a run
};
using TSketchPtArray = std::vector<TSketchPt>;

// Drag states.
enum : int32_t {
  sdsIdle = 0,
  sdsFinish = 6,
  sdsDrawing = 11,
};

class TCurveSketcher : public TCurveToolEditor {
 public:
  void ModeChanged(int32_t modeID) override;
  void HideOverlays() override;
  bool MouseDown(uint8_t flags, const TMouseData& mouse) override;
  uint8_t MouseMove(const TMouseData& mouse) override;
  uint8_t MouseUp(const TMouseData& mouse) override;

  const TSketchPtArray& GetCorners() const { return corners_; }
  const TQRSplineList& GetPieces() const { return pieces_; }

 private:
  void ClearSketch();
  // Takes the pointer (CurData) into the run: far enough from the last
  // corner point it adds a corner point, or ends the run there when the
  // stroke turns sharply.
  void AddSketchPoint();
  // Fits the run's corner points and starts a new run at its last one.
  void FlushRun();
  TQRSplineList FitRun() const;
  TCurveChange SketchUndo() const;
  std::unique_ptr<TVectorLayer> PiecesLayer() const;
  std::unique_ptr<TVectorLayer> PointsLayer() const;

  TSketchPtArray corners_;
  TSketchPtArray pending_;
  TQRSplineList pieces_;
};

}  // namespace zn
