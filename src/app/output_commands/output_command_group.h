#pragma once
// The output commands under the document editor's action ids: the two
// spooler programs. The print, cut, contour-cut, cut-manager and RIP
// commands have ids of this program's choosing (output_commands.h) that the
// editor's action table does not list yet; OutputActionHandler binds them.
namespace zn {

class TDocEditor;

void RegisterOutputCommands(TDocEditor& editor);

}  // namespace zn
