// Publication of the page actions and the page command properties.
#include "app/app_dialogs.h"
#include "app/page_commands/page_commands.h"
#include "document/zn_document.h"
#include "foundation/data/data_list.h"

namespace zn {

void TPageCommands::MoveToPagePlaceholder() { ShowMessage(kMoveToPagePlaceholder); }

TDataActionEvent TPageCommands::PageActionHandler(int32_t actionID) {
  using T = TPageCommands;
  switch (actionID) {
    case kActionNewPage: return TDataActionEvent::Bind<&T::RunAction<&T::NewPage>>(this);
    case kActionDeletePages: return TDataActionEvent::Bind<&T::RunAction<&T::DeletePages>>(this);
    case kActionPageSetup: return TDataActionEvent::Bind<&T::RunAction<&T::EditPageSetup, 0>>(this);
    case kActionPageSetupSecondTab: return TDataActionEvent::Bind<&T::RunAction<&T::EditPageSetup, 1>>(this);
    case kActionGoToPage: return TDataActionEvent::Bind<&T::RunAction<&T::GoToPage>>(this);
    case kActionMoveToPage: return TDataActionEvent::Bind<&T::RunAction<&T::MoveToPagePlaceholder>>(this);
    case kActionClonePage: return TDataActionEvent::Bind<&T::RunAction<&T::ClonePage>>(this);
    case kActionInsertPages: return TDataActionEvent::Bind<&T::RunAction<&T::InsertPages>>(this);
    case kActionSelectAllOnPage: return TDataActionEvent::Bind<&T::RunAction<&T::SelectAllOnPage>>(this);
    case kActionFullScreenPreview: return TDataActionEvent::Bind<&T::RunAction<&T::ShowFullScreenPreview>>(this);
    case kActionMoveSelectionToMaster:
      return TDataActionEvent::Bind<&T::RunAction<&T::MoveSelectionToMaster>>(this);
    case kActionAcquireMasterContent: return TDataActionEvent::Bind<&T::RunAction<&T::AcquireMasterContent>>(this);
    case kActionClonePageOnto: return TDataActionEvent::Bind<&T::RunAction<&T::ClonePageDialog>>(this);
    default: return {};
  }
}

void TPageCommands::RegisterPageActions(TDataList& list, bool replace) {
  auto add = [&](int32_t id) { list.SetAction(id, replace, PageActionHandler(id)); };
  for (int32_t id : {kActionNewPage, kActionDeletePages, kActionPageSetup, kActionPageSetupSecondTab, kActionGoToPage,
                     kActionClonePage, kActionInsertPages})
    add(id);
  const TZnDocument* doc = Host().ActiveDocument();
  if (!doc) return;
  for (int32_t id : {kActionAcquireMasterContent, kActionClonePageOnto, kActionFullScreenPreview}) add(id);
  if (doc->Selection && doc->Selection->GetCount() > 0) {
    add(kActionMoveToPage);
    add(kActionMoveSelectionToMaster);
  }
}

bool TPageCommands::SetPageCommandProp(int32_t id, int32_t value) {
  switch (id) {
    case kPropSendSelectionToPage: SendSelectionToPage(value); return true;
    case kPropCopyFromPage: CopyFromPage(value); return true;
    default: return false;
  }
}

}  // namespace zn
