#pragma once
// The page commands under the document editor's page action ids and its
// two page command properties (send the selection to a page, copy from a
// page), switched on through the editor's list of command groups.
#include <functional>

namespace zn {

class TDocEditor;
class TPageCommands;

void RegisterPageCommands(TDocEditor& editor);

// Runs Command with the page commands on the editor's active document and
// page; the document window's page tree calls the indexed commands this way.
void RunPageCommand(TDocEditor& editor, const std::function<void(TPageCommands& commands)>& command);

}  // namespace zn
