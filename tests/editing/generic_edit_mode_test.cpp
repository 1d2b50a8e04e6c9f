// The generic edit mode on a document of fake editable objects: its life
// cycle, what each mode accepts and decorates, the overlay suspension on the
// hand-driven clock, keys, focus information, hints and undo hand-over.
#include "editing/generic_edit_mode.h"

#include <gtest/gtest.h>

#include "document/undo/preview_undo.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "drawing/shapes/drag_cancel.h"
#include "edit_mode_fakes.h"
#include "editing/edit_mode_factory.h"
#include "editing/edit_selection_rules.h"
#include "editing/selection_geometry.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"
#include "effects/vector/outline_effect.h"
#include "foundation/assertion.h"
#include "foundation/data/data_action.h"
#include "foundation/undo/debug_log.h"
#include "support/number_locale_guard.h"

namespace zn::edit_test {
namespace {

using EditModeLife = EditModeFixture;

// The reference stays usable after Finalize because the fixture's list still holds the mode. That
// is why every check on it comes before the list is cleared.
TEST_F(EditModeLife, InitializeRegistersEverywhereAndFinalizeUndoesIt) {
  // Taken as a baseline, so the counts below are relative and do not depend on instances that were
  // alive before the test.
  const int32_t before = TGenericEditMode::LiveInstances();
  auto* box = Add();
  Select({box});
  TGenericEditMode& mode = Start(kModeNodeEdit);
  EXPECT_EQ(TGenericEditMode::LiveInstances(), before + 1);
  EXPECT_TRUE(mode.IsValid());
  ASSERT_EQ(View().Clients.size(), 1u);
  EXPECT_EQ(View().Clients[0], static_cast<IMouseClient*>(&mode));
  EXPECT_EQ(keyboard.Client, static_cast<IEditKeyboardClient*>(&mode));
  EXPECT_EQ(View().Cursor, 1);
  EXPECT_EQ(mode.GetDocID(), 7);
  EXPECT_EQ(mode.GetLayerLink().get(), static_cast<IznLinkObj*>(page));
  EXPECT_EQ(mode.FocusEditable(), static_cast<IEditable*>(box));
  EXPECT_EQ(box->BeginEdits, 1);
  ASSERT_NE(mode.Band(), nullptr);
  EXPECT_EQ(mode.Band()->ApplyCaption, "Accept");

  // Finalize has to mirror Initialize: both client registrations go, the object in edit is
  // released, the document id falls back to -1 and the marker layer disappears, while the mode
  // object itself stays alive.
  mode.Finalize();
  EXPECT_FALSE(mode.IsValid());
  EXPECT_TRUE(View().Clients.empty());
  EXPECT_EQ(keyboard.Client, nullptr);
  // At least one end is asked for, not exactly one, so a second EndEdit during the teardown does
  // not fail the test.
  EXPECT_GE(box->EndEdits, 1);
  EXPECT_TRUE(mode.Editables().empty());
  EXPECT_EQ(mode.GetDocID(), -1);
  EXPECT_FALSE(View().Has(kLayerCurveMarkers));
  // This drops the last reference and destroys the mode, so the live count returns to the
  // baseline. The local reference dangles from here on.
  modes.clear();
  EXPECT_EQ(TGenericEditMode::LiveInstances(), before);
}

TEST_F(EditModeLife, LogsItsLifeAndSelectionChecks) {
  // The debugger goes in before the first Start, otherwise the Initialize line of that mode would
  // be lost.
  SetDebugger(std::make_unique<TDebugger>());
  auto* a = Add();
  auto* b = Add();
  Select({a, b});
  TGenericEditMode& mode = Start(kModeObject);
  Select({a, b});
  mode.CheckSelection();
  // Starting the second mode does not finalize the first. Both are attached at once, which is why
  // the Finalize line of mode 1 is expected after the Initialize line of mode 3.
  Start(kModeNodeEdit);
  // Entering node editing cut the selection down to its first item, so both are selected again to
  // bring about the "too many" verdict.
  Select({a, b});
  modes.back()->CheckSelection();
  mode.Finalize();
  std::vector<std::string> lines;
  for (const TLogEvent& e : Debugger()->Entries()) lines.push_back(e.Category + " " + e.Text);
  EXPECT_EQ(lines, (std::vector<std::string>{"EM1 Initialize_EditMode: 1", "EM3 Initialize_EditMode: 3",
                                             "EM1 Finalize Editmode: 1"}));
  // A selection check adds no log line of its own. Its result is appended to the detail text of
  // the Initialize entry of the same mode, so entry 1 belongs to node editing and entry 0 to the
  // object mode.
  EXPECT_NE(Debugger()->Entries()[1].Detail.find("Non-Editable Selection (too many)"), std::string::npos);
  EXPECT_NE(Debugger()->Entries()[0].Detail.find("Can Edit Selection"), std::string::npos);
  // The debugger is shared state outside the fixture's objects, so it is taken out again to keep
  // later tests from logging into it.
  SetDebugger(nullptr);
}

// Suspending ends text input only while the keyboard is active: the first Suspend leaves the count
// at 0, the second raises it to 1, and the press raises it to 2. The status edit gets the focus
// once over the whole sequence.
TEST_F(EditModeLife, PressesAndSuspensionEndTextInput) {
  int focused = 0;
  services.FocusStatusEdit = [&] { ++focused; };
  auto* text = Add<TFakeText>(0x46);
  Select({text});
  TGenericEditMode& mode = Start(kModeText);
  mode.Suspend();
  EXPECT_EQ(text->TextEnds, 0);
  mode.SetKeyboardActive(true);
  mode.Suspend();
  EXPECT_EQ(text->TextEnds, 1);
  mode.MouseDown(Mouse(50, 50, meMouseDown, kMouseLeft));
  EXPECT_EQ(text->TextEnds, 2);
  EXPECT_EQ(focused, 1);
}

TEST_F(EditModeLife, AttachWithoutDocumentOrWindow) {
  auto mode = MakeRef<TGenericEditMode>(kModeObject, services);
  auto noDoc = Info();
  // The link is not empty. It holds the page, which does not count as a document, so the assertion
  // covers a wrong object as well.
  noDoc->DocLink = TRef<IznLinkObj>(page);
  try {
    mode->Initialize(std::move(noDoc));
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "No Doc supplied");
  }
  // The assertion leaves the mode unattached and unregistered, so the same instance can be
  // initialized again below.
  EXPECT_FALSE(mode->IsValid());
  EXPECT_TRUE(View().Clients.empty());

