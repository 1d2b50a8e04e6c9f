// The document window on a real document, application state and MDI area
// (headless): page binding and navigation, following deleted pages, the
// properties and actions it publishes, the close box, and the zoom list,
// wheel and scroll bars on a view of fixed size.
#include "app/doc_window/doc_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <string_view>

#include "app/doc_window/doc_window_fixture.h"
#include "controls/core/icon_resources.h"
#include "controls/themed/edits/general_edit.h"
#include "drawing/mouse_clients/editable_rulers.h"
#include "drawing/overlay/layer_manager.h"

namespace zn::test {
namespace {

// Opens windows on documents with a given number of pages and drives them by property ids, direct
// calls and Qt events, then compares the shown page, the view and the application's status flags.
// Flags pile up until they are cleared, so a test that reads them clears them first. Deletions and
// changes are played by setting a status on a page and calling the window's hook or processing a
// flag; the status is taken off again afterwards. A window closed with freeing must not be touched
// once its deferred deletion has been delivered.
TEST_F(DocWindowTest, OpensOnItsPageRegisteredActiveAndCaptioned) {
  TZnDocWindow& w = Open(2, 1);
  EXPECT_TRUE(w.Registered());
  EXPECT_TRUE(w.IsActive());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.GetDocLink(), Page(1));
  EXPECT_EQ(w.GetLayer().get(), Supports<IEditableLayer>(Page(1)).get());
  EXPECT_TRUE(w.IsPageLink);
  EXPECT_EQ(w.PageRect, (TRect2D{0, 0, 210, 297}));
  EXPECT_EQ(w.Caption(), "*Untitled.zDoc") << "a new document has unsaved changes";
  doc->Saved = true;
  w.SyncDocumentSettings();
  EXPECT_EQ(w.Caption(), "Untitled.zDoc");
  EXPECT_EQ(w.ToolCaption(), u"Untitled.zDoc");
  EXPECT_EQ(state->ActivePageSize.X, 210);
  EXPECT_TRUE(w.GetMouseWindow());
  EXPECT_EQ(w.ZoomList()->count(), 16);
  EXPECT_EQ(w.ZoomList()->maxVisibleItems(), kZoomListVisibleRows);
  const QList<QWidget*> strip = w.ToolStrip()->findChildren<QWidget*>();
  EXPECT_EQ(std::count_if(strip.begin(), strip.end(), [](QWidget* c) { return dynamic_cast<TStaticHotBtn*>(c); }), 18);
  EXPECT_EQ(w.Button(kPropPrevPage)->ToolText().Hint, "Previous Page");
  EXPECT_EQ(w.ZoomSelectionButton()->ToolText().Hint, "Zoom to Selected");
  EXPECT_EQ(w.Button(kPropPrevPage)->OwnerID, kMdiChildOwnerID);
}

TEST_F(DocWindowTest, PageControlsFollowThePageCount) {
  struct Case {
    int32_t pages, index;
    const char* format;
    const char* text;
    bool prev, next, edit;
  };
  // Indices count from zero and the texts from one, so index 1 of three pages reads "2 of 3". The
  // first and last page each lose one button, and a single page loses both along with the field.
  const Case cases[] = {{1, 0, "0", "1", false, false, false},
                        {3, 0, "0 of '3'", "1 of 3", false, true, true},
                        {3, 1, "0 of '3'", "2 of 3", true, true, true},
                        {3, 2, "0 of '3'", "3 of 3", true, false, true}};
  for (const Case& c : cases) {
    TZnDocWindow& w = Open(c.pages, c.index);
    EXPECT_EQ(w.PageNumberFormat(), c.format) << c.pages << "/" << c.index;
    EXPECT_EQ(w.PageEdit()->text().toStdString(), c.text);
    EXPECT_EQ(w.Button(kPropPrevPage)->isEnabled(), c.prev);
    EXPECT_EQ(w.Button(kPropNextPage)->isEnabled(), c.next);
    EXPECT_EQ(w.PageEdit()->isEnabled(), c.edit);
    EXPECT_EQ(w.GetData(kPropPrevPage) != nullptr, c.prev) << "no value without a previous page";
    EXPECT_EQ(w.GetData(kPropNextPage) != nullptr, c.next);
    EXPECT_EQ(w.ThumbnailPanel()->NodeCount(), c.pages);
    w.Close(true);
  }
}

TEST_F(DocWindowTest, NavigationCommandsAndTypedPages) {
  TZnDocWindow& w = Open(4);
  // Drops the flags that opening may have raised, so that the check after the loop sees only what
  // the page changes set.
  const uint32_t before = status.ClearFlags(kAllAppFlags);
  (void)before;
  struct Step {
    int32_t prop;
    int32_t page;
  };
  // The walk goes 0, 1, 3, 2, 0 and ends with a step back from the first page, which is still
  // accepted as a command but stays where it is.
  for (const Step& s : {Step{kPropNextPage, 1}, Step{kPropLastPage, 3}, Step{kPropPrevPage, 2},
                        Step{kPropFirstPage, 0}, Step{kPropPrevPage, 0}}) {
    EXPECT_TRUE(Set(s.prop, 1));
    EXPECT_EQ(w.GetDocLink(), Page(s.page)) << s.prop;
    EXPECT_EQ(state->GetActiveLayer(), Supports<IEditableLayer>(Page(s.page)).get()) << "the host selects the layer";
  }
  EXPECT_NE(status.GetFlags() & AppFlagBit(afRebuildToolsGUI), 0u) << "a page change rebuilds the tools";
  // A number typed into the page field and confirmed with Enter: rounded
  // half to even, clamped into the document; no number leaves the page.
  struct Typed {
    const char* text;
    int32_t page;
  };
  // Each row starts from the page the row above left, so "none" and "1e300" must repeat that row's
  // index. Typed numbers count from one: "2.5" rounds to 2 and gives index 1, "3.5" rounds to 4
  // and gives index 3, "99" is clamped to 4. "1+1" is worked out to 2, and "-4" is clamped to the
  // first page.
  for (const Typed& t : {Typed{"3", 2}, Typed{"99", 3}, Typed{"none", 3}, Typed{"2.5", 1}, Typed{"3.5", 3},
                         Typed{"1+1", 1}, Typed{"1e300", 1}, Typed{"-4", 0}}) {
    w.PageEdit()->setText(t.text);
    // Return has to arrive as a key event, because setText alone does not confirm the edit.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.PageEdit(), &enter);
    EXPECT_EQ(w.GetDocLink(), Page(t.page)) << t.text;
  }
  EXPECT_EQ(w.PageEdit()->text().toStdString(), "1 of 4") << "the field shows the page it went to";
}

TEST_F(DocWindowTest, DeletingTheShownPageShowsAReplacement) {
  struct Case {
    int32_t shown, deleted, expected;
  };
  // The page before it; for the first page the next one, the new first.
  for (const Case& c : {Case{2, 2, 1}, Case{0, 0, 1}, Case{1, 0, 1}}) {
    TZnDocWindow& w = Open(3, c.shown);
    TRef<IznLinkObj> deleted = Page(c.deleted);
    deleted->ChangeStatus({lsDeleting}, true, true);
    w.OnBeforeLinkRemoved();
    // The marked page is still in the list here, so the expected index counts it: after page 0
    // goes, its replacement is found at index 1.
    EXPECT_EQ(w.GetDocLink(), Page(c.expected)) << c.shown << " " << c.deleted;
    deleted->ChangeStatus({lsDeleting}, false, true);
    w.Close(true);
  }
}

TEST_F(DocWindowTest, APageThatCannotBeShownLeavesTheCurrentOne) {
  TZnDocWindow& w = Open(2);
  Page(1)->ChangeStatus({lsDeleting}, true, true);
  // A page marked as deleting is refused even when asked for directly; the same page is accepted
  // below once the mark is gone.
  w.ShowPage(Page(1).get(), nullptr);
  EXPECT_EQ(w.GetDocLink(), Page(0));
  Page(1)->ChangeStatus({lsDeleting}, false, true);
  // The result tells whether the window went to another page, so the page already shown gives
  // false just as null does.
  EXPECT_FALSE(w.ShowItem(Page(0).get())) << "the shown page itself";
  EXPECT_FALSE(w.ShowItem(nullptr));
  EXPECT_TRUE(w.ShowItem(Page(1).get()));
  EXPECT_EQ(w.GetDocLink(), Page(1));
}

TEST_F(DocWindowTest, PageChangeBracketCollectsFlags) {
  TZnDocWindow& w = Open(2);
  status.ClearFlags(kAllAppFlags);
  w.BeginPageChange();
  // Brackets nest. The first EndPageChange only brings the depth from 2 to 1, and the flags
  // collected meanwhile are applied by the second.
  w.BeginPageChange();
  w.AddPageChange(kPageStatusChanged);
  w.EndPageChange();
  EXPECT_EQ(status.GetFlags() & AppFlagBit(afRebuildToolsGUI), 0u) << "nothing applies inside the bracket";
  w.EndPageChange();
  EXPECT_EQ(w.ChangeFlags, kPageStatusChanged);
  EXPECT_NE(status.GetFlags() & AppFlagBit(afRebuildToolsGUI), 0u);
  status.ClearFlags(kAllAppFlags);
  // Outside a bracket there is no later end to wait for, so this call would apply its flags at
  // once if it had any.
  w.AddPageChange(0);
  EXPECT_EQ(status.GetFlags(), 0u) << "no flags, nothing to apply";
}

TEST_F(DocWindowTest, PagePropertiesArePublishedUnlessOtherObjectsAreSelected) {
  TZnDocWindow& w = Open(1);
  auto publishes = [&] {
    TDataList list;
    w.PublishProps(list, false);
    // The rulers belong to the window and are expected whatever is selected; the page width stands
    // for the page's own properties.
    EXPECT_TRUE(list.Contains(kPropRulersShown));
    return list.Contains(kPageWidthDataID);
  };
  EXPECT_TRUE(publishes()) << "nothing selected";
  auto other = MakeRef<TZnLink>();
  // The selection holds interface references, so the link goes in as an IznLinkObj, the same type
  // that Page gives for a page.
  doc->Selection->SetList({TRef<IInterface>(static_cast<IznLinkObj*>(other.get()))});
  EXPECT_FALSE(publishes());
  // The shown page being selected does not count as another object, so its properties come back.
  doc->Selection->SetList({TRef<IInterface>(Page(0).get())});
  EXPECT_TRUE(publishes());
  doc->Selection->Clear();
}

TEST_F(DocWindowTest, PageWidthThroughSetDataIsOneUndoStep) {
  TZnDocWindow& w = Open(1);
  // Later counts are compared with this one, so steps recorded while the document was set up do
  // not matter.
  const int32_t before = doc->UndoMan->GetUndoCount();
  const TDataFloat width(kPageWidthDataID, 300);
  EXPECT_TRUE(w.SetData(&width));
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), before + 1);
  const TDataInt unknown(999999, 1);
  EXPECT_FALSE(w.SetData(&unknown)) << "left to others: the page has no such property";
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), before + 1) << "and nothing recorded";
  // A known property id is refused in the same way when the page does not take it, again without
  // leaving an undo step behind.
  const TDataInt fill(kFillKindDataID, 1);
  EXPECT_FALSE(w.SetData(&fill));
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), before + 1);
  doc->UndoMan->ClearUndo();
}

