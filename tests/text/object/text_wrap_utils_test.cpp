/*
 * Checks how objects with a wrap mode cut the lines of a text into free spans, and the checksum
 * that tells when those objects change. The fixture hangs TWrapBox objects below a root, and Spans
 * builds a new shape from that tree at each call, so a box edited in place shows in the next
 * result. Expected numbers follow from the box grown by its distance: 40..60 at distance 1 blocks
 * 39..61 of the 0..100 width. The last test compares many random box sets with spans worked out by
 * a simple sweep.
 */
#include "text/object/text_wrap_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "text_object_fakes.h"

namespace zn {
namespace {

using test::TWrapBox;

constexpr TRect2D kText{0, 0, 100, 100};

class TextWrapUtils : public ::testing::Test {
 protected:
  // This body runs before the member root is destroyed, so the children leave the tree first.
  ~TextWrapUtils() override { root->ClearChildren(); }

  // The tree holds the box. The returned pointer serves to change Mode or Distance in place and
  // must not be used after ClearChildren.
  TWrapBox* Add(const TRect2D& r, int32_t mode, float distance, TZnLink* parent = nullptr) {
    auto* box = new TWrapBox(r, mode, distance);
    (parent ? parent : root.get())->AddChild(box, -1, true);
    return box;
  }
  // The free spans of the band Top..Bottom across the text.
  std::vector<TWrapSpan> Spans(float top, float bottom, const TAffineMatrix& m = {}) {
    // GetFreeSpans takes the far edges first: right before left, bottom before top.
    return BuildWrapShape(root.get(), kText, m)->GetFreeSpans(kText.Right, kText.Left, bottom, top);
  }