  // A missing window, unlike a missing document, raises nothing: the mode just stays invalid and
  // reports that it cannot edit.
  auto noWindow = Info();
  noWindow->EditWindow = nullptr;
  mode->Initialize(std::move(noWindow));
  EXPECT_FALSE(mode->IsValid());
  EXPECT_FALSE(mode->CanEditSelection());
  // With the id lookup failing, Initialize still returns normally and keeps the id at -1, and the
  // Finalize that follows has to cope with that state.
  window->FailDocID = true;
  mode->Initialize(Info());
  EXPECT_EQ(mode->GetDocID(), -1);
  mode->Finalize();
}

TEST_F(EditModeLife, FactoryMakesTheServedModesOnly) {
  const TEditModeMaker make = GenericEditModeFactory(services);
  for (int32_t id : {1, 3, 4, 5, 20, 30, 31, 32, 40, 42, 43, 44}) {
    TRef<IAppEditMode> mode = make(id);
    ASSERT_TRUE(mode) << id;
    EXPECT_EQ(mode->GetModeID(), id);
    EXPECT_EQ(mode->GetRequiredCaps(), 6);
    TPoint2D p{1, 2};
    TRect2D r{1, 2, 3, 4};
    // Both snappers report that they did not snap, and the point must come back untouched, since
    // callers pass it by reference.
    EXPECT_FALSE(mode->GetPointSnapper()(p));
    EXPECT_FALSE(mode->GetRectSnapper()(r));
    EXPECT_EQ(p, (TPoint2D{1, 2}));
  }
  // An id that is not served gives an empty reference and no exception, so a caller has to test
  // the result.
  for (int32_t id : {0, 10, 11, 51}) EXPECT_FALSE(make(id)) << id;
  // Zoom and pan share the zoom mode; the fill mode is a mode of its own.
  for (int32_t id : {41, 50}) {
    TRef<IAppEditMode> mode = make(id);
    ASSERT_TRUE(mode) << id;
    EXPECT_EQ(mode->GetModeID(), id);
  }
}

using EditModeSelection = EditModeFixture;

TEST_F(EditModeSelection, NodeEditWithTwoSelectedCannotEditAndKeepsItsFocus) {
  auto* a = Add();
  auto* b = Add(0x52, {20, 0, 30, 10});
  Select({a, b});
  TGenericEditMode& mode = Start(kModeNodeEdit);
  // Node editing starts with the first item only.
  EXPECT_EQ(document->Selection->GetCount(), 1);
  EXPECT_TRUE(mode.CanEditSelection());
  EXPECT_EQ(mode.FocusEditable(), static_cast<IEditable*>(a));

  // The trimming to one item happens on entry only. A later selection of two reaches the mode
  // unchanged, and CheckSelection is the call that makes it notice.
  Select({a, b});
  mode.CheckSelection();
  EXPECT_FALSE(mode.CanEditSelection());
  // The focus object survives although editing is refused. Code that reads the focus therefore
  // cannot take it as proof that the selection is editable.
  EXPECT_EQ(mode.FocusEditable(), static_cast<IEditable*>(a));
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
  EXPECT_FALSE(View().Has(kLayerSelectionDecoration));
  EXPECT_FALSE(mode.SelectionBoundsValid());
}

TEST_F(EditModeSelection, ObjectModeDecoratesAndShowsHandles) {
  auto* a = Add(0x42, {0, 0, 10, 10});
  auto* b = Add(0x42, {20, 5, 30, 25});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  EXPECT_EQ(mode.FocusEditable(), static_cast<IEditable*>(a));
  // The single selected object, which also has the focus, is decorated with style 2. Once two are
  // selected there is no focus object, and the second one gets style 1.
  EXPECT_EQ(a->DecorationStyles, std::vector<uint8_t>{2});
  EXPECT_TRUE(View().Has(kLayerSelectionDecoration));
  EXPECT_TRUE(View().Has(kLayerTransformHandles));
  EXPECT_TRUE(View().Has(kLayerCurveMarkers));
  EXPECT_EQ(a->OverlayModes.back(), kModeObject);
  // Decoration: the drawn area (0, 0, 20, 20) in pixels, grown by 8.
  EXPECT_EQ(View().Layer(kLayerSelectionDecoration)->Bounds, (TRect{-8, -8, 28, 28}));
  EXPECT_EQ(View().Layer(kLayerSelectionDecoration)->Level, kLayerInBase);

  Select({a, b});
  mode.CheckSelection();
  EXPECT_EQ(mode.FocusEditable(), nullptr);
  EXPECT_EQ(b->DecorationStyles, std::vector<uint8_t>{1});
  // The selection bounds are the union of both boxes: the left and top are the smaller values 0
  // and 0, the right is max(10, 30) = 30 and the bottom max(10, 25) = 25. The draw bounds are that
  // box grown by 1 on each side.
  EXPECT_EQ(mode.SelBounds(), (TRect2D{0, 0, 30, 25}));
  EXPECT_EQ(mode.DrawBounds(), (TRect2D{-1, -1, 31, 26}));
  EXPECT_TRUE(mode.HandlesAllowed());

  Select({});
  mode.CheckSelection();
  EXPECT_FALSE(View().Has(kLayerSelectionDecoration));
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
}

// An exception thrown while an object draws its decoration stays inside the mode. It costs the
// decoration layer alone: the selection remains editable and the handles still appear.
TEST_F(EditModeSelection, DecorationThatFailsIsDropped) {
  auto* a = Add(0x42);
  a->ThrowInDecoration = true;
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  EXPECT_TRUE(mode.CanEditSelection());
  EXPECT_FALSE(View().Has(kLayerSelectionDecoration));
  EXPECT_TRUE(View().Has(kLayerTransformHandles));
}

// The object in edit has a veto on the handles through its own flags, although the mode offers
// them and the selection is editable.
TEST_F(EditModeSelection, ObjectInEditCanRefuseHandles) {
  auto* a = Add(0x42 | kEditFlagNoHandles);
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  EXPECT_FALSE(mode.HandlesAllowed());
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
}

// The selection's position, size and turn are rows of an object that can be
// moved: one that refuses handles gets none, and a value sent all the same
// moves nothing.
TEST_F(EditModeSelection, AnObjectThatRefusesHandlesHasNoSelectionRows) {
  // The document is shared by both rounds, so the undo count is read anew in each. The first round
  // leaves a step behind that the second must not count as its own.
  for (const bool refuses : {false, true}) {
    SCOPED_TRACE(refuses);
    auto* a = Add(0x42 | (refuses ? kEditFlagNoHandles : 0));
    Select({a});
    TGenericEditMode& mode = Start(kModeObject);
    TDataList published;
    mode.GetPropList(published, 0);
    for (const int32_t id : {kPropSelLeft, kPropSelTop, kPropSelWidth, kPropSelHeight, kPropSelRotate})
      EXPECT_EQ(published.Find(id) != nullptr, !refuses) << id;
    const int32_t steps = document->UndoMan->GetUndoCount();
    const TDataFloat left(kPropSelLeft, 40);
    mode.SetPropData(&left);
    // Setting the left edge to 40 gives one undo step for the movable object. For the other the
    // value is dropped without a step, so leaving out the row is not the only guard.
    EXPECT_EQ(document->UndoMan->GetUndoCount(), steps + (refuses ? 0 : 1));
  }
}

TEST_F(EditModeSelection, WhatEachModeAccepts) {
  auto* plain = Add(0x42);
  // This object differs from the plain one in the bit 0x10 alone, and that is enough for the
  // sketch mode to accept it.
  auto* drawing = Add(0x52);
  auto* text = Add<TFakeText>(0x56);
  auto* curve = Add<TFakeCurve>(0x42);
  auto* image = Add<TFakeImage>(0x42);
  auto* warped = Add(0x52);
  // Its flags equal those of the accepted drawing, so the refusal in object mode comes from the
  // warp child state. The effect below carries the same state and is accepted all the same.
  warped->ChangeStatus({sfWarpChild}, true, false);
  auto* warpedEffect = Add<TFakeEffect>(0x42);
  warpedEffect->ChangeStatus({sfWarpChild}, true, false);
  struct TCase {
    int32_t Mode;
    IEditable* Object;
    bool Accepted;
  };
  const TCase cases[] = {
      {kModeObject, plain, true},         {kModeObject, drawing, true},   {kModeSketch, plain, false},
      {kModeSketch, drawing, true},       {kModeText, plain, false},      {kModeText, text, true},
      {kModePaste, plain, false},         {kModeSmoothLine, text, false}, {kModeSmoothLine, curve, true},
      {kModeSmoothLine, image, true},     {kModeSmoothLine, plain, false}, {kModeObject, warped, false},
      {kModeObject, warpedEffect, true},  {kModeObject, nullptr, false},
  };
  for (const TCase& c : cases) EXPECT_EQ(ModeAcceptsEditable(c.Mode, c.Object), c.Accepted) << c.Mode;

  EXPECT_TRUE(Start(kModePaste).Editables().empty());
  TGenericEditMode& smooth = Start(kModeSmoothLine);
  // Nothing was selected, so the list is filled from the objects that were added: of those, the
  // curve and the image pass the same test as in the table.
  EXPECT_EQ(smooth.Editables().size(), 2u);
  // An empty list is refused, not accepted for want of a bad item. Text alone is refused too,
  // whereas FilterItems takes a mixed list and keeps the fitting items.
  EXPECT_FALSE(smooth.AcceptsItems({}));
  EXPECT_FALSE(smooth.AcceptsItems({TRef<IInterface>(text)}));
  EXPECT_TRUE(smooth.AcceptsItems({TRef<IInterface>(curve), TRef<IInterface>(image)}));
  EXPECT_EQ(smooth.FilterItems({TRef<IInterface>(text), TRef<IInterface>(curve)}).size(), 1u);
  EXPECT_FALSE(smooth.AcceptsLayer(nullptr));
  EXPECT_TRUE(smooth.AcceptsLayer(window->Layer.get()));
  EXPECT_EQ(Start(kModeText).GetDisplayFlags(), 0x46);
}

TEST_F(EditModeSelection, SelectionOnEntryPerMode) {
  auto* a = Add(0x52);
  auto* b = Add(0x52);
  auto* refused = Add(0x02);
  // The predicate answers yes for the third item alone, so the sketch row can tell a filtered
  // result from the first item or from the whole list.
  auto open = [&](IInterface* item) { return item == static_cast<IznLinkObj*>(b); };
  // The refused item sits between the two good ones, so the result also shows that the remaining
  // items keep their order when one is left out.
  const TInterfaceList all = {TRef<IInterface>(a), TRef<IInterface>(refused), TRef<IInterface>(b)};
  struct TCase {
    int32_t Mode;
    std::vector<IznLinkObj*> Kept;
  };
  // The modes fall into four groups: object and erase keep what is editable, here a and b; node
  // editing keeps the first of those; sketch keeps what the predicate confirms; the others start
  // with nothing selected.
  const TCase cases[] = {
      {kModeObject, {a, b}}, {kModeNodeEdit, {a}}, {kModeText, {}},    {kModeCreate, {}},      {kModePaste, {}},
      {kModeCurve, {}},      {kModePolyline, {}},  {kModeVectorBrush, {}}, {kModeSketch, {b}}, {kModeErase, {a, b}},
  };
  for (const TCase& c : cases) {
    const TInterfaceList kept = InitialModeSelection(c.Mode, all, open);
    ASSERT_EQ(kept.size(), c.Kept.size()) << c.Mode;
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Supports<IznLinkObj>(kept[i]).get(), c.Kept[i]) << c.Mode;
  }
  // Without a predicate no item counts as open, so the sketch mode starts empty and must not call
  // the null function.
  EXPECT_TRUE(InitialModeSelection(kModeSketch, all, nullptr).empty());
}