TEST_F(DocWindowTest, WindowCommandsAndPageCommands) {
  TZnDocWindow& w = Open(1);
  EXPECT_TRUE(w.RulersShown);
  // This id is a command that flips the rulers whatever value comes with it: 1 hides them here
  // because they were shown. kPropRulersShown below sets the state it is given instead.
  EXPECT_TRUE(Set(kPropShowRulers, 1));
  EXPECT_FALSE(w.RulersShown);
  EXPECT_EQ(invalidated, 1);
  const TDataBool rulers(kPropRulersShown, true);
  EXPECT_TRUE(w.SetData(&rulers));
  EXPECT_TRUE(w.RulersShown);
  // Reading the command gives the opposite of the present state: false while the rulers are shown.
  // The thumbnail command below follows the same rule, true while the list is hidden.
  EXPECT_FALSE(dynamic_cast<TDataBool&>(*w.GetData(kPropShowRulers)).Value);

  EXPECT_TRUE(dynamic_cast<TDataBool&>(*w.GetData(kPropPageThumbnails)).Value) << "hidden at first";
  EXPECT_TRUE(Set(kPropPageThumbnails, 1));
  EXPECT_FALSE(dynamic_cast<TDataBool&>(*w.GetData(kPropPageThumbnails)).Value);

  const TDataBool frost(kPropFrostMaster, true);
  EXPECT_TRUE(w.SetData(&frost));
  EXPECT_TRUE(w.FrostShown);

  const TDataBool show(kPropShowMaster, true), master(kPropSetMaster, false);
  EXPECT_TRUE(w.SetData(&show));
  EXPECT_TRUE(w.SetData(&master));
  for (int32_t id : {kPropNewPage, kPropDeletePage, kPropPageSettings}) EXPECT_TRUE(Set(id, 1));
  // The whole log is compared, so the order of the calls counts and an extra call would fail the
  // test too.
  EXPECT_EQ(pages.Log, (std::vector<std::string>{"show master", "no master", "new", "delete", "setup 0"}));
}

