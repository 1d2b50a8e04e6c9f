#include "controls/panels/panel_services.h"

#include "framework/builder/main_form_messages.h"

namespace zn {

void TSidePanelServices::CancelFlyouts() const {
  if (CloseFlyouts)
    CloseFlyouts();
  else
    SendToMainForm(kBeforeModalMsg);
}

}  // namespace zn
