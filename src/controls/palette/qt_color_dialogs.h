#pragma once
// The dialogs of the colour actions on the host's own pickers, until the
// program's own colour dialogs take their place: the host colour dialog for
// RGB colours, and a list of the library's palettes.
#include "controls/palette/color_action_engine.h"

namespace zn {

TColorDialogs QtColorDialogs();

}  // namespace zn
