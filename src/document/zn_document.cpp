/*
 * Builds a document's contents, brings its link tree up to date around changes and takes the
 * contents apart again. The constructor hooks private handlers into the server set, the undo
 * manager and the selection; the undo and selection handlers forward to the document's public
 * events when these are set, while the first server activation starts a full rebuild. UpdateState
 * picks a flag list by kind and repeats its passes over the page list until none finds work.
 * ReleaseContents unhooks each part before freeing it, and null members afterwards tell the other
 * methods that the contents are gone.
 */
#include "document/zn_document.h"

#include <filesystem>

#include "document/link_selection.h"
#include "document/pages/page_obj.h"
#include "drawing/link_kinds.h"
#include "foundation/assertion.h"
#include "foundation/data/data_list.h"
#include "resources/colour/local_colour_server.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_server.h"

namespace zn {
namespace {

// Kept inside a function so that it exists from the first call on, in whatever order static
// objects are set up; the setter writes through the returned reference. While it is null,
// AddFirstServerEntries leaves the font server as it is.
TLocalServerSetup& FontSetup() {
  static TLocalServerSetup setup = nullptr;
  return setup;
}

// The flags each kind of update passes over, in pass order.
const TznStatusFlagsArray& PassFlags(int32_t kind) {
  static const TznStatusFlagsArray kNone;
  static const TznStatusFlagsArray kBefore{lsDeleting, lsInvalidSrcLink, lsUpdateArea};
  static const TznStatusFlagsArray kAfter{lsAdded,         lsChangedLink,    lsInvalidWarpGeo,
                                          lsInvalidGizmos, lsInvalidSrcLink, lsChangedLink};
  static const TznStatusFlagsArray kRebuild{lsAdded, lsUpdateArea};
  switch (kind) {
    case kUpdateBeforeChange:
      return kBefore;
    case kUpdateAfterChange:
      return kAfter;
    case kUpdateRebuild:
      return kRebuild;
    default:
      return kNone;
  }
}

// Flags 9 to 21 (lsNewSelFlag to lsChangedLink): the signals of one change.
constexpr TznStatusFlags kChangeSignals = TznStatusFlags::FromBits(0x003FFE00);

// Passes whose notifications keep raising flags would never end; after this
// many restarts the update gives up with an assertion failure.
constexpr int32_t kMaxPassRestarts = 100000;

}  // namespace

void SetNewDocumentFontSetup(TLocalServerSetup setup) { FontSetup() = setup; }

const TLinkClass TZnDocument::LinkClass{"TZnDocument", &TZnPersistant::LinkClass, NewLinkOf<TZnDocument>};

TZnDocument::TZnDocument() {
  DocStat.SetVersion(1);
  DocStat.SetCreateTime(NowAsDateTime());
  DocStat.SetBlockCounter(0);
  DocInfo = MakeRef<TznDocInfo>();
  PageList = MakeRef<TznPagelist>();
  // The tree gets a counted reference of its own beside the one in PageList, so both have to be
  // given up before the page list can go.
  AddChild(zn::AddRef(PageList.get()), -1, true);
  DocServer = MakeRef<TDocServer>();
  DocServer->OnActivate = TDocServerEvent::Bind<&TZnDocument::DocServerActivated>(this);
  DocServer->OnDeactivate = TDocServerEvent::Bind<&TZnDocument::DocServerDeactivated>(this);
  UndoMan = MakeRef<TznUndoMan>();
  UndoMan->OnChange = TUndoManEvent::Bind<&TZnDocument::UndoChanged>(this);
  UndoMan->OnBeforeChange = TUndoManEvent::Bind<&TZnDocument::UndoBeforeChange>(this);
  Selection = TRef<IznLinkSelMan>(MakeRef<TznLinkSelection>());
  Selection->SetOnChange(TDelegate<void(IznLinkSelMan*)>::Bind<&TZnDocument::SelectionChanged>(this));
  for (int32_t id : kDocumentLocalServerIDs) DocServer->AddLocalServer(id);
  // Looks the servers up by ID, so it has to follow the loop that adds them.
  AddFirstServerEntries();
}

TZnDocument::~TZnDocument() { ReleaseContents(); }

// A lookup that gives null, or a server of another class, makes the cast null, and that server is
// then skipped.
void TZnDocument::AddFirstServerEntries() {
  if (auto* colors = dynamic_cast<TLocalUniColorServer*>(DocServer->FindLocalServer(kColorServerID)))
    colors->AddDefaultColor();
  if (auto* textures = dynamic_cast<TLocalTexture32Server*>(DocServer->FindLocalServer(kTextureServerID)))
    textures->AddTexture(kBlankTextureID, true);
  if (auto* gradients = dynamic_cast<TLocalGradientServer*>(DocServer->FindLocalServer(kGradientServerID)))
    gradients->AddDefaultGradient();
  TLocalServer* fonts = DocServer->FindLocalServer(kFontServerID);
  if (fonts && FontSetup()) FontSetup()(*fonts);
}

// ---- Names ---------------------------------------------------------------------

void TZnDocument::GetTitle(std::string& title) const {
  // Appends to what the caller passes in. Only the last extension is dropped: "jobs/plate.v2.zn"
  // gives "plate.v2".
  title += FileName.empty() ? std::string("Untitled") : std::filesystem::path(FileName).stem().string();
}

std::string TZnDocument::GetDisplayName() const {
  if (FileName.empty()) return " (Untitled)";
  std::string title;
  GetTitle(title);
  return " (" + title + ")";
}

int32_t TZnDocument::GetIconIndex() const { return LinkImageIndices().Document; }

std::string TZnDocument::GetHint(const TWorkSpace& /*units*/) const { return GetDisplayName() + "\r" + FileName + "\r" + ProjectFileName; }

// ---- Contents ------------------------------------------------------------------

TznPageObj* TZnDocument::AddPage(const TPoint2D& size) {
  ZN_ASSERT_MSG(PageList, "Document released");
  auto* page = new TznPageObj();
  page->SetPageWidth(size.X);
  page->SetPageHeight(size.Y);
  PageList->AddChild(page, -1, true);
  return page;
}

void TZnDocument::SetDocID(int32_t id) {
  SetID(id);
  // After ReleaseContents there is no undo manager left; the document's own ID is still set.
  if (UndoMan) UndoMan->DocID = id;
}

void TZnDocument::SetDocInfo(TRef<TznDocInfo> info) {
  if (info && info != DocInfo) DocInfo = std::move(info);
}

bool TZnDocument::ApplyDocInfoProp(const TData* data) { return DocInfo && DocInfo->ApplyProp(data); }

// ---- Properties ----------------------------------------------------------------

std::unique_ptr<TData> TZnDocument::GetPropData(int32_t id) { return DocInfo ? DocInfo->GetTextData(id) : nullptr; }

bool TZnDocument::SetPropData(const TData* data) { return ApplyDocInfoProp(data); }

void TZnDocument::GetPropList(TDataList& list, uint8_t flags) {
  if (DocInfo) DocInfo->PublishTexts(list, (flags & 1) != 0);
}

bool TZnDocument::ExecutePropAction(int32_t id) {
  // Answers true for the IDs of the document information without running an action here; other IDs
  // go to the base class.
  return TznDocInfo::IsDocInfoProp(id) || TZnPersistant::ExecutePropAction(id);
}

// ---- Events --------------------------------------------------------------------

void TZnDocument::DocServerActivated(TDocServer*) {
  if (ActivatedOnce) return;
  // Set before the rebuild, so that an activation raised by one of its notifications returns at
  // once instead of starting a second rebuild.
  ActivatedOnce = true;
  // The first pass of kUpdateRebuild looks for lsAdded; without this it would reach only links
  // that happen to carry the flag already.
  ModifyChildrenStatus({lsAdded}, true, true, true);
  UpdateState(kUpdateRebuild);
}

void TZnDocument::DocServerDeactivated(TDocServer*) {}

void TZnDocument::UndoChanged(TznUndoMan*) {
  if (OnUndoChange) OnUndoChange(this);
}

void TZnDocument::UndoBeforeChange(TznUndoMan*) {
  if (OnBeforeUndoChange) OnBeforeUndoChange(this);
}

void TZnDocument::SelectionChanged(IznLinkSelMan*) {
  if (OnSelectionChange) OnSelectionChange(this);
}

// ---- Status passes -------------------------------------------------------------

void TZnDocument::UpdateState(int32_t kind) {
  if (!PageList) return;
  // The marks are set before the passes, so that notifications of a rebuild already find them
  // right.
  if (kind == kUpdateRebuild) MarkWarpChildren(*this, false);
  RunStatusPasses(PassFlags(kind));
  if (kind == kUpdateBeforeChange) {
    // Only the pass before a change drops the saved flags; a rebuild or the pass after a change
    // leaves them alone.
    Saved = false;
    FlashSaved = false;
  }
  if (kind == kUpdateBeforeChange || kind == kUpdateRebuild) {
    // Clones and dimensions look their source links up again on the next
    // update after a change.
    ModifyChildrenStatus({lsInvalidSrcLink}, true, true, true);
    RefreshChildStatus(true);
    // An lsChangedLink left over here would otherwise be answered by the passes after the next
    // change.
    ClearStatusDeep(kChangeSignals, true);
    // Marked afresh, since the notifications above may have added, removed or moved links.
    MarkWarpChildren(*this, false);
  }
}

// Ends once one run through the whole list finds nothing. With the flags {A, B} and one link
// carrying B, A finds nothing, B does its work and restarts the list, then both find nothing: one
// restart.
void TZnDocument::RunStatusPasses(const TznStatusFlagsArray& flags) {
  // StatusPass descends only where the child status names the flag, so this has to be current
  // before the first pass and after each one that did something.
  PageList->RefreshChildStatus(true);
  int32_t restarts = 0;
  for (size_t i = 0; i < flags.size();) {
    if (!StatusPass(*PageList, flags[i])) {
      ++i;
      continue;
    }
    ZN_ASSERT_MSG(++restarts < kMaxPassRestarts, "Status passes do not settle");
    PageList->RefreshChildStatus(true);
    // Back to the first flag, because a notification may have raised one whose pass is already
    // over.
    i = 0;
  }
}

// Notifies the links below before the link itself, and returns true when the link or its child
// status carried the flag.
bool TZnDocument::StatusPass(TZnLink& link, TznStatusFlag flag) {
  bool did = false;
  if (link.GetChildStatus().Contains(flag)) {
    // A notification may add or remove children: hold each while it runs.
    for (int32_t i = 0; i < link.GetChildCount(); ++i) {
      // A removal during the notification moves later children down, so one may be passed over in
      // this loop; it keeps its flag and the restart comes back to it.
      const TRef<TZnLink> child(link.GetChildObj(i));
      StatusPass(*child, flag);
    }
    // The child status still names the flag although the children have been served. It has to be
    // worked out anew, or each restart would descend here again and the passes would not settle.
    link.ChangeStatus({sfNewChildStatus}, true, true);
    did = true;
  }
  if (link.GetStatus().Contains(flag)) {
    link.StatusNotify(flag);
    // Cleared after the notification: the handler still sees the flag, but raising the same flag
    // on this link from inside the handler is undone here.
    link.ChangeStatus({flag}, false, true);
    did = true;
  }
  return did;
}

// Marks each link that has a warp group above it and unmarks the others, so a link moved out of a
// group loses its mark. For a group W holding A, which holds B, W itself gets false, A and B true.
// The starting link is neither marked nor asked whether it is a group.
void TZnDocument::MarkWarpChildren(TZnLink& link, bool underWarp) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i) {
    TZnLink* child = link.GetChildObj(i);
    child->ChangeStatus({sfWarpChild}, underWarp, true);
    MarkWarpChildren(*child, underWarp || child->HasStatus(sfWarpGroup, false));
  }
}

// ---- Tear-down -----------------------------------------------------------------

void TZnDocument::ReleaseContents() {
  // Selection stands for all the contents: the constructor fills it and only this method empties
  // it here, which makes a second call, such as the destructor's after Shutdown, harmless.
  if (!Selection) return;
  // The registry may keep the server set current a while longer: it must
  // not call back into this document.
  DocServer->OnActivate = {};
  DocServer->OnDeactivate = {};
  DocServer->ClearLocalServers();
  DocServer.Reset();

  // Unhooked before it is emptied, so that clearing raises no OnSelectionChange on a half
  // dismantled document; the undo manager below follows the same order.
  Selection->SetOnChange({});
  Selection->Clear();
  Selection.Reset();

  UndoMan->OnChange = {};
  UndoMan->OnBeforeChange = {};
  UndoMan->ClearRedo();
  UndoMan->ClearUndo();
  UndoMan.Reset();

  // Empties the page list first, then takes it out of the tree; this gives up the references that
  // parent and child hold on each other, which resetting PageList alone would not do.
  PageList->ClearChildren();
  ClearChildren();
  PageList.Reset();
  DocInfo.Reset();
}

}  // namespace zn
