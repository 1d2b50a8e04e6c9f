#include "app/page_commands/page_command_group.h"

#include <utility>

#include "app/doc_editor/doc_editor.h"
#include "app/page_commands/app_state_page_host.h"
#include "app/page_commands/page_commands.h"
#include "app/page_commands/qt_full_screen_view.h"

namespace zn {
namespace {

using TPageCommand = void (*)(TPageCommands& commands);

// Runs Command with the page commands on the editor's application state.
template <class TCommand>
void RunPageCommand(TDocEditor& editor, const TCommand& command) {
  static TQtFullScreenView fullScreen;
  TAppStatePageHost host(editor.State());
  TPageCommandServices services;
  services.Host = &host;
  services.FullScreen = &fullScreen;
  services.MakeClone = PageCloneMaker();
  TPageCommands commands(std::move(services));
  command(commands);
}

struct TPageBinding {
  int32_t ActionID;
  TPageCommand Command;
};

constexpr TPageBinding kBindings[] = {
    {kActionNewPage, [](TPageCommands& c) { c.NewPage(); }},
    {kActionDeletePages, [](TPageCommands& c) { c.DeletePages(); }},
    {kActionPageSetup, [](TPageCommands& c) { c.EditPageSetup(0); }},
    {kActionPageSetupSecondTab, [](TPageCommands& c) { c.EditPageSetup(1); }},
    {kActionGoToPage, [](TPageCommands& c) { c.GoToPage(); }},
    {kActionClonePage, [](TPageCommands& c) { c.ClonePage(); }},
    {kActionInsertPages, [](TPageCommands& c) { c.InsertPages(); }},
    {kActionAcquireMasterContent, [](TPageCommands& c) { c.AcquireMasterContent(); }},
    {kActionClonePageOnto, [](TPageCommands& c) { c.ClonePageDialog(); }},
    {kActionFullScreenPreview, [](TPageCommands& c) { c.ShowFullScreenPreview(); }},
    {kActionMoveToPage, [](TPageCommands& c) { c.MoveToPagePlaceholder(); }},
    {kActionMoveSelectionToMaster, [](TPageCommands& c) { c.MoveSelectionToMaster(); }},
    {kActionSelectAllOnPage, [](TPageCommands& c) { c.SelectAllOnPage(); }},
};

}  // namespace

void RegisterPageCommands(TDocEditor& editor) {
  for (const TPageBinding& b : kBindings)
    editor.Actions().Bind(b.ActionID, [command = b.Command](TDocEditor& e) { RunPageCommand(e, command); });
  for (int32_t id : {kPropSendSelectionToPage, kPropCopyFromPage})
    editor.PropCommands().Bind(id, [id](TDocEditor& e, int32_t value) {
      RunPageCommand(e, [&](TPageCommands& c) { c.SetPageCommandProp(id, value); });
    });
}

}  // namespace zn
