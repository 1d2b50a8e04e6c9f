// The page commands that move objects between pages, copy page settings,
// select a page's objects and show a page full screen.
#include <algorithm>
#include <memory>
#include <utility>

#include "app/app_dialogs.h"
#include "app/page_commands/full_screen_preview.h"
#include "app/page_commands/page_commands.h"
#include "app/page_commands/page_preview.h"
#include "app/selection/object_kinds.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/link_tree_utils.h"

namespace zn {
namespace {

// Climbs from the link's parent, so a link is not below itself. A null link gives false, which
// lets MoveSelectionToPage pass the result of its dynamic_cast unchecked.
bool IsBelow(const TZnLink* link, const TZnLink* ancestor) {
  for (const TZnLink* p = link ? link->GetParentLink() : nullptr; p; p = p->GetParentLink())
    if (p == ancestor) return true;
  return false;
}

// Appends links to a page, in order, after its present objects.
class TPageAppender {
 public:
  // The first free index is read once, here, and then counted up by Add. For a page with 3 objects
  // the added links get 3, 4, 5, although the page itself still has 3 until the step is executed.
  TPageAppender(TZnLink* page, const std::string& caption, int32_t editMode = -1)
      : page_(page), next_(page->GetChildCount()), step_(MakeRef<TznUndo_LinkChange>(caption, editMode)) {}

  // A new link, or Link taken from where it stands.
  void Add(TZnLink* link) {
    // A link without a parent is new and is recorded as coming from nowhere, with index -1. For a
    // link with a parent, the present parent and index are recorded as its old place, so its index
    // must be up to date when Add is called.
    TZnLink* from = link->GetParentLink();
    step_->AddChange(new TznLinkChange(link, from, from ? link->GetIndex() : -1, page_, next_++));
  }
  bool Empty() const { return step_->Changes().Empty(); }
  // Gives null when nothing was added. Otherwise the step is moved out of the appender, so this
  // must be the last call on it.
  TRef<TznUndo_LinkChange> Step() {
    if (Empty()) return nullptr;
    return std::move(step_);
  }