TEST_F(DocWindowTest, ActionsDependOnTheSelection) {
  TZnDocWindow& w = Open(1);
  doc->Selection->Clear();
  TDataList actions;
  w.PublishActions(actions);
  for (int32_t id : {kActionFitExtent, kActionFitPage, kActionFitWidth, kActionFitHeight, kActionZoomIn,
                     kActionZoomOut})
    EXPECT_TRUE(actions.Contains(id)) << id;
  EXPECT_FALSE(actions.Contains(kActionZoomSelection));
  doc->Selection->SetList({TRef<IInterface>(Page(0).get())});
  // A second list, so that nothing published before the selection changed can satisfy the check.
  TDataList withSelection;
  w.PublishActions(withSelection);
  EXPECT_TRUE(withSelection.Contains(kActionZoomSelection));
  doc->Selection->Clear();
}

TEST_F(DocWindowTest, TheCloseBoxLeavesTheDecisionToTheMainForm) {
  TZnDocWindow& w = Open(1);
  // Read before anything is closed, because the id is still needed to look the window up after it
  // has left the state.
  const int32_t id = w.WindowID;
  QCloseEvent keep;
  QApplication::sendEvent(&w, &keep);
  EXPECT_EQ(closeRequests, std::vector<int32_t>{id});
  EXPECT_FALSE(keep.isAccepted()) << "still registered: the window stays";
  EXPECT_TRUE(w.Registered());

  // From here on the fixture answers the request by closing the window, so the same event is
  // accepted and the form may go.
  closeOnRequest = true;
  QCloseEvent close;
  QApplication::sendEvent(&w, &close);
  EXPECT_TRUE(close.isAccepted());
  EXPECT_EQ(state->FindEditWindow(id), nullptr);
  // Runs the deletion that the close has queued. The reference w is dangling after this line, so
  // only the area is asked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(area->subWindowList().isEmpty()) << "the closed window is freed";
}

