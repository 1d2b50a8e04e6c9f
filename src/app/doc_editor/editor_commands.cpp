// The editor's own commands: undo and redo of the active document, the
// user-access actions (messages only: there is no login behind them and no
// access decision is made on them), the empty command, closing the fly-outs,
// and the ignored command property.
#include "app/app_dialogs.h"
#include "app/doc_editor/doc_command_groups.h"
#include "app/doc_editor/doc_editor.h"
#include "document/zn_document.h"
#include "foundation/undo/undo_man.h"

namespace zn {
namespace {

enum : int32_t {
  kActionUndo = 500106,
  kActionRedo = 500107,
  kActionNotLoggedIn = 500304,
  kActionNotAllowed = 500305,
  kActionNothing = 500307,
  kActionCloseFlyouts = 500310,
  kActionCloseFlyoutsToo = 500311,
};

template <void (TznUndoMan::*Step)()>
void RunUndoStep(TDocEditor& editor) {
  if (TZnDocument* doc = editor.State().GetActiveDocument(); doc && doc->UndoMan) (doc->UndoMan.get()->*Step)();
}

}  // namespace

void RegisterEditorCommands(TDocEditor& editor) {
  TDocActionTable& actions = editor.Actions();
  actions.Bind(kActionUndo, RunUndoStep<&TznUndoMan::Undo>);
  actions.Bind(kActionRedo, RunUndoStep<&TznUndoMan::Redo>);
  actions.Bind(kActionNotLoggedIn, [](TDocEditor& e) { ShowMessage(e.State().Dialogs, "Not Logged In"); });
  actions.Bind(kActionNotAllowed, [](TDocEditor& e) { ShowMessage(e.State().Dialogs, "Not Allowed for Doc"); });
  actions.Bind(kActionNothing, [](TDocEditor&) {});
  actions.Bind(kActionCloseFlyouts, [](TDocEditor& e) { e.PrepareStart(); });
  actions.Bind(kActionCloseFlyoutsToo, [](TDocEditor& e) { CloseFlyouts(e.State().Dialogs); });
  editor.PropCommands().Bind(kPropNoCommand, [](TDocEditor&, int32_t) {});
}

}  // namespace zn
