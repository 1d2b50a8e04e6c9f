/*
 * Connects action ids to the text commands. RegisterTextCommands fills the editor's action table
 * once; each bound handler later reads the selection or active document from the editor it is
 * given, and the commands that change text hand their undo step to ExecuteUndo. The numbering and
 * find windows are looked up when the action runs, so they may be installed after registration.
 */
#include "app/text_commands/text_command_group.h"

#include <cstdint>
#include <string>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/placement/array_commands.h"
#include "app/text_commands/find_text_command.h"
#include "app/text_commands/serial_numbers.h"
#include "app/text_commands/text_commands.h"
#include "document/document_work_space.h"

namespace zn {
namespace {

// One row ties an action id to the kind number its command takes, so similar actions share one
// handler.
struct TKindAction {
  int32_t ActionID;
  int32_t Kind;
};

constexpr TKindAction kConversions[] = {
    {500149, kTextArtistic}, {500150, kTextBox}, {500151, kTextVertical}, {500153, kTextArc}};
constexpr TKindAction kBreaks[] = {{500157, 0}, {500156, 1}, {500155, 2}, {500154, 3}};

enum : int32_t { kActionFitTextToPath = 500152, kActionSerializeText = 500227, kActionTextStatistics = 500355 };

// A wrong selection is told apart from a failed conversion: only the first shows the help message,
// while the second passes a null step on.
void FitToPath(TDocEditor& editor) {
  bool wrongSelection = false;
  TRef<TZnUndo> step = FitTextToPath(editor.State().GetSelectionList(), wrongSelection);
  if (wrongSelection) {
    ShowMessage(editor.State().Dialogs, kFitTextToPathHelp, TMsgKind::Information);
    return;
  }
  editor.ExecuteUndo(std::move(step));
}

void ShowTextStatistics(TDocEditor& editor) {
  const TZnDocument* doc = editor.State().GetActiveDocument();
  if (!doc) return;
  std::string text = "Text Statistics\t\t     \n";
  for (const std::string& line : GetTextStatistics(doc)) text += "\n" + line;
  // Open flyouts are closed before the message appears.
  CloseFlyouts(editor.State().Dialogs);
  ShowMessage(editor.State().Dialogs, text, TMsgKind::Information);
}

void RunSerialNumbers(TDocEditor& editor) {
  TZnLink* source = SerialNumberSource(editor.State().GetSelectionList());
  IAutoNumberDialog* dialog = editor.Services().AutoNumbers;
  // Checked before the flyouts are closed, so a command that cannot run leaves them as they are.
  if (!source || !dialog) return;
  CloseFlyouts(editor.State().Dialogs);
  const bool metric = IsMetricUnitType(DocumentWorkSpace(editor.State().GetActiveDocument()).UnitType());
  const std::optional<TSerialNumbers> numbers = dialog->Execute(metric);
  // A cancelled dialog changes nothing. The source pointer was taken before the dialog opened, so
  // the object must stay alive until this call.
  if (numbers) editor.ExecuteUndo(SerializeText(*source, *numbers));
}

}  // namespace

void RegisterTextCommands(TDocEditor& editor) {
  TDocActionTable& actions = editor.Actions();
  for (const TKindAction& a : kConversions)
    actions.Bind(a.ActionID, [a](TDocEditor& e) { e.ExecuteUndo(ConvertText(e.State().GetSelectionList(), a.Kind)); });
  for (const TKindAction& a : kBreaks)
    actions.Bind(a.ActionID, [a](TDocEditor& e) { e.ExecuteUndo(BreakText(e.State().GetSelectionList(), a.Kind)); });
  actions.Bind(kActionFitTextToPath, FitToPath);
  actions.Bind(kActionTextStatistics, ShowTextStatistics);
  actions.Bind(kActionSerializeText, RunSerialNumbers);
  // The page number is captured by value because the loop variable is gone by the time the action
  // runs.
  for (const int32_t page : {0, 1})
    actions.Bind(page == 0 ? kActionFindText : kActionReplaceText, [page](TDocEditor& e) {
      if (IFindTextDialog* dialog = e.Services().FindText) {
        CloseFlyouts(e.State().Dialogs);
        dialog->ShowPage(e.State(), page);
      }
    });
}

}  // namespace zn
