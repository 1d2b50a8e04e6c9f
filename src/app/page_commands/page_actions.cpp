// Publication of the page actions and the page command properties.
#include <iterator>
#include <utility>

#include "app/app_dialogs.h"
#include "app/page_commands/page_commands.h"
#include "document/zn_document.h"
#include "foundation/data/data_list.h"

namespace zn {

void TPageCommands::MoveToPagePlaceholder() { ShowMessage(services_.AppDialogs, kMoveToPagePlaceholder); }

namespace {

// The one table behind both PageActionHandler and PageActionBindings. A row makes an action
// runnable, but RegisterPageActions publishes only the ids it names itself, so a new action may
// need an entry there too. The lambdas capture nothing, which lets them convert to plain function
// pointers.
constexpr TPageActionBinding kBindings[] = {
    {kActionNewPage, [](TPageCommands& c) { c.NewPage(); }},
    {kActionDeletePages, [](TPageCommands& c) { c.DeletePages(); }},
    {kActionPageSetup, [](TPageCommands& c) { c.EditPageSetup(0); }},
    {kActionPageSetupSecondTab, [](TPageCommands& c) { c.EditPageSetup(1); }},
    {kActionGoToPage, [](TPageCommands& c) { c.GoToPage(); }},
    {kActionClonePage, [](TPageCommands& c) { c.ClonePage(); }},
    {kActionInsertPages, [](TPageCommands& c) { c.InsertPages(); }},
    {kActionInsertPdfPage, [](TPageCommands& c) { c.InsertPdfPage(); }},
    {kActionAcquireMasterContent, [](TPageCommands& c) { c.AcquireMasterContent(); }},
    {kActionClonePageOnto, [](TPageCommands& c) { c.ClonePageDialog(); }},
    {kActionFullScreenPreview, [](TPageCommands& c) { c.ShowFullScreenPreview(); }},
    {kActionMoveToPage, [](TPageCommands& c) { c.MoveToPagePlaceholder(); }},
    {kActionMoveSelectionToMaster, [](TPageCommands& c) { c.MoveSelectionToMaster(); }},
    {kActionSelectAllOnPage, [](TPageCommands& c) { c.SelectAllOnPage(); }},
};

}  // namespace

std::span<const TPageActionBinding> PageActionBindings() { return kBindings; }

// Row is fixed at compile time, so the method needs no argument to know its command; the unused
// pointer is there to fit the delegate's signature.
template <size_t Row>
void TPageCommands::RunAction(void*) {
  kBindings[Row].Command(*this);
}

// The handler is bound to this object, which must therefore outlive every use of it.
TDataActionEvent TPageCommands::PageActionHandler(int32_t actionID) {
  // One delegate per row: a delegate is an object and a method, so each row
  // gets a method of its own.
  return [&]<size_t... Rows>(std::index_sequence<Rows...>) {
    // The fold below tests each row in turn. The ids are distinct, so at most one row assigns the
    // handler, and an unknown id leaves it unassigned.
    TDataActionEvent handler;
    ((kBindings[Rows].ActionID == actionID
          ? (void)(handler = TDataActionEvent::Bind<&TPageCommands::RunAction<Rows>>(this))
          : void()),
     ...);
    return handler;
  }(std::make_index_sequence<std::size(kBindings)>());
}

void TPageCommands::RegisterPageActions(TDataList& list, bool replace) {
  auto add = [&](int32_t id) { list.SetAction(id, replace, PageActionHandler(id)); };
  for (int32_t id : {kActionNewPage, kActionDeletePages, kActionPageSetup, kActionPageSetupSecondTab, kActionGoToPage,
                     kActionClonePage, kActionInsertPages, kActionInsertPdfPage})
    add(id);
  // The first group above is published even without a document; the commands themselves then find
  // no page list and do nothing.
  const TZnDocument* doc = Host().ActiveDocument();
  if (!doc) return;
  for (int32_t id : {kActionAcquireMasterContent, kActionClonePageOnto, kActionFullScreenPreview}) add(id);
  if (doc->Selection && doc->Selection->GetCount() > 0) {
    add(kActionMoveToPage);
    add(kActionMoveSelectionToMaster);
  }
}

// The result tells whether the id was recognised, not whether the command changed anything.
bool TPageCommands::SetPageCommandProp(int32_t id, int32_t value) {
  switch (id) {
    case kPropSendSelectionToPage: SendSelectionToPage(value); return true;
    case kPropCopyFromPage: CopyFromPage(value); return true;
    default: return false;
  }
}

}  // namespace zn