TEST_F(DocWindowTest, ZoomListTypedZoomAndFits) {
  TZnDocWindow& w = Open(1);
  TViewBoxEx& box = *w.ViewBox();
  w.ChooseZoomRow(4);  // "100 %"
  // At 100 % the radius is half the view's shorter side in millimetres: 127 mm gives 63.5.
  EXPECT_FLOAT_EQ(box.GetRadius(), 63.5f);
  EXPECT_EQ(w.ZoomList()->currentText().toStdString(), "100 %");
  // Typed zooms above the limit are dropped, not clamped, so the radius stays as the list row left
  // it.
  w.ApplyTypedZoom("2000");
  EXPECT_FLOAT_EQ(box.GetRadius(), 63.5f) << "beyond 1000 %";
  w.ApplyTypedZoom("150");
  EXPECT_EQ(w.ZoomText(), "150 %");
  EXPECT_EQ(w.ZoomList()->currentText().toStdString(), "150 %");
  // The zoom was 150 % before this row, so a return to 100 % shows that the row acted; the empty
  // row after it must change nothing.
  w.ChooseZoomRow(10);  // "Actual"
  EXPECT_EQ(w.ZoomText(), "100 %");
  w.ChooseZoomRow(9);  // the empty row
  EXPECT_EQ(w.ZoomText(), "100 %");

  w.ChooseZoomRow(12);  // "Width": the page's width fills the view's width
  const TRect2D visible = box.GetVisibleRect();
  EXPECT_NEAR(visible.Right - visible.Left, 210, 0.5);
  // Height changes the scale but keeps the horizontal centre, which is why the middle of the new
  // rectangle is compared with that of the one before.
  w.ChooseZoomRow(13);  // "Height"
  const TRect2D tall = box.GetVisibleRect();
  EXPECT_NEAR(tall.Bottom - tall.Top, 297, 0.5) << "the page's height around the centre's X";
  EXPECT_NEAR((tall.Left + tall.Right) / 2, (visible.Left + visible.Right) / 2, 0.5);
}