  TRef<TZnLink> root = MakeRef<TZnLink>();
};

// Distances 0 and 0.5 must give the same spans as 1, 0..39 and 61..100, while 2 moves the first
// edge on to 38.
TEST_F(TextWrapUtils, DistanceBelowOneActsAsOne) {
  TWrapBox* box = Add({40, 40, 60, 60}, wmBoxBothSides, 1);
  const std::vector<TWrapSpan> atOne = Spans(45, 55);
  ASSERT_EQ(atOne.size(), 2u);
  EXPECT_NEAR(atOne[0].Right, 39, 1e-4);
  EXPECT_NEAR(atOne[1].Left, 61, 1e-4);
  for (float d : {0.0f, 0.5f}) {
    box->Distance = d;
    EXPECT_EQ(Spans(45, 55), atOne) << d;
  }
  box->Distance = 2;
  EXPECT_NEAR(Spans(45, 55)[0].Right, 38, 1e-4);
}

// At distance 5 the box 102..120 grows to 97..125 and reaches into the text, so it counts for the
// checksum. Its own bounds start right of 100, so the shape gets no segments and the band stays
// whole.
TEST_F(TextWrapUtils, ChecksumCountsTheDistanceZoneButTheShapeOnlyTheBounds) {
  EXPECT_EQ(WrapChecksum(root.get(), kText), 0u);
  Add({102, 40, 120, 60}, wmBoxBothSides, 5);
  EXPECT_NE(WrapChecksum(root.get(), kText), 0u);
  EXPECT_TRUE(BuildWrapShape(root.get(), kText, {})->Segments().empty());
  EXPECT_EQ(Spans(45, 55), (std::vector<TWrapSpan>{{0, 100}}));
}

TEST_F(TextWrapUtils, ChecksumFollowsKeysAndIgnoresObjectsThatDoNotWrap) {
  TWrapBox* box = Add({40, 40, 60, 60}, wmOutline, 2);
  const uint32_t first = WrapChecksum(root.get(), kText);
  // One more unit of distance raises the fake's key by 16, and the checksum has to follow.
  box->Distance = 3;
  EXPECT_NE(WrapChecksum(root.get(), kText), first);
  box->Mode = wmNone;
  EXPECT_EQ(WrapChecksum(root.get(), kText), 0u);
  EXPECT_TRUE(BuildWrapShape(root.get(), kText, {})->Segments().empty());
}

TEST_F(TextWrapUtils, BoxModesKeepTheirSides) {
  struct Case {
    int32_t Mode;
    std::vector<TWrapSpan> Expected;
  };
  // The grown box spans 39..61, and each side mode keeps the part of the band on its side.
  // Above-and-below gives up the whole band, although the box covers only 22 of its 100 units.
  const Case cases[] = {
      {wmBoxLeft, {{0, 39}}},
      {wmBoxRight, {{61, 100}}},
      {wmBoxBothSides, {{0, 39}, {61, 100}}},
      {wmBoxAboveBelow, {}},
  };
  for (const Case& c : cases) {
    // A box left from the previous mode would cut the same band too.
    root->ClearChildren();
    Add({40, 40, 60, 60}, c.Mode, 1);
    const std::vector<TWrapSpan> spans = Spans(45, 55);
    ASSERT_EQ(spans.size(), c.Expected.size()) << "mode " << c.Mode;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_NEAR(spans[i].Left, c.Expected[i].Left, 1e-4) << "mode " << c.Mode;
      EXPECT_NEAR(spans[i].Right, c.Expected[i].Right, 1e-4) << "mode " << c.Mode;
    }
    // Above and below the grown bounds the whole width is free.
    EXPECT_EQ(Spans(10, 20), (std::vector<TWrapSpan>{{0, 100}})) << "mode " << c.Mode;
    EXPECT_EQ(Spans(70, 80), (std::vector<TWrapSpan>{{0, 100}})) << "mode " << c.Mode;
  }
}

// Grown by 1, the outlines cover 29..51 and 44..71, together 29..71. Each span must end before or
// start after that union, with 0.01 of tolerance; how many spans there are is left open.
TEST_F(TextWrapUtils, OverlappingOutlinesLeaveNoSpanInsideEither) {
  Add({30, 40, 50, 60}, wmOutline, 1);
  Add({45, 40, 70, 60}, wmOutline, 1);
  const std::vector<TWrapSpan> spans = Spans(45, 55);
  ASSERT_FALSE(spans.empty());
  for (const TWrapSpan& s : spans) EXPECT_TRUE(s.Right <= 29.01f || s.Left >= 70.99f) << s.Left << ".." << s.Right;
}

TEST_F(TextWrapUtils, OutlineSideModes) {
  // Welded outlines keep the text on one side each; mode 9 keeps it inside.
  auto spansOf = [&](int32_t mode) {
    root->ClearChildren();
    Add({40, 40, 60, 60}, mode, 1);
    return Spans(45, 55);
  };
  for (int32_t mode : {wmOutline, wmOutlineWelded}) {
    const std::vector<TWrapSpan> spans = spansOf(mode);
    ASSERT_EQ(spans.size(), 2u) << mode;
    EXPECT_NEAR(spans[0].Right, 39, 0.05) << mode;
    EXPECT_NEAR(spans[1].Left, 61, 0.05) << mode;
  }
  // Which of the two modes keeps which side is not fixed here: the spans are ordered by their left
  // edge first, then compared with 0..39 and 61..100.
  const std::vector<TWrapSpan> left = spansOf(wmOutlineLeft);
  const std::vector<TWrapSpan> right = spansOf(wmOutlineRight);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  // One keeps the side before the obstacle, the other the side after it.
  const TWrapSpan& before = left[0].Left < right[0].Left ? left[0] : right[0];
  const TWrapSpan& after = left[0].Left < right[0].Left ? right[0] : left[0];
  EXPECT_NEAR(before.Left, 0, 1e-4);
  EXPECT_NEAR(before.Right, 39, 0.05);
  EXPECT_NEAR(after.Left, 61, 0.05);
  EXPECT_NEAR(after.Right, 100, 1e-4);
  // The inside mode yields the complement of the plain outline, up to the grown edges 39 and 61.
  const std::vector<TWrapSpan> inside = spansOf(wmInside);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_NEAR(inside[0].Left, 39, 0.05);
  EXPECT_NEAR(inside[0].Right, 61, 0.05);
}

// Two plain links, neither of them a wrap source, stand between root and box, so the search has to
// descend through objects that do not wrap themselves.
TEST_F(TextWrapUtils, ObjectsInsideGroupsAreFound) {
  auto* group = new TZnLink;
  root->AddChild(group, -1, true);
  auto* inner = new TZnLink;
  group->AddChild(inner, -1, true);
  Add({40, 40, 60, 60}, wmBoxLeft, 1, inner);
  EXPECT_NE(WrapChecksum(root.get(), kText), 0u);
  EXPECT_EQ(Spans(45, 55).size(), 1u);
}

TEST_F(TextWrapUtils, ObstaclesAreTakenIntoFrameCoordinates) {
  // The frame sits at (200, 300) on the page; the obstacle too, 40 in.
  TAffineMatrix m;
  AffineSet(m, 200, 300, 1, 0, 0, 1);
  Add({240, 340, 260, 360}, wmBoxLeft, 1);
  // The text rectangle is given in page coordinates, the band and the spans in frame coordinates.
  // The box's grown left edge at 239 on the page thus becomes 239 - 200 = 39.
  const std::vector<TWrapSpan> spans =
      BuildWrapShape(root.get(), {200, 300, 300, 400}, m)->GetFreeSpans(100, 0, 55, 45);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NEAR(spans[0].Right, 39, 1e-4);
}

// The fake returns false only for mode 0, so these modes do reach the shape builder, which has to
// drop them itself.
TEST_F(TextWrapUtils, ModesOutsideOneToNineAddNothing) {
  for (int32_t mode : {-1, 10, 42}) {
    root->ClearChildren();
    Add({40, 40, 60, 60}, mode, 1);
    EXPECT_TRUE(BuildWrapShape(root.get(), kText, {})->Segments().empty()) << mode;
  }
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

// The free spans of a band among grown boxes, worked out directly: the
// width minus the union of the boxes' x ranges where they meet the band.
std::vector<TWrapSpan> ExpectedSpans(const std::vector<TRect2D>& grown, float top, float bottom) {
  std::vector<std::pair<float, float>> blocked;
  for (const TRect2D& r : grown)
    if (r.Top < bottom && r.Bottom > top) blocked.emplace_back(r.Left, r.Right);
  // Sorted by left edge, the ranges can be swept once, with x as the end of what is covered so
  // far. Ranges 9..31 and 29..51 give the span 0..9, no gap at 29 since x is already 31, and
  // finally 51..100.
  std::sort(blocked.begin(), blocked.end());
  std::vector<TWrapSpan> spans;
  float x = kText.Left;
  for (const auto& [left, right] : blocked) {
    if (left > x) spans.push_back({x, std::min(left, kText.Right)});
    x = std::max(x, right);
  }
  // A grown box may reach past the right edge of the text; then x is beyond 100 and nothing is
  // left over.
  if (x < kText.Right) spans.push_back({x, kText.Right});
  return spans;
}

TEST_F(TextWrapUtils, BoxesOnAGridLeaveExactlyTheSpansBetweenThem) {
  // Integer boxes on a grid of 10, so that boxes touch, overlap and repeat;
  // bands start between grid lines.
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> cell(0, 10);
  // The generator runs on from pass to pass, so the printed number is a pass count: repeating a
  // failure needs the passes before it as well.
  for (int32_t seed = 0; seed < 300; ++seed) {
    root->ClearChildren();
    std::vector<TRect2D> grown;
    const int32_t count = 1 + seed % 4;
    for (int32_t i = 0; i < count; ++i) {
      const float l = 10.0f * cell(random), t = 10.0f * cell(random);
      // Sides are 10, 20 or 30 long. Braces evaluate from left to right, which keeps the order of
      // the draws fixed.
      const TRect2D r{l, t, l + 10.0f * (1 + cell(random) % 3), t + 10.0f * (1 + cell(random) % 3)};
      Add(r, wmBoxBothSides, 1);
      grown.push_back(RectInflate(r, 1));
    }
    // Grown edges lie 1 off a grid line, while the band runs from 2.5 to 6.5 past one. No edge
    // falls inside it, so a box either covers the band's full height or misses it.
    const float top = 10.0f * cell(random) + 2.5f;
    const std::vector<TWrapSpan> spans = Spans(top, top + 4);
    const std::vector<TWrapSpan> expected = ExpectedSpans(grown, top, top + 4);
    ASSERT_EQ(spans.size(), expected.size()) << "seed " << seed;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_NEAR(spans[i].Left, expected[i].Left, 1e-3) << "seed " << seed;
      EXPECT_NEAR(spans[i].Right, expected[i].Right, 1e-3) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace zn
