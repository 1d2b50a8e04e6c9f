/*
 * Implements the commands that add, delete, move and set up pages and choose their masters. A
 * command first calls ActivePageList, which checks the active page and renumbers the list, then
 * works out indexes, builds a single undo step and hands it to the host. Changes to the list are
 * made only by executing that step, so maps and indexes are computed from the old order
 * beforehand. New pages are selected after their step, while a deletion selects the page to show
 * before it.
 */
#include "app/page_commands/page_commands.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "app/app_dialogs.h"
#include "app/page_commands/master_renumbering.h"
#include "app/page_commands/page_preview.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"

namespace zn {
namespace {

// The whole of Text as a decimal integer (blanks around it allowed).
std::optional<int32_t> ParseInteger(const std::string& text) {
  // Only spaces are trimmed. Trailing characters, as in "12a", leave ptr short of end, and a
  // number too large for 32 bits sets ec; both give no value.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(' ');
  int32_t value = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A new page with a copy of Source's state (a new page is no master page
// unless KeepMaster), its master reference pointed through Map.
TRef<TznPageObj> MakePageLike(const TznPageObj& source, bool keepMaster, const TPageIndexMap& map) {
  // The edits below go to a copy, so the source page keeps its own flags and reference.
  TRef<TPageData> data = ClonePageData(*source.PageData);
  if (!keepMaster) data->Size.SetBool(kPageIsMasterSlot, false);
  // The new page is not in the list yet, so MakeMasterRenumbering would not reach it; its
  // reference has to be adjusted here.
  RemapMasterReference(*data, map);
  auto page = MakeRef<TznPageObj>();
  page->SetPageData(std::move(data));
  return page;
}

// The static is created on first use, so a maker can be installed during start-up whatever the
// order of initialisation.
TCloneMaker& CloneMakerSlot() {
  static TCloneMaker maker;
  return maker;
}

}  // namespace

const TCloneMaker& PageCloneMaker() { return CloneMakerSlot(); }
void SetPageCloneMaker(TCloneMaker maker) { CloneMakerSlot() = std::move(maker); }

// ---- Shared ---------------------------------------------------------------------

TznPagelist* TPageCommands::ActivePageList() const {
  TZnDocument* doc = Host().ActiveDocument();
  TznPageObj* page = Host().ActivePage();
  if (!doc || !page || !doc->PageList || page->GetParentLink() != doc->PageList.get()) return nullptr;
  // Brings the page indexes up to date. ActivePageIndex reads the stored index, so commands call
  // this method before they rely on it.
  doc->PageList->ReindexChildren(false);
  return doc->PageList.get();
}

int32_t TPageCommands::ActivePageIndex() const {
  TznPageObj* page = Host().ActivePage();
  return page ? page->GetIndex() : -1;
}

TPageChoice TPageCommands::SelectPage(int32_t mode) const {
  IPageDialogs* dialogs = services_.Dialogs;
  // The default choice has command -1, which matches no dialog mode, so callers treat it as
  // cancelled.
  if (!dialogs) return {};
  return dialogs->SelectPage(mode, ActivePageIndex(), Host().ActiveDocument());
}

void TPageCommands::SelectLink(TZnLink* link) const {
  if (link) Host().SetSelection({TRef<IInterface>(static_cast<IznLinkObj*>(link))});
}

// ---- Pages ----------------------------------------------------------------------

void TPageCommands::NewPage() {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  // Inserting at the end shifts no page: the map is the identity, the copied master reference
  // stays as it is, and no renumbering step is needed.
  const TRef<TznPageObj> page =
      MakePageLike(*Host().ActivePage(), false, MapForInsert(list->GetPageCount(), list->GetPageCount(), 1));
  Host().ExecuteUndo(MakeInsertLinkUndo(page.get(), list, false, "New Page", -1));
  SelectLink(page.get());
}

void TPageCommands::InsertPages() {
  TznPagelist* list = ActivePageList();
  IAppDialogs* dialogs = services_.AppDialogs;
  if (!list || !dialogs) return;
  const std::optional<std::string> answer =
      dialogs->InputBox("Insert Pages", "Enter number of pages to insert after current page", "1");
  if (!answer) return;
  const std::optional<int32_t> n = ParseInteger(*answer);
  if (!n || *n < 1 || *n > kMaxInsertedPages) return;
  // With page 1 active and 2 pages to insert, at is 2 and the old pages 2 and 3 become 4 and 5.
  const int32_t at = ActivePageIndex() + 1;
  const TPageIndexMap map = MapForInsert(list->GetPageCount(), at, *n);
  // This vector owns the new pages while links holds bare pointers to them; it must last until the
  // step is built and the first page selected.
  std::vector<TRef<TznPageObj>> pages;
  std::vector<TZnLink*> links;
  for (int32_t i = 0; i < *n; ++i) {
    // The copies use the same map as the existing pages, so both point to the master's index after
    // the insertion.
    pages.push_back(MakePageLike(*Host().ActivePage(), true, map));
    links.push_back(pages.back().get());
  }
  Host().ExecuteUndo(
      WithMasterRenumbering(MakeInsertLinksUndo(links, list, false, "Insert pages", at), *list, map));
  SelectLink(pages.front().get());
}

void TPageCommands::ClonePage() {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  auto page = MakeRef<TznPageObj>();
  // The page object itself is assigned here, whereas MakePageLike copies only its page data.
  page->Assign(*Host().ActivePage());
  Host().ExecuteUndo(MakeInsertLinkUndo(page.get(), list, false, "Clone Page Page", -1));
  SelectLink(page.get());
}

bool TPageCommands::DeletePageList(std::vector<int32_t> pages, const char* caption) {
  TznPagelist* list = ActivePageList();
  if (!list) return false;
  const int32_t count = list->GetPageCount();
  // Marking the pages by index drops strays and repeats and lets the victims be collected in list
  // order.
  std::vector<bool> doomed(count, false);
  for (int32_t index : pages)
    if (index >= 0 && index < count) doomed[index] = true;
  TInterfaceList victims;
  for (int32_t i = 0; i < count; ++i)
    if (doomed[i]) victims.emplace_back(static_cast<IznLinkObj*>(list->GetPage(i)));
  if (victims.empty()) return false;
  // The page shown afterwards: the first one kept from the current page on,
  // else the nearest kept one before it.
  const int32_t current = ActivePageIndex();
  int32_t shown = -1;
  for (int32_t i = std::max(current, 0); i < count && shown < 0; ++i)
    if (!doomed[i]) shown = i;
  // Reached without a result only if nothing from the current page on is kept. Deleting 3 and 4 of
  // 5 pages with 3 current starts here at 2 and shows page 2.
  for (int32_t i = std::min(current, count) - 1; i >= 0 && shown < 0; --i)
    if (!doomed[i]) shown = i;
  // Every page was marked; the list must not become empty.
  if (shown < 0) return false;
  TRef<TZnUndo> step = MakeDeleteLinksUndo(victims);
  if (!step) return false;
  // The caption must be set before WithMasterRenumbering, which copies it to the batch.
  step->Caption = caption;
  // The selection moves to a surviving page while the doomed ones are still in the list, so it
  // does not rest on a page about to go.
  SelectLink(list->GetPage(shown));
  Host().ExecuteUndo(WithMasterRenumbering(std::move(step), *list, MapForDelete(count, pages)));
  return true;
}

void TPageCommands::DeletePages() {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  const TPageChoice choice = SelectPage(kPageDlgDelete);
  // The dialog answers with its own mode when confirmed; anything else, including -1, ends the
  // command.
  if (choice.Command != kPageDlgDelete) return;
  std::vector<int32_t> pages = choice.Pages;
  // Without ticked pages the single chosen page is meant.
  if (pages.empty()) {
    if (choice.Page < 0) return;
    pages.push_back(choice.Page);
  }
  // One page always remains.
  if (static_cast<int32_t>(pages.size()) == list->GetPageCount()) pages.erase(pages.begin());
  DeletePageList(std::move(pages), "Delete Pages");
}

void TPageCommands::DeletePage(int32_t index) {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  // The active page's index is read after ActivePageList has renumbered the list.
  if (index == -1) index = ActivePageIndex();
  if (index < 0 || index >= list->GetPageCount()) return;
  if (list->GetPageCount() <= 1) {
    ShowMessage(services_.AppDialogs, kKillJobMessage);
    return;
  }
  DeletePageList({index}, "Delete Page");
}

void TPageCommands::GoToPage() {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  const TPageChoice choice = SelectPage(kPageDlgGoTo);
  if (choice.Command != kPageDlgGoTo) return;
  // An answer one past the last index asks for a new page.
  if (choice.Page == list->GetPageCount())
    NewPage();
  else
    SelectLink(list->GetPage(choice.Page));
}

void TPageCommands::EditPageSetup(int32_t tab) {
  TznPagelist* list = ActivePageList();
  IPageDialogs* dialogs = services_.Dialogs;
  if (!list || !dialogs) return;
  CloseFlyouts(services_.AppDialogs);
  const TRef<TPageData> result = dialogs->EditPageSetup(Host().ActivePage(), tab);
  if (!result) return;
  // The pages selected in the page tree, else the active page.
  std::vector<TznPageObj*> targets;
  // Selected pages are the targets even if the active page is not among them; the dialog result is
  // then applied to each.
  for (int32_t i = 0; i < list->GetPageCount(); ++i)
    if (TznPageObj* page = list->GetPage(i); page && page->HasStatus(sfSelected, false)) targets.push_back(page);
  if (targets.empty()) targets.push_back(Host().ActivePage());
  TReleaseList<TPreviewData> items;
  for (TznPageObj* page : targets)
    RecordPageChange(
        *page,
        [&](TPageData& data) {
          // Only size, name and style are taken over; the rest of each target's page data stays
          // its own.
          data.Size.Assign(result->Size);
          data.Name.Assign(result->Name);
          data.Style.Assign(result->Style);
        },
        items, true);
  Host().ExecuteUndo(MakePageStep("Edit Page Size", std::move(items)));
}

void TPageCommands::MovePage(int32_t index, int32_t target, int32_t after) {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  const int32_t count = list->GetPageCount();
  if (index < 0 || index >= count || index == target) return;
  // Dropping a page before its successor, or after its predecessor in the next line, would leave
  // the order unchanged.
  if (after == 0 && target == index + 1) return;
  if (after == 1 && index == target + 1) return;
  // From here on target means "before this index", and may equal the page count for a drop after
  // the last page.
  if (after == 1) ++target;
  // Taking the page out first shifts later positions down by one. Moving 1 after 3 makes target 4
  // and dest 3; moving 3 after 0 makes target 1 and dest 1.
  const int32_t dest = index < target ? target - 1 : target;
  if (dest < 0 || dest >= count || dest == index) return;
  TZnLink* page = list->GetPage(index);
  auto step = MakeRef<TznUndo_LinkChange>("Move Page", kObjectEditMode);
  step->AddChange(new TznLinkChange(page, list, index, list, dest));
  // MapForMove also counts its destination with the page taken out, so dest serves both the link
  // change and the map.
  Host().ExecuteUndo(WithMasterRenumbering(std::move(step), *list, MapForMove(count, index, dest)));
}

// ---- Master pages ---------------------------------------------------------------

void TPageCommands::SetPageMaster(int32_t index, bool isMaster) {
  TznPagelist* list = ActivePageList();
  TznPageObj* page = list ? list->GetPage(index) : nullptr;
  if (!page) return;
  // Only this page's flag changes; pages that refer to it keep their references.
  Host().ExecuteUndo(MakePageChangeStep(
      *page, "Set Page Master", [&](TPageData& data) { data.Size.SetBool(kPageIsMasterSlot, isMaster); }));
}

void TPageCommands::SetShowMaster(int32_t index, bool show) {
  TznPagelist* list = ActivePageList();
  TznPageObj* page = list ? list->GetPage(index) : nullptr;
  if (!page) return;
  // The stored master index is not touched, so showing the master again brings back the earlier
  // choice.
  Host().ExecuteUndo(MakePageChangeStep(
      *page, "Set Show Master", [&](TPageData& data) { data.Size.SetBool(kPageShowMasterSlot, show); }));
}

void TPageCommands::SetPageBackground(int32_t index, int32_t masterIndex) {
  TznPagelist* list = ActivePageList();
  TznPageObj* page = list ? list->GetPage(index) : nullptr;
  if (!page) return;
  // A master outside the list would leave a reference to nothing.
  const bool show = masterIndex >= 0 && masterIndex != index && masterIndex < list->GetPageCount();
  Host().ExecuteUndo(MakePageChangeStep(*page, "Set Page Bg", [&](TPageData& data) {
    // When switched off, the old index stays stored, unlike in RemapMasterReference, which resets
    // it to 0.
    if (show) data.Size.SetInt(kPageMasterIndexSlot, masterIndex);
    data.Size.SetBool(kPageShowMasterSlot, show);
  }));
}

}  // namespace zn