// Destroying a window takes the focus from its page box or zoom list while
// they hold an unfinished edit; the edit they then finish (the zoom list
// activates the typed row) must not reach the half-destroyed window, which
// the sanitizer build reports as a call on an object of the wrong type.
TEST_F(DocWindowTest, AnEditFinishedAsTheWindowGoesReachesItNoMore) {
  struct Case {
    const char* Editor;
    const char* Typed;
  } cases[] = {{"page box", "2"}, {"zoom list", "200 %"}};
  for (const Case& c : cases) {
    TZnDocWindow& w = Open(3);
    QLineEdit* editor = std::string_view(c.Editor) == "page box" ? w.PageEdit() : w.ZoomList()->lineEdit();
    // Qt gives the keyboard focus only inside an active window, so without this the focus check
    // below would fail and the case would prove nothing.
    QApplication::setActiveWindow(area.get());
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus()) << c.Editor;
    editor->setText(c.Typed);
    // setText clears the modified mark, so it is set again to make the text look typed by a user
    // and not yet confirmed.
    editor->setModified(true);
    // The editor still holds both the focus and the edit here; losing them during the destruction
    // is what the test provokes.
    w.Close(true);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty()) << c.Editor;
  }
}

TEST_F(DocWindowTest, WheelZoomsOnlyWithThePointerInsideTheView) {
  TZnDocWindow& w = Open(1);
  TViewBoxEx& box = *w.ViewBox();
  w.SetZoomFactor(1);
  // The pointer is passed in global coordinates and the window decides for itself whether it lies
  // over the view.
  const QPoint inside = box.mapToGlobal(QPoint(100, 100));
  w.WheelZoom(true, inside);
  // One step divides or multiplies the radius by 1.2: zooming in takes 63.5 to about 52.9, and
  // zooming out brings it back. A smaller radius shows less of the page, so it appears larger.
  EXPECT_NEAR(box.GetRadius(), 63.5 / 1.2, 1e-3);
  w.WheelZoom(false, inside);
  EXPECT_NEAR(box.GetRadius(), 63.5, 1e-3);
  // Five pixels left of the view's edge: the step is ignored and the radius stays at 63.5.
  w.WheelZoom(true, box.mapToGlobal(QPoint(-5, 100)));
  EXPECT_NEAR(box.GetRadius(), 63.5, 1e-3);
}

