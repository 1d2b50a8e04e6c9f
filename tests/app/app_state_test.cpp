// The application state: documents and window ids, the registries, and edit
// state changes that commit once in a fixed order.
#include "app/app_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/api/edit_ids.h"
#include "app/app_fakes.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "foundation/assertion.h"
#include "foundation/document_lock.h"
#include "foundation/text/work_space.h"

namespace zn::test {
namespace {

class AppStateTest : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    // The handler only records the flags and works nothing through, so raised tasks stay pending
    // until a test reads or clears them.
    status.SetOnChange([this](TAppStatus& s) { pendingSeen.push_back(s.GetFlags()); });
    state->SetWindowFactory(&factory);
  }
  void TearDown() override {
    // Closing unregisters a window from the list, hence the copy. All windows must be gone before
    // the state is released, which otherwise reports them.
    for (const auto& w : std::vector(state->EditWindows())) w->Close(false);
    state->SetShuttingDown(true);
    state.Reset();
    DocModelFixture::TearDown();
  }

  // An open document with one page.
  TZnDocument* OpenDocument() {
    TZnDocument* doc = NewDocument();
    doc->AddPage({210, 297});
    state->AddDocument(doc);
    return doc;
  }
  // The returned reference keeps the mode readable for the test, whatever the state does with its
  // own.
  TRef<TFakeMode> AddMode(int32_t id, uint8_t caps = kModeRequiredCaps) {
    auto mode = MakeRef<TFakeMode>(id, caps);
    state->RegisterEditMode(mode.get());
    return mode;
  }
  // Null when no such window is registered. The raw pointer outlives closing for windows made by
  // the factory, because its Made list holds a reference.
  TFakeWindow* Window(int32_t windowID) { return dynamic_cast<TFakeWindow*>(state->FindEditWindow(windowID).get()); }
  static TRef<IznLinkObj> Page(TZnDocument* doc, int32_t index = 0) {
    TRef<IznLinkObj> page;
    doc->PageList->GetChild(index, page);
    return page;
  }

  TAppStatus status;
  std::vector<uint32_t> pendingSeen;
  TFakeWindowFactory factory;
  // Declared after status, whose address it holds: members are destroyed in reverse order, so the
  // status outlives the state.
  TRef<TAppState> state = MakeRef<TAppState>(&status);
};

TEST_F(AppStateTest, WindowIdsCountInTheHighWordAndKeepTheDocumentInTheLow) {
  // The count starts at 0, so the first id equals the document's. The second gives 1 in the high
  // word, hence 0x00010005. For the third the count is 2 and only the low word of 0x12345 is kept,
  // hence 0x00022345.
  EXPECT_EQ(state->NewWindowID(5), 5);
  EXPECT_EQ(state->NewWindowID(5), 0x00010005);
  EXPECT_EQ(state->NewWindowID(0x12345), 0x00022345);
}

TEST_F(AppStateTest, DocumentsAreNumberedFromOneAndFoundById) {
  TZnDocument* a = OpenDocument();
  TZnDocument* b = OpenDocument();
  EXPECT_EQ(a->GetID(), 1);
  EXPECT_EQ(b->GetID(), 2);
  // The undo manager carries the same id, so it must be set together with the document's.
  EXPECT_EQ(b->UndoMan->DocID, 2);
  EXPECT_EQ(state->GetDocByID(2).get(), static_cast<IznLinkObj*>(b));
  EXPECT_EQ(state->GetDocByID(3), nullptr);
  // A page answers with the id of the document it belongs to.
  EXPECT_EQ(state->GetItemDocID(Page(b).get()), 2);

  // The returned reference keeps the document alive after the state has let it go, so the pointer
  // comparison is valid.
  TRef<TZnDocument> removed = state->RemoveDocument(1);
  EXPECT_EQ(removed.get(), a);
  EXPECT_EQ(state->GetDocByID(1), nullptr);
  EXPECT_EQ(state->RemoveDocument(1), nullptr);
}

TEST_F(AppStateTest, DimensionSettingsReachEveryOpenDocumentAndEachAddedLater) {
  TZnDocument* before = OpenDocument();
  // Nothing is set until settings exist; from then on both paths, the open document and the one
  // added later, must lead to the same shared object.
  EXPECT_EQ(before->DimSettings, nullptr);
  const auto settings = std::make_shared<const TDimSettings>();
  state->SetDimSettings(settings);
  TZnDocument* after = OpenDocument();
  EXPECT_EQ(before->DimSettings, settings);
  EXPECT_EQ(after->DimSettings, settings);
  EXPECT_EQ(state->DimSettings(), settings.get());
}