// The innermost item comes first in the list and its direct parent is not selected. It is dropped
// because the walk up goes from inner on to group, which is selected, so looking at the parent
// alone or at earlier entries would not be enough.
TEST_F(EditModeSelection, NestedSelectedItemsAreRemovedOnEntry) {
  auto* group = Add(0x52);
  auto* inner = Add(0x52, {}, group);
  auto* deeper = Add(0x52, {}, inner);
  auto* other = Add(0x52);
  const TInterfaceList list = {TRef<IInterface>(deeper), TRef<IInterface>(group), TRef<IInterface>(other)};
  const TInterfaceList kept = InitialModeSelection(kModeObject, list, nullptr);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(Supports<IznLinkObj>(kept[0]).get(), static_cast<IznLinkObj*>(group));
  EXPECT_EQ(Supports<IznLinkObj>(kept[1]).get(), static_cast<IznLinkObj*>(other));
}

TEST_F(EditModeSelection, CurveModesHandTheCurveEditorToTheFocusObject) {
  host->Editor = MakeRef<TFakeModeHost>();
  auto* curve = Add<TFakeCurve>(0x52);
  Select({curve});
  TGenericEditMode& mode = Start(kModeCurve);
  EXPECT_EQ(document->Selection->GetCount(), 0);
  // The curve mode emptied the selection on entry, so the curve has to be selected after Start.
  // The check then makes it the object in edit, asks the host once for the append node tool and
  // passes the editor on to it.
  Select({curve});
  mode.CheckSelection();
  EXPECT_EQ(host->Asked, std::vector<int32_t>{kToolAppendNode});
  EXPECT_EQ(curve->LocalEditor, host->Editor.get());
}

