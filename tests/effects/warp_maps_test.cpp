// The point maps of the seven warps on corners and centres of the box, with
// defaults and with small integer parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "effects/warp/warp_kinds.h"
#include "support/point_near.h"

namespace zn {
namespace {

using zn::test::ExpectNear;

// Loose enough for float trigonometry and for expectations rounded to a few decimals, yet far
// smaller than any shift a wrong slot or formula would cause in these cases.
constexpr float kNear = 0.01f;

// One point sent through one warp. In and Out are both in the warp's own units, before the object
// matrix is applied. Make is a factory, not a finished warp, so every row runs on a fresh object
// and no parameter edit leaks into the next row.
struct TMapCase {
  const char* Label;
  std::function<TRef<TWarpShape>()> Make;
  TPoint2D In, Out;
};

// Builds a warp of class T with its default parameters, then lets set overwrite slots before
// anyone maps a point. An empty std::function tests false, so calling this without an argument
// leaves the defaults.
template <class T>
TRef<TWarpShape> Warp(std::function<void(TGeoParamObj&)> set = {}) {
  // The temporary lives until the end of this statement, so the base-class reference takes its own
  // hold on the object before the first one is released.
  TRef<TWarpShape> warp(MakeRef<T>().get());
  if (set) set(*warp->GetParams());
  return warp;
}

TEST(WarpMaps, CornersAndCentresMapAsExpected) {
  // With the right edge cut from 200 to 100, the projection weights that side double. Halfway
  // between (0, 200, 1) and (400, 200, 2) lies (200, 200, 1.5), and dividing by 1.5 gives 400 / 3
  // for both coordinates.
  const float third = 400.0f / 3;
  // The rows also fix which coordinates are held to the box. The circle holds x, which picks the
  // angle, but lets y run on into the radius: y = -100 gives 200 + 40 x 100 / 200 = 220. The skirt
  // and the Coons patch hold both, the wave neither.
  const TMapCase cases[] = {
      // Circle: top edge on the outer circle (200), bottom on 200 - 200 x 0.2.
      {"circle top middle", [] { return Warp<TWarpCircle>(); }, {100, 0}, {0, -200}},
      {"circle bottom middle", [] { return Warp<TWarpCircle>(); }, {100, 200}, {0, -160}},
      {"circle left clamps", [] { return Warp<TWarpCircle>(); }, {-50, 0},
       {200 * std::cos(5 * std::numbers::pi_v<float> / 4),
        200 * std::sin(5 * std::numbers::pi_v<float> / 4)}},
      {"circle flipped", [] { return Warp<TWarpCircle>([](TGeoParamObj& b) { b.SetBool(13, true); }); }, {100, 0},
       {0, -160}},
      {"circle extrapolates", [] { return Warp<TWarpCircle>(); }, {100, -100}, {0, -220}},
      // Skirt: straight with small rises; the top middle follows a rise of -80.
      {"skirt straight", [] { return Warp<TWarpSkirt>(); }, {200, 200}, {200, 200}},
      {"skirt small rise", [] { return Warp<TWarpSkirt>([](TGeoParamObj& b) { b.SetFloat(8, 4); }); }, {100, 0},
       {100, 0}},
      {"skirt top middle", [] { return Warp<TWarpSkirt>([](TGeoParamObj& b) { b.SetFloat(8, -80); }); }, {100, 0},
       {100, -80}},
      {"skirt top corner", [] { return Warp<TWarpSkirt>([](TGeoParamObj& b) { b.SetFloat(8, -80); }); }, {200, 0},
       {200, 0}},
      {"skirt clamps", [] { return Warp<TWarpSkirt>(); }, {-10, 250}, {0, 200}},
      // Flag: the default box spans y -100 to 100.
      {"flag top left", [] { return Warp<TWarpFlag>(); }, {0, 0}, {0, -100}},
      {"flag bottom right", [] { return Warp<TWarpFlag>(); }, {200, 200}, {200, 100}},
      {"flag centre", [] { return Warp<TWarpFlag>(); }, {100, 100}, {100, 0}},
      {"flag linear node",
       [] {
         return Warp<TWarpFlag>([](TGeoParamObj& b) {
           // Heights count upwards from the middle line, so 150 shows as y = -150.
           b.SetFloat(9, 150);
           // With slot 16 off the edge passes through the node itself; left on, the same height
           // only reaches -131.25, as the smooth row below shows.
           b.SetBool(16, false);
         });
       },
       {50, 0}, {50, -150}},
      {"flag linear middle",
       [] {
         return Warp<TWarpFlag>([](TGeoParamObj& b) {
           // x = 100 lies halfway between this raised node and the next one, still at 100: (150 +
           // 100) / 2 = 125.
           b.SetFloat(9, 150);
           b.SetBool(16, false);
         });
       },
       {100, 0}, {100, -125}},
      // Smooth: Q(-100, -150, -125; 0.5) = -131.25.
      {"flag smooth node", [] { return Warp<TWarpFlag>([](TGeoParamObj& b) { b.SetFloat(9, 150); }); }, {50, 0},
       {50, -131.25f}},
      // Trapezoid: identity by default; foreshortened with a right edge of 100.
      {"trap identity", [] { return Warp<TWarpTrap>(); }, {150, 50}, {150, 50}},
      {"trap right corner",
       [] { return Warp<TWarpTrap>([](TGeoParamObj& b) { b.SetFloat(11, 100); }); }, {200, 200}, {200, 100}},
      {"trap middle line",
       [] { return Warp<TWarpTrap>([](TGeoParamObj& b) { b.SetFloat(11, 100); }); }, {100, 200}, {third, third}},
      {"trap shear",
       [] { return Warp<TWarpTrap>([](TGeoParamObj& b) { b.SetFloat(9, 40); }); }, {100, 0}, {100, 20}},
      // Coons patch: the default points in either mode give the box.
      {"coons identity", [] { return Warp<TWarpCoon>(); }, {50, 150}, {50, 150}},
      {"coons on-edge identity", [] { return Warp<TWarpCoon>([](TGeoParamObj& b) { b.SetInt(30, 0); }); },
       {120, 30}, {120, 30}},
      {"coons clamps", [] { return Warp<TWarpCoon>(); }, {-20, 240}, {0, 200}},
      // Wave: (25, 0) is the first crest.
      {"wave crest", [] { return Warp<TWarpWave>(); }, {25, 0}, {25, 20}},
      {"wave node", [] { return Warp<TWarpWave>(); }, {50, 100}, {50, 100}},
      {"wave vertical", [] { return Warp<TWarpWave>([](TGeoParamObj& b) { b.SetBool(10, true); }); }, {0, 25},
       {20, 25}},
      {"wave no clamp", [] { return Warp<TWarpWave>(); }, {-25, 300}, {-25, 280}},
      // Perspective: identity by default, the quadrilateral's corners else.
      {"persp identity", [] { return Warp<TWarpPersp>(); }, {40, 160}, {40, 160}},
  };
  for (const TMapCase& c : cases) ExpectNear(c.Make()->MapPoint(c.In), c.Out, kNear, c.Label);
}

TRef<TWarpShape> Quad() {
  return Warp<TWarpPersp>([](TGeoParamObj& b) {
    const float q[8] = {10, 20, 180, -10, -20, 210, 230, 190};
    // Slots 8 to 15 hold the corners as x, y pairs in the order top left, top right, bottom left,
    // bottom right. The bottom pair does not run round the outline.
    for (int i = 0; i < 8; ++i) b.SetFloat(8 + i, q[i]);
  });
}

TEST(WarpMaps, PerspectiveSendsCornersAndCentreOfAQuadrilateral) {
  const TRef<TWarpShape> warp = Quad();
  ExpectNear(warp->MapPoint({0, 0}), {10, 20}, kNear, "Q0");
  ExpectNear(warp->MapPoint({200, 0}), {180, -10}, kNear, "Q1");
  ExpectNear(warp->MapPoint({0, 200}), {-20, 210}, kNear, "Q2");
  ExpectNear(warp->MapPoint({200, 200}), {230, 190}, kNear, "Q3");
  // A projective map keeps lines straight, so the box's centre lands where the quadrilateral's
  // diagonals cross, not at the corners' average (100, 102.5). Going from Q0 towards Q3 the
  // crossing comes at 0.38107 of the way: 10 + 220 x 0.38107 = 93.835 and 20 + 170 x 0.38107 =
  // 84.782.
  const TPoint2D centre = warp->MapPoint({100, 100});
  EXPECT_NEAR(centre.X, 93.835, 0.01);
  EXPECT_NEAR(centre.Y, 84.782, 0.01);
  // Q3 across the diagonal Q1 Q2: not convex, the plain box shows.
  warp->GetParams()->SetFloat(14, 0);
  warp->GetParams()->SetFloat(15, 0);
  // This warp has already mapped points with the old corners, so MapPoint must also notice slots
  // written directly since then.
  ExpectNear(warp->MapPoint({100, 100}), {100, 100}, kNear, "non-convex");
}

TEST(WarpMaps, CoonsPresetsLoadTheirPointsAndIgnoreNonPositiveIndices) {
  const TRef<TWarpShape> warp = Warp<TWarpCoon>();
  // A copy, not a reference: the presets below rewrite the slots it is compared with.
  const TParamStream plain = warp->GetParams()->Slots;
  warp->LoadPreset(0);
  warp->LoadPreset(-1);
  EXPECT_EQ(warp->GetParams()->Slots, plain);
  warp->LoadPreset(2);
  EXPECT_NEAR(warp->GetParams()->GetFloat(8), 53.758f, 0.001f);   // P1.x
  EXPECT_NEAR(warp->GetParams()->GetFloat(9), -53.990f, 0.001f);  // P1.y
  // Preset 2 is still loaded here, so matching the plain slots takes a real reset, not just an
  // ignored call.
  warp->LoadPreset(7);  // beyond the last: the plain box
  EXPECT_EQ(warp->GetParams()->Slots, plain);
}

TEST(WarpMaps, SkirtPresetsAndFitting) {
  const TRef<TWarpShape> skirt = Warp<TWarpSkirt>();
  skirt->LoadPreset(2);
  EXPECT_EQ(skirt->GetParams()->GetFloat(8), -80);
  EXPECT_EQ(skirt->GetParams()->GetFloat(9), 80);
  skirt->LoadPreset(4);
  EXPECT_EQ(skirt->GetParams()->GetFloat(8), -80);
  // Fitted to 100 x 50: the box is the 100 x 100 square, the height 100.
  skirt->SetBounds({10, 20, 110, 70});
  // The box's 200 units span 100 document units, two to one, so a height of 50 is stored as 100.
  EXPECT_EQ(skirt->GetParams()->GetFloat(10), 100);
  // MapPoint stays in box units; the object matrix then halves them and adds (10, 20). The bottom
  // right corner at (200, 100) thus reaches (110, 70).
  ExpectNear(AffineTransformPt(skirt->GetObjectMatrix(), skirt->MapPoint({200, 200})), {110, 70}, kNear, "skirt fit");
}

TEST(WarpMaps, FittingPlacesTheBoxOnTheRectangle) {
  const TRect2D r{10, 20, 210, 70};
  for (int32_t type = kWarpFlagType; type <= kWarpPerspType; ++type) {
    // Only these kinds are checked by their box corners.
    if (type == kWarpCoonsType || type == kWarpFlagType || type == kWarpTrapType) {
      const TRef<TWarpShape> warp = NewWarpOfType(type);
      warp->SetBounds(r);
      // The flag's y runs from above to below zero, so its matrix must also make up for that
      // offset.
      ExpectNear(AffineTransformPt(warp->GetObjectMatrix(), warp->MapPoint({0, 0})), {10, 20}, kNear, "top left");
      ExpectNear(AffineTransformPt(warp->GetObjectMatrix(), warp->MapPoint({200, 200})), {210, 70}, kNear, "bottom right");
      EXPECT_EQ(warp->SourceBounds, r);
    }
  }
  // The circle: radius 200 / (pi / 2) + 50, centre below the top middle.
  const TRef<TWarpShape> circle = NewWarpOfType(kWarpCircleType);
  circle->SetBounds({0, 0, 200, 50});
  // A quarter turn at radius 127.32 is 200 long, the rectangle's width. Adding the height 50
  // outside it gives 177.32, so the bottom edge keeps its length.
  const float radius = 200 / (std::numbers::pi_v<float> / 2) + 50;
  EXPECT_NEAR(circle->GetParams()->GetFloat(9), radius, 0.001f);
  // MapPoint puts the circle's centre at the origin and this point at (0, -radius); the matrix has
  // to move it down by the radius.
  ExpectNear(AffineTransformPt(circle->GetObjectMatrix(), circle->MapPoint({100, 0})), {100, 0}, kNear, "arc top");
  // An invalid rectangle is only kept.
  const TParamStream before = circle->GetParams()->Slots;
  // No width but a height of 4: one empty direction is enough to leave the parameters alone.
  circle->SetBounds({5, 5, 5, 9});
  EXPECT_EQ(circle->GetParams()->Slots, before);
}

TEST(WarpMaps, CommandValuesChooseClassAndPreset) {
  struct TRow {
    int32_t Value, Kind, Preset;
  };
  // Values 1 to 8 pick a kind without a preset, and 4 and 7 share the flag. In 22, 23, 32 and 33
  // the tens choose the kind and the units the preset. The last four rows match nothing and fall
  // back to kind 520.
  const TRow rows[] = {{1, 510, 0}, {2, 550, 0}, {3, 520, 0}, {4, 530, 0}, {5, 560, 0}, {6, 570, 0},
                       {7, 530, 0}, {8, 540, 0}, {22, 550, 2}, {23, 550, 3}, {32, 520, 2}, {33, 520, 3},
                       {15, 520, 0}, {0, 520, 0}, {39, 520, 0}, {-1, 520, 0}};
  for (const TRow& row : rows) {
    const TRef<TWarpShape> warp = NewWarpForCommand(row.Value);
    ASSERT_TRUE(warp) << row.Value;
    EXPECT_EQ(warp->GetKindCode(), row.Kind) << row.Value;
    EXPECT_EQ(WarpCommandPreset(row.Value), row.Preset) << row.Value;
  }
  // Commands 4 and 7 make the same class and differ in the smoothing switch.
  EXPECT_FALSE(NewWarpForCommand(7)->GetParams()->GetBool(16));
  EXPECT_TRUE(NewWarpForCommand(4)->GetParams()->GetBool(16));
  // Unlike a command value, an unknown type has no fallback: the reference comes back empty and
  // must be tested before use.
  EXPECT_FALSE(NewWarpOfType(47));
}

}  // namespace
}  // namespace zn
