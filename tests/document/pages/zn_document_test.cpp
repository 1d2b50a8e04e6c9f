/*
 * Checks a document as the owner of its page list, local servers, selection and undo manager, and
 * above all its status passes. Tests raise flags on links in the page tree, call UpdateState with
 * a before-change, after-change or rebuild request, and then look at which links were notified and
 * which flags remain. The remaining tests cover naming, property access, events and the release of
 * the contents. Documents come from the fixture, which shuts them down after each test, so a test
 * may also release one early.
 */
#include "document/zn_document.h"

#include <gtest/gtest.h>

#include "document/link_selection.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_obj.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "resources/colour/local_colour_server.h"
#include "resources/texture/texture_server.h"

namespace zn::test {
namespace {

using Document = DocModelFixture;

// A drawing object that logs its notifications and can raise a flag again
// from one of them.
class TNoteLink : public TZnLink {
 public:
  // Raises is counted down only when the flag matches, because the comparison comes first. Once it
  // is used up, later notices are still logged but raise nothing, which is what lets a chain of
  // links come to rest.
  void StatusNotify(TznStatusFlag flag) override {
    TZnLink::StatusNotify(flag);
    Log.push_back(flag);
    if (flag == RaiseOn && Raises-- > 0) (Target ? Target : this)->ChangeStatus({Raise}, true, true);
  }
  std::vector<TznStatusFlag> Log;
  TznStatusFlag RaiseOn = sfNone;
  TznStatusFlag Raise = sfNone;
  int32_t Raises = 0;
  TZnLink* Target = nullptr;  // the link whose flag is raised; this one when null
};

// A and B raise lsAdded on each other when notified of it, Times times each.
void PingPong(TNoteLink& a, TNoteLink& b, int32_t times) {
  // The first round sets up a to raise on b, the second b to raise on a. Nothing happens until a
  // receives its first flag at the end.
  for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    from->RaiseOn = from->Raise = lsAdded;
    from->Raises = times;
    from->Target = to;
  }
  a.ChangeStatus({lsAdded}, true, true);
}

// Position -1 appends the link after the existing children. The test never deletes it, so the
// returned pointer is good only while the parent keeps the link.
template <class T = TNoteLink>
T* AddTo(TZnLink& parent) {
  auto* link = new T();
  parent.AddChild(link, -1, true);
  return link;
}

// A new document has one child, its empty page list. GetTitle appends to the string it is given
// and does not replace it, hence the prefix. The hint has three parts separated by carriage
// returns: display name, file name and project file. The separators stay even when the last two
// are empty.
TEST_F(Document, NewDocument) {
  TZnDocument* doc = NewDocument();
  EXPECT_EQ(doc->GetChildCount(), 1);
  EXPECT_EQ(doc->GetChildObj(0), doc->PageList.get());
  EXPECT_EQ(doc->PageList->GetPageCount(), 0);
  std::string title = "T:";
  doc->GetTitle(title);
  EXPECT_EQ(title, "T:Untitled");
  EXPECT_EQ(doc->GetDisplayName(), " (Untitled)");
  EXPECT_EQ(doc->GetHint(MillimetreWorkSpace()), " (Untitled)\r\r");
  EXPECT_EQ(doc->GetObjKind(), 1);
  EXPECT_EQ(doc->PageList->GetObjKind(), 2);
  EXPECT_EQ(doc->PageList->GetDisplayName(), "Pages");
  EXPECT_EQ(doc->DocStat.GetVersion(), 1);
  EXPECT_GT(doc->DocStat.GetCreateTime(), 40000.0) << "a day count after 2009";
  EXPECT_EQ(doc->GetDocServer(), doc->DocServer.get());
  EXPECT_EQ(GetLinkDocument(doc->PageList.get()).get(), static_cast<IDocServerOwner*>(doc));

  // Only the folder and the last extension are dropped from the display name, so the dot in "Front
  // Sign.v2" remains.
  doc->FileName = "/jobs/shop/Front Sign.v2.zdoc";
  doc->ProjectFileName = "/jobs/p.ini";
  EXPECT_EQ(doc->GetDisplayName(), " (Front Sign.v2)");
  EXPECT_EQ(doc->GetHint(MillimetreWorkSpace()), " (Front Sign.v2)\r/jobs/shop/Front Sign.v2.zdoc\r/jobs/p.ini");
}

// The fixture registers four global servers and the document ends up with four local ones, in this
// fixed order of ids. The first texture entry already has one user, although no page exists yet.
TEST_F(Document, LocalServersAndTheirFirstEntries) {
  TZnDocument* doc = NewDocument();
  std::vector<int32_t> ids;
  for (const TLocalServer* server : doc->DocServer->LocalServers()) ids.push_back(server->GetID());
  EXPECT_EQ(ids, (std::vector<int32_t>{100, 120, 130, 140})) << "no font server registered";
  auto* colors = dynamic_cast<TLocalUniColorServer*>(doc->DocServer->FindLocalServer(kColorServerID));
  ASSERT_TRUE(colors);
  EXPECT_GE(colors->GetCount(), 1);
  const TLocalServer* textures = doc->DocServer->FindLocalServer(kTextureServerID);
  ASSERT_TRUE(textures);
  ASSERT_GE(textures->GetCount(), 1);
  EXPECT_EQ(textures->GetActiveList()->Items[0]->UsageCount, 1);
}

// GetPageCount counts each child of the list, so the plain link makes it 2, but GetPage gives only
// real pages. Index 1 is that link and returns null, as do -1 and 2 outside the list; code that
// loops up to the count must expect null.
TEST_F(Document, PagesOfThePageList) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({100, 200});
  AddTo<TZnLink>(*doc->PageList);
  EXPECT_EQ(doc->PageList->GetPage(0), page);
  EXPECT_EQ(page->GetPageHeight(), 200);
  EXPECT_EQ(doc->PageList->GetPageCount(), 2);
  for (int32_t index : {-1, 1, 2}) EXPECT_EQ(doc->PageList->GetPage(index), nullptr) << index;
}

