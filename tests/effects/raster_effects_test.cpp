// The soft shadow, glow, fire and reflection engines: defaults, what
// rebuilds the raster, painting at the offset, and the stored record.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "effect_test_support.h"
#include "effects/engine/effect_record.h"
#include "effects/objects/effect_obj.h"
#include "effects/raster/soft_shadow_effect.h"
#include "foundation/stream/stream.h"
#include "geometry/matrix_obj.h"

namespace zn::test {
namespace {

// Returns the engine as the raster class, or null when CreateEffectEngine gives some other type;
// the four raster kinds tested below pass the cast. The local reference keeps the object alive
// until the returned one is made from its raw pointer.
TRef<TGeoSoftShadowEffect> Engine(int32_t kind, TRef<TCompoundGeo> source) {
  TRef<TGeoEffect> engine = CreateEffectEngine(kind, std::move(source));
  return TRef<TGeoSoftShadowEffect>(dynamic_cast<TGeoSoftShadowEffect*>(engine.get()));
}

// The stream takes ownership of the memory, so the reference to it is taken before the move. It
// stays good until the stream is destroyed, which is after the return value has been made.
std::vector<uint8_t> RecordBytes(const TGeoEffect& engine) {
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  EXPECT_TRUE(WriteEffectRecord(stream, engine));
  return bytes.Bytes();
}

// Writing leaves the position behind the last byte, hence the rewind before reading. A refused
// record comes back as a null reference, which the damaged-record test relies on.
TRef<TGeoEffect> ReadRecord(const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  TDataStream stream(std::move(memory));
  stream.SetPosition(0);
  return ReadEffectRecord(stream, nullptr);
}

// The engine painted through an identity view on a white 60 x 40 image.
QImage Painted(TGeoEffect& engine) {
  QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  engine.Paint(painter, TAffineMatrix{}, nullptr, false, nullptr);
  return image;
}

TEST(RasterEffects, KindsDefaultsAndStackSide) {
  struct Case {
    int32_t Kind, EffectID, Priority;
    float OffsetY, Softness;
  };
  // Each row gives kind, effect ID, hit priority, vertical offset and softness.
  const Case cases[] = {{kEffectSoftShadow, 260, 3, 0.05f, 0.15f}, {kEffectGlow, 270, 2, 0, 0.4f},
                        {kEffectFire, 285, 2, 0, 0.4f}, {kEffectReflection, 286, 5, 1.0f, 0.15f}};
  for (const Case& c : cases) {
    const TRef<TGeoSoftShadowEffect> engine = Engine(c.Kind, RectSource({{0, 0, 10, 10}}));
    ASSERT_TRUE(engine) << c.Kind;
    EXPECT_EQ(engine->GetEffectID(), c.EffectID);
    EXPECT_EQ(engine->GetHitPriority(), c.Priority);
    EXPECT_EQ(engine->GetStackSide(), -1);
    EXPECT_TRUE(engine->IsRasterKind());
    EXPECT_FLOAT_EQ(engine->GetFloat(TGeoSoftShadowEffect::kSlotOffsetY), c.OffsetY);
    EXPECT_FLOAT_EQ(engine->GetFloat(TGeoSoftShadowEffect::kSlotSoftness), c.Softness);
  }
  int32_t fill = 0;
  // The fill is asked of engines without a source, so it comes from the parameters alone. Glow
  // reports one and the soft shadow returns false.
  EXPECT_TRUE(Engine(kEffectGlow, nullptr)->GetFill(fill));
  // The top byte 0x10 is not an opacity. PremultiplyColor in the raster maps test takes this same
  // value with alpha 128 and gives 0x80804000, replacing that byte.
  EXPECT_EQ(fill, 0x10FF8000);
  EXPECT_FALSE(Engine(kEffectSoftShadow, nullptr)->GetFill(fill));
}

TEST(RasterEffects, WithoutSourceNothingIsBuiltOrPainted) {
  const TRef<TGeoSoftShadowEffect> engine = Engine(kEffectSoftShadow, nullptr);
  EXPECT_FALSE(RectIsValid(engine->GetLocalBounds()));
  EXPECT_FALSE(engine->GetRaster({}));
  EXPECT_EQ(Painted(*engine).pixel(30, 20), 0xFFFFFFFFu);
  // A glow of no size builds nothing either.
  const TRef<TGeoSoftShadowEffect> glow = Engine(kEffectGlow, RectSource({{0, 0, 10, 10}}));
  // LayoutRasterFrame refuses a glow of softness 0, while a soft shadow of softness 0 still gets a
  // frame.
  glow->SetFloat(TGeoSoftShadowEffect::kSlotSoftness, 0);
  EXPECT_FALSE(glow->GetRaster({}));
}

TEST(RasterEffects, TheShadowLiesAtItsOffsetUnderTheSource) {
  // Size reference 10: offsets of 1.5 and 1 move the shadow by 15 and 10.
  const TRef<TGeoSoftShadowEffect> engine = Engine(kEffectSoftShadow, RectSource({{5, 5, 25, 15}}));
  // The source spans 5 to 25 across and 5 to 15 down, so adding 15 and 10 gives 20 to 40 and 15 to
  // 25.
  engine->SetFloat(TGeoSoftShadowEffect::kSlotOffsetX, 1.5f);
  engine->SetFloat(TGeoSoftShadowEffect::kSlotOffsetY, 1.0f);
  engine->SetFloat(TGeoSoftShadowEffect::kSlotScale, 1.0f);
  const TRect2D bounds = engine->GetLocalBounds();
  // The raster has a margin for its blur, so the bounds must reach past the moved rectangle on
  // both sides.
  EXPECT_LT(bounds.Left, 20);
  EXPECT_GT(bounds.Right, 40);
  const QImage image = Painted(*engine);
  // Shadow inside (20 .. 40, 15 .. 25), nothing over the source's free part.
  EXPECT_LT(qRed(image.pixel(30, 20)), 16);
  // This point lies inside the source, which ends at 25, but left of the shadow, which starts at
  // 20. It stays white because the engine paints the shadow and not the source itself.
  EXPECT_EQ(image.pixel(10, 8), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(50, 35), 0xFFFFFFFFu);
  // Hits follow the moved shadow: the point inside the source misses.
  EXPECT_TRUE(engine->HitTest({}, {30, 20}, 1));
  EXPECT_FALSE(engine->HitTest({}, {10, 8}, 1));
  // The wireframe view shows no raster.
  QImage wire(60, 40, QImage::Format_ARGB32_Premultiplied);
  wire.fill(Qt::white);
  QPainter painter(&wire);
  engine->Paint(painter, {}, nullptr, true, nullptr, true);
  EXPECT_EQ(wire.pixel(30, 20), 0xFFFFFFFFu);
}

TEST(RasterEffects, OnlySlotsThatShapeTheRasterRebuildIt) {
  const TRef<TGeoSoftShadowEffect> engine = Engine(kEffectGlow, RectSource({{0, 0, 10, 10}}));
  const TRef<TEffectRaster> first = engine->GetRaster({});
  ASSERT_TRUE(first);
  struct Case {
    int32_t Slot;
    float Value;
    bool Rebuilds;
  };
  // Slot 6 is the softness, as the byte offset in the damaged-record test shows. The engine is not
  // reset between cases, so each one starts from the values left by the last.
  for (const Case& c : {Case{0, 0.3f, false}, Case{1, -0.2f, false}, Case{6, 0.2f, true}, Case{8, 2, true}}) {
    // Holding the old raster keeps its address in use, so a newly built one cannot land there and
    // compare as equal.
    const TRef<TEffectRaster> before = engine->GetRaster({});
    engine->BeginParamPreview();
    engine->SetFloat(c.Slot, c.Value);
    engine->CommitParams();
    EXPECT_EQ(engine->GetRaster({}) != before, c.Rebuilds) << c.Slot;
  }
  // An aborted build keeps nothing.
  engine->Invalidate();
  // The flag is set before the build starts. The call gives null, and the next call without a flag
  // builds normally, so the failure is not remembered.
  const std::atomic<uint8_t> abort{1};
  EXPECT_FALSE(engine->GetRaster({}, &abort));
  EXPECT_TRUE(engine->GetRaster({}));
}

TEST(RasterEffects, RecordsRoundTripByteForByte) {
  for (const int32_t kind : {kEffectSoftShadow, kEffectGlow, kEffectFire, kEffectReflection}) {
    const TRef<TGeoSoftShadowEffect> engine = Engine(kind, RectSource({{0, 0, 30, 12}}));
    // A slot no raster kind uses is kept as it was stored.
    engine->SetInt(26, 0x1234);
    // The header takes 9 bytes and the slots 108, so a record is 117 bytes whatever the kind.
    const std::vector<uint8_t> bytes = RecordBytes(*engine);
    // Kind, units, size reference, 27 slots.
    ASSERT_EQ(bytes.size(), 4u + 1 + 4 + 27 * 4);
    const TRef<TGeoEffect> back = ReadRecord(bytes);
    ASSERT_TRUE(back);
    // The reader has to pick the class from the stored kind, as nothing else tells it which engine
    // to make.
    EXPECT_TRUE(dynamic_cast<TGeoSoftShadowEffect*>(back.get()));
    EXPECT_EQ(RecordBytes(*back), bytes);
  }
}

TEST(RasterEffects, DamagedRecordsAreRefused) {
  const std::vector<uint8_t> bytes = RecordBytes(*Engine(kEffectSoftShadow, RectSource({{0, 0, 30, 12}})));
  // One slot short.
  EXPECT_FALSE(ReadRecord({bytes.begin(), bytes.end() - 4}));
  // A softness that is no number.
  std::vector<uint8_t> nan = bytes;
  // The slots start after 4 + 1 + 4 = 9 bytes, and slot 6 lies 24 bytes further, at byte 33.
  const size_t softness = 9 + 6 * 4;
  // Floats are stored low byte first, so these two bytes are the upper half. 0.15f is 0x3E19999A
  // and becomes 0x7FC0999A, a NaN whatever the lower half holds.
  nan[softness + 2] = 0xC0;
  nan[softness + 3] = 0x7F;
  EXPECT_FALSE(ReadRecord(nan));
}

TEST(RasterEffects, AnEffectObjectSavesTheBlockItLoaded) {
  TRef<TznEffectObj> effect = TznEffectObj::Create(kEffectGlow, RectSource({{0, 0, 30, 12}}));
  // The first two values are the shift, the other four an identity. A placement that is not the
  // default shows up in the bytes if loading loses it.
  effect->SetPlacement({2, 3, 1, 0, 0, 1});
  const auto save = [](TznEffectObj& obj) {
    auto memory = std::make_unique<TMemoryStream>();
    TMemoryStream& bytes = *memory;
    TDataStream stream(std::move(memory));
    EXPECT_TRUE(obj.SaveStream(stream, 1));
    return bytes.Bytes();
  };
  const std::vector<uint8_t> bytes = save(*effect);
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  TDataStream stream(std::move(memory));
  stream.SetPosition(0);
  // The object starts out empty, so its kind, parameters, source and placement must come from the
  // stream for the second save to match.
  auto back = MakeRef<TznEffectObj>();
  ASSERT_TRUE(back->LoadStream(stream));
  EXPECT_EQ(save(*back), bytes);
}

}  // namespace
}  // namespace zn::test