TEST_F(AppStateTest, EachAddedDocumentShowsLengthsInTheStatesWorkSpace) {
  TWorkSpace space;
  // Set before the document is added, because adding is the moment at which the document receives
  // it.
  state->WorkSpace = &space;
  EXPECT_EQ(OpenDocument()->WorkSpace, &space);
}

TEST_F(AppStateTest, InstalledStateAnswersTheDocumentModel) {
  TZnDocument* doc = OpenDocument();
  SetAppState(state.get());
  EXPECT_EQ(AppState()->GetDocByID(doc->GetID()).get(), static_cast<IznLinkObj*>(doc));
  // The global must not keep pointing at this state, which is released at the end of the test.
  SetAppState(nullptr);
}

TEST(LayerCaps, ModeNeedsEveryRequiredBit) {
  struct Case {
    uint8_t required, caps;
    bool accepted;
  };
  // Required 6 means both bits 4 and 2, so caps 2 or 4 alone fail and 7 passes with one bit to
  // spare. Required 0 accepts even a layer without caps.
  for (const Case& c : {Case{6, 6, true}, Case{6, 7, true}, Case{6, 2, false}, Case{6, 4, false},
                        Case{6, 0, false}, Case{0, 0, true}, Case{8, 0xFF, true}}) {
    EXPECT_EQ(LayerCapsAccept(c.required, c.caps), c.accepted) << int(c.required) << "/" << int(c.caps);
  }
}

TEST_F(AppStateTest, RegistriesIgnoreNullAndDuplicatesAndNegativeIds) {
  auto mode = AddMode(kModeObject);
  // The same mode a second time and then null; the list must still hold one entry.
  state->RegisterEditMode(mode.get());
  state->RegisterEditMode(nullptr);
  EXPECT_EQ(state->EditModes().size(), 1u);
  EXPECT_EQ(state->FindEditMode(kModeObject), mode);
  EXPECT_EQ(state->FindEditMode(-1), nullptr);
  EXPECT_EQ(state->FindEditMode(kModeText), nullptr);

  auto knife = MakeRef<TFakeEditor>(kToolKnife);
  state->RegisterCurveEditor(knife.get());
  state->RegisterCurveEditor(knife.get());
  EXPECT_EQ(state->GetCurveEditor(kToolKnife).get(), static_cast<IInterface*>(knife.get()));
  // The fake counts each question put to it, so an unchanged count shows that the editors were not
  // searched.
  const int asked = knife->Asked;
  EXPECT_EQ(state->GetCurveEditor(-1), nullptr);
  EXPECT_EQ(knife->Asked, asked) << "a negative id needs no look at the list";
  EXPECT_EQ(state->GetCurveEditor(kToolSketch), nullptr);
  EXPECT_EQ(state->FindEditWindow(-1), nullptr);
}

TEST_F(AppStateTest, FindAcceptingModeKeepsTheGivenModeElseTakesTheFirstRegistered) {
  // Needs a bit that the page does not offer, so this mode fails for pages although it is
  // registered first.
  auto zoomOnly = AddMode(kModeZoom, 0x10);
  auto object = AddMode(kModeObject);
  auto text = AddMode(kModeText);
  auto page = MakeRef<TFakeLayer>(kPageCaps);
  // The given mode wins when it accepts, although object was registered earlier. When it does not
  // accept, the search runs in registration order and finds object. Without a layer there is
  // nothing to refuse, so the first registered mode is taken.
  EXPECT_EQ(state->FindAcceptingMode(text.get(), page.get(), nullptr), text);
  EXPECT_EQ(state->FindAcceptingMode(zoomOnly.get(), page.get(), nullptr), object);
  EXPECT_EQ(state->FindAcceptingMode(nullptr, nullptr, nullptr), zoomOnly);
  // With items given, a mode must accept both the layer and the items. Object now refuses the
  // items, so the search goes on to text.
  object->TakesItems = false;
  const TInterfaceList items{TRef<IInterface>(page.get())};
  EXPECT_EQ(state->FindAcceptingMode(object.get(), page.get(), &items), text);
  // Caps 2 lack a bit that each registered mode needs, and the answer is null, not the mode passed
  // in.
  auto wall = MakeRef<TFakeLayer>(2);
  EXPECT_EQ(state->FindAcceptingMode(text.get(), wall.get(), nullptr), nullptr);
}

