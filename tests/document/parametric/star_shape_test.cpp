/*
 * Checks the star block's outline, its random numbers, its kind and icon, and its reaction to
 * drags and transforms. One block covers polygon, star and chaos star; the mode slot decides
 * which, and the outline goes round through inner and outer points in turn. Chaos is drawn from a
 * generator seeded by the block, so a stored document gives the same outline each time. Drags work
 * on a fixture of radius 100 and return their result in a separate block.
 */
#include "document/parametric/geo_star.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "document/parametric/shape_icons.h"
#include "foundation/text/work_space.h"
#include "shape_test_support.h"

namespace zn {
namespace {

using StarP = TGeoParamStar;

float StarRadius(const TPoint2D& p) { return std::hypot(p.X, p.Y); }

// Slots not named here keep the defaults, among them the inner ratio 0.4 that the expectations
// below rely on.
TGeoParamStar StarBlock(int32_t mode, int32_t points, float chaos = 0, int32_t seed = 0) {
  TGeoParamStar p;
  p.SetInt(StarP::kMode, mode);
  p.SetInt(StarP::kPoints, points);
  p.SetFloat(StarP::kChaosAmount, chaos);
  p.SetInt(StarP::kChaosSeed, seed);
  return p;
}

TEST(StarShape, RandomNumbersFollowTheStoredSeedBitForBit) {
  TLcgRandom random(0);
  const struct {
    uint32_t state;
    double value;
  } steps[] = {{1, 2.3283e-10}, {134775814, 0.031380}, {3698175007u, 0.861048}};
  for (const auto& s : steps) {
    const double v = random.Fraction();
    // Seed is read after the draw because Fraction advances the state first and then returns it
    // divided by 2^32: 134775814 / 4294967296 is about 0.03138. The states are compared exactly,
    // since a single wrong bit would change every later draw.
    EXPECT_EQ(random.Seed(), s.state);
    EXPECT_NEAR(v, s.value, 1e-6);
  }
}

TEST(StarShape, PointsAlternateBetweenInnerAndOuterRadius) {
  // In polygon mode the inner points sit at the middle of the edges, at cos(pi / n) from the
  // centre: about 0.866 for six points, whatever inner ratio is stored.
  const float hexInner = static_cast<float>(std::cos(std::numbers::pi / 6));
  const struct {
    const char* name;
    TGeoParamStar block;
    int32_t points;
    float inner;
  } cases[] = {
      {"default star", TGeoParamStar(), 10, 0.4f},
      {"hexagon", StarBlock(0, 6), 12, hexInner},
      {"no points build two", StarBlock(1, 0), 2, 0.4f},
      {"one point builds two", StarBlock(1, 1), 2, 0.4f},
      {"chaos without amount is a plain star", StarBlock(2, 5, 0, 77), 10, 0.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TGeoCurvePtr curve = TGeoStar::MakeCurve(c.block);
    ASSERT_NE(curve, nullptr);
    const TOutlineProbe p = Probe(*curve);
    EXPECT_EQ(p.Contours, 1);
    EXPECT_TRUE(curve->GetContour(0)->IsClosed());
    ASSERT_EQ(static_cast<int32_t>(p.OnCurve.size()), c.points);
    // Even indices are inner points and odd ones outer; the outline starts with an inner point
    // straight up on the Y axis.
    for (size_t i = 0; i < p.OnCurve.size(); ++i) EXPECT_NEAR(StarRadius(p.OnCurve[i]), i % 2 ? 1 : c.inner, 1e-5) << i;
    EXPECT_NEAR(p.OnCurve[0].X, 0, 1e-6);
    EXPECT_NEAR(p.OnCurve[0].Y, c.inner, 1e-6);
  }
  // A hexagon's inner points lie on its straight edges: its area is the
  // regular hexagon's.
  EXPECT_NEAR(Probe(*TGeoStar::MakeCurve(StarBlock(0, 6))).Area, 3 * std::sqrt(3.0f) / 2, 1e-4);
}

TEST(StarShape, ChaosStarDependsOnItsSeedAlone) {
  const auto outerRadii = [](int32_t seed) {
    std::vector<float> radii;
    const TOutlineProbe p = Probe(*TGeoStar::MakeCurve(StarBlock(2, 7, 1, seed)));
    // Starts at 1 and steps by 2 to collect the outer points, the ones chaos moves.
    for (size_t i = 1; i < p.OnCurve.size(); i += 2) radii.push_back(StarRadius(p.OnCurve[i]));
    return radii;
  };
  const std::vector<float> first = outerRadii(12345);
  EXPECT_EQ(outerRadii(12345), first);
  EXPECT_NE(outerRadii(12346), first);
  // Full chaos moves outer points in by at most 0.7 of the gap to the inner
  // radius; from seed 0 the second draw is 0.031380.
  for (float r : first) {
    EXPECT_LE(r, 1.0f);
    EXPECT_GE(r, 1 - 0.7f * 0.6f - 1e-6f);
  }
  // Each outer point uses one draw, so index 1 takes the second. The largest shift is 0.7 * (1 -
  // 0.4) = 0.42, which leaves a radius of about 0.987.
  EXPECT_NEAR(outerRadii(0)[1], 1 - 0.42 * 0.031380, 1e-5);
}

TEST(StarShape, KindAndIconFollowTheMode) {
  ShapeIcons() = {.Triangle = 5, .Polygon = 6, .Star = 7, .Chaos = 8};
  const struct {
    TGeoParamStar block;
    int32_t kind, icon;
  } cases[] = {
      {StarBlock(0, 6), 30, 6}, {StarBlock(0, 3), 30, 5},   {StarBlock(1, 5), 40, 7},
      {StarBlock(2, 5), 50, 8}, {StarBlock(1, 5, 0.3f), 40, 8}, {StarBlock(7, 5), 0, 0},
  };
  const TRef<TGeoStar> star = MakeRef<TGeoStar>();
  for (const auto& c : cases) {
    star->SetParams(std::make_unique<TGeoParamStar>(c.block));
    EXPECT_EQ(star->GetShapeKind(), c.kind);
    EXPECT_EQ(star->GetIconIndex(), c.icon);
  }
  // The icon table is shared between tests, so it is emptied again.
  ShapeIcons() = {};
}

// A star of radius 100 around the origin, dragged at one pixel per unit.
class StarDrag : public ::testing::Test {
 protected:
  // The default inner ratio 0.4 puts the inner handle at (0, 40); the radius handle is at (100,
  // 0).
  void SetUp() override {
    auto p = std::make_unique<TGeoParamStar>();
    p->SetFloat(2, 100);
    p->SetFloat(3, 100);
    star->SetParams(std::move(p));
    mode->ModeID = 1;
  }
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
  TRef<TGeoStar> star = MakeRef<TGeoStar>();
};

TEST_F(StarDrag, HandleDragsWriteTheWorkingCopy) {
  struct Case {
    const char* name;
    TPoint2D from, to;
    int32_t slot;
    float value;
  };
  // The inner handle stops at 0.1, although a property edit may go down to 0.01. Dragging the
  // radius also turns the star to the pointer's exact angle: (3, 150) stays at about 88.9 degrees,
  // where the spiral would snap to 90.
  const Case cases[] = {
      {"inner ratio follows", {0, 40}, {0, 60}, StarP::kInnerRatio, 0.6f},
      {"inner ratio stops at a tenth", {0, 40}, {0, 2}, StarP::kInnerRatio, 0.1f},
      {"inner ratio stops at the radius", {0, 40}, {0, 180}, StarP::kInnerRatio, 1},
      {"radius follows the pointer", {100, 0}, {0, 150}, 2, 150},
      {"the star turns with the pointer, unsnapped", {100, 0}, {3, 150}, 0, std::atan2(150.0f, 3.0f)},
      {"centre moves", {0, 0}, {30, -20}, 5, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDragOutcome d = DragOnce(*star, mode.get(), c.from, c.to);
    ASSERT_TRUE(d.Began);
    ASSERT_EQ(d.Result, kShapeEditChanged);
    EXPECT_NEAR(d.Params->GetFloat(c.slot), c.value, 1e-3);
  }
  // Still 40 percent after the drags above, because they wrote to the returned blocks and not to
  // the star's own.
  EXPECT_EQ(star->GetHandleHint(3, kShapeTestUnits), "Inner Border | 40.00 %  ");
}

TEST_F(StarDrag, TransformKeepsCornersOnThePageUnlessTheyScale) {
  // Corner radii are stored relative to the star's size. Doubling the star halves 0.1 to 0.05,
  // which keeps the corner the same size on the page; with kScaleCorners or the plain flag the
  // stored value stays and the corner grows with the star.
  const struct {
    bool scaleCorners, plain;
    float corner;
  } cases[] = {{false, false, 0.05f}, {true, false, 0.1f}, {false, true, 0.1f}};
  for (const auto& c : cases) {
    // Transform rewrites the star's own block, so each case needs a new one, or the scales and
    // corners would carry over.
    auto p = std::make_unique<TGeoParamStar>();
    p->SetFloat(StarP::kOuterCornerRadius, 0.1f);
    p->SetFloat(StarP::kInnerCornerRadius, 0.1f);
    p->SetBool(StarP::kScaleCorners, c.scaleCorners);
    star->SetParams(std::move(p));
    const TRef<TMatrixObj> twice = TMatrixObj::Create();
    twice->Scale(2, 2);
    star->Transform(*twice, c.plain);
    EXPECT_NEAR(star->GetParams()->GetFloat(StarP::kOuterCornerRadius), c.corner, 1e-6);
    EXPECT_NEAR(star->GetParams()->GetFloat(StarP::kInnerCornerRadius), c.corner, 1e-6);
    EXPECT_FLOAT_EQ(star->GetParams()->GetFloat(2), 2);
  }
}

}  // namespace
}  // namespace zn
