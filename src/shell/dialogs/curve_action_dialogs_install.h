#pragma once
// The dialogs of the curve actions that the program has, as the hooks the
// curve action engine takes at start-up. Dialogs are parented to the main
// form once it exists.
#include "editing/curve_actions/curve_action_dialogs.h"

namespace zn {

struct TShellContext;

// Context (borrowed) outlives the hooks.
TCurveActionDialogs ProgramCurveActionDialogs(const TShellContext& context);

}  // namespace zn
