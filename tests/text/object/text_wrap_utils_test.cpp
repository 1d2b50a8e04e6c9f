#include "text/object/text_wrap_utils.h"

#include <gtest/gtest.h>

#include "document/shapes/text_wrap_source.h"
#include "drawing/zn_link.h"

namespace zn {
namespace {

// An object that text flows around: a rectangle with a wrap mode and
// distance; its key is made from all three so that changes show.
class TWrapBox : public TZnLink, public ITextWrapSource {
 public:
  TWrapBox(const TRect2D& r, int32_t mode, float distance) : Rect(r), Mode(mode), Distance(distance) {}

  bool GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) override {
    if (Mode == 0) return false;
    bounds = Rect;
    distance = Distance;
    key = static_cast<int32_t>(Rect.Left * 1000 + Rect.Top) + Mode * 7 + static_cast<int32_t>(Distance * 16);
    mode = Mode;
    return true;
  }
  TRef<TCompoundGeo> GetWrapOutline() override {
    auto geo = TCompoundGeo::Create();
    TGeoCurvePtr curve = TGeoCurve::Create();
    curve->BeginUpdate(0.0001f);
    curve->AddRect(Rect);
    curve->EndUpdate();
    geo->Add(std::move(curve));
    return geo;
  }

  TRect2D Rect;
  int32_t Mode;
  float Distance;
};

constexpr TRect2D kText{0, 0, 100, 100};

class TextWrapUtils : public ::testing::Test {
 protected:
  ~TextWrapUtils() override { root->ClearChildren(); }

  TWrapBox* Add(const TRect2D& r, int32_t mode, float distance, TZnLink* parent = nullptr) {
    auto* box = new TWrapBox(r, mode, distance);
    (parent ? parent : root.get())->AddChild(box, -1, true);
    return box;
  }
  // The free spans of the band Top..Bottom across the text.
  std::vector<TWrapSpan> Spans(float top, float bottom, const TAffineMatrix& m = {}) {
    return BuildWrapShape(root.get(), kText, m)->GetFreeSpans(kText.Right, kText.Left, bottom, top);
  }

  TRef<TZnLink> root = MakeRef<TZnLink>();
};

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
  const Case cases[] = {
      {wmBoxLeft, {{0, 39}}},
      {wmBoxRight, {{61, 100}}},
      {wmBoxBothSides, {{0, 39}, {61, 100}}},
      {wmBoxAboveBelow, {}},
  };
  for (const Case& c : cases) {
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
  const std::vector<TWrapSpan> inside = spansOf(wmInside);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_NEAR(inside[0].Left, 39, 0.05);
  EXPECT_NEAR(inside[0].Right, 61, 0.05);
}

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
  const std::vector<TWrapSpan> spans =
      BuildWrapShape(root.get(), {200, 300, 300, 400}, m)->GetFreeSpans(100, 0, 55, 45);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NEAR(spans[0].Right, 39, 1e-4);
}

TEST_F(TextWrapUtils, ModesOutsideOneToNineAddNothing) {
  for (int32_t mode : {-1, 10, 42}) {
    root->ClearChildren();
    Add({40, 40, 60, 60}, mode, 1);
    EXPECT_TRUE(BuildWrapShape(root.get(), kText, {})->Segments().empty()) << mode;
  }
}

}  // namespace
}  // namespace zn
