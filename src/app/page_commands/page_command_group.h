#pragma once
// The page commands under the document editor's page action ids and its
// two page command properties (send the selection to a page, copy from a
// page), switched on through the editor's list of command groups.
namespace zn {

class TDocEditor;

void RegisterPageCommands(TDocEditor& editor);

}  // namespace zn
