#pragma once
// The placement, array and mark commands under the document editor's action
// ids, switched on through the editor's list of command groups, and the two
// actions that show the "Align/Distribute Tools" window, and the envelope
// warp command. Live clones, clone arrays and 3-D logos are not bound: the
// objects they make do not exist yet, so those actions stay unpublished.
namespace zn {

class TDocEditor;

void RegisterPlacementCommands(TDocEditor& editor);

}  // namespace zn
