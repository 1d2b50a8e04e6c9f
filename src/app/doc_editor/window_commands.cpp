// Window commands that need no main form: another window on the active
// document, making a listed window current, and the two window messages.
#include <string>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_command_groups.h"
#include "app/doc_editor/doc_editor.h"

namespace zn {
namespace {

enum : int32_t {
  kActionNewWindow = 500243,
  kActionWindowNumber = 500244,
  kActionFirstWindow = 500246,
  kListedWindows = 10,
  kActionMoreWindows = 500256,
};

}  // namespace

void RegisterWindowCommands(TDocEditor& editor) {
  TDocActionTable& actions = editor.Actions();
  actions.Bind(kActionNewWindow, [](TDocEditor& e) {
    if (const int32_t docID = e.State().GetActiveDocID(); docID > 0) e.State().CreateDocWindow(docID, -1);
  });
  actions.Bind(kActionWindowNumber, [](TDocEditor& e) {
    ShowMessage(e.State().Dialogs, "Close Curr EW: " + std::to_string(e.State().GetActiveWindowID()));
  });
  for (int32_t k = 0; k < kListedWindows; ++k)
    actions.Bind(kActionFirstWindow + k, [k](TDocEditor& e) { e.State().SelectWindowByIndex(k); });
  actions.Bind(kActionMoreWindows, [](TDocEditor& e) { ShowMessage(e.State().Dialogs, "More Edit Windows"); });
}

}  // namespace zn
