// Welding, punching out and simplifying the selection: what replaces the
// objects, where, with which fill, the areas the results cover, and undo.
#include "app/welding/weld_commands.h"

#include <gtest/gtest.h>

#include <numbers>

#include "app/welding/punch_out.h"
#include "app/welding/weld_actions.h"
#include "app/welding/weld_fixture.h"
#include "document/group/zn_group_obj.h"
#include "support/pi.h"

namespace zn::test {
namespace {

constexpr uint32_t kWeldRed = 0x10FF0000;
constexpr uint32_t kBlue = 0x100000FF;
// The top bit is set, so as an int32_t this fill is negative: 0xD0000000 becomes -805306368. The
// fill tests below rest on that sign.
constexpr uint32_t kInherited = 0xD0000000;
using zn::test::kPiD;
// A circle of radius 5 about the square's corner (10, 10): a quarter lies
// inside the 10 x 10 square.
constexpr double kSquareArea = 100;
constexpr double kCircleArea = 25 * kPiD;
// About 19.63, a quarter of the circle's 78.54.
constexpr double kQuarter = kCircleArea / 4;

class WeldCommands : public WeldFixture {};

TEST_F(WeldCommands, WeldReplacesTheObjectsByTheirUnionAtTheFirstPlace) {
  TNamedLink* below = Add("x");
  TCurveSource* a = AddSquare("A", {0, 0, 10, 10}, kWeldRed);
  TNamedLink* between = Add("y");
  TCurveSource* b = AddSquare("B", {5, 5, 15, 15}, kBlue);
  // The selection order is the reverse of the page order, which lets the test tell which of the
  // two decides the place and the fill.
  Select({b, a});
  TRef<TznUndo_LinkChange> step = WeldSelected(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Weld Selected");
  ASSERT_TRUE(Run(step));
  ASSERT_EQ(page->GetChildCount(), 3);
  EXPECT_EQ(page->GetChildObj(0), below);
  EXPECT_EQ(page->GetChildObj(1), between);
  // B stood last of four. With A and B gone, x and y move up to 0 and 1, and the weld in B's place
  // is at 2.
  TznCurveObj* weld = CurveAt(page, 2);
  ASSERT_NE(weld, nullptr) << "the weld takes the place of the first object in selection order";
  // The squares overlap in a 5 x 5 corner: 100 + 100 - 25 = 175.
  EXPECT_NEAR(AreaOf(weld), 175, 0.01);
  EXPECT_EQ(weld->GetFillData().GetFillRef(), static_cast<int32_t>(kBlue));
  EXPECT_TRUE(weld->GetCurve()->Closed);
  Undo();
  // Undo must bring back both objects at their old places, not merely the old count.
  EXPECT_EQ(Tree(), "xAyB");
  Redo();
  EXPECT_EQ(page->GetChildCount(), 3);
}

TEST_F(WeldCommands, WeldTakesTheFirstFillThatIsNotNegative) {
  struct Case {
    uint32_t First, Second, Expected;
  };
  // A negative first fill is passed over for the second, and a good first fill is kept. When both
  // are negative, the second one's fill is expected: 0xE0000000 is -536870912 as an int32_t.
  for (const Case& c : {Case{kInherited, kWeldRed, kWeldRed}, Case{kWeldRed, kInherited, kWeldRed},
                        Case{kInherited, 0xE0000000, 0xE0000000}}) {
    TCurveSource* a = AddSquare("A", {0, 0, 10, 10}, c.First);
    TCurveSource* b = AddSquare("B", {5, 5, 15, 15}, c.Second);
    Select({a, b});
    ASSERT_TRUE(Run(WeldSelected(doc.get())));
    // Welds of earlier rounds stay on the page, so this round's result is the last child.
    TznCurveObj* weld = CurveAt(page, page->GetChildCount() - 1);
    ASSERT_NE(weld, nullptr);
    EXPECT_EQ(weld->GetFillData().GetFillRef(), static_cast<int32_t>(c.Expected)) << std::hex << c.First;
  }
}

TEST_F(WeldCommands, WeldWithoutAnAreaLeavesEverythingInPlace) {
  TCurveSource* dot = AddSquare("A", {5, 5, 5, 5}, kWeldRed);
  TCurveSource* empty = AddShape("B", nullptr);
  TNamedLink* plain = Add("C");
  // Three ways to have no area: a square shrunk to a point, a source that gives no curves, and an
  // object that is no curve source at all.
  Select({dot, empty, plain});
  EXPECT_EQ(WeldSelected(doc.get()), nullptr);
  Select({empty, plain});
  EXPECT_EQ(WeldSelected(doc.get()), nullptr);
  EXPECT_EQ(WeldSelected(nullptr), nullptr);
  EXPECT_EQ(Tree(), "ABC");
}

TEST_F(WeldCommands, WeldOfSeparateObjectsKeepsBothOutlinesInOneObject) {
  TCurveSource* a = AddSquare("A", {0, 0, 10, 10}, kWeldRed);
  TCurveSource* b = AddSquare("B", {20, 0, 30, 10}, kWeldRed);
  Select({a, b});
  ASSERT_TRUE(Run(WeldSelected(doc.get())));
  ASSERT_EQ(page->GetChildCount(), 1);
  // The squares do not touch, so their union is still one object but needs two contours.
  EXPECT_EQ(CurveAt(page, 0)->GetCurve()->GetContourCount(), 2);
  EXPECT_NEAR(AreaOf(page->GetChildObj(0)), 200, 0.01);
}

// One punch variant: the action, the area left of the 10 x 10 square, and whether the circle stays
// on the page.
struct PunchCase {
  int32_t ActionID;
  double TargetArea;  // what remains of the square
  bool CutterKept;
};

class PunchOut : public WeldFixture, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchOut, SquareBelowCircleGivesTheVariantsArea) {
  const PunchCase& c = GetParam();
  TCurveSource* square = AddSquare("S", {0, 0, 10, 10}, kWeldRed);
  TCurveSource* circle = AddShape("C", CircleCurve({10, 10}, 5, kBlue));
  Select({square, circle});
  // The command is looked up by its action id, so the test also covers the table that ties each id
  // to its variant.
  TDocCommand command = FindWeldCommand(c.ActionID);
  ASSERT_NE(command, nullptr);
  TRef<TZnUndo> step = command(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "PunchOut");
  ASSERT_TRUE(Run(step));
  // The square's result takes one place; the circle takes a second one only in the variants that
  // keep it.
  ASSERT_EQ(page->GetChildCount(), c.CutterKept ? 2 : 1);
  TznCurveObj* result = CurveAt(page, 0);
  ASSERT_NE(result, nullptr);
  // The tolerance is one percent of the expected area, about 0.2 for the quarter circle, so a
  // small result is held as tightly as a large one.
  EXPECT_NEAR(AreaOf(result), c.TargetArea, 0.01 * c.TargetArea);
  EXPECT_EQ(result->GetFillData().GetFillRef(), static_cast<int32_t>(kWeldRed)) << "the object keeps its fill";
  if (c.CutterKept) {
    // The kept cutter must be the very same object, not a copy of it.
    EXPECT_EQ(page->GetChildObj(1), circle);
  }
  Undo();
  EXPECT_EQ(Tree(), "SC");
}

// In numbers, punching out leaves 100 - 19.63 = 80.37, punching inside leaves 19.63, and welding
// gives 100 + 78.54 - 19.63 = 158.90. The variants that keep the cutter expect the same areas.
INSTANTIATE_TEST_SUITE_P(
    Variants, PunchOut,
    ::testing::Values(PunchCase{kActionPunchOut, kSquareArea - kQuarter, false},
                      PunchCase{kActionPunchOutKeep, kSquareArea - kQuarter, true},
                      PunchCase{kActionPunchInside, kQuarter, false},
                      PunchCase{kActionPunchInsideKeep, kQuarter, true},
                      PunchCase{kActionWeldToEach, kSquareArea + kCircleArea - kQuarter, false},
                      PunchCase{kActionWeldToEachKeep, kSquareArea + kCircleArea - kQuarter, true}));

// Here the roles are swapped: the square cuts the circle and goes, and 78.54 - 19.63 = 58.90 of
// the circle is left in its own blue.
TEST_F(WeldCommands, PunchOutByTheFirstCutsTheFirstSelectedOutOfTheOthers) {
  TCurveSource* square = AddSquare("S", {0, 0, 10, 10}, kWeldRed);
  TCurveSource* circle = AddShape("C", CircleCurve({10, 10}, 5, kBlue));
  Select({square, circle});
  ASSERT_TRUE(Run(FindWeldCommand(kActionPunchOutByFirst)(doc.get())));
  ASSERT_EQ(page->GetChildCount(), 1);
  EXPECT_NEAR(AreaOf(page->GetChildObj(0)), kCircleArea - kQuarter, 0.01 * kCircleArea);
  EXPECT_EQ(CurveAt(page, 0)->GetFillData().GetFillRef(), static_cast<int32_t>(kBlue));
}

// Two selected objects are not enough; both must give a curve, since one has to cut the other.
TEST_F(WeldCommands, PunchOutNeedsTwoObjectsThatGiveCurves) {
  TCurveSource* square = AddSquare("S", {0, 0, 10, 10}, kWeldRed);
  TCurveSource* empty = AddShape("E", nullptr);
  Select({square, empty});
  EXPECT_EQ(PunchOutSelected(doc.get(), {}), nullptr);
  Select({square});
  EXPECT_EQ(PunchOutSelected(doc.get(), {}), nullptr);
  EXPECT_EQ(PunchOutSelected(nullptr, {}), nullptr);
}

TEST_F(WeldCommands, PunchOutSkipsAnObjectWithoutCurvesWhenChoosingTheCutter) {
  TCurveSource* empty = AddShape("E", nullptr);
  TCurveSource* lower = AddSquare("L", {0, 0, 10, 10}, kWeldRed);
  TCurveSource* upper = AddSquare("U", {5, 0, 15, 10}, kBlue);
  // On the page the order is E, L, U, while the selection names the upper square before the lower
  // one and starts with the object that gives no curve.
  Select({empty, upper, lower});
  ASSERT_TRUE(Run(PunchOutSelected(doc.get(), {})));
  ASSERT_EQ(page->GetChildCount(), 2);
  // The object without curves takes no part and keeps its place, so the cut square follows it at
  // index 1.
  EXPECT_EQ(page->GetChildObj(0), empty);
  EXPECT_NEAR(AreaOf(page->GetChildObj(1)), 50, 0.01) << "the upper square cuts the lower one";
}

TEST_F(WeldCommands, PunchingAnObjectAwayWholeKeepsTheOrderOfTheRest) {
  TCurveSource* inside = AddSquare("I", {2, 2, 4, 4}, kWeldRed);
  TCurveSource* partly = AddSquare("P", {5, 5, 15, 15}, kWeldRed);
  TNamedLink* other = Add("o");
  TCurveSource* cutter = AddSquare("C", {0, 0, 10, 10}, kBlue);
  // The 2 x 2 square lies wholly inside the cutter and vanishes, while the other one loses the 5 x
  // 5 corner it shares with it.
  Select({inside, partly, cutter});
  ASSERT_TRUE(Run(PunchOutSelected(doc.get(), {false, true, true, true})));
  ASSERT_EQ(page->GetChildCount(), 3);
  // 100 - 25 = 75. This result moves up to index 0 and must stay below the unselected object,
  // although the one before it left nothing behind.
  EXPECT_NEAR(AreaOf(page->GetChildObj(0)), 75, 0.01);
  EXPECT_EQ(page->GetChildObj(1), other);
  EXPECT_EQ(page->GetChildObj(2), cutter);
}

TEST_F(WeldCommands, PunchOutOfAnImageClipsACopyOfIt) {
  auto* image = new TFakeImage("I", 100, 100);
  page->AddChild(image, -1, false);
  // The image shows from 100 to 110 on both axes; the cutter starts at 105 and so covers its right
  // half.
  TCurveSource* cutter = AddSquare("C", {105, 100, 115, 110}, kBlue);
  Select({image, cutter});
  ASSERT_TRUE(Run(PunchOutSelected(doc.get(), {})));
  ASSERT_EQ(page->GetChildCount(), 1);
  auto* clipped = dynamic_cast<TFakeImage*>(page->GetChildObj(0));
  ASSERT_NE(clipped, nullptr);
  // The page must now hold a copy, because undo needs the original unchanged.
  EXPECT_NE(clipped, image);
  ASSERT_NE(clipped->GetClipCurve(), nullptr);
  const TGeoCurvePtr clip = clipped->GetClipCurve()->CreateGeoCurve();
  EXPECT_NEAR(std::fabs(clip->GetArea()), 50, 0.01);
  EXPECT_NEAR(clip->GetBounds().Left, 100, 0.01) << "the clip curve lies where the image shows";
  // The tolerance is 0: the clip curve must carry the image's offset itself, with no rounding.
  EXPECT_NEAR(clipped->GetClipCurve()->GetMatrix().DX, 100, 0) << "placed by the image's placement";
  EXPECT_EQ(image->GetClipCurve(), nullptr) << "the original is not touched";
}

TEST_F(WeldCommands, ClipImageToNothingShowsTheWholeImage) {
  TRef<TFakeImage> image = MakeRef<TFakeImage>("I", 3, 4);
  // With no area to clip to, the copy gets a clip curve around its full 10 x 10 units rather than
  // none at all.
  TRef<TZnLink> copy = ClipImageToGeo(image.get(), nullptr);
  auto* clipped = dynamic_cast<TFakeImage*>(copy.get());
  ASSERT_NE(clipped, nullptr);
  ASSERT_NE(clipped->GetClipCurve(), nullptr);
  EXPECT_NEAR(std::fabs(clipped->GetClipCurve()->CreateGeoCurve()->GetArea()), 100, 0.01);
  TRef<TNamedLink> notImage = MakeRef<TNamedLink>("x", 300);
  // An object that cannot take a clip curve gives null.
  EXPECT_EQ(ClipImageToGeo(notImage.get(), nullptr), nullptr);
}

TEST_F(WeldCommands, SimplifyLeavesTheUpperWholeAndCutsTheLower) {
  TCurveSource* lower = AddSquare("L", {0, 0, 10, 10}, kWeldRed);
  TNamedLink* other = Add("o");
  TCurveSource* upper = AddSquare("U", {5, 0, 15, 10}, kBlue);
  TNamedLink* top = Add("t");
  // The upper square is selected first, yet the results must lie in page order, lower below upper.
  Select({upper, lower});
  TRef<TznUndo_LinkChange> step = SimplifySelected(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "simplify");
  ASSERT_TRUE(Run(step));
  ASSERT_EQ(page->GetChildCount(), 4);
  // The page goes from L, o, U, t to o, t and then the two pieces, so both land above the objects
  // that were not selected.
  EXPECT_EQ(page->GetChildObj(0), other);
  EXPECT_EQ(page->GetChildObj(1), top);
  ASSERT_NE(CurveAt(page, 2), nullptr);
  ASSERT_NE(CurveAt(page, 3), nullptr);
  // The lower square loses the 5 x 10 strip under the upper one: 100 - 50 = 50. The upper one
  // keeps its 100.
  EXPECT_NEAR(AreaOf(page->GetChildObj(2)), 50, 0.01);
  EXPECT_EQ(CurveAt(page, 2)->GetFillData().GetFillRef(), static_cast<int32_t>(kWeldRed));
  EXPECT_NEAR(AreaOf(page->GetChildObj(3)), 100, 0.01);
  EXPECT_EQ(CurveAt(page, 3)->GetFillData().GetFillRef(), static_cast<int32_t>(kBlue));
  Undo();
  EXPECT_EQ(Tree(), "LoUt");
}

TEST_F(WeldCommands, SimplifyKeepsEveryPieceItsOwnFill) {
  // A piece covered whole drops out; the pieces after it keep their fills.
  TCurveSource* hidden = AddSquare("H", {2, 2, 4, 4}, 7);
  TCurveSource* middle = AddSquare("M", {0, 0, 10, 10}, 0x10000005);
  TCurveSource* upper = AddSquare("U", {5, 0, 15, 10}, 0x10000009);
  Select({hidden, middle, upper});
  ASSERT_TRUE(Run(SimplifySelected(doc.get())));
  ASSERT_EQ(page->GetChildCount(), 2);
  // Were fills matched by a piece's place among the results, the vanished square's 7 would land
  // here and each later piece would get its neighbour's fill.
  EXPECT_EQ(CurveAt(page, 0)->GetFillData().GetFillRef(), 0x10000005);
  EXPECT_EQ(CurveAt(page, 1)->GetFillData().GetFillRef(), 0x10000009);
}

TEST_F(WeldCommands, SimplifyNeedsTwoOutlines) {
  TCurveSource* a = AddSquare("A", {0, 0, 10, 10}, kWeldRed);
  TNamedLink* plain = Add("p");
  Select({a, plain});
  // The plain object gives no outline, so this selection counts as one, just like the square alone
  // below.
  EXPECT_EQ(SimplifySelected(doc.get()), nullptr);
  Select({a});
  EXPECT_EQ(SimplifySelected(doc.get()), nullptr);
}

TEST_F(WeldCommands, SimplifyTakesObjectsHoldingSelectedOnes) {
  TRef<TZnLink> groupRef = MakeRef<TZnGroupObj>();
  TZnLink* group = groupRef.get();
  // The page takes over the reference it is handed, and groupRef gives up its own at the end of
  // the test, so the page needs a second one.
  page->AddChild(zn::AddRef(group), -1, false);
  TCurveSource* inner = AddShape("I", RectCurve({{0, 0, 10, 10}}, kWeldRed), group);
  TCurveSource* upper = AddSquare("U", {5, 0, 15, 10}, kBlue);
  SelectRaw({upper, inner});
  // The test sets the flag on both shapes itself. The group is left without it and just holds a
  // selected child.
  upper->ModifyStatus({sfSelected}, true, true);
  inner->ModifyStatus({sfSelected}, true, true);
  ASSERT_TRUE(Run(SimplifySelected(doc.get())));
  ASSERT_EQ(page->GetChildCount(), 2);
  EXPECT_NEAR(AreaOf(page->GetChildObj(0)), 50, 0.01);
}

TEST(WeldActions, TableNamesEveryActionWithItsCondition) {
  struct Row {
    int32_t ID;
    TWeldCondition Condition;
  };
  using enum TWeldCondition;
  // The ids are written out as numbers, so a changed constant in the table shows up here.
  for (const Row& row : {Row{500202, HasSingle}, Row{500220, HasSelection}, Row{500206, HasSeveral},
                         Row{500207, HasSeveral}, Row{500339, HasSeveral}, Row{500208, HasSeveral},
                         Row{500216, HasSeveral}, Row{500217, HasSeveral}, Row{500218, HasSeveral},
                         Row{500219, HasSeveral}, Row{500200, HasSingleCurveLike}}) {
    TWeldCondition condition{};
    ASSERT_TRUE(FindWeldCondition(row.ID, condition)) << row.ID;
    EXPECT_EQ(condition, row.Condition) << row.ID;
    // Compares two truth values, so it fails both when 500200 has a command and when another
    // listed action lacks one.
    EXPECT_EQ(FindWeldCommand(row.ID) == nullptr, row.ID == 500200) << row.ID;
  }
  TWeldCondition condition{};
  // An id outside the table must be reported by both lookups, by false and by null.
  EXPECT_FALSE(FindWeldCondition(500126, condition));
  EXPECT_EQ(FindWeldCommand(500126), nullptr);
}

}  // namespace
}  // namespace zn::test