// A flag raised during a notification is handled in the same UpdateState call. With two raises
// each, the notices run a, b, a, b, a: the fifth finds a with no raises left, so a logs 3 and b
// logs 2. Afterwards the flag is gone.
TEST_F(Document, AfterChangePassesRunUntilQuiet) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  TNoteLink* a = AddTo(*page);
  TNoteLink* b = AddTo(*page);
  PingPong(*a, *b, 2);
  doc->UpdateState(kUpdateAfterChange);
  EXPECT_EQ(a->Log.size(), 3u);
  EXPECT_EQ(b->Log.size(), 2u);
  EXPECT_FALSE(page->HasStatus(lsAdded, true));

  // lsChangedLink (the second flag) starts the list again from lsAdded.
  TNoteLink* link = AddTo(*page);
  link->RaiseOn = lsChangedLink;
  link->Raise = lsAdded;
  link->Raises = 1;
  link->ChangeStatus({lsChangedLink}, true, true);
  doc->UpdateState(kUpdateAfterChange);
  EXPECT_EQ(link->Log, (std::vector<TznStatusFlag>{lsChangedLink, lsAdded}));
  EXPECT_FALSE(doc->PageList->HasAnyStatus(TznStatusFlags{lsAdded, lsChangedLink}, true));
}

// The raises are far too many to use up, so the two links would keep each other busy practically
// forever. UpdateState has to give up with an exception rather than hang.
TEST_F(Document, PassesThatNeverSettleEndWithAnError) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  PingPong(*AddTo(*page), *AddTo(*page), 1 << 30);
  EXPECT_THROW(doc->UpdateState(kUpdateAfterChange), EAssertionFailed);
}

// The document counts as unsaved from the start of a change. The before-change pass clears both
// flags; the after-change pass leaves Saved alone, so setting it between the two would hide the
// change.
TEST_F(Document, BeforeChangeClearsTheSavedFlags) {
  TZnDocument* doc = NewDocument();
  doc->Saved = doc->FlashSaved = true;
  doc->UpdateState(kUpdateBeforeChange);
  EXPECT_FALSE(doc->Saved);
  EXPECT_FALSE(doc->FlashSaved);
  doc->Saved = true;
  doc->UpdateState(kUpdateAfterChange);
  EXPECT_TRUE(doc->Saved);
}

// Builds page > warp > inner > innermost, with outside next to warp and carrying a stale
// sfWarpChild. The rebuild works out that flag anew: it is set at any depth below the warp group,
// not on the group itself, and it is taken off outside.
TEST_F(Document, RebuildMarksWarpChildrenAndClearsTheSignals) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  TNoteLink* warp = AddTo(*page);
  warp->ChangeStatus({sfWarpGroup}, true, true);
  TNoteLink* inner = AddTo(*warp);
  TNoteLink* innermost = AddTo(*inner);
  TNoteLink* outside = AddTo(*page);
  outside->ChangeStatus({sfWarpChild, lsChangedDrw, lsNewSelFlag}, true, true);
  innermost->ChangeStatus({lsChangedGeo}, true, true);
  doc->UpdateState(kUpdateRebuild);

  for (TZnLink* link : std::initializer_list<TZnLink*>{doc->PageList.get(), page, warp, inner, innermost, outside}) {
    const bool below = link == inner || link == innermost;
    EXPECT_EQ(link->HasStatus(sfWarpChild, false), below) << link->GetDisplayName();
    EXPECT_TRUE(link->HasStatus(lsInvalidSrcLink, false)) << link->GetDisplayName();
    // The mask covers bits 9 to 21, which the rebuild must leave clear on each link.
    // lsInvalidSrcLink, expected just above, therefore lies outside this range.
    EXPECT_FALSE(link->GetStatus().Intersects(TznStatusFlags::FromBits(0x003FFE00))) << link->GetDisplayName();
  }
}

