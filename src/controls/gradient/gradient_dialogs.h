#pragma once
// The gradient editor and the texture library as the colour actions open
// them: each over the active window, on the global gradient (130) and
// texture (120) servers registered at that moment.
#include "controls/palette/color_action_engine.h"

namespace zn {

class IHelpDesk;
class TBtnDrawerSlot;
class TCursorTable;

// Fills the gradient and texture hooks of Dialogs; the gradient editor
// mixes node colours with Dialogs' RGB colour dialog. Cursors, Help and
// Drawers (each may be null) outlive the dialogs.
void AddGradientDialogs(TColorDialogs& dialogs, const TCursorTable* cursors, IHelpDesk* help,
                        const TBtnDrawerSlot* drawers);

}  // namespace zn
