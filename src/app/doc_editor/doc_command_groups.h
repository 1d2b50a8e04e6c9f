#pragma once
// The command groups of the document editor. Each group is one registration
// function that binds its handlers to the ids of the editor's action table
// (TDocEditor::Actions) and command properties (TDocEditor::PropCommands);
// the editor runs every listed group once, when it is created. A group built
// later is switched on by adding its function to the list in
// doc_command_groups.cpp.
#include <span>

namespace zn {

class TDocEditor;

using TDocCommandGroup = void (*)(TDocEditor& editor);

std::span<const TDocCommandGroup> DocCommandGroups();

// The groups of this folder.
// Undo and redo, the user-access messages, the empty command, closing the
// fly-outs, and the command property that is accepted and ignored.
void RegisterEditorCommands(TDocEditor& editor);
// Stacking order, duplicate, group and ungroup, flattening, unlocking.
void RegisterSelectionCommands(TDocEditor& editor);
// Live clones and clone arrays of the one selected object.
void RegisterCloneCommands(TDocEditor& editor);
// Copy, cut and paste; only with a clipboard among the editor's services.
void RegisterClipboardCommands(TDocEditor& editor);
// Another window on the document, making a listed window current, and the
// window messages.
void RegisterWindowCommands(TDocEditor& editor);
// The help commands, highlighting a tool, toggling a setting and the font
// programs.
void RegisterHelpCommands(TDocEditor& editor);

}  // namespace zn