TEST_F(AppStateTest, WindowOfAnUnopenedDocumentGetsTheHexCaption) {
  // Document 7 was never opened, yet a window is made for it; being the first window, it gets the
  // plain document number as id.
  const int32_t id = state->CreateDocWindow(7, 0);
  ASSERT_EQ(factory.Requests.size(), 1u);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(factory.Requests[0].Caption, "Document 00000007");
  EXPECT_EQ(factory.Requests[0].CommandIds, (std::array<int32_t, 2>{10060, 7}));
  // Ids below 1 are refused with -1.
  EXPECT_EQ(state->CreateDocWindow(0, 0), -1);
  EXPECT_EQ(state->CreateDocWindow(-3, 0), -1);
}

TEST_F(AppStateTest, NewWindowShowsThePageAndBecomesCurrentWithAnInitialisedMode) {
  // Registered before the window opens, so that there is a mode to start for it.
  auto mode = AddMode(kModeObject);
  TZnDocument* doc = OpenDocument();
  const int32_t id = state->CreateDocWindow(doc->GetID(), 42);  // past the end: page 0
  TFakeWindow* window = Window(id);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(factory.Requests[0].Caption, "Untitled");
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(window->Page, Page(doc));
  EXPECT_EQ(state->GetActiveWindowID(), id);
  EXPECT_EQ(state->GetActiveDocument(), doc);
  EXPECT_EQ(state->GetActiveEditModeID(), kModeObject);
  EXPECT_TRUE(window->Active);
  EXPECT_EQ(mode->Initialized, 1);
  ASSERT_NE(mode->Info, nullptr);
  // The pointers are cast to the type the info holds before comparing, because with several base
  // classes the same object can have different addresses. The same goes for the mode host below.
  EXPECT_EQ(mode->Info->DocLink.get(), static_cast<IznLinkObj*>(doc));
  EXPECT_EQ(mode->Info->ModeHost, static_cast<IEditModeHost*>(state.get()));
  // The shown page is marked active; the mark has to move when another window becomes current.
  EXPECT_TRUE(Page(doc)->HasStatus(sfActive, false));
}

TEST_F(AppStateTest, NestedChangesCommitOnceWithTheUnionOfFlags) {
  auto object = AddMode(kModeObject);
  auto text = AddMode(kModeText);
  TZnDocument* doc = OpenDocument();
  // The window is built by hand, since CreateDocWindow would make it current at once and leave
  // nothing to change below.
  state->SetWindowFactory(nullptr);
  auto window = MakeRef<TFakeWindow>();
  window->SetWindowID(state->NewWindowID(doc->GetID()));
  window->SetHost(state.get());
  // SetHost has to come before the change, as SetEditWindowByID finds windows through the state's
  // list.
  window->SetDocument(doc->GetID(), Page(doc).get());
  pendingSeen.clear();

  TEditStateChanger& changer = state->Changer();
  // This outer change keeps the depth above 0 while the two setters run, so their requests only
  // collect. The commit happens at the EndChange that brings the depth back to 0.
  changer.BeginChange();
  changer.SetEditWindowByID(window->GetWindowID());
  changer.SetEditModeByID(kModeText);
  EXPECT_EQ(state->GetActiveWindowID(), -1) << "nothing applies before the outer end";
  changer.EndChange();

  EXPECT_EQ(changer.Depth(), 0);
  // One commit carries the union: going from no window to this one changes window, document and
  // layer, and the second setter adds the mode.
  EXPECT_EQ(state->Current().ChangeFlags, kEsWindowChanged | kEsWindowDocChanged | kEsLayerChanged | kEsModeChanged);
  // Only the final mode starts. Had each setter been applied by itself, object could have been
  // started and ended in between.
  EXPECT_EQ(text->Initialized, 1);
  EXPECT_EQ(object->Initialized, 0);
  const uint32_t tasks = AppFlagBit(afEditStateHasChanged) | AppFlagBit(afRebuildProps) |
                         AppFlagBit(afRebuildActions) | AppFlagBit(afRebuildToolsGUI) |
                         AppFlagBit(afRebuildUndoGUI) | AppFlagBit(afTree_Refresh);
  EXPECT_EQ(status.GetFlags(), tasks);
  ASSERT_FALSE(pendingSeen.empty());
  // Records of 0 are skipped; the first other record must already hold all six tasks, which rules
  // out raising them one after another.
  EXPECT_EQ(*std::find_if(pendingSeen.begin(), pendingSeen.end(), [](uint32_t f) { return f != 0; }), tasks)
      << "the tasks arrive in one call";

  state->HandleEditStateChanged();
  // The edit state flags are translated into application flags and then cleared, so a second call
  // has nothing to handle. The selection bit is masked out because this test makes no claim about
  // it.
  EXPECT_EQ(state->ChangeFlags & ~kAcSelection, kAcDocument | kAcEditMode | kAcWindow);
  EXPECT_EQ(state->Current().ChangeFlags, 0);
}

