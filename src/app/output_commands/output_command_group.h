#pragma once
// The output commands under the document editor's action ids: the two
// spooler programs, printing, the cut file manager, cut and contour cut and
// the RIP. The RIP-selection placeholder has no id.
namespace zn {

class TDocEditor;

void RegisterOutputCommands(TDocEditor& editor);

}  // namespace zn
