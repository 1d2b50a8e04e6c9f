// The curve action engine: which actions exist for which published state,
// its settings, and the dialog actions (stripes, outline, engraving fill)
// with the steps they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/selection/curve_conversion.h"
#include "curve_action_fixture.h"
#include "document/def_props.h"

namespace zn::test {
namespace {

using TIds = std::set<int32_t>;

// The action IDs are grouped by the state that brings them out, and a case joins the groups it
// expects. One image, for example, gives 8 selection, 1 single, 2 curve-like and 3 image actions,
// 14 in all.
const TIds kContourIds = {500196, 500198, 500195};
const TIds kOpenContourIds = {500213, 500214};
const TIds kSelectionIds = {500343, 500136, 500204, 500134, 500220, 500222, 500223, 500376};
// These replace the single, curve-like and image groups once more than one object is selected,
// even when flags 171 and 172 are set.
const TIds kSeveralIds = {500206, 500207, 500339, 500208, 500216, 500217, 500218, 500219};
const TIds kSingleIds = {500202};
const TIds kCurveLikeIds = {500200, 500135};
const TIds kImageIds = {500209, 500210, 500221};

TIds Join(std::initializer_list<TIds> sets) {
  TIds all;
  for (const TIds& s : sets) all.insert(s.begin(), s.end());
  return all;
}

// The stored settings: the reduce mode on, the tolerance 0.05, the
// exact-segment display not stored.
void StoredBool(int32_t id, bool& value) {
  // Other IDs leave the value untouched, which is how a setting that is not stored keeps the
  // caller's default.
  if (id == 300036) value = true;
}
void StoredExactSegments(int32_t id, bool& value) {
  if (id == 300037) value = true;
}
void StoredFloat(int32_t id, float& value) {
  if (id == 300035) value = 0.05f;
}

class CurveActionEngine : public CurveActionFixture {};

TEST_F(CurveActionEngine, ActionsFollowThePublishedState) {
  struct Case {
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> Published;
    TIds Expected;
  };
  // In these lists 161 is the number of selected objects and 162 must be 2 for an editable
  // selection. 100291 is the index of the active contour, -1 for none, and 100292 tells whether it
  // is open; the last case shows that the open flag counts for nothing without a contour.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"selection the mode cannot edit", {{161, 3}, {162, 1}}, {}},
      {"editable, empty", {{161, 0}, {162, 2}}, {}},
      {"one plain object", {{161, 1}, {162, 2}}, Join({kSelectionIds, kSingleIds})},
      {"one curve", {{161, 1}, {162, 2}, {171, 1}}, Join({kSelectionIds, kSingleIds, kCurveLikeIds})},
      {"one image",
       {{161, 1}, {162, 2}, {171, 1}, {172, 1}},
       Join({kSelectionIds, kSingleIds, kCurveLikeIds, kImageIds})},
      // The image flag alone is not enough: the object must be curve-like.
      {"image flag only", {{161, 1}, {162, 2}, {172, 1}}, Join({kSelectionIds, kSingleIds})},
      {"several", {{161, 3}, {162, 2}, {171, 1}, {172, 1}}, Join({kSelectionIds, kSeveralIds})},
      {"closed active contour", {{100291, 0}, {100292, 0}}, kContourIds},
      {"open active contour", {{100291, 2}, {100292, 1}}, Join({kContourIds, kOpenContourIds})},
      {"no active contour", {{100291, -1}, {100292, 1}}, {}},
  };
  for (const Case& c : cases) {
    auto list = std::make_unique<TPublishedDatalist>();
    for (auto [id, value] : c.Published) list->Add(std::make_unique<TDataInt>(id, value));
    PublishList(std::move(list));
    // The first pass makes the engine and later passes reuse it, so a case also fails if actions
    // of the state before it linger.
    const std::vector<int32_t> published = PublishedActions();
    EXPECT_EQ(TIds(published.begin(), published.end()), c.Expected) << c.Name;
    // The set comparison above hides duplicates; comparing the sizes catches an action published
    // twice.
    EXPECT_EQ(published.size(), c.Expected.size()) << c.Name << ": each action once";
  }
}

TEST_F(CurveActionEngine, FlagsPublishedAsBooleansCount) {
  auto list = std::make_unique<TPublishedDatalist>();
  list->Add(std::make_unique<TDataInt>(161, 1));
  list->Add(std::make_unique<TDataInt>(162, 2));
  list->Add(std::make_unique<TDataBool>(171, true));
  list->Add(std::make_unique<TDataBool>(172, true));
  PublishList(std::move(list));
  const std::vector<int32_t> published = PublishedActions();
  // 500221 needs both flags, so finding it proves that 171 and 172 were each read from a Boolean
  // value.
  EXPECT_TRUE(TIds(published.begin(), published.end()).contains(500221));
}

TEST_F(CurveActionEngine, DialogActionsNeedTheirDialog) {
  // The dialogs must be cleared before PublishedActions, whose first call of Engine() hands them
  // to the new engine.
  dialogs.CreateStripes = nullptr;
  dialogs.CreateEngravingFill = nullptr;
  PublishSelection(2);
  const std::vector<int32_t> published = PublishedActions();
  const TIds ids(published.begin(), published.end());
  EXPECT_FALSE(ids.contains(500343));
  EXPECT_FALSE(ids.contains(500376));
  // The outline dialog is still set, so the two actions that use it stay.
  EXPECT_TRUE(ids.contains(500222));
  EXPECT_TRUE(ids.contains(500223));
}

TEST_F(CurveActionEngine, SettingsStartStoredArePublishedAndTaken) {
  // The readers must be in place before Engine() makes the engine, because that is when the stored
  // settings are read. They are removed before the first check, so a failing assertion cannot
  // leave them installed for other tests.
  InstallDefPropReaders({}, TDefPropBoolReader::Bind<&StoredBool>(), TDefPropFloatReader::Bind<&StoredFloat>());
  TCurveActionEngine& e = Engine();
  RemoveDefPropReaders();
  EXPECT_FLOAT_EQ(e.ReduceTolerance(), 0.05f);
  EXPECT_TRUE(e.ReduceMode());
  EXPECT_FALSE(ShowExactSegments()) << "a setting not stored keeps the default";

  // Cleared by hand, so that the check after the next change proves HandleChange set it.
  PropertyOrical().Invalid = false;
  EXPECT_TRUE(e.HandleChange(TDataFloat(100295, 0.5f)));
  EXPECT_TRUE(PropertyOrical().Invalid);
  EXPECT_TRUE(e.HandleChange(TDataBool(100473, true)));
  EXPECT_TRUE(ShowExactSegments()) << "the node editor's overlay reads the same switch";
  EXPECT_TRUE(e.HandleChange(TDataBool(100472, false)));
  // Taken (and the oracle told) even when the value does not convert.
  EXPECT_TRUE(e.HandleChange(TDataString(100471, u"x")));
  EXPECT_FALSE(e.HandleChange(TDataInt(100296, 1)));

  TPublishedDatalist list;
  e.PublishSettings(list, 0);
  float tolerance = 0;
  // Both start as the opposite of what is expected below, so a getter that writes nothing makes
  // the test fail.
  bool mode = true, exact = false;
  ASSERT_TRUE(list.Find(100295) && list.Find(100295)->GetFloat(tolerance));
  ASSERT_TRUE(list.Find(100472) && list.Find(100472)->GetBool(mode));
  ASSERT_TRUE(list.Find(100473) && list.Find(100473)->GetBool(exact));
  EXPECT_FLOAT_EQ(tolerance, 0.5f);
  EXPECT_FALSE(mode);
  EXPECT_TRUE(exact);
  EXPECT_EQ(list.Find(100471), nullptr) << "the alignment request is the node editor's to publish";
}

TEST_F(CurveActionEngine, StoredExactSegmentsSwitchTheWholeProgram) {
  InstallDefPropReaders({}, TDefPropBoolReader::Bind<&StoredExactSegments>(), {});
  // Making the engine is enough to turn the switch on. The switch is shared by the program, so the
  // fixture's TearDown sets it back to false.
  Engine();
  RemoveDefPropReaders();
  EXPECT_TRUE(ShowExactSegments());
  EXPECT_TRUE(Engine().HandleChange(TDataString(100473, u"x")));
  EXPECT_TRUE(ShowExactSegments()) << "a value that is no Boolean leaves the switch";
}

// ---- Stripes ---------------------------------------------------------------

TEST_F(CurveActionEngine, StripesCutTheSelectionInTwoSteps) {
  TznCurveObj* a = AddCurveObj(*RectCurve({{0, 0, 10, 10}}, 0x10FF0000));
  TznCurveObj* b = AddCurveObj(*RectCurve({{20, 0, 30, 10}}, 0x100000FF));
  // The selection is given against the page order, and the checks below hold for either order.
  Select({b, a});
  // One stripe across both, 4 high.
  stripes = {{-1, 3, 31, 7}};
  PublishSelection(2);
  Run(500343);
  EXPECT_EQ(stripeDialogs, 1);
  EXPECT_EQ(shownItems, 2u);
  EXPECT_FLOAT_EQ(shownBounds.Left, 0);
  EXPECT_FLOAT_EQ(shownBounds.Right, 30);
  // One step inserts the stripes and a second punches them out, so going back to the start takes
  // two Undo calls.
  ASSERT_EQ(UndoCount(), 2);
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Stripes");
  EXPECT_EQ(LastCaption(), "PunchOut");
  // The stripe object is gone; each square lost its middle band.
  ASSERT_EQ(page->GetChildCount(), 2);
  // Each square is 10 x 10 and the stripe covers y from 3 to 7 across its full width: 100 - 10 x 4
  // = 60.
  EXPECT_NEAR(AreaOf(page->GetChildObj(0)), 60, 0.01);
  EXPECT_NEAR(AreaOf(page->GetChildObj(1)), 60, 0.01);
  Undo();
  Undo();
  EXPECT_EQ(page->GetChildCount(), 2);
  EXPECT_NEAR(AreaOf(page->GetChildObj(0)) + AreaOf(page->GetChildObj(1)), 200, 0.01);
}

TEST_F(CurveActionEngine, StripesInsideAGroupAreCutThere) {
  TNamedLink* group = Add("G");
  auto square = [&](const TRect2D& r) {
    TRef<TZnLink> obj = CurveObjFromGeoCurve(RectCurve({r}, 0x10FF0000).get());
    // The group takes its own reference, so the raw pointer returned below outlives the local one.
    group->AddChild(zn::AddRef(obj.get()), -1, false);
    return obj.get();
  };
  TZnLink* a = square({0, 0, 10, 10});
  TZnLink* b = square({20, 0, 30, 10});
  Select({a, b});
  stripes = {{-1, 3, 31, 7}};
  PublishSelection(2);
  Run(500343);
  ASSERT_EQ(UndoCount(), 2);
  // The page still holds just the group; a stripes object left beside it would make this 2.
  EXPECT_EQ(page->GetChildCount(), 1);
  ASSERT_EQ(group->GetChildCount(), 2) << "the stripes object went where the punch could use it";
  // Two squares of 60 each, as in the test on the page.
  EXPECT_NEAR(AreaOf(group), 120, 0.01);
}

TEST_F(CurveActionEngine, StripesDoNothingWhenCancelledOrWithoutCurves) {
  TznCurveObj* a = AddCurveObj(*RectCurve({{0, 0, 10, 10}}, 0x10FF0000));
  Select({a});
  PublishSelection(1);
  // The stripe set next is a valid one, so the refusal alone must stop the command.
  accept = false;
  stripes = {{-1, 3, 31, 7}};
  Run(500343);
  EXPECT_EQ(stripeDialogs, 1);
  accept = true;
  stripes = {{5, 5, 5, 9}};  // accepted, but no valid rectangle
  Run(500343);
  EXPECT_EQ(stripeDialogs, 2);
  // Objects that give no curves: no dialog at all.
  Select({Add("x"), Add("y")});
  // The state published for the first selection still stands, so the action can be run; the engine
  // has to find out from the real selection that there are no curves.
  Run(500343);
  EXPECT_EQ(stripeDialogs, 2);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(page->GetChildCount(), 3);
}

// ---- Outline and engraving fill --------------------------------------------

TEST_F(CurveActionEngine, OutlineAndEngravingInsertTheirResultOnThePage) {
  TznCurveObj* a = AddCurveObj(*RectCurve({{0, 0, 10, 10}}, 0x10FF0000));
  Select({a});
  PublishSelection(1);
  outline = RectCurve({{-2, -2, 12, 12}}, 0x20000001);
  Run(500222);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastCaption(), "Create Contour Outline");
  ASSERT_EQ(page->GetChildCount(), 2);
  TznCurveObj* made = CurveAt(page, 1);
  ASSERT_NE(made, nullptr);
  // The answered outline runs from -2 to 12 both ways: 14 x 14 = 196.
  EXPECT_NEAR(AreaOf(made), 196, 0.01);
  EXPECT_TRUE(made->GetFillData().IsFilled());