TEST_F(AppStateTest, SettingTheCurrentModeAgainDoesNothing) {
  auto mode = AddMode(kModeObject);
  TZnDocument* doc = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  // Opening the window has raised tasks and started the mode once; with the tasks cleared,
  // anything seen below comes from setting the same mode again.
  status.ClearFlags(kAllAppFlags);
  pendingSeen.clear();
  state->SetEditMode(kModeObject);
  EXPECT_EQ(mode->Initialized, 1);
  EXPECT_EQ(mode->Finalized, 0);
  EXPECT_EQ(status.GetFlags(), 0u);
  EXPECT_EQ(state->Current().ChangeFlags, 0);
}

TEST_F(AppStateTest, SwitchingWindowsFinalisesTheOldModeOnceAndDeactivatesTheOldWindow) {
  auto object = AddMode(kModeObject);
  auto text = AddMode(kModeText);
  TZnDocument* a = OpenDocument();
  TZnDocument* b = OpenDocument();
  TFakeWindow* first = Window(state->CreateDocWindow(a->GetID(), 0));
  TFakeWindow* second = Window(state->CreateDocWindow(b->GetID(), 0));
  // The mode is the same for both windows but is bound to one at a time: started for the first,
  // finalised, then started again for the second, which gives 1 and 2.
  EXPECT_EQ(object->Finalized, 1);
  EXPECT_EQ(object->Initialized, 2);
  // Exactly one deactivation, and it is the last call the old window received.
  EXPECT_EQ(std::count(first->ActiveCalls.begin(), first->ActiveCalls.end(), false), 1);
  EXPECT_FALSE(first->ActiveCalls.back());
  EXPECT_TRUE(second->Active);
  EXPECT_EQ(state->GetActiveDocument(), b);
  EXPECT_FALSE(Page(a)->HasStatus(sfActive, false));
  EXPECT_TRUE(Page(b)->HasStatus(sfActive, false));
  EXPECT_EQ(text->Initialized, 0);

  state->SelectWindowByIndex(0);
  EXPECT_EQ(state->GetActiveEditWindow(), first);
  // Activating null leaves nothing current: window, document and mode are all dropped together.
  state->EditWindowActivated(nullptr);
  EXPECT_EQ(state->GetActiveWindowID(), -1);
  EXPECT_EQ(state->GetActiveDocument(), nullptr);
  EXPECT_EQ(state->GetActiveEditMode(), nullptr);
}

// A mouse window that only needs to be told apart.
class TBareMouseWindow final : public TInterfacedObj, public IMouseEditWindow {
 public:
  void SetAutoScroll(uint8_t) override {}
  void SetCapture(IMouseClient*) override {}
  IInterface* GetEditWindow() override { return nullptr; }
  void SetZone(int32_t, std::unique_ptr<TScreenZone>) override {}
  bool InAutoScrollBand(const TPoint2D&) override { return false; }
  TRect2D GetExtentRect() override { return {}; }
  void AddClient(IMouseClient*) override {}
  void RemoveClient(IMouseClient*) override {}
};

// Records attach as '+' and detach as '-' in one list, so the order between the two can be
// checked. The pointers are only compared.
class TRecordingDisplay final : public TInterfacedObj, public IActiveWindowClient {
 public:
  void AttachWindow(IMouseEditWindow* window) override { Calls.emplace_back('+', window); }
  void DetachWindow(IMouseEditWindow* window) override { Calls.emplace_back('-', window); }
  std::vector<std::pair<char, IMouseEditWindow*>> Calls;
};

