#include "shell/doc_editor_shell_link.h"

#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/doc_file_commands.h"

namespace zn {

void TDocEditorShellLink::PrepareStart() {
  if (const TDocEditor* editor = GlobalDocEditor()) editor->PrepareStart();
}

bool TDocEditorShellLink::LoadDocument(const std::string& fileName) {
  if (TDocFileCommands* files = Files()) return files->LoadDocument(fileName) != nullptr;
  return fallback_.LoadDocument(fileName);
}

int32_t TDocEditorShellLink::CountRecoverableDocs() {
  if (const TDocFileCommands* files = Files()) return files->CountRecoverableDocs();
  return fallback_.CountRecoverableDocs();
}

}  // namespace zn
