#pragma once
// The program's colour dialogs as the colour actions open them: the RGB
// colour dialog, the colour library dialog and the dialog for document
// colours. Each opens over the active window; the RGB dialog's colour
// model stays between uses.
#include <functional>

#include "controls/colour/colour_library_dialog.h"
#include "controls/palette/color_action_engine.h"

namespace zn {

class IHelpDesk;

// Files: where the libraries are at the moment a library dialog opens;
// KeepCurrent: told the current library file when the dialog closes (the
// user may have opened or saved another); Help (may be null): where the
// dialogs' help buttons go.
TColorDialogs ProgramColourDialogs(std::function<TColourLibraryFiles()> files,
                                   std::function<void(const std::string& current)> keepCurrent, IHelpDesk* help);

}  // namespace zn
