/*
 * Binds the import actions if a filter registry is present at registration; each handler then
 * fetches the registry again from the editor it is given.
 */
#include "app/import_commands/import_command_group.h"

#include "app/doc_editor/doc_editor.h"
#include "import/filters/import_filter_reg.h"

namespace zn {

void RegisterImportCommands(TDocEditor& editor) {
  if (!editor.Services().Imports) return;
  editor.Actions().Bind(kActImportFile, [](TDocEditor& e) { e.Services().Imports->ImportFile(true); });
  editor.Actions().Bind(kActImportGraphic, [](TDocEditor& e) { e.Services().Imports->ImportGraphic(); });
}

}  // namespace zn