TEST_F(EditModeSelection, UndoneMoveRecomputesTheBounds) {
  auto* a = Add(0x42);
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  // The bounds are changed behind the mode's back. An undo notice alone must not refresh the
  // cached box, since the object does not carry the moved state yet.
  a->Bounds = {5, 5, 50, 50};
  status.SetFlags(AppFlagBit(afUndoAfterChange));
  status.ProcessFlags(kAllAppFlags);
  EXPECT_EQ(mode.SelBounds(), (TRect2D{0, 0, 10, 10}));  // nothing moved yet
  // With the moved state set, the same notice makes the mode read the bounds again. Setting a flag
  // and processing it are separate steps, and both are repeated for this second pass.
  a->ChangeStatus({lsChangedPos}, true, false);
  status.SetFlags(AppFlagBit(afUndoAfterChange));
  status.ProcessFlags(kAllAppFlags);
  EXPECT_EQ(mode.SelBounds(), (TRect2D{5, 5, 50, 50}));
}

using EditModeOverlay = EditModeFixture;

// The duration is counted in whole ticks of 100, rounded down: 120 gives one tick, so the handles
// are still hidden at 50 + 49 = 99 and return at 100, not at 120. The timer stops with the last
// tick.
TEST_F(EditModeOverlay, TimedSuspensionHidesHandlesForWholeTicks) {
  Select({Add(0x42)});
  TGenericEditMode& mode = Start(kModeObject);
  ASSERT_TRUE(View().Has(kLayerTransformHandles));
  mode.SuspendOverlay(120);
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
  EXPECT_EQ(mode.OverlaySuspend(), 1);
  clock.Advance(50);
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
  clock.Advance(49);
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
  clock.Advance(1);
  EXPECT_TRUE(View().Has(kLayerTransformHandles));
  EXPECT_EQ(mode.OverlaySuspend(), 0);
  EXPECT_FALSE(mode.OverlayTimerRunning());
}

TEST_F(EditModeOverlay, OpenSuspensionEndsByHintRequestOrZero) {
  Select({Add(0x42)});
  TGenericEditMode& mode = Start(kModeObject);
  // A negative duration has no end of its own, so even a long advance of the clock leaves the
  // handles hidden.
  mode.SuspendOverlay(-1);
  clock.Advance(10000);
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
  // The request finds no hint at this place, yet it ends the suspension as a side effect.
  EXPECT_EQ(mode.GetHintLayer(Mouse(100, 100)), nullptr);
  EXPECT_TRUE(View().Has(kLayerTransformHandles));

  mode.SuspendOverlay(-1);
  mode.SuspendOverlay(0);
  EXPECT_TRUE(View().Has(kLayerTransformHandles));
  // A zero with no suspension open must leave the counter at 0 and not drive it below.
  mode.SuspendOverlay(0);
  EXPECT_EQ(mode.OverlaySuspend(), 0);
}

TEST_F(EditModeOverlay, HandlesOnlyInTheModesThatOfferThem) {
  // Sketch keeps an item on entry only if it has an open contour, so the answer is yes here to
  // give that mode a selection to show handles for.
  services.HasOpenContour = [](IInterface*) { return true; };
  for (int32_t id : {kModeObject, kModeText, kModeSketch, kModeErase, kModeEffect}) {
    auto* object = Add<TFakeCurve>(0x56);
    Select({object});
    TGenericEditMode& mode = Start(id);
    // Erasing keeps its selection on entry as well, so the missing handles there are a property of
    // the mode and not the result of an empty selection.
    EXPECT_EQ(View().Has(kLayerTransformHandles), id == kModeObject || id == kModeText || id == kModeSketch) << id;
    mode.Finalize();
    EXPECT_FALSE(View().Has(kLayerTransformHandles)) << id;
  }
}

using EditModeInput = EditModeFixture;

