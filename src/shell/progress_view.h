#pragma once
// The on-screen form of the output progress: a small stay-on-top window,
// centred on the screen, with a label and a bar, and the busy cursor.
#include <memory>

#include "output/page/progress_dlg.h"

namespace zn {

std::unique_ptr<IProgressView> CreateQtProgressView();

}  // namespace zn
