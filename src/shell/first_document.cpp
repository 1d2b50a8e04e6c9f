/*
 * Reduces the first argument to a file name, tries to load it and falls back to the start page
 * when any step fails. PrepareRestorePage works apart from that path, on the page files alone.
 */
#include "shell/first_document.h"

#include <QFile>
#include <QFileInfo>

#include "shell/doc_editor_link.h"

namespace zn {
namespace {

constexpr size_t kShortestDocumentArgument = 3;

QString Name(const std::string& name) { return QString::fromStdString(name); }

}  // namespace

std::optional<std::string> CommandLineDocument(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().size() < kShortestDocumentArgument) return std::nullopt;
  std::string name = arguments.front();
  // Each end is stripped by itself, so a name with a quote at one end only loses just that one.
  if (name.front() == '"') name.erase(0, 1);
  if (!name.empty() && name.back() == '"') name.pop_back();
  return name;
}

bool OpenNamedDocument(const std::string& name, IShellDocEditor& editor) {
  const std::optional<std::string> document = CommandLineDocument({name});
  // The tests run left to right, so the editor is never asked to load a folder or a file that does
  // not exist.
  return document && QFileInfo(Name(*document)).isFile() && editor.LoadDocument(*document);
}

void OpenFirstDocument(const std::vector<std::string>& arguments, IShellDocEditor& editor) {
  editor.PrepareStart();
  if (!arguments.empty() && OpenNamedDocument(arguments.front(), editor)) return;
  editor.ShowStartPage();
}

void PrepareRestorePage(const std::string& folder, IShellDocEditor& editor) {
  if (folder.empty()) return;
  const QString prepared = Name(folder + kPreparedStartPage);
  const QString restoreTemplate = Name(folder + kRestorePageTemplate);
  // QFile::copy does not overwrite, so the old page has to be gone before the template is copied.
  if (QFile::exists(prepared) && !QFile::remove(prepared)) return;
  if (editor.CountRecoverableDocs() > 0 && QFileInfo(restoreTemplate).isFile())
    QFile::copy(restoreTemplate, prepared);
}

}  // namespace zn
