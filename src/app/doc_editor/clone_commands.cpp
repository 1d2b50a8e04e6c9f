// Live clones of the selected object: "Clone selected" (one copy), "Create
// Matrix Array" (copies in columns and rows) and "Create Circle Array"
// (copies around a circle). The clone goes after the last child of the
// object's parent; the object itself stays as it is.
#include "app/app_state.h"
#include "app/doc_editor/doc_command_groups.h"
#include "app/doc_editor/doc_editor.h"
#include "app/page_commands/page_command_services.h"
#include "document/undo/undo_builders.h"

namespace zn {
namespace {

struct TCloneCommand {
  int32_t ActionID;
  int32_t CloneKind;
  const char* Caption;
};

constexpr TCloneCommand kCloneCommands[] = {
    {500180, 0, "Clone selected"},
    {500181, 1, "Create Matrix Array"},
    {500182, 2, "Create Circle Array"},
};

void CloneSelected(TDocEditor& editor, const TCloneCommand& command) {
  const TInterfaceList selection = editor.State().GetSelectionList();
  if (selection.size() != 1 || !PageCloneMaker()) return;
  auto* source = dynamic_cast<TZnLink*>(selection.front().get());
  TZnLink* parent = source ? source->GetParentLink() : nullptr;
  if (!parent) return;
  // The clone maker refuses clones and objects without a size.
  const TRef<TZnLink> clone = PageCloneMaker()(source, command.CloneKind);
  if (!clone) return;
  editor.ExecuteUndo(MakeInsertLinkUndo(clone.get(), parent, false, command.Caption, -1));
}

}  // namespace

void RegisterCloneCommands(TDocEditor& editor) {
  for (const TCloneCommand& command : kCloneCommands)
    editor.Actions().Bind(command.ActionID, [&command](TDocEditor& e) { CloneSelected(e, command); });
}

}  // namespace zn
