#pragma once
// TVectorEraser: turns a freehand stroke of a round or square brush into a
// closed area in document coordinates, for the eraser (cut the area out of
// the selected shape, or with the right button add it) and the vector brush
// (the area becomes a new filled shape). The generic edit mode hands it the
// press, the moves and the release of each stroke.
//
// The stroke is thinned while it is drawn: a point is kept once it lies a
// third of the brush radius from the last kept one, a sharp turn (above
// 67.5 degrees) ends a run, and each run is smoothed into conic splines in
// screen space, so the splines follow what the user saw. The area is the
// pen outline of the splines (round brush) or the swept square (square
// brush), untangled and welded into one outline.
//
// A press with Shift resizes the brush instead: the radius becomes the
// distance dragged. A click (the pointer never left the 2-pixel dead zone)
// switches between the round and the square brush and makes no area.
//
// While attached it shows the stroke on the view: layer 402 the part
// already smoothed, 403 the part not yet smoothed, 404 the brush at the
// pointer; 1063 is the brush handed out with the focus information.
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/view/view_layer.h"
#include "foundation/data/data_mouse.h"
#include "foundation/release_obj.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

// EndStroke results.
inline constexpr uint8_t kEraserAreaReady = 4;
inline constexpr uint8_t kEraserPressed = 16;

// A point of the stroke: document coordinates, the event time and 1 for
// the first point of a run.
struct TEraserPt {
  float X = 0;
  float Y = 0;
  int32_t Time = 0;
  uint8_t Flag = 0;
};

class TVectorEraser final : public TRefObj {
 public:
  enum TMode : int32_t { emIdle = 0, emResize = 6, emStroke = 11 };

  TVectorEraser() = default;
  ~TVectorEraser() override;

  void Attach(IViewLayer* view, IMouseEditWindow* mouseWindow);
  bool IsAttached() const { return view_ && mouseWindow_; }
  // Drops both and the last area.
  void Detach();

  // Always true.
  bool BeginStroke(const TMouseData& mouse);
  // Always false.
  bool MouseMove(const TMouseData& mouse);
  // kEraserAreaReady when a stroke left an area, else 0.
  uint8_t EndStroke();
  // Null when not attached: the brush at the pointer as layer 1063.
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse);

  // The area of the last stroke (document coordinates), or null; the
  // eraser keeps it until the next press or Detach.
  const TGeoCurve* EraseArea() const { return eraseArea_.get(); }
  // The last press was made with the right button.
  bool PaintMode() const { return paintMode_; }
  TMode Mode() const { return mode_; }
  uint8_t Status() const { return status_; }
  // The smoothed runs of the stroke so far and the kept points of the run
  // being drawn (for tests and the layers).
  const TQRSplineList& Splines() const { return splines_; }
  const std::vector<TEraserPt>& Points() const { return points_; }

  bool RoundBrush = true;
  // Brush radius (half the side of the square) in screen pixels.
  float Radius = 20;

 private:
  // Brush radius in document units.
  float DocRadius(const TMouseData& mouse) const;
  void AddStrokePoint();
  void FlushStroke();
  TQRSplineList SmoothStroke(const std::vector<TEraserPt>& points, float tolPixels) const;
  TGeoCurvePtr BuildArea(const TQRSplineList& splines, float radius) const;
  TGeoCurvePtr BuildRoundArea(const TQRSplineList& splines, float radius) const;
  TGeoCurvePtr BuildBlockArea(const TQRSplineList& splines, float radius) const;
  // The area of the kept points not yet smoothed.
  TGeoCurvePtr PendingArea(float radius) const;
  TGeoCurvePtr MakeEraseArea() const;

  void ShowStrokeLayers(bool flushed);
  void RemoveStrokeLayers();
  void ShowAreaLayer(int32_t id, const TGeoCurve* area, int32_t grow);
  std::unique_ptr<TVectorLayer> BrushLayer(int32_t id, const TMouseData& mouse) const;

  TRef<IViewLayer> view_;
  TRef<IMouseEditWindow> mouseWindow_;
  uint8_t status_ = 0;
  TMode mode_ = emIdle;
  bool paintMode_ = false;
  TMouseData downMouse_{};
  TMouseData curMouse_{};
  bool dragStarted_ = false;
  TGeoCurvePtr outline_;
  TQRSplineList splines_;
  std::vector<TEraserPt> points_;
  std::vector<TEraserPt> pending_;
  TGeoCurvePtr eraseArea_;
};

}  // namespace zn
