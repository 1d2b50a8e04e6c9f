/*
 * Closes the open fly-outs through a callback that may be unset.
 */
#include "controls/panels/panel_services.h"

namespace zn {

void TSidePanelServices::CancelFlyouts() const {
  if (CloseFlyouts) CloseFlyouts();
}

}  // namespace zn
