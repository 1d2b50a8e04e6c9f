#pragma once
// The edit window's pointer dispatch: IMouseEditWindow hands the view's
// mouse records (TMouseData) to the edit mode and to mouse clients, helpers
// that act on the view itself rather than on the document (the rulers, the
// pan band). A client that takes a press receives every event of that drag
// through HandleMouse until it releases the capture.
#include <cstdint>
#include <memory>

#include "drawing/overlay/focus_info.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/overlay/screen_zone.h"
#include "foundation/data/data_mouse.h"
#include "foundation/release_obj.h"
#include "geometry/vector2d.h"

namespace zn {

class IMouseClient : public virtual IInterface {
 public:
  // A press: true when the client takes the drag that starts with it.
  virtual bool MouseDown(const TMouseData& mouse) = 0;
  // The events of a drag the client took.
  virtual void HandleMouse(const TMouseData& mouse) = 0;
  // The pointer moves without a drag.
  virtual void TrackPosition(const TMouseData& mouse) = 0;
  // What the pointer is over, or null.
  virtual std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) = 0;
  // A hint for what the pointer is over, or null.
  virtual std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData& mouse) = 0;
  // The client's key in the dispatcher.
  virtual int32_t GetClientKey() = 0;
  // Builds the client's layers again.
  virtual void UpdateOverlay() = 0;
};

// SetAutoScroll's modes: off, and on (stored as kAutoScrollActive).
inline constexpr uint8_t kAutoScrollOff = 0;
inline constexpr uint8_t kAutoScrollOn = 1;
inline constexpr uint8_t kAutoScrollActive = 3;
// While auto-scroll is on, the edit window asks for a step this often.
inline constexpr int32_t kAutoScrollIntervalMs = 150;

class IMouseEditWindow : public virtual IInterface {
 public:
  // Off, or on: every kAutoScrollIntervalMs the view box is asked for an
  // auto-scroll step, which is submitted as a pan command.
  virtual void SetAutoScroll(uint8_t mode) = 0;
  // Client receives every event until it is released with null.
  virtual void SetCapture(IMouseClient* client) = 0;
  // The object that implements the dispatcher.
  virtual IInterface* GetEditWindow() = 0;
  // Zone is added to the view box under ID (taken over); null removes the
  // zone of ID.
  virtual void SetZone(int32_t id, std::unique_ptr<TScreenZone> zone) = 0;
  // Whether document point P lies in the auto-scroll band; false while
  // auto-scroll is off.
  virtual bool InAutoScrollBand(const TPoint2D& p) = 0;
  virtual TRect2D GetExtentRect() = 0;
  // Registers Client under its GetClientKey.
  virtual void AddClient(IMouseClient* client) = 0;
  // Unregisters Client, releasing the capture when it held it.
  virtual void RemoveClient(IMouseClient* client) = 0;
};

}  // namespace zn