TEST_F(DocWindowTest, ZoomStepsAndScrollBarsMoveTheView) {
  TZnDocWindow& w = Open(1);
  TViewBoxEx& box = *w.ViewBox();
  w.SetZoomFactor(1);
  // The commands use the same step of 1.2 as the wheel, so one in and one out cancel each other.
  EXPECT_TRUE(Set(kPropZoomIn, 1));
  EXPECT_NEAR(box.GetRadius(), 63.5 / 1.2, 1e-3);
  EXPECT_TRUE(Set(kPropZoomOut, 1));
  EXPECT_NEAR(box.GetRadius(), 63.5, 1e-3);

  QScrollBar& bar = *w.HorzBar();
  // With a maximum of 0 the bar could not move and the checks below would have nothing to show.
  ASSERT_GT(bar.maximum(), 0) << "at 100 % an A4 page does not fit";
  const float x = box.GetCenter().X;
  bar.setValue(bar.value() + 10);
  EXPECT_GT(box.GetCenter().X, x);
  // The view's position is a fraction and the bar's a whole number, so the comparison cuts off the
  // decimals.
  EXPECT_EQ(bar.value(), static_cast<int>(box.Window->GetRangeBarInfo().PositionX)) << "the bar follows the view";

  EXPECT_TRUE(Set(kPropZoomAll, 1));
  EXPECT_EQ(w.ZoomList()->currentText().toStdString(), w.ZoomText());
}

TEST_F(DocWindowTest, RulersAndZoomTextCatchUpWithAViewResizedWhileInactive) {
  TZnDocWindow& w = Open(1);
  TViewBoxEx& box = *w.ViewBox();
  w.SetActive(false);
  box.setFixedSize(900, 600);
  // Delivers the resize and layout events still waiting, so that the view has its new size before
  // Resize works with it.
  QApplication::sendPostedEvents();
  box.Resize();
  // The rulers' pixel size, their world rectangle and the zoom text are compared only after this
  // activation, since the view changed size while the window was inactive.
  w.SetActive(true);
  EXPECT_EQ(w.Rulers()->PixelRect(), (TRect{0, 0, 900, 600}));
  EXPECT_EQ(w.Rulers()->WorldRect(), box.GetVisibleRect());
  EXPECT_EQ(w.ZoomList()->currentText().toStdString(), w.ZoomText());
}

// A new document's window is made while the area is hidden (the start page
// shows) and layered by a silent activation before it becomes current: the
// rulers come with the first showing and with the activation.
TEST_F(DocWindowTest, RulersShowOnANewWindowOnceItIsShownAndCurrent) {
  area->hide();
  TZnDocWindow& w = Open(1);
  ASSERT_TRUE(w.RulersShown);
  auto rulersDrawn = [&w] {
    // The view has no layers until it is layered, and a missing layer manager counts as rulers not
    // drawn.
    const TLayerManager* layers = w.ViewBox()->Window->Layers.get();
    return layers && layers->GetLayer(kHorzRulerLayerID) && layers->GetLayer(kVertRulerLayerID);
  };
  area->show();
  QApplication::sendPostedEvents();
  EXPECT_TRUE(rulersDrawn()) << "shown";

  // Taken out of the active state first, so that the activation after the silent one is a real
  // change.
  w.SetActive(false);
  w.SetSilentActivate(true);
  w.SetActive(true);
  EXPECT_TRUE(rulersDrawn()) << "current after a silent activation";
}

TEST_F(DocWindowTest, RedrawAreasAreCollectedBelowThePage) {
  Open(1);
  TRef<IznLinkObj> page = Page(0);
  EXPECT_EQ(CollectRedrawAreas(page.get()), kNoRedrawArea);
  auto* pageLink = dynamic_cast<TZnLink*>(page.get());
  // Detach gives up the temporary's hold on the link, so that the link lives on under its parent
  // after this statement.
  pageLink->AddChild(MakeRef<TZnLink>().Detach(), -1, false);
  TZnLink* child = pageLink->GetChildObj(0);
  child->AddRedrawArea({10, 10, 20, 20});
  child->ChangeStatus({lsUpdateArea}, true, true);
  page->AddRedrawArea({0, 0, 5, 5});
  page->ChangeStatus({lsUpdateArea}, true, true);
  // The page's area 0..5 and the child's 10..20 join into the smallest rectangle holding both,
  // 0..20 each way.
  EXPECT_EQ(CollectRedrawAreas(page.get()), (TRect2D{0, 0, 20, 20}));
  // Only the flag goes; the recorded area stays with the page, so the result falls back to the
  // child's rectangle because of the flag alone.
  page->ChangeStatus({lsUpdateArea}, false, true);
  EXPECT_EQ(CollectRedrawAreas(page.get()), (TRect2D{10, 10, 20, 20})) << "the page's own areas count only when flagged";
  pageLink->ClearChildren();
}

