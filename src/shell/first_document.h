#pragma once
// What the user sees once the main window is up: the document named by the
// first command-line argument, or the start page. The start page prefers a
// page prepared at start that offers to restore the documents an earlier run
// backed up.
#include <optional>
#include <string>
#include <vector>

namespace zn {

class IShellDocEditor;

// The document name in Arguments (without the program name): the first
// argument when it is longer than 2 characters, without one enclosing double
// quote at either end. Shorter arguments are no names.
std::optional<std::string> CommandLineDocument(const std::vector<std::string>& arguments);

// Opens Name through Editor when it is a document name by the rule above
// and an existing file; false otherwise or when the editor cannot open it.
bool OpenNamedDocument(const std::string& name, IShellDocEditor& editor);

// The first-document step: prepares the start, opens the command-line
// document, and shows the start page when there is none or it does not open.
void OpenFirstDocument(const std::vector<std::string>& arguments, IShellDocEditor& editor);

// Rebuilds the prepared start page in Folder (ending with a separator):
// removes the old one (and leaves it when it cannot be removed), then copies
// the restore template over it when Editor counts documents to restore.
// File errors leave the start page to whatever page exists.
void PrepareRestorePage(const std::string& folder, IShellDocEditor& editor);

}  // namespace zn
