#pragma once
// TEditableRulers: the rulers of a document window as a mouse client of its
// edit window. It shows both rulers as overlay layers of the view, marks the
// pointer's position on them, and lets the user drag the top ruler, the left
// ruler or the rulers' origin; the origin snaps the way an object would when
// the edit window offers snapping (ISnapManager).
//
// The document window owns the client and sets Host, View and Visible; the
// pixel and world rectangles of the rulers follow its view. References to
// the client are not counted.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/rulers/rulers.h"
#include "drawing/view/cursor_ids.h"
#include "drawing/view/view_layer.h"
#include "foundation/text/work_space.h"
#include "platform/perf_counter.h"

namespace zn {

// The view's layers of the rulers.
inline constexpr int32_t kHorzRulerLayerID = 500;
inline constexpr int32_t kVertRulerLayerID = 501;
inline constexpr int32_t kPointerMarksLayerID = 502;
inline constexpr int32_t kOriginCrossLayerID = 610;
inline constexpr int32_t kRulerHintLayerID = 1064;

inline constexpr int32_t kRulersClientKey = 100;

// Focus information over the grips and the corner: cursor and kind.
inline constexpr int16_t kTopRulerCursor = crVSplit;
inline constexpr int16_t kLeftRulerCursor = crHSplit;
inline constexpr int16_t kRulerOriginCursor = crHandPoint;
inline constexpr uint8_t kRulerFocusKind = 4;

// The hint for what a press at a HitTest result would drag ("|" ends its
// title); empty where nothing would be dragged.
std::string RulerHintText(uint8_t hit);

class TEditableRulers : public TRulers, public IMouseClient {
 public:
  // Ticks and labels follow WorkSpace's unit, also when it changes while the
  // rulers show; layers fade by Clock. WorkSpace outlives the rulers.
  explicit TEditableRulers(TWorkSpace& workSpace, const IPerfCounter& clock = SystemPerfCounter());
  ~TEditableRulers() override;
  TEditableRulers(const TEditableRulers&) = delete;
  TEditableRulers& operator=(const TEditableRulers&) = delete;

  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  // The rulers' unit text: the workspace's unit name between blanks.
  void UpdateUnitText();
  // Mouse with X and Y as fractions of the world rectangle and Scale per
  // world width: the form the ruler pair expects.
  TMouseData ToRulerSpace(const TMouseData& mouse) const;
  // A rendered ruler as a layer (level 2, fixed to the window) at its place,
  // or null when the ruler shows nothing.
  std::unique_ptr<TAlphaLayer> MakeHorzRulerLayer(int32_t id);
  std::unique_ptr<TAlphaLayer> MakeVertRulerLayer(int32_t id);
  // Puts both rulers on the view when Show and the view is large enough for
  // them, else takes them off; the pointer marks always go. Nothing without
  // a host.
  void ShowRulers(bool show);
  // The pointer's position marked on both rulers (a level-4 layer), or null
  // when there is nothing to mark: rulers hidden, no host, inside a screen
  // zone, or the pointer over a ruler.
  std::unique_ptr<TVectorLayer> MakePointerMarks(const TMouseData& mouse);

  // IMouseClient.
  // Starts dragging a grip or the origin under a left press.
  bool MouseDown(const TMouseData& mouse) override;
  // Follows the drag; the release ends it and frees the capture. A press
  // arriving during the drag ends it where it is and is otherwise ignored.
  void HandleMouse(const TMouseData& mouse) override;
  void TrackPosition(const TMouseData& mouse) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) override;
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData& mouse) override;
  int32_t GetClientKey() override { return kRulersClientKey; }
  void UpdateOverlay() override { ShowRulers(Visible); }

  TRef<IMouseEditWindow> Host;
  TRef<IViewLayer> View;
  bool Visible = false;

 private:
  void UnitChanged(TWorkSpace*) { ShowRulers(Visible); }
  // Host and view are both set.
  bool Attached() const { return Host && View; }
  // Rulers shown, attached, and Mouse outside every screen zone.
  bool Responsive(const TMouseData& mouse) const;
  // Moves what is dragged to Mouse (the origin snapped), shows the cross of
  // a moved origin and the rulers at their new places.
  void DragRulers(const TMouseData& mouse);
  // The cross through the origin's new place P (document) on the moved axes,
  // red on the axes that snapped.
  std::unique_ptr<TVectorLayer> MakeOriginCross(const TPoint2D& p, int32_t moved, bool snappedX, bool snappedY);
  // Ends the drag where it last was: the cross goes, the rulers are shown
  // again, and the capture is released.
  void AbandonDrag();

  TWorkSpace& workSpace_;
  const IPerfCounter& clock_;
  // Where the drag last was, in ruler space.
  TPoint2D lastDragPoint_;
  double lastDragScale_ = 0;
};

}  // namespace zn
