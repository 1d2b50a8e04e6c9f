#pragma once
// The page setup's choosers as the program has them: the paper-size
// catalogue's list painter, the colour action engine's dialogs and gradient
// editor, the texture catalogue's list painter, and textures from image
// files chosen through the image import filter's open dialog.
#include "shell/dialogs/page_setup_form.h"

namespace zn {

struct TShellContext;

// Context (borrowed) must outlive the choosers.
TPageFillChoosers ShellPageFillChoosers(TShellContext& context);

}  // namespace zn