TEST_F(EditModeInput, TabAndDeleteAreConsumedLettersAreNot) {
  auto* a = Add(0x42);
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  int deletes = 0;
  struct TDeleter {
    void Run(void*) { ++*Count; }
    int* Count;
  } deleter{&deletes};
  auto actions = std::make_unique<TDataList>();
  // The action is bound to the address of the local deleter, so the keys have to be sent while
  // that object is in scope.
  actions->Add(std::make_unique<TDataAction>(kDeleteSelectionAction,
                                             TDataActionEvent::Bind<&TDeleter::Run>(&deleter)));
  oracle.ActionDispatcher.Publish(std::move(actions), nullptr);
  oracle.PropDispatcher.Publish(std::make_unique<TDataList>(), nullptr);

  struct TCase {
    uint16_t Key;
    uint16_t After;
  };
  for (const TCase c : {TCase{kKeyTab, 0}, TCase{kKeyDelete, 0}, TCase{'A', 'A'}, TCase{kKeyEscape, 0}}) {
    uint16_t key = c.Key;
    mode.KeyDown(key, 0);
    // The key is passed by reference and set to 0 when the mode has consumed it. The letter must
    // come back unchanged, so that it can be handled further on.
    EXPECT_EQ(key, c.After) << c.Key;
  }
  EXPECT_EQ(deletes, 1);
  // The object in edit sees every key with its original value, so it is asked before the mode
  // consumes anything.
  EXPECT_EQ(a->KeysSeen, (std::vector<uint16_t>{kKeyTab, kKeyDelete, 'A', kKeyEscape}));
}

TEST_F(EditModeInput, EscapeCancelsOnlyAShownBand) {
  TGenericEditMode& object = Start(kModeObject);
  uint16_t key = kKeyEscape;
  // The object mode shows no band, so Escape is consumed but switches nothing.
  object.KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(host->Switched.empty());
  object.Finalize();
  TGenericEditMode& sketch = Start(kModeErase);
  key = kKeyEscape;
  sketch.KeyDown(key, 0);
  EXPECT_EQ(host->Switched, std::vector<int32_t>{kModeObject});
  // Escape acts through the cancel button of the band, so a disabled button blocks it: the host's
  // list stays at the one switch made before.
  sketch.Band()->CancelEnabled = false;
  key = kKeyEscape;
  sketch.KeyDown(key, 0);
  EXPECT_EQ(host->Switched.size(), 1u);
}

TEST_F(EditModeInput, BandPerModeAndItsButtons) {
  services.PasteCaption = [] { return std::string("3 Objects"); };
  struct TCase {
    int32_t Mode;
    const char* Caption;
    bool ApplyVisible, ApplyEnabled;
    const char* ApplyCaption;
  };
  // The create mode shows its apply button disabled, as there is nothing to accept on entry.
  // Smoothing is the one row where the button can be pressed at once, and it has a caption of its
  // own.
  const TCase cases[] = {
      {kModeCreate, "Creating Box Shape...", true, false, "Accept"},
      {kModePaste, "Pasting: 3 Objects", false, false, "Accept"},
      {kModeSketch, "Freehand Sketch..", false, false, "Accept"},
      {kModeErase, "Vector Eraser Tool..", false, false, "Accept"},
      {kModeVectorBrush, "Vector Brush Tool..", false, false, "Accept"},
      {kModeSmoothLine, "Smooth line..", true, true, "Create"},
  };
  for (const TCase& c : cases) {
    TGenericEditMode& mode = Start(c.Mode);
    EXPECT_EQ(mode.Band()->Caption, c.Caption);
    EXPECT_EQ(mode.Band()->ApplyVisible, c.ApplyVisible) << c.Mode;
    EXPECT_EQ(mode.Band()->ApplyEnabled, c.ApplyEnabled) << c.Mode;
    EXPECT_EQ(mode.Band()->ApplyCaption, c.ApplyCaption) << c.Mode;
    EXPECT_TRUE(View().Has(kBandBackgroundLayer)) << c.Mode;
    // The band's background layer has to be gone before the next row starts, otherwise its own
    // check could pass on the layer left by this one.
    mode.Finalize();
    EXPECT_FALSE(View().Has(kBandBackgroundLayer)) << c.Mode;
  }
  Start(kModeObject);
  EXPECT_FALSE(View().Has(kBandBackgroundLayer));
}

TEST_F(EditModeInput, BandButtonsTakePressesInTheirZones) {
  TGenericEditMode& mode = Start(kModeVectorBrush);
  TMouseData press = Mouse(3, 4, meMouseDown, kMouseLeft);
  // The vector brush band has its apply button hidden and disabled, so a press in that zone does
  // nothing. The cancel zone leads back to the object mode. Neither press starts a drag, hence the
  // false.
  press.ZoneID = kBandApplyZone;
  EXPECT_FALSE(mode.MouseDown(press));
  EXPECT_TRUE(host->Switched.empty());
  press.ZoneID = kBandCancelZone;
  EXPECT_FALSE(mode.MouseDown(press));
  EXPECT_EQ(host->Switched, std::vector<int32_t>{kModeObject});
  EXPECT_FALSE(mode.MouseDown(Mouse(3, 4, meMouseDown, kMouseMiddle)));
}

TEST_F(EditModeInput, ArrowKeysNudgeTheSelectionAsOneUndoStep) {
  services.NudgeDistance = [] { return 2.5f; };
  auto* a = Add(0x42);
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  uint16_t key = kKeyRight;
  mode.KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  ASSERT_EQ(document->UndoMan->GetUndoCount(), 1);
  auto* move = dynamic_cast<TznUndo_Move*>(document->UndoMan->UndoList()[0]);
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->DX, 2.5f);
  EXPECT_FLOAT_EQ(move->DY, 0);
  // The step carries the id of the mode that made it.
  EXPECT_EQ(move->UndoID, kModeObject);

  // With nothing selected the arrow key is still consumed, but no empty move lands on the undo
  // list.
  Select({});
  key = kKeyUp;
  mode.KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(document->UndoMan->GetUndoCount(), 1);
}

