// The relief and reflection of the shading: the environment map, the
// reflection map, the bump surface, and what each does to the tint layer.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/raster/bump_surface.h"
#include "effects/raster/env_map.h"
#include "effects/raster/reflection_map.h"
#include "effects/raster/tint_shader.h"
#include "support/pi.h"

namespace zn::test {
namespace {

using zn::test::kPi;

TEST(ReliefEnvironmentMap, FacingNormalsMapLinearlyAndTiltedOnesAreDeflected) {
  TEnvironmentMap env;
  // A 100 x 50 area whose left-top pixel lies at (20, 10), on a 64 x 64 map.
  env.Setup(100, 50, -20, -10, 64, 64, 1.3962634f, 0.33f);
  env.BuildTable(1024);
  ASSERT_EQ(env.DeflectionTable().size(), 1025u);
  EXPECT_FLOAT_EQ(env.DeflectionTable()[1024], 0);
  // The centre of the area lands on the centre of the map.
  float x = 70, y = 35;
  env.MapPoint(x, y, 0, 0, 1);
  EXPECT_NEAR(x, 32, 1e-4f);
  EXPECT_NEAR(y, 32, 1e-4f);
  // A normal lying in the picture plane gets the largest deflection, the
  // view distance times tan(80 degrees) before the scale factors.
  const float spread = (std::tan(1.3962634f) + 1) * 0.33f;
  EXPECT_NEAR(env.DeflectionTable()[0], 0.33f * std::tan(1.3962634f) * 32 / spread, 1e-3f);
  float rx = 70, ry = 35;
  env.MapPoint(rx, ry, 1, 0, 0);
  EXPECT_NEAR(rx, 32 + env.DeflectionTable()[0], 1e-3f);
  EXPECT_NEAR(ry, 32, 1e-4f);
  // Deflections shrink as the normal turns to the viewer.
  EXPECT_GT(env.DeflectionTable()[200], env.DeflectionTable()[800]);
  // Z beyond 0 ... 1 stays inside the table.
  for (const float nz : {1.2f, -0.3f}) {
    float px = 70, py = 35;
    env.MapPoint(px, py, 0, 0, nz);
    EXPECT_TRUE(std::isfinite(px) && std::isfinite(py)) << nz;
  }
}

TEST(ReliefReflectionMap, CentredSquareAndWeightsTowardsTheRims) {
  TByteMap picture(300, 200);
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 300; ++x) picture.SetValue(x, y, static_cast<uint8_t>(x < 50 || x >= 250 ? 0 : 200));
  TReflectionMap map;
  map.LoadFromByteMap(picture, false, 1);
  ASSERT_EQ(map.Width(), 200);
  ASSERT_EQ(map.Height(), 200);
  EXPECT_EQ(map.Value(0, 0), 200);
  EXPECT_EQ(map.Value(199, 199), 200);
  map.Reflectivity = 0.3f;
  map.SetViewport(40, 40, 0, 0);
  float value = 0, weight = 0;
  map.GetReflection({0, 0, 1}, value, 20, 20, weight);
  EXPECT_FLOAT_EQ(weight, 0.3f);
  EXPECT_NEAR(value, 200.0f / 255, 1e-6f);
  map.GetReflection({1, 0, 0}, value, 20, 20, weight);
  EXPECT_FLOAT_EQ(weight, 1);
  // A tone curve: the smooth step lightens the greys above the middle.
  TReflectionMap smooth;
  smooth.LoadFromByteMap(picture, true, 1);
  EXPECT_EQ(smooth.Value(0, 0), 225);
}

TEST(ReliefBumpSurface, MirroredTilesSlopesAndBlur) {
  // A ramp texture 0 ... 255 from left to right, tiled every 10 columns.
  TByteMap ramp(256, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 256; ++x) ramp.SetValue(x, y, static_cast<uint8_t>(x));
  TBumpSurface mirrored(30, 6), plain(30, 6);
  mirrored.AddTexture(ramp, {0, 0, 10, 6}, 255, true);
  plain.AddTexture(ramp, {0, 0, 10, 6}, 255, false);
  // Column 10 ends the first tile. Mirrored, the columns on either side of
  // it sample the same side of the texture; plain, the ramp starts again.
  EXPECT_NEAR(mirrored.HeightAt(10, 2), 255, 0.01f);
  EXPECT_NEAR(mirrored.HeightAt(9, 2), mirrored.HeightAt(11, 2), 0.5f);
  EXPECT_GT(mirrored.HeightAt(11, 2), 200);
  EXPECT_GT(plain.HeightAt(9, 2), 200);
  EXPECT_LT(plain.HeightAt(11, 2), 30);
  float sx = 0, sy = 0;
  plain.GetSlope(3, 2, sx, sy);
  EXPECT_GT(sx, 0);
  EXPECT_FLOAT_EQ(sy, 0);
  // A tile of no width adds nothing.
  TBumpSurface none(8, 8);
  none.AddTexture(ramp, {4, 0, 4, 8}, 255, false);
  EXPECT_EQ(none.HeightAt(5, 5), 0);

  // Blur: Sigma 0 changes nothing, 0.3 filters as 0.5 does.
  TBumpSurface a = plain, b = plain, c = plain;
  a.GaussianBlur(0, 0);
  EXPECT_EQ(a.HeightAt(12, 3), plain.HeightAt(12, 3));
  b.GaussianBlur(0.3f, 0);
  c.GaussianBlur(0.5f, 0);
  EXPECT_NE(b.HeightAt(12, 3), plain.HeightAt(12, 3));
  for (int32_t x = 0; x < 30; ++x) EXPECT_FLOAT_EQ(b.HeightAt(x, 3), c.HeightAt(x, 3)) << x;

  // The normal facing the viewer tilts to (SX, -SY, 1) normalised.
  const TVec3 n = TBumpSurface::PerturbNormal({0, 0, 1}, 0.5f, 0.25f);
  const float len = std::sqrt(0.25f + 0.0625f + 1);
  EXPECT_NEAR(n.X, 0.5f / len, 1e-6f);
  EXPECT_NEAR(n.Y, -0.25f / len, 1e-6f);
  EXPECT_NEAR(n.Z, 1 / len, 1e-6f);
}

// A flat square inside the shape, shaded under a light from the right.
struct ReliefCase {
  TDistMap32 Map{12, 12};
  TByteMap Mask{12, 12};
  TBitmap32 Dest{12, 12};
  ReliefCase() { Mask.Clear(255); }
};

TEST(ReliefShader, BumpsTiltTheLightAndReflectionsBrighten) {
  TTintMapShader shader;
  shader.Lights = {TLightSrc{{1, 0, 1}, 1}, TLightSrc{{1, 0, 1}, 0}};
  ReliefCase flat, bumped, wrongSize;
  ASSERT_TRUE(shader.Shade(flat.Map, flat.Mask, nullptr, nullptr, flat.Dest));
  // Heights rising to the right turn the normal towards +X, to the light
  // on the right: less darkening.
  TBumpSurface rising(12, 12);
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 12; ++x) rising.ScanLine(y)[x] = 0.5f * static_cast<float>(x);
  ASSERT_TRUE(shader.Shade(bumped.Map, bumped.Mask, &rising, nullptr, bumped.Dest));
  EXPECT_LT(bumped.Dest.Pixel(5, 5) >> 24, flat.Dest.Pixel(5, 5) >> 24);
  // A bump surface of another size is refused.
  TBumpSurface small(4, 4);
  EXPECT_FALSE(shader.Shade(wrongSize.Map, wrongSize.Mask, &small, nullptr, wrongSize.Dest));

  // A white picture reflected at full strength lightens and brightens a
  // surface that faces the viewer by half its reflectivity each.
  TByteMap white(16, 16);
  white.Clear(255);
  TReflectionMap refl;
  refl.LoadFromByteMap(white, false, 1);
  refl.Reflectivity = 0.4f;
  refl.SetViewport(12, 12, 0, 0);
  shader.ReflectStrength = 1;
  ReliefCase mirrored;
  ASSERT_TRUE(shader.Shade(mirrored.Map, mirrored.Mask, nullptr, &refl, mirrored.Dest));
  const TColor32 before = flat.Dest.Pixel(5, 5), after = mirrored.Dest.Pixel(5, 5);
  EXPECT_GT(after & 0xFF, before & 0xFF);
  EXPECT_NE(after, before);
}

}  // namespace
}  // namespace zn::test
