/*
 * Tests the cut dialog's model without any widgets: selection, hit testing, undo, reset and the
 * numbered properties through which controls talk to it. The fixture supplies a built job in which
 * colour A has two neighbouring squares and a distant one, and colour B has one. Tests read and
 * write through GetData and SetData, where a null answer means that the control is disabled. The
 * model opens in tile mode, so tests that select curves switch to arrange mode first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cut_dialog_fixture.h"
#include "foundation/data/data_values.h"
#include "geometry/curve/compound_geo.h"

namespace zn {
namespace {

using test::CutDialogTest;
using test::TFakeCutPage;

bool Enabled(TCutDialogModel& model, int32_t id) { return model.GetData(id) != nullptr; }

TEST_F(CutDialogTest, OpensOnColourZeroTileZeroInTileModeWithNearbyCurvesGrouped) {
  EXPECT_EQ(Model->ColorIndex(), 0);
  EXPECT_EQ(Model->Viewer()->TileIndex, 0);
  EXPECT_FALSE(Model->ArrangeMode());
  EXPECT_EQ(Model->Manager()->GroupCount(), 2);
  const std::vector<int32_t> a = CurvesOf(0);
  ASSERT_EQ(a.size(), 3u);
  // The two neighbouring squares share an id, the far one has its own.
  std::vector<int32_t> tags;
  for (int32_t i : a) tags.push_back(Curve(i).Tag);
  // Sorting puts equal ids side by side, so the pair shows up as either the first two or the last
  // two, and the first and last must differ.
  std::sort(tags.begin(), tags.end());
  EXPECT_TRUE(tags[0] == tags[1] || tags[1] == tags[2]);
  EXPECT_NE(tags[0], tags[2]);
  EXPECT_GT(Host.Repaints, 0);
}

TEST_F(CutDialogTest, ClickSelectionModesActOnTheCurveAndItsGroup) {
  Arrange();
  const std::vector<int32_t> a = CurvesOf(0);
  // The pair of neighbours and the single square.
  int32_t pair = -1, single = -1;
  // A curve counts itself as a mate, so 2 marks a member of the pair and 1 the single square.
  for (int32_t i : a) {
    int32_t mates = 0;
    for (int32_t j : a) mates += Curve(j).Tag == Curve(i).Tag;
    (mates == 2 ? pair : single) = i;
  }
  ASSERT_GE(pair, 0);
  ASSERT_GE(single, 0);
  struct TCase {
    const char* name;
    TCutSelectMode mode;
    bool singleSelectedBefore;
    size_t expected;  // selected curves after selecting the pair
  };
  // The last argument of SelectCurves extends the choice to the whole group, so picking one curve
  // of the pair selects 2. Toggling or adding it to the selected single square gives 3, while
  // setting replaces the square and gives 2.
  for (const TCase& c : {TCase{"set", csSet, true, 2}, TCase{"toggle", csToggle, true, 3},
                         TCase{"add", csAdd, true, 3}, TCase{"set alone", csSet, false, 2}}) {
    Model->DeselectAll();
    if (c.singleSelectedBefore) Model->SelectCurves(single, csSet, true);
    EXPECT_TRUE(Model->SelectCurves(pair, c.mode, true)) << c.name;
    EXPECT_EQ(Selected().size(), c.expected) << c.name;
    EXPECT_TRUE(Model->HasSelection()) << c.name;
  }
  // Toggling the selected pair leaves only the single square.
  Model->SelectCurves(single, csAdd, true);
  // The last case left the pair selected and the line above added the single square, so this
  // toggle takes the pair out again.
  Model->SelectCurves(pair, csToggle, true);
  EXPECT_EQ(Selected(), std::vector<int32_t>{single});
}

TEST_F(CutDialogTest, HitTestPrefersTheOutlineAndOnlyTheCurrentColour) {
  Arrange();
  const int32_t b = CurvesOf(1).front();
  const int32_t a = CurvesOf(0).front();
  EXPECT_EQ(Model->HitTestCurve(Centre(a), 0.1f), a);
  EXPECT_EQ(Model->HitTestCurve(Centre(b), 0.1f), -1) << "colour B is not shown";
  const TRect2D r = Curve(a).GetBounds();
  // The middle of the left side, exactly on the outline; the next point is 50 beyond the curve and
  // must miss.
  EXPECT_EQ(Model->HitTestCurve({r.Left, (r.Top + r.Bottom) / 2}, 0.1f), a);
  EXPECT_EQ(Model->HitTestCurve({r.Right + 50, r.Bottom + 50}, 0.1f), -1);
}

TEST_F(CutDialogTest, MarqueeSelectsOnlyCurvesWhollyInside) {
  Arrange();
  const std::vector<int32_t> a = CurvesOf(0);
  const TRect2D r = Curve(a[0]).GetBounds();
  // One unit of margin takes in the whole curve, but not its neighbour, which starts 2 units away.
  EXPECT_TRUE(Model->SelectInRect(RectInflate(r, 1), csSet));
  EXPECT_EQ(Selected(), std::vector<int32_t>{a[0]});
  // The shrunken rectangle lies inside the curve, so the curve is not wholly within it and the
  // call returns false.
  EXPECT_FALSE(Model->SelectInRect(RectInflate(r, -1), csAdd)) << "partly inside adds nothing";
  EXPECT_TRUE(Model->SelectInRect({}, csAll));
  EXPECT_EQ(Selected(), a) << "select all takes every curve of the colour only";
}

TEST_F(CutDialogTest, UndoOnlyAfterAChangeAtMostThreeAndANewChangeClearsRedo) {
  EXPECT_FALSE(Enabled(*Model, kCutPropUndo));
  auto change = [&] {
    Model->BeginChange();
    Model->CurrentGroup()->SetCopies(Model->CurrentGroup()->Copies + 1);
    Model->EndChange(false);
  };
  // One change more than the undo list holds: four are made, but the loop below can take back just
  // three.
  for (int i = 0; i < 4; ++i) change();
  int undone = 0;
  while (Enabled(*Model, kCutPropUndo)) {
    Model->SetData(TDataInt(kCutPropUndo, 1));
    ++undone;
  }
  EXPECT_EQ(undone, 3);
  EXPECT_TRUE(Enabled(*Model, kCutPropRedo));
  // A new change leaves the undone states without a place to go, so redo must be disabled.
  change();
  EXPECT_FALSE(Enabled(*Model, kCutPropRedo));
}

TEST_F(CutDialogTest, TileViewBoxSwitchesArrangeModeBothWays) {
  Model->SetData(TDataBool(kCutPropTileView, true));
  EXPECT_TRUE(Model->ArrangeMode());
  // The value comes back as text, the form in which a control would show it.
  EXPECT_TRUE(Model->GetData(kCutPropTileView)->GetAsText() == u"True");
  Model->SetData(TDataBool(kCutPropTileView, false));
  EXPECT_FALSE(Model->ArrangeMode());
}

// Uses its own handler in place of an arranger, so just the path from the property to the command
// is tested. Value 1 runs Duplicate, 4 switches the mouse tool to align marks, and the unknown 99
// must run nothing.
TEST_F(CutDialogTest, SelectionCommandPropertyNeedsArrangeModeAndASelectionAndRunsItsCommand) {
  int32_t duplicates = 0;
  Model->Commands.Bind(TCutCommand::Duplicate, [&] { ++duplicates; });
  EXPECT_FALSE(Enabled(*Model, kCutPropSelectionCommand));
  Arrange();
  EXPECT_FALSE(Enabled(*Model, kCutPropSelectionCommand));
  Model->SelectCurves(CurvesOf(0).front(), csSet, true);
  EXPECT_TRUE(Enabled(*Model, kCutPropSelectionCommand));
  Model->SetData(TDataInt(kCutPropSelectionCommand, 1));
  EXPECT_EQ(duplicates, 1);
  Model->SetData(TDataInt(kCutPropSelectionCommand, 4));
  EXPECT_EQ(Model->ToolMode, ctAlignMark);
  Model->SetData(TDataInt(kCutPropSelectionCommand, 99));
  EXPECT_EQ(duplicates, 1);
}

TEST_F(CutDialogTest, ResetToJobRebuildsWithoutEditsOrUndo) {
  Arrange();
  const int32_t a = CurvesOf(0).front();
  Model->SelectCurves(a, csSet, false);
  const TRect2D before = Curve(a).GetBounds();
  // The matrix lists the shift first: 7 across and 0 down, followed by the identity. The assertion
  // after it makes sure that there is an edit to reset.
  Model->TransformSelection({7, 0, 1, 0, 0, 1});
  ASSERT_FALSE(SameRect(Curve(a).GetBounds(), before, 1e-3f));
  Model->ResetToJob();
  EXPECT_FALSE(Enabled(*Model, kCutPropUndo));
  EXPECT_EQ(Model->ColorIndex(), 0);
  // The rebuilt job lists its curves in the same order, so the index from before the reset still
  // names the same curve.
  EXPECT_TRUE(SameRect(Curve(a).GetBounds(), before, 1e-3f));
  EXPECT_TRUE(Selected().empty());
}

TEST_F(CutDialogTest, RevertUndoesTheEditsAndKeepsThemToRedo) {
  Arrange();
  const int32_t a = CurvesOf(0).front();
  Model->SelectCurves(a, csSet, false);
  const TRect2D before = Curve(a).GetBounds();
  Model->TransformSelection({7, 0, 1, 0, 0, 1});
  Model->TransformSelection({0, 5, 1, 0, 0, 1});
  // Takes back both edits in one call. Unlike a reset, it leaves them available to redo.
  Model->RevertEdits();
  EXPECT_TRUE(SameRect(Curve(a).GetBounds(), before, 1e-3f));
  EXPECT_FALSE(Enabled(*Model, kCutPropUndo));
  EXPECT_TRUE(Enabled(*Model, kCutPropRedo));
}

TEST_F(CutDialogTest, UnknownIdsAnswerNothingAndImpossibleSizesAreNotTaken) {
  EXPECT_EQ(Model->GetData(987654), nullptr);
  EXPECT_FALSE(Model->SetData(TDataInt(987654, 1)));
  const float width = Model->Manager()->MediaWidth;
  // NaN fails every ordered comparison, so a check such as "value <= 0" would let it through; it
  // has to be refused in its own right.
  for (float bad : {0.0f, -5.0f, std::nanf("")}) Model->SetData(TDataFloat(kCutPropMediaWidth, bad));
  EXPECT_EQ(Model->Manager()->MediaWidth, width);
  Model->SetData(TDataFloat(kCutPropWeedOffset, -1));
  EXPECT_EQ(Model->Manager()->WeedOffset, 5);
  // A whole number is accepted for a property that also takes floats.
  Model->SetData(TDataInt(kCutPropMediaWidth, 610));
  EXPECT_EQ(Model->Manager()->MediaWidth, 610);
}

TEST_F(CutDialogTest, WithoutAJobEveryPropertyIsNullAndSettingIsIgnored) {
  // BuildJob is not called, so there is no job yet. SetData still returns true for a known id, but
  // the flag keeps its old value.
  TCutDialogModel empty(Maker(TFakeCutPage::Make({})));
  for (int32_t id : {kCutPropAlways, kCutPropSolidView, kCutPropToolMode, kCutPropUndo})
    EXPECT_EQ(empty.GetData(id), nullptr) << id;
  EXPECT_TRUE(empty.SetData(TDataBool(kCutPropSolidView, false)));
  EXPECT_TRUE(empty.SolidView);
}

TEST_F(CutDialogTest, APageWithoutCutGeometryOpensEmpty) {
  TCutDialogModel empty(Maker(TFakeCutPage::Make({})));
  test::TRecordingHost host;
  empty.Host = &host;
  // Here a job does exist, merely without groups. That is why the property that needs no more than
  // a job answers, while those for a group, a tile or a selection give nothing.
  empty.BuildJob();
  EXPECT_EQ(empty.CurrentGroup(), nullptr);
  EXPECT_EQ(empty.CurrentTile(), nullptr);
  EXPECT_FALSE(empty.PrepareView());
  EXPECT_NE(empty.GetData(kCutPropAlways), nullptr);
  EXPECT_EQ(empty.GetData(kCutPropSelectionCommand), nullptr);
}

TEST(CutBoxTest, FlatSidesWidenAndNothingIsNoBox) {
  struct TCase {
    TRect2D in;
    bool valid;
    TRect2D out;
  };
  // One flat side is widened by 0.5, so x 1..1 becomes 1..1.5. A box flat in both directions or
  // with its sides reversed is invalid and left as it is.
  for (const TCase& c : {TCase{{0, 0, 0, 0}, false, {0, 0, 0, 0}}, TCase{{1, 1, 1, 5}, true, {1, 1, 1.5f, 5}},
                         TCase{{1, 1, 5, 1}, true, {1, 1, 5, 1.5f}}, TCase{{5, 5, 1, 1}, false, {5, 5, 1, 1}},
                         TCase{{0, 0, 2, 3}, true, {0, 0, 2, 3}}}) {
    // Works on a copy because the check changes its argument.
    TRect2D r = c.in;
    EXPECT_EQ(IsValidCutBox(r), c.valid);
    EXPECT_TRUE(SameRect(r, c.out, 0));
  }
}

}  // namespace
}  // namespace zn
