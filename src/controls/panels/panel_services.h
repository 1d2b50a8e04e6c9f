#pragma once
// What the side panels take from the program around them: the host
// services of edit-control frames, the control services of the buttons
// they hold, and the way to close the open fly-outs. The shell fills it
// when the GUI is built; tests hand in their own.
#include <functional>

#include "controls/core/control_services.h"
#include "controls/core/tool_ctrl_host.h"

namespace zn {

struct TSidePanelServices {
  TToolHostServices Host;
  TControlServices Controls;
  // Closes every open fly-out; unset: nothing.
  std::function<void()> CloseFlyouts;

  void CancelFlyouts() const;
};

}  // namespace zn
