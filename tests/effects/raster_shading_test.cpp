// The shading: vectors, packed lights and profiles, the edge profile, the
// distance map, the tint shader and the shading effect painted on a square.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

#include "effect_test_support.h"
#include "effects/engine/effect_record.h"
#include "effects/raster/dist_map32.h"
#include "effects/raster/edge_profile.h"
#include "effects/raster/light_dir.h"
#include "effects/raster/shading_effect.h"
#include "effects/raster/tint_shader.h"
#include "effects/raster/vec3.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "support/pi.h"

namespace zn::test {
namespace {

using zn::test::kPi;

// Compares component by component with an absolute tolerance, which suits the unit vectors used
// here.
void ExpectVec(const TVec3& v, const TVec3& expected) {
  EXPECT_NEAR(v.X, expected.X, 1e-6f);
  EXPECT_NEAR(v.Y, expected.Y, 1e-6f);
  EXPECT_NEAR(v.Z, expected.Z, 1e-6f);
}

TEST(ShadingVectors, NormaliseReflectRoundAndAngles) {
  // A zero vector has no direction, so normalising falls back to the one facing the viewer instead
  // of dividing by zero.
  ExpectVec(Vec3Normalize({0, 0, 0}), {0, 0, 1});
  EXPECT_EQ(Vec3Normalize({0, 0, 1.00000005f}), (TVec3{0, 0, 1.00000005f}));
  ExpectVec(Vec3Normalize({3, 0, 4}), {0.6f, 0, 0.8f});
  // The first argument is the vector V and the second the normal N, with the result 2(N·V)N - V.
  // Along the normal V comes back unchanged; at right angles to it the dot product is 0 and V is
  // negated.
  ExpectVec(Vec3Reflect({0, 0, 1}, {0, 0, 1}), {0, 0, 1});
  ExpectVec(Vec3Reflect({0, 0, 1}, {1, 0, 0}), {0, 0, -1});
  ExpectVec(Vec3Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
  // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
  EXPECT_EQ(FastRound(2.5f), 2);
  EXPECT_EQ(FastRound(3.5f), 4);
  EXPECT_EQ(FastRound(-2.5f), -2);
  ExpectVec(AnglesToVec3(0, kPi / 2), {0, 0, 1});
}

TEST(ShadingPacking, LightsAndProfilesInSlots) {
  // The azimuth sits in the low 16 bits and wraps: -90 degrees becomes 270, and 0.75 * 65535 is
  // about 49151. The elevation sits in the high 16 bits and is clamped: 2.0 is beyond a right
  // angle, so it takes the top code 65535.
  EXPECT_EQ(static_cast<uint32_t>(PackLightDir(-kPi / 2, 2.0f)), 49151u | 65535u << 16);
  const TLightDir dir = UnpackLightDir(PackLightDir(1.0f, 0.5f));
  // One azimuth step is 2 pi / 65535, about 9.6e-5, so the tolerance allows roughly one step.
  EXPECT_NEAR(dir.Azimuth, 1.0f, 1e-4f);
  EXPECT_NEAR(dir.Elevation, 0.5f, 1e-4f);
  // The centre of the unit disc is a light straight overhead. A point beyond the rim keeps its
  // direction but lies at elevation 0.
  EXPECT_FLOAT_EQ(PointToLightDir(0, 0).Elevation, kPi / 2);
  EXPECT_FLOAT_EQ(PointToLightDir(0, 3).Azimuth, kPi / 2);
  EXPECT_FLOAT_EQ(PointToLightDir(0, 3).Elevation, 0);
  // Inside the disc a point and its light turn into each other.
  for (int gx = -3; gx <= 3; ++gx)
    for (int gy = -3; gy <= 3; ++gy) {
      const float x = gx * 0.25f, y = gy * 0.25f;
      // Beyond the rim the elevation stays at 0 and the distance is lost, so no way back exists.
      // On this grid that drops the four corners, where 0.5625 + 0.5625 is 1.125.
      if (x * x + y * y >= 1) continue;
      const TLightDir light = PointToLightDir(x, y);
      const TPoint2D back = LightDirToPoint(light.Azimuth, light.Elevation);
      EXPECT_NEAR(back.X, x, 1e-5f) << gx << ", " << gy;
      EXPECT_NEAR(back.Y, y, 1e-5f) << gx << ", " << gy;
    }
  // The three presets are the pairs the shading stores.
  const std::pair<uint32_t, uint32_t> pairs[] = {{0xA8406800, 0xE800E880}, {0x74743A3A, 0xE800AEAE},
                                                 {0x7474003A, 0xE800E8AE}};
  for (uint8_t code = 1; code <= 3; ++code) {
    int32_t a = 0, b = 0;
    // Codes start at 1 while the table starts at 0, hence the code - 1 below.
    PackEdgeProfile(TEdgeProfile::PresetPoints(code), a, b);
    EXPECT_EQ(static_cast<uint32_t>(a), pairs[code - 1].first) << int(code);
    EXPECT_EQ(static_cast<uint32_t>(b), pairs[code - 1].second) << int(code);
  }
  TEdgeProfilePoints points = TEdgeProfile::PresetPoints(kProfileLinear);
  // An X of 1.5 is clamped to 1 when packed. It is stored as 232 in the low byte, not 255, and
  // reads back as exactly 1.
  points[1].X = 1.5f;
  int32_t a = 0, b = 0;
  PackEdgeProfile(points, a, b);
  EXPECT_EQ(a & 0xFF, 232);
  EXPECT_FLOAT_EQ(UnpackEdgeProfile(a, b)[1].X, 1.0f);
  EXPECT_FLOAT_EQ(UnpackEdgeProfile(a, b)[4].Y, 1.0f);
}

TEST(ShadingProfile, RoundTablesAndNormalsAcrossTheBand) {
  TEdgeProfile profile;
  // A fresh profile has no band: flat at the centre, the rim beyond it.
  ExpectVec(profile.GetNormal(0, 0), {0, 0, 1});
  // The second value is beyond a band of no width, so the normal lies flat in the picture plane
  // along the given offset.
  ExpectVec(profile.GetNormal(3, 0), {1, 0, 0});
  // The tables run from the rim at index 0, where the normal is horizontal and the height 0, to
  // the flat top at 1024, where it faces the viewer and the height is 1.
  EXPECT_NEAR(profile.NormalX()[0], 1, 1e-5f);
  EXPECT_NEAR(profile.NormalZ()[0], 0, 1e-5f);
  EXPECT_NEAR(profile.NormalX()[1024], 0, 1e-5f);
  EXPECT_NEAR(profile.NormalZ()[1024], 1, 1e-5f);
  EXPECT_NEAR(profile.Height()[0], 0, 1e-5f);
  EXPECT_NEAR(profile.Height()[1024], 1, 1e-5f);
  // Offset 40 and width 40 put the band between distances 40 and 80. So 20 is still flat, 80 is
  // the rim, and 60 lies halfway with a normal tilted between the two.
  profile.SetOffset(40);
  profile.SetWidth(40);
  ExpectVec(profile.GetNormal(0, 20), {0, 0, 1});
  ExpectVec(profile.GetNormal(0, -80), {0, -1, 0});
  const TVec3 mid = profile.GetNormal(60, 0);
  EXPECT_GT(mid.X, 0);
  EXPECT_GT(mid.Z, 0);
  EXPECT_NEAR(mid.X * mid.X + mid.Z * mid.Z, 1, 1e-4f);
  // An edited point waits for BuildTables.
  const float before = profile.NormalX()[512];
  // Changing a point marks the tables as stale but does not touch them. Code reading them gets the
  // old curve until they are rebuilt, hence the exact comparison.
  profile.SetPoint(1, {0.5f, 0});
  EXPECT_FALSE(profile.TablesValid());
  EXPECT_EQ(profile.NormalX()[512], before);
}

TEST(ShadingDistanceMap, ANearerBandWinsAndTinySegmentsDrawNothing) {
  TDistMap32 map(8, 8);
  map.SetMaxDist(4);
  // Code 32768 is the edge itself, and the difference from it is the distance, with the side as
  // its sign. After 100 is stored, -100 is equally far and loses, while -50 is nearer and replaces
  // it.
  EXPECT_TRUE(map.WriteNearer(32768 + 100, 7, 2, 2));
  EXPECT_FALSE(map.WriteNearer(32768 - 100, 9, 2, 2));
  EXPECT_TRUE(map.WriteNearer(32768 - 50, 9, 2, 2));
  // The low half of the word holds the distance code, the high half the value passed with it.
  EXPECT_EQ(map.Word(2, 2), (32768u - 50) | 9u << 16);
  // Column 8 is outside a map 8 wide, so the write is refused although its distance of 0 would
  // win.
  EXPECT_FALSE(map.WriteNearer(32768, 0, 8, 2));
  // The segment is about 0.0005 long and is skipped. A code of 0 marks a pixel that no band has
  // reached.
  map.DrawSegment(3, {1, 1}, 0, 0, {1.0005f, 1}, 0, 0, 0.35f, 3);
  EXPECT_EQ(map.DistCode(1, 1), 0u);
}

TEST(ShadingDistanceMap, BandCodesAreDistancesFromAStraightEdge) {
  // The edge from (2, 10) to (18, 10) with its band 4 pixels to its right
  // (y down: the rows above it).
  TDistMap32 map(20, 20);
  // Codes are scaled by this maximum, not by the width of the band. The band below is 4 wide, so
  // its codes stay well short of the end of the range.
  map.SetMaxDist(6);
  const float normal = -kPi / 2;
  map.DrawSegment(3, {2, 10}, normal, 0, {18, 10}, normal, 0, 0.35f, -4);
  for (int32_t y = 6; y < 10; ++y) {
    // Distances are taken from pixel centres. Row 9 is 0.5 from the edge, giving about 30037, and
    // row 6 is 3.5 away, giving about 13654.
    const float d = 10 - (y + 0.5f);
    EXPECT_NEAR(static_cast<float>(map.DistCode(10, y)), 32768 - d * 32767 / 6, 2) << y;
  }
  // Row 4 is 5.5 from the edge: within the maximum of 6 but past the band of 4. Row 12 lies on the
  // other side, where this segment draws nothing.
  EXPECT_EQ(map.DistCode(10, 4), 0u);
  EXPECT_EQ(map.DistCode(10, 12), 0u);
}

// A map of W x H whose inner pixels are flat and inside the shape.
struct FlatCase {
  // The map is left without any band, so the mask alone decides whether a pixel counts as flat
  // surface or as outside. A fresh case per shading keeps earlier results out of Dest.
  TDistMap32 Map{6, 5};
  TByteMap Mask{6, 5};
  TBitmap32 Dest{6, 5};
  FlatCase() { Mask.Clear(255); }
};

TEST(ShadingShader, FlatPixelsUnderOverheadAndDarkLights) {
  TTintMapShader shader;
  shader.Lights = {TLightSrc{{0, 0, 1}, 1}, TLightSrc{{0, 0, 1}, 1}};
  FlatCase lit;
  ASSERT_TRUE(shader.Shade(lit.Map, lit.Mask, nullptr, nullptr, lit.Dest));
  // Alpha comes last and the colour is premultiplied: this is white at alpha 125, which lightens.
  // With both lights at 0 the result below is black at alpha 230, which darkens.
  EXPECT_EQ(lit.Dest.Pixel(2, 2), Color32(125, 125, 125, 125));
  // The one-pixel frame stays as it was.
  EXPECT_EQ(lit.Dest.Pixel(0, 2), 0u);
  shader.Lights = {TLightSrc{{0, 0, 1}, 0}, TLightSrc{{0, 0, 1}, 0}};
  FlatCase dark;
  ASSERT_TRUE(shader.Shade(dark.Map, dark.Mask, nullptr, nullptr, dark.Dest));
  EXPECT_EQ(dark.Dest.Pixel(3, 2), Color32(0, 0, 0, 230));
  // Outside the shape, unreached pixels stay transparent.
  FlatCase outside;
  outside.Mask.Clear(0);
  ASSERT_TRUE(shader.Shade(outside.Map, outside.Mask, nullptr, nullptr, outside.Dest));
  EXPECT_EQ(outside.Dest.Pixel(2, 2), 0u);
  // A light below 45 degrees is lifted there.
  TTintMapShader low = shader, lifted = shader;
  // X and Y give a horizontal length of about 0.63, so a Z of 0.5 stands at about 38 degrees. The
  // flat pixel must come out exactly as it does with Z at 1. The second light is the same in both
  // shaders.
  low.Lights = {TLightSrc{{0.6f, 0.2f, 0.5f}, 1}, TLightSrc{}};
  lifted.Lights = {TLightSrc{{0.6f, 0.2f, 1}, 1}, TLightSrc{}};
  FlatCase a, b;
  low.Shade(a.Map, a.Mask, nullptr, nullptr, a.Dest);
  lifted.Shade(b.Map, b.Mask, nullptr, nullptr, b.Dest);
  EXPECT_EQ(a.Dest.Pixel(2, 2), b.Dest.Pixel(2, 2));
  // Too small a map is refused.
  TDistMap32 tiny(2, 2);
  TByteMap tinyMask(2, 2);
  TBitmap32 tinyDest(2, 2);
  // With the one-pixel frame left out, a 2 x 2 map has no inner pixel to shade.
  EXPECT_FALSE(shader.Shade(tiny, tinyMask, nullptr, nullptr, tinyDest));
}

TEST(ShadingEffect, DefaultsPresetAndLightProperties) {
  TRef<TGeoEffect> engine = CreateEffectEngine(kEffectShading, RectSource({{0, 0, 20, 20}}));
  // The raw pointer does not own the effect; the engine reference must outlive it.
  auto* shading = dynamic_cast<TGeoTintMapEffect*>(engine.get());
  ASSERT_NE(shading, nullptr);
  EXPECT_EQ(shading->GetStackSide(), 1);
  EXPECT_EQ(shading->GetEffectID(), 280);
  EXPECT_FLOAT_EQ(shading->GetFloat(TGeoTintMapEffect::kSlotIntensity2), 0.6f);
  EXPECT_EQ(shading->GetFloat(TGeoTintMapEffect::kSlotOutline), 0);
  TDataList list;
  shading->GetPropList(list);
  int32_t preset = -1;
  ASSERT_TRUE(list.Find(100155) && list.Find(100155)->GetInt(preset));
  EXPECT_EQ(preset, 0);
  // The property counts from 0 while the preset codes count from 1. Value 2 therefore stores
  // 0x7474003A, the first word of preset code 3 in the packing test.
  EXPECT_TRUE(shading->SetPropData(TDataInt(100155, 2)));
  EXPECT_EQ(static_cast<uint32_t>(shading->GetInt(TGeoTintMapEffect::kSlotProfileA)), 0x7474003Au);
  // The azimuth moves, the elevation stays.
  shading->SetInt(TGeoTintMapEffect::kSlotLight1, PackLightDir(0, 0.7f));
  // Both angles of a light share one slot, so setting the azimuth has to unpack the pair, change
  // one half and pack it again.
  EXPECT_TRUE(shading->SetPropData(TDataFloat(20031, kPi / 2)));
  const TLightDir dir = UnpackLightDir(shading->GetInt(TGeoTintMapEffect::kSlotLight1));
  EXPECT_NEAR(dir.Azimuth, kPi / 2, 1e-4f);
  EXPECT_NEAR(dir.Elevation, 0.7f, 1e-4f);
}

TEST(ShadingEffect, LightsMovedInOnePreviewCarryIntoTheEffectAndItsCopies) {
  TRef<TGeoEffect> engine = CreateEffectEngine(kEffectShading, RectSource({{0, 0, 20, 20}}));
  engine->SetInt(TGeoTintMapEffect::kSlotLight1, PackLightDir(0, 0.7f));
  // One edit moves both angles of light 1 and light 2 as a whole.
  engine->BeginParamPreview();
  // The properties come in pairs, azimuth then elevation, and each pair shares a slot. The second
  // write must start from the previewed value; starting from the committed one, 20032 would bring
  // back light 1's azimuth of 0.
  for (const auto& [id, value] : {std::pair{20031, 1.0f}, {20032, 0.4f}, {20036, 2.0f}, {20037, 0.9f}})
    EXPECT_TRUE(engine->SetPropData(TDataFloat(id, value))) << id;
  engine->CommitParams();
  // Set outside the preview, so the copy is checked for values that arrived both ways.
  engine->SetFloat(TGeoTintMapEffect::kSlotGloss, 0.5f);

  const TRef<TGeoEffect> copy = engine->Clone();
  for (const TGeoEffect* effect : {engine.get(), copy.get()}) {
    const TLightDir light1 = UnpackLightDir(effect->GetInt(TGeoTintMapEffect::kSlotLight1));
    const TLightDir light2 = UnpackLightDir(effect->GetInt(TGeoTintMapEffect::kSlotLight2));
    EXPECT_NEAR(light1.Azimuth, 1.0f, 1e-3f);
    EXPECT_NEAR(light1.Elevation, 0.4f, 1e-3f);
    EXPECT_NEAR(light2.Azimuth, 2.0f, 1e-3f);
    EXPECT_NEAR(light2.Elevation, 0.9f, 1e-3f);
    EXPECT_FLOAT_EQ(effect->GetFloat(TGeoTintMapEffect::kSlotGloss), 0.5f);
  }
  // The unpacked angles above have a tolerance, but the slots themselves must match exactly.
  EXPECT_EQ(copy->GetParams().Slots, engine->GetParams().Slots);
}

TEST(ShadingEffect, ALightFromTheRightBrightensTheRightBevel) {
  TRef<TGeoEffect> engine = CreateEffectEngine(kEffectShading, RectSource({{10, 10, 50, 50}}));
  engine->SetFloat(TGeoTintMapEffect::kSlotInset, 8);
  // Switches the second light off, so the difference between the bevels comes from the first
  // alone.
  engine->SetFloat(TGeoTintMapEffect::kSlotIntensity2, 0);
  QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter painter(&image);
    engine->Paint(painter, {}, nullptr, false, nullptr);
  }
  // Outside the square nothing is painted; inside it the tint darkens.
  EXPECT_EQ(image.pixel(5, 30), 0xFFFFFFFFu);
  // The two pixels mirror each other: their centres, 13.5 and 46.5, are both 3.5 inside the
  // square's edges at 10 and 50, well within the inset of 8.
  const int32_t left = qGray(image.pixel(13, 30)), right = qGray(image.pixel(46, 30));
  const int32_t middle = qGray(image.pixel(30, 30));
  EXPECT_GT(right, left);
  EXPECT_LT(middle, 255);
  // The same layer serves a scrolled view.
  QImage moved(60, 60, QImage::Format_ARGB32_Premultiplied);
  moved.fill(Qt::white);
  {
    QPainter painter(&moved);
    // A shift of 5 whole pixels moves column 46 to 51 without resampling, so the colours must be
    // identical.
    const TRef<IMatrix> scroll = AffineToIMatrix({5, 0, 1, 0, 0, 1});
    engine->Paint(painter, {}, scroll.get(), false, nullptr);
  }
  EXPECT_EQ(moved.pixel(51, 30), image.pixel(46, 30));
}

TEST(ShadingEffect, OutputCarriesTheLayerItsCornersAndTheBand) {
  TRef<TGeoEffect> engine = CreateEffectEngine(kEffectShading, RectSource({{10, 10, 50, 50}}));
  auto* shading = dynamic_cast<TGeoTintMapEffect*>(engine.get());
  // Grows the 10 to 50 square by 2 on each side, to 44 units across, which is 88 pixels at this
  // resolution.
  shading->SetFloat(TGeoTintMapEffect::kSlotOutline, 2);
  shading->SetInt(TGeoTintMapEffect::kSlotBandColor, 0x10FF0000);
  TTriPoints corners;
  std::unique_ptr<TBitmap32> layer;
  TGeoCurvePtr clip, band;
  ASSERT_TRUE(shading->RenderToImage({}, 2, corners, layer, clip, band));
  // The grown outline 8 ... 52 at 2 pixels a unit, 10 pixels more around.
  EXPECT_EQ(layer->Width(), 88 + 20);
  EXPECT_EQ(layer->Height(), 88 + 20);
  // The 10 extra pixels are 5 units at 2 pixels a unit, so the corners lie at 8 - 5 = 3 and 52 + 5
  // = 57. They are in the units of the source, not in pixels.
  EXPECT_NEAR(corners.P0.X, 3, 1e-3f);
  EXPECT_NEAR(corners.P1.X, 57, 1e-3f);
  EXPECT_NEAR(corners.P2.Y, 57, 1e-3f);
  ASSERT_TRUE(clip && band);
  // The clip follows the grown outline at 8, not the layer's padded edge at 3.
  EXPECT_NEAR(clip->GetBounds().Left, 8, 0.05f);
  // The stored top byte 0x10 is replaced by full opacity.
  EXPECT_EQ(shading->BandColor(), 0xFFFF0000u);
  // Without a source there is nothing to render.
  TRef<TGeoEffect> empty = CreateEffectEngine(kEffectShading, nullptr);
  EXPECT_FALSE(dynamic_cast<TGeoTintMapEffect*>(empty.get())->RenderToImage({}, 2, corners, layer, clip, band));
}

}  // namespace
}  // namespace zn::test