TEST_F(AppStateTest, DisplaysMoveFromTheOldCurrentWindowToTheNew) {
  AddMode(kModeObject);
  auto display = MakeRef<TRecordingDisplay>();
  state->RegisterActiveDisplay(display.get());
  // A null display must not enter the list, or the window changes below would call through it.
  state->RegisterActiveDisplay(nullptr);
  TZnDocument* a = OpenDocument();
  TZnDocument* b = OpenDocument();
  const int32_t first = state->CreateDocWindow(a->GetID(), 0);
  const int32_t second = state->CreateDocWindow(b->GetID(), 0);
  auto firstMouse = MakeRef<TBareMouseWindow>(), secondMouse = MakeRef<TBareMouseWindow>();
  // The mouse windows are given after both windows have opened, and the calls recorded up to then
  // are cleared, so the test sees only moves between known pointers.
  Window(first)->MouseWindow = firstMouse;
  Window(second)->MouseWindow = secondMouse;
  display->Calls.clear();

  state->SelectWindowByIndex(0);
  using TCall = std::pair<char, IMouseEditWindow*>;
  // The old window is detached before the new one is attached.
  EXPECT_EQ(display->Calls, (std::vector<TCall>{{'-', secondMouse.get()}, {'+', firstMouse.get()}}));
  display->Calls.clear();
  state->SelectWindowByIndex(0);
  EXPECT_TRUE(display->Calls.empty()) << "the window stayed current";
  state->EditWindowActivated(nullptr);
  // With no window current the displays are still told, by an attach with null.
  EXPECT_EQ(display->Calls, (std::vector<TCall>{{'-', firstMouse.get()}, {'+', nullptr}}));
}

TEST_F(AppStateTest, ActivationTellsListenersAndKeepsTheSelectionOfTheSameView) {
  auto mode = AddMode(kModeObject);
  auto listener = MakeRef<TFakeListener>();
  state->AddWindowListener(listener.get());
  TZnDocument* doc = OpenDocument();
  doc->AddPage({100, 100});
  TFakeWindow* first = Window(state->CreateDocWindow(doc->GetID(), 1));
  // The twin shows the same page as the first window and is now current, so going back changes the
  // window but neither page nor layer.
  TFakeWindow* twin = Window(state->CreateDocWindow(doc->GetID(), 1));
  EXPECT_EQ(doc->Selection->GetItem(0), Page(doc, 1)) << "a new view selects its page";

  // An empty selection is the marker here: a new view selects its page, so a count still at 0
  // shows that the selection was left alone.
  doc->Selection->Clear();
  listener->Before.clear();
  listener->After.clear();
  state->EditWindowActivated(first);
  EXPECT_EQ(state->GetActiveEditWindow(), first);
  EXPECT_EQ(listener->Before, std::vector<TRef<IEditWindow>>{TRef<IEditWindow>(twin)});
  EXPECT_EQ(listener->After, std::vector<TRef<IEditWindow>>{TRef<IEditWindow>(first)});
  EXPECT_EQ(doc->Selection->GetCount(), 0) << "the same page and layer keep the selection";

  // Unlike plain activation, this call does select the page. Null is accepted and ends the test
  // without an effect to check.
  state->SelectWindowLayer(twin);
  EXPECT_EQ(doc->Selection->GetItem(0), Page(doc, 1));
  state->SelectWindowLayer(nullptr);
}

TEST_F(AppStateTest, SelectionWhoseFirstItemIsNoLinkChangesNothing) {
  AddMode(kModeObject);
  TZnDocument* doc = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  doc->Selection->SetList({TRef<IInterface>(Page(doc).get())});
  // A layer that is no document link, so no document can be found for it. The call must fail
  // before anything is touched and leave the change depth at 0.
  auto notALink = MakeRef<TFakeLayer>(kPageCaps);
  EXPECT_THROW(state->Changer().SetSelection({TRef<IInterface>(notALink.get())}), EAssertionFailed);
  EXPECT_EQ(state->Changer().Depth(), 0);
  EXPECT_EQ(doc->Selection->GetCount(), 1);
}

