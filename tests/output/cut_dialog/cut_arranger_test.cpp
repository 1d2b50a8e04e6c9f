/*
 * Runs the arranging commands of a cut job, from duplicating and resizing to splitting, weed boxes
 * and nesting, and checks what they leave in the job geometry. Each test calls Open, which builds
 * a job, a model in arrange mode and an arranger on that model. The command then works on the
 * curves flagged as selected or on the whole colour, and the test reads back curve bounds, Tag
 * (the group id), Tag2 (the kind of curve) and the undo count. Expected ids follow one rule: a new
 * group gets the highest Tag in use plus one. Bounds are in page space unless Job has mapped them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cut_dialog_fixture.h"
#include "output/cut_dialog/cut_arranger.h"
#include "foundation/data/data_values.h"
#include "output/cut_job_fixtures.h"

namespace zn {
namespace {

using test::MakeJob;
using test::TJobRect;

// A job of colour 0 in arrange mode on 585 mm media; Selected names the
// curves (by list index) that start selected.
class CutArrangerTest : public testing::Test {
 protected:
  // May be called again within one test, which gives a fresh job with an empty undo list. The
  // arranger comes last because it is built on the model, and BindCommands ties it to the model's
  // commands so that SetData can reach it.
  void Open(const std::vector<TJobRect>& rects, const std::vector<int32_t>& selected, int32_t colors = 1) {
    TRef<TCutMaker> maker = TCutMaker::Create(nullptr, cmCut);
    maker->MediaWidthOverride = 585;
    maker->Viewer = std::make_unique<TCutGroupViewer>();
    maker->Viewer->SetManager(MakeJob(rects, colors));
    Model = std::make_unique<TCutDialogModel>(nullptr);
    Model->Host = &Host;
    Model->SetCutMaker(maker);
    Model->SetTileView(true);
    for (int32_t i : selected) TCutDialogModel::SetCurveSelected(Curve(i), true);
    // SetCurveSelected is static and is handed just a curve, so the model's selection bounds have
    // to be brought up to date separately.
    Model->UpdateSelectionBounds();
    Arranger = std::make_unique<TCutArranger>(*Model);
    Arranger->BindCommands();
  }
  TCompoundGeo& Geo() { return *Model->JobGeometry(); }
  TGeoCurve* Curve(int32_t i) { return Geo().GetCurve(i); }
  int32_t Count() { return Geo().GetCount(); }
  std::vector<TGeoCurve*> Selected() { return Model->SelectedCurves(); }
  // Maps two opposite corners from page space to the job space that the size fields and the split
  // position use. The corners are not sorted afterwards, so the result is a proper rectangle only
  // while the job matrix neither turns nor mirrors.
  TRect2D Job(const TRect2D& page) {
    const TAffineMatrix m = Model->CurrentGroup()->GetJobMatrix();
    const TPoint2D a = AffineTransformPt(m, {page.Left, page.Top});
    const TPoint2D b = AffineTransformPt(m, {page.Right, page.Bottom});
    return {a.X, a.Y, b.X, b.Y};
  }
  // A successful command adds one step however many curves it changes, and a refused one must add
  // none.
  size_t UndoSteps() const { return Model->Viewer()->UndoList.size(); }
  TRect2D SelectionRect() const { return Arranger->SelectionRect(); }

  // Members are destroyed in reverse order, so the arranger goes before the model it works on, and
  // the model before the host it points to.
  test::TRecordingHost Host;
  std::unique_ptr<TCutDialogModel> Model;
  std::unique_ptr<TCutArranger> Arranger;
};

// Allows 1e-3 per side for float rounding in the matrix arithmetic; the text tells which rectangle
// failed.
void ExpectRect(const TRect2D& actual, const TRect2D& expected, const char* what) {
  EXPECT_NEAR(actual.Left, expected.Left, 1e-3) << what;
  EXPECT_NEAR(actual.Top, expected.Top, 1e-3) << what;
  EXPECT_NEAR(actual.Right, expected.Right, 1e-3) << what;
  EXPECT_NEAR(actual.Bottom, expected.Bottom, 1e-3) << what;
}

TEST_F(CutArrangerTest, DuplicatesEachGroupBelowAtTheWeedOffsetWithOnlyTheCopiesSelected) {
  // Two groups of two curves, spanning y 0..30; the weed offset is 5.
  Open({{{0, 0, 10, 10}, 0, 7}, {{20, 0, 30, 10}, 0, 7}, {{0, 20, 10, 30}, 0, 3}, {{20, 20, 30, 30}, 0, 3}},
       {0, 1, 2, 3});
  ASSERT_TRUE(Arranger->DuplicateSelection());
  ASSERT_EQ(Count(), 8);
  const std::vector<TGeoCurve*> copies = Selected();
  ASSERT_EQ(copies.size(), 4u);
  // Copies are appended to the job, so the originals keep indices 0 to 3.
  for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(TCutDialogModel::IsCurveSelected(Curve(i)));
  // Sorted by group id: group 3 first, so it gets id 8, group 7 gets 9.
  EXPECT_EQ(copies[0]->Tag, 8);
  EXPECT_EQ(copies[1]->Tag, 8);
  EXPECT_EQ(copies[2]->Tag, 9);
  EXPECT_EQ(copies[3]->Tag, 9);
  // The shift is the selection's height plus the weed offset, 30 + 5 = 35. Group 3's first curve
  // therefore goes from y 20..30 to 55..65, and the four copies together span 35..65.
  ExpectRect(copies[0]->GetBounds(), {0, 55, 10, 65}, "first copy");
  ExpectRect(CurvesBounds(copies), {0, 35, 30, 65}, "copies");
  EXPECT_EQ(UndoSteps(), 1u);
}

// Goes through the property instead of calling the arranger, so it also covers the links made by
// BindCommands. The highest tag is 5, so new ids start at 6: grouping gives both curves 6,
// ungrouping gives 6 and 7. Combining removes both curves and appends the joined one, which is why
// its 6 comes after the 5.
TEST_F(CutArrangerTest, SelectionCommandsChangeTagsAndCurves) {
  struct Case {
    TCutCommand Command;
    int32_t Count;
    std::vector<int32_t> Tags;  // of the curves left, in order
  };
  // Curves 0 and 1 (tags 0 and 1) are selected; curve 2 (tag 5) is not.
  for (const Case& c : {Case{TCutCommand::Delete, 1, {5}}, Case{TCutCommand::Group, 3, {6, 6, 5}},
                        Case{TCutCommand::Ungroup, 3, {6, 7, 5}}, Case{TCutCommand::CombineContours, 2, {5, 6}}}) {
    Open({{{0, 0, 10, 10}, 0, 0}, {{20, 0, 30, 10}, 0, 1}, {{40, 0, 50, 10}, 0, 5}}, {0, 1});
    const int32_t command = static_cast<int32_t>(c.Command);
    Model->SetData(TDataInt(kCutPropSelectionCommand, command));
    std::vector<int32_t> tags;
    for (int32_t i = 0; i < Count(); ++i) tags.push_back(Curve(i)->Tag);
    EXPECT_EQ(tags, c.Tags) << command;
    EXPECT_EQ(UndoSteps(), 1u) << command;
  }
}

TEST_F(CutArrangerTest, BreakGivesOneSelectedCurvePerContourAndCombineJoinsThemAgain) {
  Open({{{0, 0, 10, 10}, 0, 0}}, {});
  // A second contour in the same curve.
  TGeoCurvePtr two = test::MakeRectCurve({0, 0, 10, 10}, 0, 4);
  two->BeginUpdate(kArrangeMergeTol);
  two->AddRect({20, 0, 30, 10});
  two->EndUpdate();
  ASSERT_EQ(two->GetContourCount(), 2);
  // The flag is set before the curve is handed over, because the move on the next line leaves this
  // pointer empty.
  TCutDialogModel::SetCurveSelected(two.get(), true);
  Geo().Add(std::move(two));
  ASSERT_TRUE(Arranger->BreakSelection());
  // The untouched first square plus two pieces, one for each contour of the broken curve.
  ASSERT_EQ(Count(), 3);
  const std::vector<TGeoCurve*> pieces = Selected();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NE(pieces[0]->Tag, pieces[1]->Tag);
  EXPECT_EQ(pieces[0]->GetContourCount(), 1);
  // Works on the selection that the break left behind, so the pieces need no selecting here.
  ASSERT_TRUE(Arranger->CombineSelection());
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Curve(1)->GetContourCount(), 2);
  EXPECT_EQ(Curve(1)->Tag2, kTagCombined);
  ExpectRect(Curve(1)->GetBounds(), {0, 0, 30, 10}, "combined");
}

TEST_F(CutArrangerTest, CombiningCurvesWithoutContoursChangesNothing) {
  Open({{{0, 0, 10, 10}, 0, 0}}, {0});
  // A newly created curve has no contours. With it as the sole selected curve there is nothing to
  // join, so the command must refuse before it removes a curve or records an undo step.
  Geo().Add(TGeoCurve::Create());
  TCutDialogModel::SetCurveSelected(Curve(1), true);
  TCutDialogModel::SetCurveSelected(Curve(0), false);
  EXPECT_FALSE(Arranger->CombineSelection());
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(CutArrangerTest, SizeAndPositionFieldsWorkInJobSpaceAnchoredTopLeft) {
  struct Case {
    int32_t Property;
    float Value;
    TRect2D Expected;  // job space, from (L, T, L + 40, T + 20)
    bool Moves;
  };
  // This first job serves just to measure the start rectangle; the corner is copied into plain
  // floats because the loop replaces the model.
  Open({{{100, 100, 140, 120}, 0, 0}}, {0});
  const TRect2D start = Job(SelectionRect());
  const float l = start.Left, t = start.Top;
  // Width and height keep the proportions: width 20 on a 40 by 20 selection is a factor of 0.5 and
  // gives 20 by 10, while height 40 is a factor of 2 and gives 80 by 40. Left and top move without
  // resizing. The last two scales are out of range and change nothing.
  for (const Case& c : {Case{kCutPropSelScale, 2, {l, t, l + 80, t + 40}, true},
                        Case{kCutPropSelWidth, 20, {l, t, l + 20, t + 10}, true},
                        Case{kCutPropSelHeight, 40, {l, t, l + 80, t + 40}, true},
                        Case{kCutPropSelLeft, 7, {7, t, 47, t + 20}, true},
                        Case{kCutPropSelTop, 9, {l, 9, l + 40, 29}, true},
                        Case{kCutPropSelScale, 5000, {l, t, l + 40, t + 20}, false},
                        Case{kCutPropSelScale, 0.0005f, {l, t, l + 40, t + 20}, false}}) {
    Open({{{100, 100, 140, 120}, 0, 0}}, {0});
    // True means that the property is known, not that something moved, so even the refused scales
    // return it. An unknown id, as after the loop, returns false.
    EXPECT_TRUE(Arranger->SetSelectionValue(c.Property, c.Value));
    ExpectRect(Job(SelectionRect()), c.Expected, std::to_string(c.Property).c_str());
    EXPECT_EQ(UndoSteps(), c.Moves ? 1u : 0u) << c.Property << " " << c.Value;
    // Scale is relative to the present size, so it reads 1 again after each edit.
    EXPECT_EQ(Arranger->GetSelectionValue(kCutPropSelScale), 1.0f);
  }
  EXPECT_FALSE(Arranger->SetSelectionValue(12345, 1));
}

// The selection has height 0, so reaching height 10 would take a factor of 10 / 0. The field is
// still accepted as known, but no edit is recorded.
TEST_F(CutArrangerTest, ResizingAFlatSelectionAlongItsFlatSideDoesNothing) {
  Open({{{0, 0, 40, 0}, 0, 0}}, {0});
  EXPECT_TRUE(Arranger->SetSelectionValue(kCutPropSelHeight, 10));
  EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(CutArrangerTest, RotationsTurnAboutTheCentreOrKeepTheTopLeftCorner) {
  Open({{{0, 0, 40, 20}, 0, 0}, {{100, 0, 110, 10}, 0, 1}}, {0});
  ASSERT_TRUE(Arranger->RotateSelection90());
  // The centre is (20, 10). A quarter turn makes the 40 by 20 box 20 by 40 about that point, so x
  // runs 10..30 and y -10..30.
  ExpectRect(Curve(0)->GetBounds(), {10, -10, 30, 30}, "quarter turn about the centre");
  ASSERT_TRUE(Arranger->RotateSelection(kRotateStep));
  ASSERT_TRUE(Arranger->RotateSelection(-kRotateStep));
  ExpectRect(Curve(0)->GetBounds(), {10, -10, 30, 30}, "5 degrees there and back");
  // Rotate All: the whole colour spans (10, -10, 110, 30), 100 by 40.
  ASSERT_TRUE(Arranger->RotateAll());
  EXPECT_EQ(Selected().size(), 2u);
  // Turned to 40 by 100 with the corner (10, -10) kept, the right side is 10 + 40 = 50 and the
  // bottom -10 + 100 = 90. The command also selects the curve that was not selected before.
  ExpectRect(SelectionRect(), {10, -10, 50, 90}, "rotate all");
}

TEST_F(CutArrangerTest, FitToMediaFillsTheTileWidthLessTheBleed) {
  Open({{{0, 0, 100, 50}, 0, 0}}, {0});
  const float width = Model->CurrentGroup()->TileWidth - Model->Manager()->Bleed.X;
  ASSERT_TRUE(Arranger->FitSelectionToMedia());
  // The selection is twice as wide as high, so scaling it evenly to the full width makes the
  // height width / 2; its corner goes to the job origin.
  ExpectRect(Job(SelectionRect()), {0, 0, width, width / 2}, "fitted");
}

TEST_F(CutArrangerTest, AlignMarksSitUnderTheSelectionInItsNewGroup) {
  Open({{{0, 0, 100, 40}, 0, 0}}, {0});
  ASSERT_TRUE(Arranger->AddAlignMarks());
  ASSERT_EQ(Count(), 4);
  // The selected curve joins the marks' new group: the highest tag was 0, so all four curves get
  // 1.
  const int32_t id = Curve(0)->Tag;
  EXPECT_EQ(id, 1);
  std::vector<float> apexes;
  for (int32_t i = 1; i < 4; ++i) {
    const TRect2D b = Curve(i)->GetBounds();
    EXPECT_EQ(Curve(i)->Tag, id);
    EXPECT_EQ(Curve(i)->Tag2, kTagAlignSelected);
    // The marks start 15 below the selection's bottom edge at 40 and are 15 high.
    EXPECT_NEAR(b.Top, 55, 1e-3);
    EXPECT_NEAR(b.Bottom, 70, 1e-3);
    apexes.push_back((b.Left + b.Right) / 2);
  }
  // The marks come in the order left edge, right edge, middle.
  EXPECT_EQ(apexes, (std::vector<float>{0, 100, 50}));
}

TEST_F(CutArrangerTest, AlignMarkToolPlacesAPairOfChevronsAsTheNewSelection) {
  Open({{{0, 0, 10, 10}, 0, 2}}, {0});
  ASSERT_TRUE(Arranger->PlaceAlignMark({50, 50}));
  const std::vector<TGeoCurve*> marks = Selected();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0]->Tag, 3);
  EXPECT_EQ(marks[1]->Tag, 3);
  // The pair is centred on the clicked point and reaches 10 to each side of it. The square that
  // was selected before must have left the selection, or there would be three curves in it.
  ExpectRect(RectUnion(marks[0]->GetBounds(), marks[1]->GetBounds()), {40, 40, 60, 60}, "chevrons");
  EXPECT_FALSE(marks[0]->Closed);
}

TEST_F(CutArrangerTest, SplittingARectangleGivesTwoOverlappingPanelsWithEdgeLinesAndMarks) {
  // 100 by 40; bleed 10, so the panels overlap by 10 about the middle.
  Open({{{0, 0, 100, 40}, 0, 0}}, {0});
  const TRect2D job = Job(SelectionRect());
  // The split position is in job space, and a line beyond the selection's edge is refused.
  EXPECT_FALSE(Arranger->SplitSelection(true, job.Right + 1));
  ASSERT_TRUE(Arranger->SplitSelection(true, (job.Left + job.Right) / 2));
  std::vector<const TGeoCurve*> panels, edges, marks;
  for (int32_t i = 0; i < Count(); ++i) {
    // Tag2 rises from panels through weed lines to align marks, so the higher limit has to be
    // tested first; otherwise the marks would be counted as edges.
    const TGeoCurve* c = Curve(i);
    (c->Tag2 >= kTagAlignMark ? marks : c->Tag2 >= kTagWeedLine ? edges : panels).push_back(c);
  }
  ASSERT_EQ(panels.size(), 2u);
  // The cut is at 50 and each panel reaches half the bleed past it: the first ends at 50 + 5 = 55,
  // the second starts at 50 - 5 = 45.
  ExpectRect(panels[0]->GetBounds(), {0, 0, 55, 40}, "first panel");
  ExpectRect(panels[1]->GetBounds(), {45, 0, 100, 40}, "second panel");
  EXPECT_NE(panels[0]->Tag, panels[1]->Tag);
  ASSERT_EQ(edges.size(), 2u);
  ExpectRect(edges[0]->GetBounds(), {55, 0, 55, 40}, "first edge");
  ExpectRect(edges[1]->GetBounds(), {45, 0, 45, 40}, "second edge");
  ASSERT_EQ(marks.size(), 4u);
  std::multiset<float> apexY;
  for (const TGeoCurve* m : marks) {
    // Leaves room for marks centred on either panel edge, 45 or 55, plus a little for rounding.
    EXPECT_NEAR(m->GetBounds().Left + (m->GetBounds().Right - m->GetBounds().Left) / 2, 50, 5.01);
    apexY.insert((m->GetBounds().Top + m->GetBounds().Bottom) / 2);
  }
  // Two marks sit with their middles 15 above the top edge at 0 and two 15 below the bottom edge
  // at 40. A plain set would merge equal heights and hide a missing mark.
  EXPECT_EQ(apexY, (std::multiset<float>{-15, -15, 55, 55}));
}

TEST_F(CutArrangerTest, WeedBoxJoinsTheSelectionsGroupAndDeleteRemovesIt) {
  Open({{{0, 0, 20, 20}, 0, 0}, {{40, 0, 60, 20}, 0, 1}}, {0, 1});
  ASSERT_TRUE(Arranger->AddWeedBox(true));
  ASSERT_EQ(Count(), 3);
  const TGeoCurve& box = *Curve(2);
  EXPECT_EQ(box.Tag2, kTagWeedBox);
  EXPECT_EQ(box.Tag, 2);
  EXPECT_EQ(Curve(0)->Tag, 2);
  EXPECT_EQ(Curve(1)->Tag, 2);
  EXPECT_TRUE(RectWithin({0, 0, 60, 20}, box.GetBounds(), 0));
  // With curve 0 deselected, the selection that remains is still enough to find the box. The
  // second delete finds none and returns false.
  TCutDialogModel::SetCurveSelected(Curve(0), false);
  ASSERT_TRUE(Arranger->DeleteWeedBoxes());
  EXPECT_EQ(Count(), 2);
  EXPECT_FALSE(Arranger->DeleteWeedBoxes());
}

TEST_F(CutArrangerTest, FlattenedWeedBoxesBecomeJobCurvesAroundTheirObjects) {
  Open({{{0, 0, 20, 20}, 0, 0}, {{25, 0, 45, 20}, 0, 1}}, {});
  TGeoCutGroup& group = *Model->CurrentGroup();
  group.AutoWeed = 1;
  group.RebuildWeeding();
  ASSERT_TRUE(group.WeedGeometry);
  // The box count and the shift are read before flattening, which turns automatic weeding off and
  // moves the boxes into the job.
  const int32_t boxes = group.WeedGeometry->GetCount();
  const TPoint2D shift = group.WeedShift;
  ASSERT_TRUE(Arranger->FlattenWeedBoxes());
  EXPECT_FALSE(Model->CurrentGroup()->AutoWeed);
  ASSERT_EQ(Count(), 2 + boxes);
  const TGeoCurve& box = *Curve(2);
  EXPECT_EQ(box.Tag2, kTagWeedLine);
  EXPECT_EQ(Curve(0)->Tag, box.Tag);
  // The objects moved with the weed shift, the box still holds them.
  ExpectRect(Curve(0)->GetBounds(), {shift.X, shift.Y, 20 + shift.X, 20 + shift.Y}, "shifted object");
  EXPECT_TRUE(RectWithin(Curve(0)->GetBounds(), box.GetBounds(), 0));
  EXPECT_FALSE(Arranger->FlattenWeedBoxes());
}

TEST_F(CutArrangerTest, DoubleClickOnAWeedBoxTogglesALineAndElsewhereIsNotTaken) {
  Open({{{0, 0, 20, 20}, 0, 0}, {{0, 40, 20, 60}, 0, 1}}, {0, 1});
  ASSERT_TRUE(Arranger->AddWeedBox(true));
  const TRect2D box = Curve(2)->GetBounds();
  const int32_t points = Curve(2)->GetPointCount();
  // This point lies inside the first object and away from the box's outline, so the click is left
  // for others to handle.
  EXPECT_FALSE(Arranger->ToggleWeedLineAt({10, 10}, 0.1f));
  // On the box's left edge, level with the gap between the two objects.
  ASSERT_TRUE(Arranger->ToggleWeedLineAt({box.Left, 30}, 0.1f));
  ASSERT_EQ(Count(), 3);
  // The toggled box keeps its index and its weed marking; the added line shows in its point count.
  EXPECT_EQ(Curve(2)->Tag2 & kCutCurveWeed, kCutCurveWeed);
  EXPECT_NE(Curve(2)->GetPointCount(), points);
  // One step for adding the box and one for the line; the click that was not taken adds none.
  EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(CutArrangerTest, AutoGroupJoinsNeighboursCloserThanTheMargin) {
  // Gaps: 8 mm between the first two (joined), 30 mm to the third.
  Open({{{0, 0, 10, 10}, 0, 0}, {{18, 0, 28, 10}, 0, 1}, {{58, 0, 68, 10}, 0, 2}}, {});
  ASSERT_TRUE(Arranger->AutoGroup());
  EXPECT_EQ(Curve(0)->Tag, Curve(1)->Tag);
  EXPECT_NE(Curve(0)->Tag, Curve(2)->Tag);
  // The groups get new ids above the highest old tag, 2, so they can't be confused with the ids
  // they replace.
  EXPECT_GT(std::min(Curve(0)->Tag, Curve(2)->Tag), 2);
}

TEST_F(CutArrangerTest, AutoNestKeepsEveryObjectWithinTheMediaWidth) {
  std::vector<TJobRect> rects;
  // The twelve objects start in one row of 11 * 100 + 90 = 1190 mm, about twice the media width,
  // so nesting has to stack them.
  for (int32_t i = 0; i < 12; ++i) rects.push_back({{i * 100.0f, 0, i * 100.0f + 90, 60}, 0, i});
  Open(rects, {});
  ASSERT_TRUE(Arranger->AutoNest());
  const TGeoCutGroup& group = *Model->CurrentGroup();
  const TRect2D nested = Job(group.GetBounds());
  EXPECT_GE(nested.Left, 0);
  EXPECT_LE(RectWidth(nested), Model->Manager()->MediaWidth);
  for (int32_t i = 0; i < Count(); ++i)
    for (int32_t j = i + 1; j < Count(); ++j)
      EXPECT_FALSE(RectsOverlap(Curve(i)->GetBounds(), Curve(j)->GetBounds(), -0.5f)) << i << " " << j;
  EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(CutArrangerTest, CommandsWithoutSelectionOrJobMakeNoUndoStep) {
  Open({{{0, 0, 10, 10}, 0, 0}}, {});
  EXPECT_FALSE(Arranger->DuplicateSelection());
  EXPECT_FALSE(Arranger->DeleteSelection());
  EXPECT_FALSE(Arranger->GroupSelection());
  EXPECT_FALSE(Arranger->RotateSelection90());
  EXPECT_FALSE(Arranger->AddAlignMarks());
  EXPECT_FALSE(Arranger->SplitSelection(true, 5));
  EXPECT_EQ(UndoSteps(), 0u);
  // This model has no cut maker and so no job at all. Even commands that need no selection must
  // return false here.
  TCutDialogModel empty(nullptr);
  TCutArranger none(empty);
  EXPECT_FALSE(none.AutoNest());
  EXPECT_FALSE(none.RotateAll());
  EXPECT_FALSE(none.GroupSelection());
}

}  // namespace
}  // namespace zn
