#pragma once
// The output commands under the document editor's action ids: the two
// spoolers, printing, the cut file manager, cut and contour cut and the RIP.
// The RIP-selection placeholder has no id.
#include <functional>

#include "output/output_services.h"

namespace zn {

class TDocEditor;

// Binds the commands without output services: the system path table's
// folders, no spooler, no messages.
void RegisterOutputCommands(TDocEditor& editor);
// Binds them again on the program's output services, asked anew for every
// command.
void BindOutputCommands(TDocEditor& editor, std::function<TOutputServices()> output);

}  // namespace zn