TEST_F(EditModeInput, TextGoesToTheObjectInEditAndKeyboardIsCleared) {
  auto* text = Add<TFakeText>(0x46);
  Select({text});
  TGenericEditMode& mode = Start(kModeText);
  EXPECT_TRUE(mode.WantsKeyboard());
  mode.ReceiveText("abc");
  EXPECT_EQ(text->Texts, std::vector<std::string>{"abc"});
  // A hint is planted by hand so that its removal by the preview key can be seen.
  View().SetLayer(kLayerHintBalloon, std::make_unique<TVectorLayer>(kLayerHintBalloon, kLayerOnScreen));
  uint16_t key = 'x';
  mode.PreviewKey(key, 0, 0);
  EXPECT_FALSE(View().Has(kLayerHintBalloon));
  EXPECT_EQ(text->PreviewKeys, 1);
  // The press ends text input only while the keyboard is marked active, so this has to come first.
  mode.SetKeyboardActive(true);
  mode.MouseDown(Mouse(1, 1, meMouseDown, kMouseLeft));
  EXPECT_EQ(text->TextEnds, 1);
  ASSERT_FALSE(keyboard.Texts.empty());
  EXPECT_EQ(keyboard.Texts.back(), (std::pair<std::string, bool>{"", false}));
  EXPECT_FALSE(Start(kModeObject).WantsKeyboard());
}

TEST_F(EditModeInput, ClicksAndDoubleClicksAreNotExpected) {
  TGenericEditMode& mode = Start(kModeObject);
  try {
    mode.HandleMouse(Mouse(0, 0, meMouseClick));
    // FAIL returns from the test function and does not throw, so the handler below cannot swallow
    // it when the expected exception stays away.
    FAIL();
  } catch (const EEditModeError& e) {
    EXPECT_STREQ(e.what(), "MouseClick not filtered");
  }
  try {
    mode.HandleMouse(Mouse(0, 0, meDblClick));
    FAIL();
  } catch (const EEditModeError& e) {
    EXPECT_STREQ(e.what(), "MouseDblClick not filtered");
  }
  // Leaving the window is an ordinary event, so the exceptions are limited to the two kinds that
  // should have been filtered earlier.
  EXPECT_NO_THROW(mode.HandleMouse(Mouse(0, 0, meMouseLeave)));
}