TEST_F(DocWindowTest, StatusTextsGoToTheMainFormsChannels) {
  TZnDocWindow& w = Open(1);
  w.EditWindow()->SetStatusText("info", 1);
  w.EditWindow()->SetStatusText("12, 34", 2);
  // A number without a channel of its own must not overwrite the texts sent just before, which the
  // next two checks would show.
  w.EditWindow()->SetStatusText("other", 3);
  EXPECT_EQ(statusTexts[kStatusInfoChannel], "info");
  EXPECT_EQ(statusTexts[kStatusPointerChannel], "12, 34");
  w.SetSilentActivate(true);
  EXPECT_EQ(statusTexts[kStatusCaptionChannel], w.Caption());
}

TEST_F(DocWindowTest, UndoChangesRefreshTheChangedPage) {
  TZnDocWindow& w = Open(2);
  auto* page = dynamic_cast<TznPageObj*>(Page(0).get());
  status.ClearFlags(kAllAppFlags);
  // The hooks come in pairs around a change: this one raises the bracket depth to 1, and
  // OnUndoAfterChange brings it back to 0 and applies what was collected.
  w.OnUndoBeforeChange();
  EXPECT_EQ(w.ChangeDepth, 1) << "the change opens a page-change bracket";
  page->SetPageWidth(300);
  // Two marks with different effects: changed geometry on the shown page renews PageRect, while an
  // added page puts kPageListChanged into the flags.
  page->ChangeStatus({lsChangedGeo}, true, true);
  Page(1)->ChangeStatus({lsAdded}, true, true);
  w.OnUndoAfterChange();
  EXPECT_EQ(w.ChangeDepth, 0);
  EXPECT_EQ(w.ChangeFlags, kPageListChanged);
  EXPECT_FLOAT_EQ(w.PageRect.Right, 300) << "a page whose geometry changed is refreshed";
  EXPECT_NE(status.GetFlags() & AppFlagBit(afRebuildToolsGUI), 0u);
  page->ChangeStatus({lsChangedGeo}, false, true);
  Page(1)->ChangeStatus({lsAdded}, false, true);
}

TEST_F(DocWindowTest, TasksReachTheWindowWhileItIsRegistered) {
  TZnDocWindow& w = Open(2, 1);
  Page(1)->ChangeStatus({lsDeleting}, true, true);
  // The window is not called directly here. The flag is raised and processed in the status, which
  // reaches the window only through its registration as a listener.
  status.SetFlags(AppFlagBit(afBeforeLinkRemoved));
  status.ProcessFlags(AppFlagBit(afBeforeLinkRemoved));
  EXPECT_EQ(w.GetDocLink(), Page(0)) << "the listener followed the deleted page";
  Page(1)->ChangeStatus({lsDeleting}, false, true);
  // Closed without freeing, so w can still be read and activated below.
  w.Close(false);
  EXPECT_FALSE(w.Registered());
  EXPECT_FALSE(w.IsActive());
  EXPECT_EQ(w.GetDocLink(), nullptr);
  Page(0)->ChangeStatus({lsDeleting}, true, true);
  status.SetFlags(AppFlagBit(afBeforeLinkRemoved));
  status.ProcessFlags(AppFlagBit(afBeforeLinkRemoved));
  EXPECT_EQ(w.GetDocLink(), nullptr) << "a closed window listens no more";
  Page(0)->ChangeStatus({lsDeleting}, false, true);
  w.SetActive(true);
  EXPECT_FALSE(w.IsActive()) << "activation needs registration";
}