TEST_F(AppStateTest, ItemsOfAnotherDocumentGoIntoTheirOwnSelection) {
  AddMode(kModeObject);
  TZnDocument* a = OpenDocument();
  TZnDocument* b = OpenDocument();
  const int32_t windowA = state->CreateDocWindow(a->GetID(), 0);
  state->CreateDocWindow(b->GetID(), 0);
  state->SelectWindowByIndex(0);
  ASSERT_EQ(state->GetActiveWindowID(), windowA);
  // The page of a was selected when its window opened; the clearing makes sure that whatever
  // appears there later comes from SetSelection.
  a->Selection->Clear();

  // The first item decides the document, so b becomes current and its page is selected. The second
  // item belongs to a and is left out of both selections.
  state->Changer().SetSelection({TRef<IInterface>(Page(b).get()), TRef<IInterface>(Page(a).get())});
  EXPECT_EQ(state->GetActiveDocument(), b);
  EXPECT_EQ(a->Selection->GetCount(), 0) << "nothing of b lands in a";
  ASSERT_EQ(b->Selection->GetCount(), 1) << "a's page is left out";
  EXPECT_EQ(b->Selection->GetItem(0), Page(b));
  // The selection is already handled inside the call, so no task for it stays behind.
  EXPECT_EQ(status.GetFlags() & AppFlagBit(afHandleNewSelection), 0u);
}

TEST_F(AppStateTest, SelectionIsSetEvenWhenTheNewViewFails) {
  TRef<TFakeMode> mode = AddMode(kModeObject);
  TZnDocument* a = OpenDocument();
  TZnDocument* b = OpenDocument();
  state->CreateDocWindow(a->GetID(), 0);
  state->CreateDocWindow(b->GetID(), 0);
  state->SelectWindowByIndex(0);
  // Set only now, after both windows have opened, so that it is the switch to b's window that
  // fails.
  mode->FailInitialize = true;
  // Raised by hand, so that the check below proves the call clears it even when it ends in an
  // exception.
  status.SetFlags(AppFlagBit(afHandleNewSelection));
  EXPECT_THROW(state->Changer().SetSelection({TRef<IInterface>(Page(b).get())}), EAssertionFailed);
  ASSERT_EQ(b->Selection->GetCount(), 1);
  EXPECT_EQ(b->Selection->GetItem(0), Page(b));
  EXPECT_EQ(status.GetFlags() & AppFlagBit(afHandleNewSelection), 0u);
  EXPECT_EQ(state->Changer().Depth(), 0) << "no change stays open";
  // Turned off again because the clean-up may start the mode once more while closing the windows.
  mode->FailInitialize = false;
}

TEST_F(AppStateTest, WindowForItemIsTheOneWithTheNearestAncestorPage) {
  TZnDocument* doc = OpenDocument();
  doc->AddPage({100, 100});
  // One window shows the document itself and the other its second page. Setting the host is enough
  // to register them, and neither has to be current.
  auto rootWindow = MakeRef<TFakeWindow>();
  rootWindow->SetHost(state.get());
  rootWindow->SetDocument(doc->GetID(), doc);
  auto pageWindow = MakeRef<TFakeWindow>();
  pageWindow->SetHost(state.get());
  pageWindow->SetDocument(doc->GetID(), Page(doc, 1).get());

  // Page 1 has its own window, which is nearer than the one on the document. Page 0 has none, so
  // the search goes up to its parent, the document.
  EXPECT_EQ(state->FindWindowForItem(nullptr, Page(doc, 1).get()), pageWindow);
  EXPECT_EQ(state->FindWindowForItem(nullptr, Page(doc, 0).get()), rootWindow);
  // The window passed in is not kept when it shows no ancestor of the item.
  EXPECT_EQ(state->FindWindowForItem(pageWindow.get(), Page(doc, 0).get()), rootWindow);

  // This document is open but no window shows it or any of its pages, so the answer is null.
  TZnDocument* loose = OpenDocument();
  EXPECT_EQ(state->FindWindowForItem(nullptr, Page(loose).get()), nullptr);
}

TEST_F(AppStateTest, ClosingDocumentWindowsClosesThemAndCanRemoveTheDocument) {
  AddMode(kModeObject);
  TZnDocument* doc = OpenDocument();
  TFakeWindow* first = Window(state->CreateDocWindow(doc->GetID(), 0));
  TFakeWindow* second = Window(state->CreateDocWindow(doc->GetID(), 0));
  EXPECT_EQ(state->FindOtherWindow(second).get(), first);
  // Both windows are closed, once each, and the document leaves the state as well. first and
  // second can still be read because the factory holds references to them.
  state->CloseDocWindows(doc->GetID(), true, true);
  EXPECT_EQ(first->Closed, 1);
  EXPECT_EQ(second->Closed, 1);
  EXPECT_TRUE(state->EditWindows().empty());
  EXPECT_EQ(state->GetActiveWindowID(), -1);
  EXPECT_EQ(state->GetDocByID(doc->GetID()), nullptr);
}