// The link gets its lsAdded notice from the activation, as the test raises no flag itself.
// Switching to the other document in between makes the return a real activation, and the count
// must still be 1.
TEST_F(Document, FirstActivationRebuildsOnce) {
  TZnDocument* doc = NewDocument();
  TZnDocument* other = NewDocument();
  TNoteLink* link = AddTo(*doc->AddPage({210, 297}));
  MakeCurrent(doc);
  EXPECT_TRUE(doc->ActivatedOnce);
  EXPECT_EQ(std::count(link->Log.begin(), link->Log.end(), lsAdded), 1);
  MakeCurrent(other);
  MakeCurrent(doc);
  EXPECT_EQ(std::count(link->Log.begin(), link->Log.end(), lsAdded), 1);
}

// Each handler counts only calls that bring a document. One DoChange, one Undo without a recorded
// step and one selected page together leave all three counters at 1.
TEST_F(Document, EventsFollowUndoAndSelection) {
  struct TListener {
    void Undo(TZnDocument* d) { undo += d != nullptr; }
    void Before(TZnDocument* d) { before += d != nullptr; }
    void Selection(TZnDocument* d) { selection += d != nullptr; }
    int undo = 0, before = 0, selection = 0;
  } listener;
  TZnDocument* doc = NewDocument();
  doc->OnUndoChange = TDocumentEvent::Bind<&TListener::Undo>(&listener);
  doc->OnBeforeUndoChange = TDocumentEvent::Bind<&TListener::Before>(&listener);
  doc->OnSelectionChange = TDocumentEvent::Bind<&TListener::Selection>(&listener);
  doc->UndoMan->DoChange();
  doc->UndoMan->Undo();
  doc->Selection->Add(doc->AddPage({210, 297}));
  EXPECT_EQ(listener.undo, 1);
  EXPECT_EQ(listener.before, 1);
  EXPECT_EQ(listener.selection, 1);
  // The undo manager keeps its own copy of the id, so the id has to be set through SetDocID for
  // both to agree.
  doc->SetDocID(17);
  EXPECT_EQ(doc->UndoMan->DocID, 17);
  EXPECT_EQ(doc->GetID(), 17);
}

// The document passes its properties on to DocInfo: id 100485 ends up as text 8 there. The page
// width id 1092 is unknown at this level, so reading it gives null and executing it gives false.
TEST_F(Document, PropertiesAreTheJobInformation) {
  TZnDocument* doc = NewDocument();
  TDataString phone(100485, u"555");
  EXPECT_TRUE(doc->SetPropData(&phone));
  EXPECT_EQ(doc->DocInfo->GetText(8), u"555");
  ASSERT_TRUE(doc->GetPropData(100485));
  EXPECT_EQ(doc->GetPropData(1092), nullptr);
  EXPECT_TRUE(doc->ExecutePropAction(1219));
  EXPECT_FALSE(doc->ExecutePropAction(1092));
  TDataList list;
  doc->GetPropList(list, 0);
  EXPECT_EQ(list.GetCount(), 23);

  auto replacement = MakeRef<TznDocInfo>();
  replacement->SetText(0, u"New");
  doc->SetDocInfo(replacement);
  EXPECT_EQ(doc->DocInfo, replacement);
  // Null is ignored, so DocInfo stays usable after the call.
  doc->SetDocInfo(nullptr);
  EXPECT_EQ(doc->DocInfo, replacement);
}

// The document is current and has a selected page when it is released, so its parts are still in
// use by each other. The object itself outlives its contents: further calls to ReleaseContents and
// Shutdown must find the members null and do nothing harmful. The fixture calls Shutdown once more
// at the end.
TEST_F(Document, ReleaseContentsRunsOnce) {
  TZnDocument* doc = NewDocument();
  MakeCurrent(doc);
  TznPageObj* page = doc->AddPage({210, 297});
  doc->Selection->Add(page);
  doc->ReleaseContents();
  EXPECT_EQ(doc->PageList, nullptr);
  EXPECT_EQ(doc->DocServer, nullptr);
  EXPECT_EQ(doc->GetChildCount(), 0);
  doc->ReleaseContents();
  doc->Shutdown();
  MakeCurrent(nullptr);  // the registry lets go of the server set without calling back
}

}  // namespace
}  // namespace zn::test
