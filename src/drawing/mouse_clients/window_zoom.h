#pragma once
// TWindowZoom: the pan band of a document window as a mouse client of its
// edit window. A press in the band along the view's edges (anywhere while
// the zoom tool pans) grabs the document point under the pointer; dragging
// submits pan commands that keep that point under the pointer. The command
// processor moves the view; this client never moves it itself.
//
// The document window owns the client and sets Host, View and ViewBox.
// References to the client are not counted.
#include <cstdint>
#include <memory>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/view/view_box_ex.h"
#include "drawing/view/view_layer.h"
#include "platform/perf_counter.h"

namespace zn {

inline constexpr int32_t kPanFrameLayerID = 1063;
inline constexpr int32_t kPanClientKey = 101;
// Width of the band along the view's edges, in pixels. At the left and top
// it counts from the inner edge of the rulers, which cover the outer band.
inline constexpr int32_t kPanBandWidth = 16;
// A drag pans once the pointer has moved this many pixels.
inline constexpr int32_t kPanStepPixels = 16;
// The pan frame shows once the pointer has rested in the band this long.
inline constexpr int32_t kPanFrameDelayMs = 180;

// Settings of the application that every pan band follows (GUI thread).
struct TPanSettings {
  // Every point pans (the zoom tool's pan mode).
  bool PanEverywhere = false;
  // The program's cursor for panning; 0 when none is registered.
  int32_t PanCursor = 0;
};

// The one set of pan settings.
TPanSettings& PanSettings();

class TWindowZoom : public IMouseClient {
 public:
  // The pan frame fades in by Clock.
  explicit TWindowZoom(const IPerfCounter& clock = SystemPerfCounter()) : clock_(clock) {}

  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  // Whether Mouse lies in the pan band; false without a view.
  bool InPanZone(const TMouseData& mouse);
  // The frame inside which the pointer does not pan, shown after a short
  // delay (level 4, fixed to the window).
  std::unique_ptr<TVectorLayer> MakePanFrameLayer();

  // IMouseClient.
  // Takes a press in the pan band and grabs its point.
  bool MouseDown(const TMouseData& mouse) override;
  // Pans by whole steps while the left button is held; releasing it frees
  // the capture.
  void HandleMouse(const TMouseData& mouse) override;
  void TrackPosition(const TMouseData&) override {}
  // In the band: the pan cursor, the caption "Pan" and the pan frame.
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) override;
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData&) override { return nullptr; }
  int32_t GetClientKey() override { return kPanClientKey; }
  void UpdateOverlay() override {}

  TRef<IMouseEditWindow> Host;
  TRef<IViewLayer> View;
  TViewBoxEx* ViewBox = nullptr;  // not owned
  // The event that started the drag; its point is the grabbed document point.
  TMouseData DragStart;

 private:
  // Asks the command processor to centre the view on Center.
  void SubmitPan(const TPoint2D& center, const TMouseData& mouse);

  const IPerfCounter& clock_;
};

}  // namespace zn
