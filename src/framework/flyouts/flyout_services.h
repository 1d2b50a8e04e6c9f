#pragma once
// What the fly-out system needs of the program around it. The shell context
// fills it; tests hand in fakes. Every member may be unset: without a clock
// openings and closings complete at once and a hold opens at once, without a
// pointer target the pointer counts as still over the pressed button, and
// the unset hooks do nothing (or answer false).
#include <cstdint>
#include <functional>

#include "controls/core/control_services.h"
#include "drawing/preview/preview_services.h"

class QWidget;

namespace zn {

// Bit of the GUI flags while command playback drives the GUI: fly-out
// buttons do not react and fly-outs do not close on deactivation.
inline constexpr uint8_t kGuiFlagPlayback = 0x08;

struct TFlyoutServices {
  IPreviewClock* Clock = nullptr;
  IPointerTarget* Pointer = nullptr;
  std::function<uint8_t()> GuiFlags;
  // A drop-down list of a value picker is open: fly-outs stay.
  std::function<bool()> DropDownOpen;
  std::function<void()> CancelHint;
  // The main window keeps its active look while a fly-out takes the focus.
  std::function<void()> SetFlyoutShown;
  // Gets the focus when the last fly-out closes by request.
  QWidget* MainForm = nullptr;

  bool PlaybackRunning() const { return GuiFlags && (GuiFlags() & kGuiFlagPlayback) != 0; }
  void HideHint() const {
    if (CancelHint) CancelHint();
  }
};

}  // namespace zn