TEST_F(DocWindowTest, LayersForModes) {
  TZnDocWindow& w = Open(1);
  auto objectMode = MakeRef<TFakeMode>(1, 6);
  EXPECT_EQ(w.GetLayerForMode(objectMode.get()), nullptr)
      << "the page is no child of itself: the state falls back to the window's layer";
  auto group = MakeRef<TFakeLayer>(6);
  EXPECT_TRUE(w.AcceptsLayer(group.get()));
  // The temporary layer lives until the end of the statement, which is long enough for the raw
  // pointer passed here.
  EXPECT_FALSE(w.AcceptsLayer(MakeRef<TFakeLayer>(4).get()));
  EXPECT_FALSE(w.AcceptsLayer(nullptr));
  EXPECT_EQ(w.GetLayerForMode(nullptr), nullptr);
}

TEST_F(DocWindowTest, ToolButtonsWithoutAManagerApplyTheirOwnCommands) {
  TZnDocWindow& w = Open(3);
  auto click = [&](TStaticHotBtn* button) {
    // Builds the command from the button's own ids and hands it straight to the button, which has
    // no manager to pass it on to and has to carry it out alone.
    const TRef<IUserCmd> cmd = MakeRef<TUserCmd>(button->OwnerID, button->GetPayload(), button->ToolID,
                                                  button->CtrlID, -1, 0, ctBtn, kCmdAllStages, 0);
    button->OnSubmitData(cmd.get(), 0);
  };
  click(w.Button(kPropNextPage));
  EXPECT_EQ(w.GetDocLink(), Page(1));
  click(w.Button(kPropShowRulers));
  EXPECT_FALSE(w.RulersShown);
  click(w.NewPageButton());
  EXPECT_EQ(pages.Log, std::vector<std::string>{"new"}) << "its own handler";
  EXPECT_EQ(w.Button(kPropZoomAll)->objectName().toStdString(), "staticZoomAll");
}

TEST_F(DocWindowTest, TheTextInputControlsWheelZoomsTheActiveWindow) {
  TZnDocWindow& w = Open(1);
  TViewBoxEx& box = *w.ViewBox();
  w.SetZoomFactor(1);
  auto wheel = [&](int delta, QPoint local) {
    const QPoint global = box.mapToGlobal(local);
    // The event goes to the text input control with a local position of no meaning; only the
    // global position tells where the pointer is relative to the view.
    QWheelEvent event(QPointF(0, 0), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&keyboardEdit, &event);
  };
  w.SetWasActive(true);
  wheel(120, {50, 50});
  EXPECT_NEAR(box.GetRadius(), 63.5 / 1.2, 1e-3);
  // This notch would zoom out if it were taken, so an unchanged radius proves that it was ignored.
  wheel(-120, {50, 600});
  EXPECT_NEAR(box.GetRadius(), 63.5 / 1.2, 1e-3) << "the pointer is below the view";
  w.SetWasActive(false);
  wheel(-120, {50, 50});
  EXPECT_NEAR(box.GetRadius(), 63.5 / 1.2, 1e-3) << "an inactive window takes no wheel";
}

// Icons named after what was asked, for every name.
class TNamedIcons : public IIconResources {
 public:
  // Answers each request with a plain square of the wanted size and notes the name, so the test
  // can check separately that a button has a picture and which name was asked for.
  QImage LoadIcon(const std::string& name, int32_t size) const override {
    Asked.push_back(name);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return image;
  }
  // Mutable because LoadIcon is const in the interface but has to record its calls.
  mutable std::vector<std::string> Asked;
};

class DocWindowIconsTest : public DocWindowTest {
 protected:
  void AddServices(TDocWindowServices& services) override { services.Icons = &icons; }
  TNamedIcons icons;
};

TEST_F(DocWindowIconsTest, StripButtonsShowThePictureNamedAfterThem) {
  TZnDocWindow& w = Open(1);
  for (int32_t id : std::initializer_list<int32_t>{kPropShowRulers, kPropZoomIn, kPropPageSettings}) {
    TStaticHotBtn* button = w.Button(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(button->ToolIcon.Pic().HasGraphic()) << id;
    // The button's object name is also the name of its icon, so it must be among the names asked
    // for.
    EXPECT_NE(std::find(icons.Asked.begin(), icons.Asked.end(), button->objectName().toStdString()), icons.Asked.end());
  }
}

}  // namespace
}  // namespace zn::test