  // Both dialogs answer with a clone of the same curve, so the difference in fill checked below
  // comes from the command and not from the answer.
  Run(500376);
  ASSERT_EQ(UndoCount(), 2);
  EXPECT_EQ(LastCaption(), "Create Engraving Fill");
  ASSERT_EQ(page->GetChildCount(), 3);
  ASSERT_NE(CurveAt(page, 2), nullptr);
  EXPECT_FALSE(CurveAt(page, 2)->GetFillData().IsFilled()) << "engraving paths are cut as lines";
  Undo();
  EXPECT_EQ(page->GetChildCount(), 2);
}

TEST_F(CurveActionEngine, CancelledOutlineLeavesTheDocument) {
  Select({AddCurveObj(*RectCurve({{0, 0, 10, 10}}, 0x10FF0000))});
  PublishSelection(1);
  // With a curve ready to be returned, the refusal is the one reason the dialogs answer null.
  outline = RectCurve({{-2, -2, 12, 12}}, 0x20000001);
  accept = false;
  Run(500223);
  Run(500376);
  // The fixture's Answer serves both dialogs and counts before it looks at accept, so this proves
  // that each action did ask.
  EXPECT_EQ(outlineDialogs, 2);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(page->GetChildCount(), 1);
}

}  // namespace
}  // namespace zn::test
