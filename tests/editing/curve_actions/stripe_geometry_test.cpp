// Where the stripes lie: plain stripes at equal steps, the one wide stripe
// when the width leaves no gaps, graded stripes narrowing away from their
// start edge, the mirrored methods, and what gives no stripes at all.
#include "editing/curve_actions/stripe_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zn {
namespace {

constexpr float kTol = 1e-3f;
// 50 wide, 100 high; the stripes run over it grown by 1: (-1, -1, 51, 101).
constexpr TRect2D kBounds{0, 0, 50, 100};

// Start and end of each stripe along its axis, measured from the grown
// band's start edge.
std::vector<std::pair<float, float>> Spans(const std::vector<TRect2D>& stripes, bool vertical) {
  std::vector<std::pair<float, float>> spans;
  for (const TRect2D& r : stripes)
    spans.emplace_back(vertical ? r.Left + 1 : r.Top + 1, vertical ? r.Right + 1 : r.Bottom + 1);
  return spans;
}

TEST(StripeGeometry, PlainStripesLieAtEqualStepsAcrossTheGrownBounds) {
  struct Case {
    TStripeMethod Method;
    int32_t Count;
    float Width;
    std::vector<std::pair<float, float>> Spans;
  };
  const Case cases[] = {
      // Width 0: as wide as the gaps, S = 100 / 4.
      {TStripeMethod::Horizontal, 2, 0, {{12.5f, 37.5f}, {62.5f, 87.5f}}},
      {TStripeMethod::Horizontal, 2, 10, {{20, 30}, {70, 80}}},
      // A width of twice the gap or more makes one stripe of half the band.
      {TStripeMethod::Horizontal, 2, 50, {{25, 75}}},
      {TStripeMethod::Horizontal, 2, 80, {{25, 75}}},
      {TStripeMethod::Vertical, 5, 0, {{2.5f, 7.5f}, {12.5f, 17.5f}, {22.5f, 27.5f}, {32.5f, 37.5f}, {42.5f, 47.5f}}},
      {TStripeMethod::Horizontal, 1, 0, {{25, 75}}},
  };
  for (const Case& c : cases) {
    const bool vertical = IsVerticalStripes(c.Method);
    const std::vector<TRect2D> stripes = ComputeStripes(c.Method, c.Count, c.Width, kBounds);
    const auto spans = Spans(stripes, vertical);
    ASSERT_EQ(spans.size(), c.Spans.size()) << int(c.Method) << " " << c.Count << " " << c.Width;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_NEAR(spans[i].first, c.Spans[i].first, kTol) << int(c.Method) << " stripe " << i;
      EXPECT_NEAR(spans[i].second, c.Spans[i].second, kTol) << int(c.Method) << " stripe " << i;
      // Across the other axis a stripe covers the whole grown band.
      const TRect2D& r = stripes[i];
      EXPECT_EQ(vertical ? r.Top : r.Left, -1.0f);
      EXPECT_EQ(vertical ? r.Bottom : r.Right, vertical ? 101.0f : 51.0f);
    }
  }
}

TEST(StripeGeometry, GradedStripesFollowAQuarterCosineAndNarrowAwayFromTheStart) {
  const double length = 100;
  const std::vector<TRect2D> stripes = ComputeStripes(TStripeMethod::TopToBottom, 3, 0, kBounds);
  ASSERT_EQ(stripes.size(), 3u);
  // Centres at pi L / 12, 3 pi L / 12, 5 pi L / 12, each pi L / 12 wide,
  // before the cosine takes them onto the band.
  const double w = std::numbers::pi * length / 12;
  for (int i = 0; i < 3; ++i) {
    const double centre = (2 * i + 1) * w;
    const double a = length * std::cos((centre - w / 2) / length);
    const double b = length * std::cos((centre + w / 2) / length);
    EXPECT_NEAR(stripes[i].Top + 1, b, kTol) << i;
    EXPECT_NEAR(stripes[i].Bottom + 1, a, kTol) << i;
  }
  // The last stripe lies nearest the start edge and is the widest.
  EXPECT_LT(stripes[2].Top, stripes[1].Top);
  EXPECT_LT(stripes[1].Top, stripes[0].Top);
  EXPECT_GT(RectHeight(stripes[2]), RectHeight(stripes[1]));
  EXPECT_GT(RectHeight(stripes[1]), RectHeight(stripes[0]));
  // No stripe is wider than the width asked for.
  for (const TRect2D& r : ComputeStripes(TStripeMethod::TopToBottom, 4, 8, kBounds)) EXPECT_LE(RectHeight(r), 8 + kTol);
}

TEST(StripeGeometry, MirroredMethodsReflectTheirTwinsWithinTheSameBand) {
  struct Pair {
    TStripeMethod Method, Twin;
    float Length;
  };
  for (const Pair& p : {Pair{TStripeMethod::BottomToTop, TStripeMethod::TopToBottom, 100},
                        Pair{TStripeMethod::LeftToRight, TStripeMethod::RightToLeft, 50}}) {
    const bool vertical = IsVerticalStripes(p.Method);
    const auto mirrored = Spans(ComputeStripes(p.Method, 4, 0, kBounds), vertical);
    const auto twin = Spans(ComputeStripes(p.Twin, 4, 0, kBounds), vertical);
    ASSERT_EQ(mirrored.size(), twin.size());
    for (size_t i = 0; i < twin.size(); ++i) {
      EXPECT_NEAR(mirrored[i].first, p.Length - twin[i].second, kTol) << int(p.Method) << " " << i;
      EXPECT_NEAR(mirrored[i].second, p.Length - twin[i].first, kTol) << int(p.Method) << " " << i;
    }
  }
}

TEST(StripeGeometry, NoStripesWithoutBoundsExtentOrCount) {
  EXPECT_TRUE(ComputeStripes(TStripeMethod::Horizontal, 2, 0, {0, 0, 0, 0}).empty());
  EXPECT_TRUE(ComputeStripes(TStripeMethod::Horizontal, 2, 0, {10, 10, 0, 0}).empty());
  EXPECT_TRUE(ComputeStripes(TStripeMethod::Horizontal, 0, 0, kBounds).empty());
  EXPECT_TRUE(ComputeStripes(TStripeMethod::Horizontal, -3, 0, kBounds).empty());
  // A line: valid for none of the axes.
  EXPECT_TRUE(ComputeStripes(TStripeMethod::Vertical, 2, 0, {0, 0, 50, 0}).empty());
}

TEST(StripeGeometry, StripeCurveTakesTheValidRectanglesAsAMask) {
  const TGeoCurvePtr curve = StripeCurve({{0, 0, 10, 5}, {0, 0, 0, 0}, {0, 10, 10, 15}, {5, 5, 1, 1}});
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetContourCount(), 2);
  EXPECT_EQ(curve->Color, 0xC0000000u);
  EXPECT_NEAR(std::fabs(curve->GetArea()), 100, kTol);
  EXPECT_EQ(StripeCurve({}), nullptr);
  EXPECT_EQ(StripeCurve({{0, 0, 0, 0}}), nullptr);
}

}  // namespace
}  // namespace zn
