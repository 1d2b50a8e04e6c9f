#pragma once
// The non-visual object through which everything that works with the mouse
// in a document window (edit modes, curve editors, rulers, the window zoom)
// reaches the window's view box. It dispatches the mouse records the view
// box submits as commands (a press offered to the clients in key order, the
// capture, focus feedback, hover hints after a pause, leaving the view), runs
// auto-scrolling while a drag leaves the view, executes the view's own data
// commands (zoom steps, centring), and offers the view's services to the
// clients (IViewLayer) and snapping (ISnapManager) through callbacks of the
// document window.
//
// Every operation does nothing while the window is not active or no view box
// is bound. Timers run on the injected clock; the pointer position comes from
// the injected pointer state. GUI thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/preview/preview_services.h"
#include "drawing/snapping/snap_manager.h"
#include "drawing/view/view_box_ex.h"
#include "drawing/view/debug_drawing.h"
#include "drawing/view/view_layer.h"
#include "foundation/commands/tool_interface.h"

namespace zn {

// Data ids of the commands the window executes.
enum : int32_t {
  kEditWindowMouseData = 100,
  kEditWindowZoomStep = 110,
  kEditWindowCentre = 120,
  kEditWindowCentreX = 140,
  kEditWindowCentreY = 150,
};
// Zoom steps of data 110.
enum : int32_t { kZoomToExtent = 0, kZoomStepIn = 1, kZoomStepOut = 2 };
// The pointer rests this long before a hover hint is asked for.
inline constexpr int32_t kHoverDelayMs = 500;
// Pixels the pointer may move before a shown hint goes (kHintKeepPixels) and
// within which it does not ask for a new one (kHintRestPixels).
inline constexpr float kHintKeepPixels = 6.0f;
inline constexpr float kHintRestPixels = 12.0f;
// A rectangle smaller than this many pixels zooms by one step instead.
inline constexpr float kZoomClickPixels = 10.0f;
// Zooming around a centre shows this much of the rectangle's larger side.
inline constexpr float kZoomAroundFactor = 1.5f;
// Auto-scroll mode 2 ends a drag that left the visible rectangle.
inline constexpr uint8_t kAutoScrollLeaveOutside = 2;

class TCursorTable;

// Shows the cursor of an id on the view box.
using TCursorSetter = std::function<void(TViewBox& box, int16_t cursor)>;
// The program's cursors by number from Table (borrowed; it outlives the
// setter); 0 gives the box back its parent's cursor.
TCursorSetter CursorTableSetter(const TCursorTable& table);
using TSnapRectHandler = std::function<void(const TRect2D& r, TSnapEdges edges, TSnapData& data, float scale)>;
using TSnapPointHandler = std::function<void(const TPoint2D& p, TSnapData& data, float scale)>;

struct TEditWindowServices {
  IPreviewClock* Clock = nullptr;
  IPointerState* Pointer = nullptr;
  TCursorSetter SetCursor;
  // The developer's debug-drawing switch; unset: off.
  std::function<bool()> DebugDrawing;
};

class TGenericEditWindow : public TInterfacedObj,
                           public IMouseEditWindow,
                           public IViewLayer,
                           public IDebugDrawing,
                           public ISnapManager {
 public:
  explicit TGenericEditWindow(TEditWindowServices services);
  ~TGenericEditWindow() override;

  // Binds the box: its pointer input submits mouse commands, its exit
  // clears the feedback, its commands go to SubmitHandler.
  void BindViewBox(TViewBoxEx* box);
  TViewBoxEx* ViewBox() const { return box_; }
  // Executes a command of the view; false when it is not one or the window
  // is inactive.
  bool HandleData(const TData& data, TCmdContext context);
  void HandleViewExit(TViewBox* sender);
  // Drops the capture and every client.
  void Deactivate();
  void UpdateClientOverlays();
  // Tells the clients the last pointer position they tracked once more, so
  // that what they show of it (the status line's position) reads in a unit
  // chosen since.
  void RetrackPosition();
  std::string GetStatusText(int32_t index) const;
  bool HoverTimerRunning() const { return hoverTimer_ != nullptr; }
  bool AutoScrollRunning() const { return autoScrollTimer_ != nullptr; }
  uint8_t AutoScrollMode() const { return autoScrollMode_; }
  IMouseClient* Capture() const { return capture_.get(); }

  bool Active = false;
  TCmdProc SubmitHandler;
  // Told the slot of a status text that changed.
  std::function<void(int32_t index)> OnStatusText;
  TSnapRectHandler OnSnapRect;
  TSnapPointHandler OnSnapPoint;

  // IMouseEditWindow.
  void SetAutoScroll(uint8_t mode) override;
  void SetCapture(IMouseClient* client) override;
  IInterface* GetEditWindow() override { return static_cast<IMouseEditWindow*>(this); }
  void SetZone(int32_t id, std::unique_ptr<TScreenZone> zone) override;
  bool InAutoScrollBand(const TPoint2D& p) override;
  TRect2D GetExtentRect() override;
  void AddClient(IMouseClient* client) override;
  void RemoveClient(IMouseClient* client) override;

  // IViewLayer.
  void SetCursor(int16_t index) override;
  void ZoomToDocRect(const TRect2D& r) override;
  void SetStatusText(const std::string& text, int32_t index) override;
  TRef<IMatrix> GetMatrix() override;
  TRect2D GetVisibleRect() override;
  TRect GetClientRect() override;
  void FlushPainting() override;
  void ScrollIntoView(const TRect2D& r) override;
  void InvalidateDocRect(const TRect2D& r, TDrawQualitys levels) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer) override;
  void MergeLayer(int32_t id, bool remove, bool repaint) override;
  TCanvas* BeginDirectPaint() override;
  void EndDirectPaint(bool repaint) override;
  void SetDirectPaintRect(const TRect& r) override;
  bool DebugDrawing() const override { return services_.DebugDrawing && services_.DebugDrawing(); }

  // ISnapManager.
  TSnapData* GetSnapData() override { return &snapData_; }
  void ClearSnap() override;
  void SnapRect(const TRect2D& r, TSnapEdges edges, float scale) override;
  void SnapPoint(const TPoint2D& p, float scale) override;

 private:
  bool Ready() const { return Active && box_ != nullptr; }
  void DispatchMouse(const TMouseData& mouse);
  void TrackPosition(const TMouseData& mouse);
  void ApplyFocusInfo(std::unique_ptr<TFocusInfo> info);
  void HoverTick();
  void AutoScrollTick();
  void StartAutoScrollTimer();
  void ZoomStep(int32_t step);
  void CentreOn(const TPoint2D& centre);

  TEditWindowServices services_;
  TViewBoxEx* box_ = nullptr;
  std::map<int32_t, TRef<IMouseClient>> clients_;
  TRef<IMouseClient> capture_;
  std::map<int32_t, std::string> statusTexts_;
  TMouseData lastMouse_{};
  std::optional<TMouseData> trackedMouse_;
  TMouseData hoverMouse_{};
  uint8_t autoScrollMode_ = 0;
  std::unique_ptr<IPreviewTimer> autoScrollTimer_;
  std::unique_ptr<IPreviewTimer> hoverTimer_;
  TSnapData snapData_;
};

}  // namespace zn
