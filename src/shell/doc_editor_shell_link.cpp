#include "shell/doc_editor_shell_link.h"

#include "app/doc_editor/doc_editor.h"

namespace zn {

void TDocEditorShellLink::PrepareStart() {
  if (const TDocEditor* editor = GlobalDocEditor()) editor->PrepareStart();
}

}  // namespace zn
