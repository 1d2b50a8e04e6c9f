/*
 * Connects the editor's action and property ids to the page commands. Each call builds a fresh
 * host, services and command object on the stack, so nothing about the active page is carried from
 * one command to the next.
 */
#include "app/page_commands/page_command_group.h"

#include <utility>

#include "app/doc_editor/doc_editor.h"
#include "app/page_commands/app_state_page_host.h"
#include "app/page_commands/page_commands.h"
#include "app/page_commands/qt_full_screen_view.h"

namespace zn {

void RunPageCommand(TDocEditor& editor, const std::function<void(TPageCommands& commands)>& command) {
  // The view alone is shared by all calls.
  static TQtFullScreenView fullScreen;
  TAppStatePageHost host(editor.State());
  TPageCommandServices services;
  services.Host = &host;
  services.Dialogs = editor.Services().PageDialogs;
  services.AppDialogs = editor.State().Dialogs;
  services.FullScreen = &fullScreen;
  services.MakeClone = PageCloneMaker();
  TPageCommands commands(std::move(services));
  command(commands);
}

void RegisterPageCommands(TDocEditor& editor) {
  for (const TPageActionBinding& b : PageActionBindings())
    editor.Actions().Bind(b.ActionID, [command = b.Command](TDocEditor& e) { RunPageCommand(e, command); });
  for (int32_t id : {kPropSendSelectionToPage, kPropCopyFromPage})
    editor.PropCommands().Bind(id, [id](TDocEditor& e, int32_t value) {
      // Capturing by reference works because RunPageCommand calls the function before it returns.
      RunPageCommand(e, [&](TPageCommands& c) { c.SetPageCommandProp(id, value); });
    });
}

}  // namespace zn
