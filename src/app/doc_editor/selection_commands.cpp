// The selection and conversion commands under their action ids: each writes
// its log entry, builds its step on the active document and hands it to the
// undo manager.
#include "app/app_state.h"
#include "app/doc_editor/doc_command_groups.h"
#include "app/doc_editor/doc_editor.h"
#include "app/selection/preview_commands.h"
#include "app/selection/selection_actions.h"
#include "document/pages/page_obj.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

constexpr char kEditLogCategory[] = "ED";

struct TLoggedCommand {
  int32_t ActionID;
  const char* LogText;  // null: no log entry
};

constexpr TLoggedCommand kCommands[] = {
    {kActionDuplicate, nullptr},
    {kActionBringToFront, "Bring to front"},
    {kActionSendToBack, "send to back"},
    {kActionBringForward, "Bring up one"},
    {kActionSendBackward, "send back one"},
    {kActionGroup, "Group"},
    {kActionUngroup, "Ungroup"},
    {kActionUngroupAll, "Ungroup All"},
    {kActionFlattenClones, "Flatten Clones"},
    {kActionFlattenFills, nullptr},
};

}  // namespace

void RegisterSelectionCommands(TDocEditor& editor) {
  for (const TLoggedCommand& c : kCommands) {
    const TDocCommand command = FindSelectionCommand(c.ActionID);
    if (!command) continue;
    editor.Actions().Bind(c.ActionID, [command, log = c.LogText](TDocEditor& e) {
      if (log) DebugLog(kEditLogCategory, log);
      e.ExecuteUndo(command(e.State().GetActiveDocument()));
    });
  }
  editor.Actions().Bind(kActionUnlockAll, [](TDocEditor& e) {
    if (TznPageObj* page = e.State().GetActivePage()) e.ExecuteUndo(UnlockAll(page));
  });
}

}  // namespace zn
