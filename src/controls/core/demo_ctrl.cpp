/*
 * Copies the four ids of a TCtrlInfo into the descriptor's own fields.
 */
#include "controls/core/demo_ctrl.h"

namespace zn {

void TDemoCtrl::SetCtrlInfo(const TCtrlInfo& info) {
  OwnerID = info.OwnerID;
  PropertyID = info.PropertyID;
  ToolID = info.ToolID;
  CtrlID = info.CtrlID;
}

}  // namespace zn
