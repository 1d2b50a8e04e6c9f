/*
 * Picks the start page by looking at which files exist, and gives the answers of an editor that
 * opens nothing and only logs what was asked.
 */
#include "shell/doc_editor_link.h"

#include <QFileInfo>

#include "foundation/resources/sys_paths.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

constexpr char kDocEditorLogCategory[] = "DocEditor";

bool IsFile(const std::string& name) { return QFileInfo(QString::fromStdString(name)).isFile(); }

}  // namespace

std::string ChooseStartPage(const std::string& folder, bool firstTime) {
  if (folder.empty()) return {};
  // The names are joined as they are: a folder "/a/b" without its separator would be searched as
  // "/a/bcurrent.html".
  if (firstTime && IsFile(folder + kPreparedStartPage)) return folder + kPreparedStartPage;
  if (IsFile(folder + kStartPageFile)) return folder + kStartPageFile;
  return {};
}

bool TNullDocEditor::LoadDocument(const std::string& fileName) {
  DebugLog(kDocEditorLogCategory, "No document editor to open", fileName);
  return false;
}

void TNullDocEditor::ShowStartPage() {
  const std::string page = ChooseStartPage(paths_.GetSysPath(kStartPageFolderPath), !startPageShown_);
  // Set even when no page was found, so the prepared page has its chance on the first call only.
  startPageShown_ = true;
  DebugLog(kDocEditorLogCategory, "No document editor to show the start page", page);
}

}  // namespace zn