TEST_F(AppStateTest, AClosedDocumentIsTakenApartOnlyOnceItsPaintersHaveLeftIt) {
  TDocumentLock lock;
  state->DocumentLock = &lock;
  TZnDocument* doc = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  // A painter still drawing the document when its window closes.
  const TRef<TznPagelist> pages = doc->PageList;
  // Set once the painter holds the read lock; the main thread waits for it, so the closing is
  // certain to start while the document is being read.
  std::atomic<bool> reading{false};
  int32_t pagesSeen = -1;
  std::thread painter([&] {
    TDocumentReadGuard read(lock);
    reading = true;
    // Long enough for CloseDocWindows to start in the meantime. If it did not wait for the reader,
    // the page list could already be empty when it is counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pagesSeen = pages->GetChildCount();
  });
  while (!reading) std::this_thread::yield();
  state->CloseDocWindows(doc->GetID(), true, true);
  // pagesSeen is a plain variable; joining the thread puts its write before the read below.
  painter.join();
  EXPECT_EQ(pagesSeen, 1);
  // The local reference keeps the list itself alive, so the test can see that it was emptied after
  // the reader had left.
  EXPECT_EQ(pages->GetChildCount(), 0);
}

TEST_F(AppStateTest, ShuttingDownFinalisesTheModeAndStopsApplying) {
  auto mode = AddMode(kModeObject);
  TZnDocument* doc = OpenDocument();
  const int32_t id = state->CreateDocWindow(doc->GetID(), 0);
  state->SetShuttingDown(true);
  // The second call must find nothing left to finalise, so the count stays at 1.
  state->SetShuttingDown(true);
  EXPECT_EQ(mode->Finalized, 1);
  EXPECT_EQ(state->GetActiveWindowID(), -1);
  // The window is still registered under this id, yet the change is ignored: nothing becomes
  // current and the mode is not started again.
  state->Changer().SetEditWindowByID(id);
  EXPECT_EQ(state->GetActiveWindowID(), -1);
  EXPECT_EQ(mode->Initialized, 1);
}

TEST_F(AppStateTest, AWindowThatGoesWhileCurrentTakesItsModeAndItsReferencesAlong) {
  // As a window freed before the session ends: the state must not keep it
  // (ending the session would release the window through a dead pointer)
  // nor finalise the mode bound to it later.
  auto mode = AddMode(kModeObject);
  TZnDocument* doc = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  ASSERT_NE(state->GetActiveEditWindow(), nullptr);
  state->GetActiveEditWindow()->Close(false);
  EXPECT_EQ(state->GetActiveEditWindow(), nullptr);
  EXPECT_EQ(state->GetActiveEditModeID(), -1);
  EXPECT_EQ(mode->Finalized, 1);
  // A state that still held the mode would finalise it here a second time.
  state->SetShuttingDown(true);
  EXPECT_EQ(mode->Finalized, 1) << "finalised once";
}

TEST_F(AppStateTest, DocumentEventsReachTheCurrentMode) {
  auto mode = AddMode(kModeObject);
  TZnDocument* doc = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  // Read after the window has opened, since opening it may already have made the mode check its
  // selection.
  const int checked = mode->Checked;
  state->ChangeFlags = 0;
  ASSERT_EQ(doc->Selection->GetCount(), 1) << "the window's page was selected";
  // Changed on the document and not through the state, so the event has to travel from the
  // document to the state and on to the current mode.
  doc->Selection->Clear();
  EXPECT_GT(mode->Checked, checked);
  EXPECT_EQ(state->ChangeFlags & kAcSelection, kAcSelection);
}

TEST_F(AppStateTest, StateReleasedWithWindowsStillRegisteredReportsIt) {
  // A state of its own, so the fixture's clean-up has nothing to do with the window left behind.
  auto other = MakeRef<TAppState>(nullptr);
  auto window = MakeRef<TFakeWindow>();
  window->SetHost(other.get());
  testing::internal::CaptureStderr();
  // Releases the state while the window is still registered. The report goes to the error stream,
  // hence the capture around it. The window keeps its host pointer and must not be closed after
  // this point.
  other.Reset();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("EditWindows still registered"), std::string::npos);
}

}  // namespace
}  // namespace zn::test
