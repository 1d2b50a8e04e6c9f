#pragma once
// TSmoothLiner: the editor of the smooth-line mode. The user places nodes
// with left clicks and drags them; the line is an interpolating spline
// through the nodes (TBSSegment) that keeps a corner at corner nodes. A
// right click on a node or span toggles the node's corner; a double click
// on a span inserts a node, on a node deletes it; a right click on empty
// space finishes (MouseUp answers kMouseUpEndEditor).
//
// The editor keeps Curve, the geometric curve of the spline (open, fill
// reference $E0000000), which the edit mode commits when the user accepts
// the line; it makes no undo record itself. While attached it shows the
// spline as overlay 202 and the node under the pointer as focus layer 1063.
#include <cstdint>
#include <memory>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/view/view_layer.h"
#include "foundation/data/data_mouse.h"
#include "foundation/release_obj.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/spline/bspline_segment.h"

namespace zn {

class TSmoothLiner final : public TRefObj {
 public:
  enum TDragState : int32_t { dsIdle = 0, dsNode = 2, dsFinish = 6 };
  enum THitKind : int32_t { hkNothing = 0, hkSpan = 1, hkNode = 2 };

  struct THit {
    THitKind Kind = hkNothing;
    TBSNode* Node = nullptr;
    float T = -1.0f;
    TPoint2D Point{};
  };

  TSmoothLiner() = default;
  ~TSmoothLiner() override;

  void SetHost(IViewLayer* view, IMouseEditWindow* mouseWindow);
  // Hides the overlay, drops the host and the curve.
  void Detach();

  bool MouseDown(const TMouseData& mouse);
  // Always false.
  bool MouseMove(const TMouseData& mouse);
  // kMouseUpEndEditor after a finishing right click, else 0.
  uint8_t MouseUp(const TMouseData& mouse);
  // Null when nothing is under the pointer.
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse);
  void ShowOverlay();
  void HideOverlay();

  // The line so far; null before the first node.
  const TGeoCurve* Curve() const { return curve_.get(); }
  const TBSSegment& Segment() const { return segment_; }
  TDragState DragState() const { return dragState_; }
  const THit& Hit() const { return hit_; }
  bool Empty() const { return empty_; }

 private:
  THit HitTest(const TPoint2D& p, float scale);
  void RebuildCurve();
  void SetDragState(TDragState state, uint8_t autoScroll);

  TRef<IViewLayer> view_;
  TRef<IMouseEditWindow> mouseWindow_;
  TDragState dragState_ = dsIdle;
  TMouseData downData_{};
  TMouseData curData_{};
  TGeoCurvePtr curve_;
  TBSSegment segment_;
  THit hit_;
  bool empty_ = true;
};

}  // namespace zn
