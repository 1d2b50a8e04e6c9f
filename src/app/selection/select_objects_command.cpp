/*
 * Runs the two commands that pick objects by a shared property and binds them to their action ids.
 * The candidates are gathered once, before the dialog opens; the dialog sets the check marks in
 * the rows in place, and the same candidates are then filtered by them into the new selection.
 */
#include "app/selection/select_objects_command.h"

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/selection/selection_helpers.h"
#include "document/link_document.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "resources/colour/local_colour_server.h"

namespace zn {

bool RunSelectObjects(TAppState& state, ISelectObjectsDialog& dialog, bool byFill) {
  TZnDocument* doc = state.GetActiveDocument();
  if (!doc) return false;
  // By colour, only objects with a fill are candidates; by type, any link is.
  const TInterfaceList candidates = SelectCandidates(SelectionOf(doc), state.GetActivePage(), byFill);
  TInterfaceList chosen;
  if (byFill) {
    std::vector<TFillItem> rows =
        RowsByFill(candidates, GetLinkColorServer(static_cast<IznLinkObj*>(doc)).get());
    if (rows.empty()) return false;
    CloseFlyouts(state.Dialogs);
    if (!dialog.ExecuteByFill(rows)) return false;
    chosen = CheckedByFill(candidates, rows);
  } else {
    std::vector<TObjTypeItem> rows = RowsByType(candidates);
    if (rows.empty()) return false;
    CloseFlyouts(state.Dialogs);
    if (!dialog.ExecuteByType(rows)) return false;
    chosen = CheckedByType(candidates, rows);
  }
  state.Changer().SetSelection(chosen);
  return true;
}

void RegisterSelectObjectsCommands(TDocEditor& editor) {
  for (const bool byFill : {true, false})
    editor.Actions().Bind(byFill ? kActionSelectByColour : kActionSelectByType, [byFill](TDocEditor& e) {
      // The dialog is looked up when the action runs, so it may be installed after the binding.
      if (ISelectObjectsDialog* dialog = e.Services().SelectObjects) RunSelectObjects(e.State(), *dialog, byFill);
    });
}

}  // namespace zn
