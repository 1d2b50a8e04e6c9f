#pragma once
// The file commands as a command group of the document editor: their
// actions bound in the editor's action table, and the editor's hooks for
// closing documents (asking before changes are lost, removing work files),
// the recent list it publishes and the auto-backup setting it keeps.
//
// The file commands need paths, captions and dialogs that the editor does
// not have, so the composition root installs them once the editor exists
// and keeps the returned commands as long as the editor.
#include <memory>

#include "app/doc_files/doc_file_commands.h"

namespace zn {

class TDocEditor;

// Makes the file commands on the editor's application state (Services'
// State is replaced), loads the recent list and binds everything, and adds
// the own-document filter to the editor's import filters when it has them;
// the commands must outlive the editor's use of its actions and filters.
std::unique_ptr<TDocFileCommands> InstallFileCommands(TDocEditor& editor, TDocFileServices services);

}  // namespace zn
