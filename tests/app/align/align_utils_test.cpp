// Aligning, distributing and spacing boxes: cases as tables on integer
// coordinates where edges coincide, plus the object level (ISizeable items,
// items without it, empty boxes) and the matrices handed out.
#include "app/align/align_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "app/align/bounds_object.h"

namespace zn::test {
namespace {

// Its centre is at 100,50, which the centring cases below build on.
constexpr TRect2D kPage{0, 0, 200, 100};

// Returns an optional so that boxes and std::nullopt, an object without bounds, can stand in one
// list.
std::optional<TRect2D> Box(float l, float t, float r, float b) { return TRect2D{l, t, r, b}; }

// The offsets as text, "-" for an object without one, "[]" for none at all.
std::string Text(const TAlignOffsets& offsets) {
  if (offsets.empty()) return "[]";
  std::string s;
  for (const auto& o : offsets) {
    if (!s.empty()) s += " ";
    // The cast cuts fractions off, so this text suits cases with whole results; thirds are
    // compared with EXPECT_NEAR instead.
    s += o ? std::to_string(static_cast<int>(o->X)) + "," + std::to_string(static_cast<int>(o->Y)) : "-";
  }
  return s;
}

struct TAlignCase {
  const char* Name;
  TAlignBoxes Boxes;
  // Positions, across and down alike: 0 leaves the axis alone, 1 is left or top, 2 the centre, 3
  // right or bottom.
  uint8_t RefMode, HPos, VPos;
  const char* Expected;
};

TEST(AlignBoxes, SelectionAgainstEachReference) {
  // Against the page the objects move as one block: the union 10..50 by 10..40 goes to the right
  // and top edges with 150,-10 for both. Against the union or the last object each box moves by
  // itself. The result is empty when the reference has no extent, and a zero width alone is enough
  // for that, as the active case with 50..50 by 50..60 shows.
  const TAlignCase cases[] = {
      {"one object to the objects stays", {Box(10, 10, 30, 20)}, kAlignRefUnion, 2, 2, "0,0"},
      {"one object centred on the page", {Box(10, 10, 30, 20)}, kAlignRefPage, 2, 2, "80,35"},
      {"page left and bottom", {Box(10, 10, 30, 20)}, kAlignRefPage, 1, 3, "-10,80"},
      {"page block keeps the spacing", {Box(10, 10, 30, 20), Box(40, 30, 50, 40)}, kAlignRefPage, 3, 1,
       "150,-10 150,-10"},
      {"page with no change on both axes", {Box(10, 10, 30, 20)}, kAlignRefPage, 0, 0, "0,0"},
      {"left edges to the union", {Box(10, 0, 20, 10), Box(30, 5, 60, 6)}, kAlignRefUnion, 1, 0, "0,0 -20,0"},
      {"right edges to the union", {Box(10, 0, 20, 10), Box(30, 5, 60, 6)}, kAlignRefUnion, 3, 0, "40,0 0,0"},
      {"centres to the union", {Box(0, 0, 20, 20), Box(40, 40, 60, 60)}, kAlignRefUnion, 2, 2, "20,20 -20,-20"},
      {"already aligned", {Box(0, 0, 10, 10), Box(0, 20, 10, 30)}, kAlignRefUnion, 1, 0, "0,0 0,0"},
      {"equal bounds", {Box(5, 5, 15, 15), Box(5, 5, 15, 15)}, kAlignRefUnion, 3, 3, "0,0 0,0"},
      {"zero-size objects in a valid union", {Box(0, 10, 0, 10), Box(20, 30, 20, 30)}, kAlignRefUnion, 3, 3,
       "20,20 0,0"},
      {"only zero-size objects: nothing", {Box(5, 5, 5, 5), Box(5, 5, 5, 5)}, kAlignRefUnion, 1, 1, "[]"},
      {"active: the last object stays", {Box(0, 0, 10, 10), Box(50, 50, 70, 60)}, kAlignRefActive, 1, 3,
       "50,50 0,0"},
      {"active zero-size: nothing", {Box(0, 0, 10, 10), Box(50, 50, 50, 60)}, kAlignRefActive, 1, 1, "[]"},
      {"an object without bounds", {Box(0, 0, 10, 10), std::nullopt, Box(20, 0, 40, 10)}, kAlignRefUnion, 1, 0,
       "0,0 - -20,0"},
      {"no objects", {}, kAlignRefUnion, 1, 1, "[]"},
  };
  for (const TAlignCase& c : cases)
    EXPECT_EQ(Text(AlignBoxesSelection(c.Boxes, kPage, c.RefMode, c.HPos, c.VPos)), c.Expected) << c.Name;
}

TEST(AlignBoxes, ToPointAndToSeparateReferences) {
  const TAlignBoxes boxes = {Box(10, 10, 20, 30), Box(40, 0, 80, 10)};
  // Left edges go to 0 and bottoms to 100, for each box by itself: the first moves by 0 - 10 and
  // 100 - 30, the second by 0 - 40 and 100 - 10.
  EXPECT_EQ(Text(AlignBoxesToPoint(boxes, 1, 3, 0, 100)), "-10,70 -40,90");
  // The centres 15 and 60 go to 50. The 999 has no effect because the vertical position is 0.
  EXPECT_EQ(Text(AlignBoxesToPoint(boxes, 2, 0, 50, 999)), "35,0 -10,0");
  EXPECT_EQ(Text(AlignBoxesToPoint(boxes, 7, 0, 50, 0)), "0,0 0,0") << "unknown positions do not move";
  // Horizontally to the page's right edge, vertically to the last object's top.
  EXPECT_EQ(Text(AlignBoxesToReferences(boxes, kPage, kAlignRefPage, kAlignRefActive, 3, 1)), "180,-10 120,0");
  // Both to the union.
  EXPECT_EQ(Text(AlignBoxesToReferences(boxes, kPage, 0, 0, 1, 3)), "0,0 -30,20");
  // A lone box without extent gives the empty list, not a zero offset.
  EXPECT_EQ(Text(AlignBoxesToReferences({Box(5, 5, 5, 5)}, kPage, 1, 1, 1, 1)), "[]");
}

struct TDistCase {
  const char* Name;
  TAlignBoxes Boxes;
  // In the rows below the first flag decides how the last number is read: true makes it a fixed
  // gap or step, false the whole span to share out. The second flag picks the horizontal axis, the
  // third counts columns.
  TDistributeParams Params;
  const char* Expected;
};

TEST(DistributeBoxes, SpacesEdgesAndCentres) {
  // Sizes add up to 30. Over a span of 100 the two gaps are (100 - 30) / 2 = 35, so the middle box
  // starts at 45 and moves by 30. By edges the step is 100 / 2 = 50, which moves it by 35. As
  // columns over 120 the step is 120 / 3 = 40, which moves it by 25.
  const TAlignBoxes row = {Box(0, 0, 10, 10), Box(15, 0, 25, 10), Box(90, 0, 100, 10)};
  // The same boxes in another order: distribution works from the smallest start, while the offsets
  // must come back in the order of the input.
  const TAlignBoxes shuffled = {Box(90, 0, 100, 10), Box(0, 0, 10, 10), Box(15, 0, 25, 10)};
  const TDistCase cases[] = {
      {"even spaces over the span", row, {false, true, false, kDistSpaces, 100}, "0,0 30,0 0,0"},
      {"span equal to the sizes: edge to edge", row, {false, true, false, kDistSpaces, 30}, "0,0 -5,0 -70,0"},
      {"fixed gap (pack)", row, {true, true, false, kDistSpaces, 0}, "0,0 -5,0 -70,0"},
      {"fixed gap of 5", row, {true, true, false, kDistSpaces, 5}, "0,0 0,0 -60,0"},
      {"edges over 100", row, {false, true, false, kDistEdges, 100}, "0,0 35,0 10,0"},
      {"edges over 120 as columns", row, {false, true, true, kDistEdges, 120}, "0,0 25,0 -10,0"},
      {"edges with a fixed step", row, {true, true, false, kDistEdges, 20}, "0,0 5,0 -50,0"},
      {"centres over 100", row, {false, true, false, kDistCentres, 100}, "0,0 35,0 10,0"},
      {"sorted by start, answered in input order", shuffled, {false, true, false, kDistSpaces, 100},
       "0,0 0,0 30,0"},
      {"vertical", {Box(0, 0, 10, 10), Box(0, 50, 10, 70)}, {true, false, false, kDistSpaces, 0}, "0,0 0,-40"},
      {"equal starts keep their order", {Box(0, 0, 10, 10), Box(0, 0, 20, 10)}, {true, true, false, kDistSpaces, 0},
       "0,0 10,0"},
      {"zero-size objects move too", {Box(0, 0, 0, 10), Box(3, 0, 3, 10), Box(20, 0, 20, 10)},
       {false, true, false, kDistSpaces, 20}, "0,0 7,0 0,0"},
      {"one object: nothing", {Box(0, 0, 10, 10)}, {false, true, false, kDistSpaces, 100}, "[]"},
      {"one object with bounds: nothing", {Box(0, 0, 10, 10), std::nullopt}, {true, true, false, kDistSpaces, 0},
       "[]"},
      {"an object without bounds keeps none", {Box(0, 0, 10, 10), std::nullopt, Box(30, 0, 40, 10)},
       {true, true, false, kDistSpaces, 0}, "0,0 - -20,0"},
  };
  // Boxes without bounds do not count as objects to distribute, so a list of two with one such
  // entry gives "[]"; with two real boxes left, the entry shows as "-".
  for (const TDistCase& c : cases) EXPECT_EQ(Text(DistributeBoxes(c.Boxes, c.Params)), c.Expected) << c.Name;
}

TEST(DistributeBoxes, EdgesAsColumnsOverAHundredForThree) {
  // Three columns over 100 give a step of 33.33, which Text would cut to a whole number. Adding
  // the old starts 1 and 2 to the offsets gives the new positions to compare.
  const TAlignOffsets offsets =
      DistributeBoxes({Box(0, 0, 5, 5), Box(1, 0, 6, 5), Box(2, 0, 7, 5)}, {false, true, true, kDistEdges, 100});
  ASSERT_EQ(offsets.size(), 3u);
  EXPECT_NEAR(offsets[1]->X + 1, 100.0 / 3, 1e-4);
  EXPECT_NEAR(offsets[2]->X + 2, 200.0 / 3, 1e-4);
}

// Has no ISizeable, so the align functions get no bounds from it.
class TPlainObject final : public TInterfacedObj {};

// Left lies right of right and top below bottom: an empty box that must not widen a union.
constexpr TRect2D kInverted{1e9f, 1e9f, -1e9f, -1e9f};

TEST(AlignObjects, FilterUnionAndMatrices) {
  TInterfaceList items = {MakeRef<TBoundsObject>(TRect2D{10, 10, 20, 20}), MakeRef<TPlainObject>(),
                          MakeRef<TBoundsObject>(TRect2D{30, 0, 40, 5}), MakeRef<TBoundsObject>(kInverted)};
  // The filter asks for the interface and not for usable bounds, so the inverted box stays and the
  // plain object goes.
  EXPECT_EQ(FilterSizeable(items).size(), 3u);
  EXPECT_TRUE(FilterSizeable({MakeRef<TPlainObject>()}).empty());
  // Spans the two real boxes; the inverted one adds nothing, though its coordinates are huge.
  EXPECT_EQ(GetUnionBounds(items), (TRect2D{10, 0, 40, 20}));
  EXPECT_FALSE(RectIsValid(GetUnionBounds({MakeRef<TPlainObject>()})));
  EXPECT_FALSE(RectIsValid(GetUnionBounds({})));

  const TAlignMatrices matrices = AlignToPoint(items, kAlignPosStart, kAlignPosNone, 0, 0);
  // The result runs parallel to the items, with null for those that do not move, so callers can
  // pair objects and matrices by index.
  ASSERT_EQ(matrices.size(), 4u);
  EXPECT_EQ(matrices[1], nullptr);
  EXPECT_EQ(matrices[3], nullptr) << "an empty box does not move";
  TMatrixElements e;
  matrices[2]->GetElements(e);
  // A pure translation: the left edge goes from 30 to 0, and the vertical move is 0 because that
  // position is none.
  EXPECT_EQ(e, (TMatrixElements{1, 0, 0, 1, -30, 0}));
  EXPECT_TRUE(AlignSelection({MakeRef<TPlainObject>()}, kPage, 1, 1, 1).empty());
  // Two items cannot be moved here, yet there is still one entry for each of the four.
  EXPECT_EQ(Distribute(items, {true, true, false, kDistSpaces, 0}).size(), 4u);
  EXPECT_EQ(AlignToReferences(items, kPage, 1, 1, 1, 1).size(), 4u);
}

}  // namespace
}  // namespace zn::test