TEST_F(EditModeInput, DragsOfTheObjectInEditEndInItsUndoStep) {
  auto* a = Add(0x42);
  a->TakesPress = true;
  // The fake answers the release with an undo record and the flag for a waiting change. The mode
  // then has to put that record on the undo list and mark the oracle invalid.
  a->ReleaseFlags = kMouseUpChangeWaits;
  a->ReleaseUndo = MakeRef<TZnUndo>("Curve edit");
  Select({a});
  TGenericEditMode& mode = Start(kModeNodeEdit);
  EXPECT_TRUE(mode.MouseDown(Mouse(2, 2, meMouseDown, kMouseLeft)));
  EXPECT_EQ(a->PressContexts, std::vector<uint8_t>{kEditContextNodeEdit});
  mode.HandleMouse(Mouse(3, 3, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(4, 4, meMouseUp));
  EXPECT_EQ(a->Moves, 1);
  ASSERT_EQ(document->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(document->UndoMan->UndoList()[0]->Caption, "Curve edit");
  EXPECT_TRUE(oracle.Invalid);

  // The result of MouseDown follows the object's answer: when it does not take the press, no drag
  // begins.
  a->TakesPress = false;
  EXPECT_FALSE(mode.MouseDown(Mouse(2, 2, meMouseDown, kMouseLeft)));
}

// An object in edit whose own handle drags Escape can drop.
class TCancelableEditable : public TFakeEditable, public IDragCancel {
 public:
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override {
    // The base decides whether the press is taken, and that answer is kept as the drag state for
    // the cancel call.
    Dragging = TFakeEditable::MouseDown(mode, shift, mouse, context);
    return Dragging;
  }
  bool CancelMouseDrag() override {
    ++Cancels;
    // The old state is saved before it is cleared, so a cancel reports true only when there was a
    // drag to drop. A second one in a row would report false.
    const bool was = Dragging;
    Dragging = false;
    return was;
  }
  bool Dragging = false;
  int Cancels = 0;
};

TEST_F(EditModeInput, EscapeDropsTheDragOfAnObjectThatCanCancelIt) {
  auto* a = Add<TCancelableEditable>(0x42);
  a->TakesPress = true;
  // The release is armed with a record on purpose. If the mouse-up still reached the object after
  // Escape, a step would appear and the count of 0 below would fail.
  a->ReleaseFlags = kMouseUpChangeWaits;
  a->ReleaseUndo = MakeRef<TZnUndo>("NodeEdit Effect");
  Select({a});
  TGenericEditMode& mode = Start(kModeNodeEdit);
  ASSERT_TRUE(mode.MouseDown(Mouse(2, 2, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(5, 5, meMouseMove, kMouseLeft));
  uint16_t key = kKeyEscape;
  mode.KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(a->Cancels, 1);
  EXPECT_FALSE(a->Dragging);
  EXPECT_EQ(mode.DragState(), edsNone);
  // The rest of the gesture reaches the object no more and gives no step.
  mode.HandleMouse(Mouse(7, 7, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(7, 7, meMouseUp));
  EXPECT_EQ(a->Moves, 1);
  EXPECT_EQ(document->UndoMan->GetUndoCount(), 0);
  EXPECT_TRUE(View().Has(kLayerCurveMarkers));
}

TEST_F(EditModeInput, AnEffectHandleDragPreviewsAndEscapeRestoresTheEffect) {
  // A 10 x 10 square with an outline 0.2 out: the outline handle sits on
  // the middle of the grown top edge.
  auto* group = new TznEffectGroup;
  page->AddChild(group, -1, true);
  group->AddChild(NewCurveObject(test::Squares(1)).Detach(), -1, false);
  TRef<TznEffectObj> effect = TznEffectObj::Create(kEffectOutline, nullptr);
  // The group gets an added reference because the local one stays in use below, whereas the curve
  // gave away its only reference through Detach.
  group->AddChild(AddRef(effect.get()), 0, false);
  group->UpdateEffects();
  TGeoEffect& engine = *effect->GetEngine();
  // The press further down is aimed at y = -0.2, so the test stops here if the outline has another
  // distance and the handle would sit elsewhere.
  ASSERT_NEAR(engine.GetFloat(TGeoOutlineEffect::kSlotDistance), 0.2f, 1e-4f);
  Select({effect.get()});
  TGenericEditMode& mode = Start(kModeNodeEdit);
  ASSERT_TRUE(mode.MouseDown(Mouse(5, -0.2f, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(5, -6, meMouseMove, kMouseLeft));
  EXPECT_TRUE(View().Has(kEffectDragLayer));
  ASSERT_TRUE(engine.IsDragging());
  // The pointer is now about 6 above the top edge of the square, so the previewed distance must
  // exceed 5. It lives in separate drag parameters, which is what lets Escape bring back 0.2 by
  // discarding them.
  EXPECT_GT(engine.GetDragParams()->GetFloat(TGeoOutlineEffect::kSlotDistance), 5);
  uint16_t key = kKeyEscape;
  mode.KeyDown(key, 0);
  EXPECT_FALSE(engine.IsDragging());
  EXPECT_FALSE(View().Has(kEffectDragLayer));
  mode.HandleMouse(Mouse(5, -6, meMouseUp));
  EXPECT_EQ(document->UndoMan->GetUndoCount(), 0);
  EXPECT_NEAR(engine.GetFloat(TGeoOutlineEffect::kSlotDistance), 0.2f, 1e-4f);
  // The same drag released is one step (applied in the effect tests).
  ASSERT_TRUE(mode.MouseDown(Mouse(5, -0.2f, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(5, -6, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(5, -6, meMouseUp));
  ASSERT_EQ(document->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(document->UndoMan->UndoList()[0]->Caption, kNodeEditEffectCaption);
}

TEST_F(EditModeInput, ObjectChangesHandTheirRecordsOver) {
  auto* a = Add(0x42);
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  // The temporary reference ends with this statement, so the undo list has to hold the record
  // itself. A step is added with these flags as well as with none.
  mode.HandleObjectChange(a, MakeRef<TZnUndo>("one").get(), kObjectChangeNoExecute | kObjectChangeRefresh);
  EXPECT_EQ(document->UndoMan->GetUndoCount(), 1);
  mode.HandleObjectChange(a, MakeRef<TZnUndo>("two").get(), 0);
  EXPECT_EQ(document->UndoMan->GetUndoCount(), 2);
  a->Bounds = {0, 0, 40, 40};
  // A change without a record is allowed. Here it just hides the handles, and the later refresh
  // reads the new bounds and brings them back.
  mode.HandleObjectChange(a, nullptr, kObjectChangeHideHandles);
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
  mode.HandleObjectChange(a, nullptr, kObjectChangeRefresh);
  EXPECT_EQ(mode.SelBounds(), (TRect2D{0, 0, 40, 40}));
  EXPECT_TRUE(View().Has(kLayerTransformHandles));
}

class EditModeFocus : public EditModeFixture {
 protected:
  // The expected texts contain numbers such as 1.50 and 20.000, so the separators are fixed for
  // the length of each test and do not depend on the machine.
  TNumberLocaleGuard locale{u'.', u','};
};

TEST_F(EditModeFocus, RestingPointerCursorsAndCaptions) {
  TGenericEditMode& object = Start(kModeObject);
  TMouseData zone = Mouse(1.5f, 2, meMouseMove);
  // A zone under the pointer takes precedence over the cursor of the mode. The hint then names the
  // zone and the position in document units with two decimals.
  zone.ZoneID = 3;
  auto info = object.GetFocusInfo(zone);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Cursor, kCursorHand);
  EXPECT_EQ(info->Hint, "zone 3 x: 1.50  y: 2.00");

  struct TCase {
    float X, Y;  // document units; two pixels each
    int16_t Cursor;
    const char* Hint;
  };
  // The guide strips are measured in pixels: y = 9.5 is pixel 19 and still inside, x = 10 is pixel
  // 20 and already outside. Where both strips overlap, at (5, 5), the y guide wins.
  const TCase cases[] = {
      {100, 100, kCursorArrow, "Object mode"},
      {5, 100, kCursorSizeB, "Create x Guide"},
      {100, 9.5f, kCursorSizeA, "Create y Guide"},
      {5, 5, kCursorSizeA, "Create y Guide"},
      {10, 100, kCursorArrow, "Object mode"},
  };
  for (const TCase& c : cases) {
    info = object.GetFocusInfo(Mouse(c.X, c.Y));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Cursor, c.Cursor) << c.X << "," << c.Y;
    EXPECT_EQ(info->Hint, c.Hint) << c.X << "," << c.Y;
  }
  EXPECT_EQ(Start(kModeNodeEdit).GetFocusInfo(Mouse(100, 100))->Cursor, 320);
  EXPECT_EQ(Start(kModePaste).GetFocusInfo(Mouse(100, 100))->Cursor, 280);
  EXPECT_EQ(Start(kModeCreate).GetFocusInfo(Mouse(100, 100))->Cursor, kCursorCross);
  // A template id replaces the cross of the create mode with a cursor of its own.
  services.TemplateID = [] { return 1000; };
  EXPECT_EQ(Start(kModeCreate).GetFocusInfo(Mouse(100, 100))->Cursor, 318);
  services.TemplateTextKind = [](IznLinkObj*) { return 2; };
  TGenericEditMode& text = Start(kModeText);
  EXPECT_EQ(text.GetFocusInfo(Mouse(100, 100))->Cursor, kCursorIBeam);
  text.Finalize();
  auto info20 = Info();
  // The text kind alone changes nothing, as the I-beam above shows. Only with a template in the
  // info is the kind looked up, so the mode is attached again with one.
  info20->Template = TRef<IznLinkObj>(page);
  text.Initialize(std::move(info20));
  EXPECT_EQ(text.GetFocusInfo(Mouse(100, 100))->Cursor, 127);
}

TEST_F(EditModeFocus, ObjectInEditAndHandlesChooseFirst) {
  auto* a = Add(0x42, {50, 50, 80, 80});
  a->FocusCursor = 150;
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  // The pointer is far outside the object's box, yet its cursor is used: the object in edit is
  // asked about any position before the mode falls back to its default.
  EXPECT_EQ(mode.GetFocusInfo(Mouse(200, 200))->Cursor, 150);
  // The second argument is the size of a pixel in document units, 0.5 at two pixels per unit. Over
  // a handle, the handle's answer goes before that of the object.
  const TPoint2D corner = mode.Repo().GetHandlePoint(kHandleBottomRight, 0.5f);
  auto handle = mode.GetFocusInfo(Mouse(corner.X, corner.Y));
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->Kind, 4);
  EXPECT_NE(handle->Cursor, 150);
}

TEST_F(EditModeFocus, StatusAndPositionTexts) {
  auto* a = Add(0x42, {0, 0, 20, 5});
  // The bar in the object's hint separates two parts, and the status text shows it as a space.
  a->Hint = "Box|x";
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  EXPECT_EQ(mode.StatusText(), "(Box x)  Object mode: 1 Objects Selected.  Width: 20.000 mm, Height: 5.000 mm");
  mode.TrackPosition(Mouse(12, 3.5f));
  EXPECT_EQ(View().Status[2], "12.000 mm , 3.500 mm");
  EXPECT_FALSE(View().Has(kLayerTransformFeedback));
}

TEST_F(EditModeFocus, PasteModeTracksTheFrameOfThePastedObjects) {
  // The object is never added to the page, so the frame can come from the paste list alone.
  auto pasted = MakeRef<TFakeEditable>();
  pasted->Bounds = {5, 5, 25, 15};
  services.PasteList = [&] { return TInterfaceList{TRef<IInterface>(pasted.get())}; };
  services.PasteCaption = [] { return std::string("Logo"); };
  TGenericEditMode& mode = Start(kModePaste);
  EXPECT_EQ(mode.PasteBounds(), (TRect2D{5, 5, 25, 15}));
  mode.TrackPosition(Mouse(50, 60));
  TLayerObject* frame = View().Layer(kLayerTransformFeedback);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Level, kLayerOnScreen);
  // Composed over white, the frame's top edge (pixel row 120 from x 100 to
  // 140) shows in the frame colour.
  TBitmap32 image(400, 300);
  // The frame is painted onto opaque white, so that an untouched pixel has a known value for the
  // comparison further down.
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 400; ++x) image.SetPixel(x, y, 0xFFFFFFFF);
  frame->PaintTo(image, View().GetClientRect());
  int32_t framePixels = 0;
  // The pasted box is 20 units wide, which makes 40 pixels, and its top left corner follows the
  // pointer at (50, 60), pixel (100, 120). More than 10 of the 41 pixels are asked for, so a line
  // with gaps passes too.
  for (int32_t x = 100; x <= 140; ++x) framePixels += image.Pixel(x, 120) == 0xFF0080FF;
  EXPECT_GT(framePixels, 10);
  EXPECT_EQ(image.Pixel(120, 100), 0xFFFFFFFFu);
  mode.Finalize();
  // With no paste list there are no bounds to follow, so tracking must leave the feedback layer
  // out and not draw an empty frame.
  services.PasteList = nullptr;
  Start(kModePaste).TrackPosition(Mouse(50, 60));
  EXPECT_FALSE(View().Has(kLayerTransformFeedback));
}

TEST_F(EditModeFocus, CurveModesTrackACrossHairUntilAnObjectIsInEdit) {
  TGenericEditMode& mode = Start(kModePolyline);
  mode.TrackPosition(Mouse(12, 3.5f));
  TLayerObject* crossHair = View().Layer(kLayerTransformFeedback);
  ASSERT_NE(crossHair, nullptr);
  EXPECT_EQ(crossHair->Level, kLayerOnScreen);
  EXPECT_EQ(crossHair->Bounds, View().GetClientRect());
  mode.Finalize();
  EXPECT_FALSE(View().Has(kLayerTransformFeedback));
  auto* curve = Add<TFakeCurve>(0x52);
  TGenericEditMode& curveMode = Start(kModeCurve);
  // The selection is made after Start because the curve mode clears it on entry. With the curve in
  // edit, the same pointer position gives no cross hair.
  Select({curve});
  curveMode.CheckSelection();
  curveMode.TrackPosition(Mouse(12, 3.5f));
  EXPECT_FALSE(View().Has(kLayerTransformFeedback));
}

TEST_F(EditModeFocus, HoverHintsNameTheShapeUnderThePointer) {
  auto* low = Add(0x42, {0, 0, 40, 40});
  auto* high = Add(0x42, {10, 10, 30, 30});
  // At (20, 20) both boxes are hit, and this one has its priority raised to 3. The box with
  // priority 1 gives no hint even when the pointer is right on it.
  high->HitPriority = 3;
  auto* weak = Add(0x42, {100, 100, 120, 120});
  weak->HitPriority = 1;
  (void)low;
  TGenericEditMode& mode = Start(kModeObject);
  auto layer = mode.GetHintLayer(Mouse(20, 20));
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->LayerID, kLayerHintBalloon);
  EXPECT_EQ(layer->FadeDelay, 1200);
  EXPECT_EQ(mode.GetHintLayer(Mouse(110, 110)), nullptr);
  EXPECT_EQ(mode.GetHintLayer(Mouse(300, 300)), nullptr);
  TMouseData zone = Mouse(20, 20);
  // The position is the one that gave a hint before, so the zone alone is what suppresses it.
  zone.ZoneID = 1;
  EXPECT_EQ(mode.GetHintLayer(zone), nullptr);
}

TEST_F(EditModeFocus, HandleHintsAndTheObjectInEditsHints) {
  auto* a = Add(0x42, {50, 50, 80, 80});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  const TPoint2D corner = mode.Repo().GetHandlePoint(kHandleBottomRight, 0.5f);
  auto resize = mode.GetHintLayer(Mouse(corner.X, corner.Y));
  ASSERT_TRUE(resize);
  EXPECT_EQ(resize->LayerID, kLayerHintBalloon);
  // The same place asked for kind 0 gives nothing, so the resize hint is tied to its own kind.
  EXPECT_EQ(mode.GetHintLayerOfKind(Mouse(corner.X, corner.Y), 0), nullptr);
  // The object was asked once over both calls, with context 2. In node editing the same object is
  // asked with context 6, so it can tell the modes apart.
  EXPECT_EQ(a->HintContexts, std::vector<uint8_t>{2});
  Start(kModeNodeEdit).GetHintLayer(Mouse(60, 60));
  EXPECT_EQ(a->HintContexts.back(), 6);
}

}  // namespace
}  // namespace zn::edit_test
