/*
 * Forwards the shell's requests to the running editor and its file commands, which are looked up
 * again at each call because either may be absent. Without file commands, opening and counting go
 * to the null editor; without an editor, preparing does nothing. Showing the start page gathers
 * callbacks, recent files and links into one services object for the welcome window, and editor
 * actions are run through ExecuteAction.
 */
#include "shell/doc_editor_shell_link.h"

#include <QApplication>
#include <QWidget>

#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/doc_file_commands.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_list.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/undo/debug_log.h"
#include "shell/program_start.h"
#include "shell/start/start_page.h"

namespace zn {
namespace {

QWidget* MainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == kMainFormName) return window;
  return nullptr;
}

// ChooseStartPage joins names directly, so "/a/b" must become "/a/b/". An empty folder stays
// empty, as "/" would mean the root.
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

void TDocEditorShellLink::PrepareStart() {
  if (const TDocEditor* editor = Editor()) editor->PrepareStart();
}

bool TDocEditorShellLink::LoadDocument(const std::string& fileName) {
  if (TDocFileCommands* files = Files()) return files->LoadDocument(fileName) != nullptr;
  return fallback_.LoadDocument(fileName);
}

int32_t TDocEditorShellLink::CountRecoverableDocs() {
  if (const TDocFileCommands* files = Files()) return files->CountRecoverableDocs();
  return fallback_.CountRecoverableDocs();
}

void TDocEditorShellLink::ShowStartPage() {
  TDocEditor* editor = Editor();
  // While an editor exists its own flag counts, otherwise the member here. The reference makes
  // sure that the flag read for the choice is also the one set after it.
  bool& shown = editor ? editor->StartPageShown : startPageShown_;
  const std::string folder = WithSeparator(paths_.GetSysPath(kStartPageFolderPath));
  const std::string page = ChooseStartPage(folder, !shown);
  shown = true;
  if (page.empty()) return;

  TStartPageServices services;
  if (TDocFileCommands* files = Files()) {
    // These callbacks hold the plain pointer, so the file commands must live as long as the
    // callbacks can be called.
    services.RecoverDocs = [files] { files->RecoverDocuments(); };
    services.EraseBackupDocs = [files] { files->EraseBackupDocs(); };
    services.RecentFiles = files->RecentFiles.Entries();
  }
  services.ExecuteAction = [this](int32_t actionID) { ExecuteAction(actionID); };
  services.Links = links_;
  ShowWelcomePage(page, folder + kStartPageFile, services, MainWindow(), runWelcome_);
}

void TDocEditorShellLink::ExecuteAction(int32_t actionID) const {
  TDocEditor* editor = Editor();
  if (!editor) return;
  // Registered afresh into a local list, so the lookup sees what the editor offers at this moment.
  TActionDatalist published;
  editor->RegisterDocActions(published, true);
  // The cast gives null both for an unknown number and for an entry of another type; either case
  // is logged.
  const auto* action = dynamic_cast<const TDataAction*>(published.Find(actionID));
  if (action && action->Action)
    action->Action(nullptr);
  else
    DebugLog("DocEditor", "Start page action not available", std::to_string(actionID));
}

}  // namespace zn