 private:
  TZnLink* page_;
  int32_t next_;
  TRef<TznUndo_LinkChange> step_;
};

// Null for a mode that is not one of the three; MoveSelectionToPage uses that as its check of the
// mode.
const char* SendCaption(int32_t mode) {
  switch (mode) {
    case kSendMove: return "Move to";
    case kSendCopy: return "Copy to";
    case kSendClone: return "Clone to";
    default: return nullptr;
  }
}

const char* CopyCaption(int32_t command) {
  switch (command) {
    case kCopyGuides: return "Copy Guides";
    case kCopyShapes: return "Copy Shapes";
    case kCopyAll: return "Copy All";
    default: return nullptr;
  }
}

// For the two narrower commands, the test compares "guides wanted" with "is a guide". With
// kCopyShapes a guide gives false == true and is left out, while another object gives false ==
// false and is taken.
bool CopyTakes(int32_t command, const TZnLink& link) {
  const bool guide = link.GetObjKind() == kGuideObjKind;
  return command == kCopyAll || (command == kCopyGuides) == guide;
}

}  // namespace

void TPageCommands::ClonePageOnto(int32_t source, int32_t target) {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  const int32_t count = list->GetPageCount();
  // A target out of range falls back to the active page. This comes before the comparison with
  // source: with 4 pages, page 2 active and target 9, target becomes 2, and source 2 is then
  // refused as a clone onto itself.
  if (target < 0 || target >= count) target = ActivePageIndex();
  if (source < 0 || source >= count || source == target) return;
  TznPageObj* sourcePage = list->GetPage(source);
  TznPageObj* targetPage = list->GetPage(target);
  if (!sourcePage || !targetPage) return;
  // Only a master page can be the source; for another page the user gets a warning and the
  // document stays as it is.
  if (!sourcePage->PageData->IsMasterPage()) {
    ShowMessage(services_.AppDialogs, kSourceNotMasterMessage, TMsgKind::Warning);
    return;
  }
  if (!services_.MakeClone) return;
  const TRef<TZnLink> clone = services_.MakeClone(sourcePage, kPageCloneKind);
  if (!clone) return;
  Host().ExecuteUndo(MakeInsertLinkUndo(clone.get(), targetPage, false, "Clone page", -1));
}

void TPageCommands::ClonePageDialog() {
  if (!ActivePageList()) return;
  const TPageChoice choice = SelectPage(kPageDlgCloneOnto);
  // Acts only when the dialog answers with the command it was opened for; a different answer
  // changes nothing.
  if (choice.Command == kPageDlgCloneOnto) ClonePageOnto(choice.Page, ActivePageIndex());
}

// Moves, copies or clones the selected objects of the active page to the end of another page, as
// one undo step. The selection may hold objects from elsewhere; those are passed over.
void TPageCommands::MoveSelectionToPage(int32_t target, int32_t mode) {
  TznPagelist* list = ActivePageList();
  const char* caption = SendCaption(mode);
  if (!list || !caption) return;
  const int32_t count = list->GetPageCount();
  TznPageObj* active = Host().ActivePage();
  // A target equal to the page count is let through and stands for a page still to be made: with 4
  // pages, 0 to 3 are existing pages and 4 is a new one. The active page itself is refused.
  if (target < 0 || target > count || target == active->GetIndex()) return;
  const TZnDocument* doc = Host().ActiveDocument();
  if (!doc->Selection || doc->Selection->GetCount() == 0) return;
  // The selection is taken into a local list here, before NewPage and SelectLink below can change
  // what is selected.
  const TInterfaceList selection = doc->Selection->GetList();
  // Must come before the sort, which orders by index, and before the appender, which records each
  // moved link's index as its old place. The sort keeps the objects' relative order on the target
  // page.
  ReindexParentsOf(selection);
  const TInterfaceList sorted = SortLinksByIndex(selection);
  if (target == count) {
    // The variable active was read before the new page was made, so it still names the page the
    // objects come from, and SelectLink goes back to that one.
    NewPage();
    SelectLink(active);
  }
  TznPageObj* targetPage = list->GetPage(target);
  if (!targetPage) return;
  TPageAppender appender(targetPage, caption);
  for (const TRef<IInterface>& item : sorted) {
    auto* link = dynamic_cast<TZnLink*>(item.get());
    // Also drops items that are not links, since the cast then gives null, and the page itself if
    // it is selected.
    if (!IsBelow(link, active)) continue;
    if (mode == kSendMove) {
      appender.Add(link);
      continue;
    }
    // In clone mode an object that is already a clone is duplicated with Clone instead of being
    // cloned again through MakeClone. Without a MakeClone service the remaining objects yield no
    // copy and are left out.
    TRef<TZnLink> copy;
    if (mode == kSendCopy || IsCloneKind(link->GetObjKind()))
      copy = link->Clone();
    else if (services_.MakeClone)
      copy = services_.MakeClone(link, kObjectCloneKind);
    if (copy) appender.Add(copy.get());
  }
  // Leaves before the target page is selected, so the user is not taken to another page when no
  // object qualified.
  if (appender.Empty()) return;
  SelectLink(targetPage);
  Host().ExecuteUndo(appender.Step());
}

void TPageCommands::SendSelectionToPage(int32_t n) {
  if (!ActivePageList()) return;
  const TPageChoice choice = SelectPage(kPageDlgSendSelection + n);
  // The range test needs the three send modes to be consecutive numbers, with kSendMove lowest and
  // kSendClone highest.
  if (choice.Command >= kSendMove && choice.Command <= kSendClone) MoveSelectionToPage(choice.Page, choice.Command);
}

void TPageCommands::MoveSelectionToMaster() {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  const TZnDocument* doc = Host().ActiveDocument();
  if (!doc->Selection || doc->Selection->GetCount() == 0) return;
  // The index of the page's master is kept in the Size block of its page data. An index equal to
  // the page's own, or one for which there is no page, means there is nowhere to move to.
  const int32_t master = Host().ActivePage()->PageData->Size.GetInt(kPageMasterIndexSlot);
  if (master != ActivePageIndex() && list->GetPage(master)) MoveSelectionToPage(master, kSendMove);
}

// Moves the master's objects to the active page; they are not copied, so the master is left
// without them until the step is undone.
void TPageCommands::AcquireMasterContent() {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  TznPageObj* active = Host().ActivePage();
  const int32_t masterIndex = active->PageData->Size.GetInt(kPageMasterIndexSlot);
  // A page whose master index is its own index counts as having no master.
  TznPageObj* master = masterIndex != active->GetIndex() ? list->GetPage(masterIndex) : nullptr;
  if (!master || master->GetChildCount() == 0) return;
  // Object i of the master goes to index i: under the page's own objects.
  auto step = MakeRef<TznUndo_LinkChange>("Aquire Master Page content", kObjectEditMode);
  master->ReindexChildren(false);
  // The loop only records changes. The master keeps its children until ExecuteUndo, so i and the
  // child count stay right throughout. With 3 objects on the master, they take indexes 0 to 2 and
  // the page's own objects follow from 3.
  for (int32_t i = 0; i < master->GetChildCount(); ++i)
    step->AddChange(new TznLinkChange(master->GetChildObj(i), master, i, active, i));
  Host().ExecuteUndo(std::move(step));
}

// The page chosen in the dialog is the source and the active page receives. Size and fill go
// through CopyPageSettings as page data, the other three commands through CopyObjectsFrom as new
// objects.
void TPageCommands::CopyFromPage(int32_t n) {
  TznPagelist* list = ActivePageList();
  if (!list) return;
  const TPageChoice choice = SelectPage(kPageDlgCopyFrom + n);
  const int32_t source = choice.Page, current = ActivePageIndex();
  switch (choice.Command) {
    case kCopySize: CopyPageSettings(source, current, false, true); return;
    case kCopyFill: CopyPageSettings(source, current, true, false); return;
    case kCopyGuides:
    case kCopyShapes:
    case kCopyAll: CopyObjectsFrom(source, choice.Command); return;
    default: return;
  }
}

void TPageCommands::CopyObjectsFrom(int32_t source, int32_t command) {
  TznPagelist* list = ActivePageList();
  TznPageObj* active = Host().ActivePage();
  if (!list || source < 0 || source == active->GetIndex()) return;
  if (source == list->GetPageCount()) {
    NewPage();
    SelectLink(active);
  }
  TznPageObj* sourcePage = list->GetPage(source);
  if (!sourcePage) return;
  TPageAppender appender(active, CopyCaption(command));
  for (int32_t i = 0; i < sourcePage->GetChildCount(); ++i) {
    // The source object stays where it is. Its clone has no parent yet, so the appender records it
    // as a new link.
    const TZnLink* object = sourcePage->GetChildObj(i);
    if (!CopyTakes(command, *object)) continue;
    if (const TRef<TZnLink> copy = object->Clone()) appender.Add(copy.get());
  }
  Host().ExecuteUndo(appender.Step());
}

// Copies page data from source to target as one step. The lambda works on the target's preview
// data, so the target itself changes only through ExecuteUndo. Since source and target differ, the
// data read is not the data being written.
void TPageCommands::CopyPageSettings(int32_t source, int32_t target, bool fill, bool size) {
  TznPagelist* list = ActivePageList();
  if (!list || (!fill && !size) || source == target) return;
  TznPageObj* sourcePage = list->GetPage(source);
  TznPageObj* targetPage = list->GetPage(target);
  if (!sourcePage || !targetPage) return;
  std::string caption = "Copy Page ";
  if (size) caption += "Size ";
  if (fill) caption += "Fill ";
  const TPageData& from = *sourcePage->PageData;
  Host().ExecuteUndo(MakePageChangeStep(*targetPage, caption, [&](TPageData& data) {
    if (size) {
      // The size block also holds the master-page settings, which belong to
      // the target page and stay.
      const bool isMaster = data.Size.GetBool(kPageIsMasterSlot);
      // These values must be read before Assign overwrites the whole block. A target with master
      // index 0 that takes its size from a page with master index 3 still has 0 afterwards.
      const bool showMaster = data.Size.GetBool(kPageShowMasterSlot);
      const int32_t masterIndex = data.Size.GetInt(kPageMasterIndexSlot);
      data.Size.Assign(from.Size);
      data.Size.SetBool(kPageIsMasterSlot, isMaster);
      data.Size.SetBool(kPageShowMasterSlot, showMaster);
      data.Size.SetInt(kPageMasterIndexSlot, masterIndex);
    }
    if (fill) data.Style.Assign(from.Style);
  }));
}

// Selects the page's direct children other than guides and dynamic dimensions. When nothing
// remains, the present selection is kept instead of being cleared.
void TPageCommands::SelectAllOnPage() {
  if (!ActivePageList()) return;
  TznPageObj* page = Host().ActivePage();
  TInterfaceList items;
  for (int32_t i = 0; i < page->GetChildCount(); ++i) {
    TZnLink* child = page->GetChildObj(i);
    const int32_t kind = child->GetObjKind();
    if (kind != kDynamicDimObjKind && kind != kGuideObjKind) items.emplace_back(static_cast<IznLinkObj*>(child));
  }
  if (!items.empty()) Host().SetSelection(items);
}

void TPageCommands::ShowFullScreenPreview() {
  IFullScreenView* view = services_.FullScreen;
  if (!ActivePageList() || !view) return;
  std::unique_ptr<TBitmap32> bitmap;
  {
    // The busy cursor goes also when drawing fails.
    struct TBusy {
      // The scope ends before Show is called, so the busy cursor covers the drawing only and not
      // the time the picture is on screen. The bitmap is declared outside the scope to outlive it.
      IFullScreenView& View;
      explicit TBusy(IFullScreenView& v) : View(v) { View.SetBusy(true); }
      ~TBusy() { View.SetBusy(false); }
    } busy(*view);
    bitmap = RenderFullScreenPage(*Host().ActivePage(), view->DesktopSize());
  }
  if (bitmap) view->Show(*bitmap);
}

}  // namespace zn
