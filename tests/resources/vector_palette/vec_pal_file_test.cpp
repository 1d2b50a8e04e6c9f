/*
 * Writes vector palette files in memory, reads them back and checks that malformed ones are
 * refused with a null result. A file is a fixed header, a name with its length in front and a
 * zlib-packed body holding two counts, the curve ends and the point arrays. One group of tests
 * wraps bad bodies in a sound header, another damages the bytes of a good file. The last test
 * covers the bounded unpacking by itself.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/stream/byte_order.h"
#include "foundation/stream/zlib_codec.h"
#include "resources/vector_palette/vec_pal_file.h"

namespace zn {
namespace {

using TCurves = std::vector<std::vector<TClipDot>>;

// The position goes back to 0 because writing leaves it at the end. The stream is gone when the
// function returns, so the palette must have read everything it needs by then.
TRef<TVecPalRes> Load(const std::string& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  return TVecPalRes::LoadFromStream(stream);
}

// Writes each value as four bytes, lowest first. The cast to unsigned keeps the shifts well
// defined for negative values: -1 becomes four 0xFF bytes.
std::string Int32s(std::initializer_list<int32_t> values) {
  std::string out;
  for (const int32_t v : values)
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return out;
}

// A body with these counts and curve ends, followed by Points zero points.
std::string Body(int32_t curveCount, int32_t pointCount, std::initializer_list<int32_t> ends, size_t points) {
  // A point takes five bytes, two each for X and Y and one for its kind. The points argument is
  // separate from pointCount so that a body can promise more than it holds.
  return Int32s({curveCount, pointCount}) + Int32s(ends) + std::string(points * 5, '\0');
}

// Covers all four node kinds, with an empty shape in the middle that must survive as two equal
// curve ends.
const TCurves kShapes = {
    {{0.1f, 0.1f, 0}, {0.9f, 0.1f, 1}, {0.9f, 0.9f, 3}, {0.5f, 1.0f, 3}, {0.1f, 0.9f, 3}},
    {},
    {{0.0f, 0.5f, 0}, {1.0f, 0.0f, 2}, {1.0f, 1.0f, 2}},
};

TEST(VecPalFile, RoundTripsShapesNameAndHeader) {
  const TRef<TVecPalRes> res = Load(EncodeVecPalFile(0x123, u"Signs \u00e9", EncodeClipPaletteBody(kShapes)));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->Name, u"Signs \u00e9");
  EXPECT_EQ(res->GetID(), 0x123);
  EXPECT_EQ(res->Header.ResKind, kVecPalResKind);
  EXPECT_EQ(res->CurveCount, 3);
  ASSERT_EQ(res->GetCurveCount(), 3);
  for (int32_t c = 0; c < 3; ++c) {
    const TRef<TClipCrv> shape = res->GetCurve(c);
    const auto& want = kShapes[static_cast<size_t>(c)];
    ASSERT_EQ(shape->GetNodeCount(), static_cast<int32_t>(want.size())) << c;
    for (int32_t i = 0; i < shape->GetNodeCount(); ++i) {
      // Coordinates are stored as 16-bit fractions, so they come back within one step of 1/65535,
      // not exactly.
      EXPECT_NEAR(shape->GetNode(i)->X, want[static_cast<size_t>(i)].X, 1.0 / 65535) << c << ":" << i;
      EXPECT_NEAR(shape->GetNode(i)->Y, want[static_cast<size_t>(i)].Y, 1.0 / 65535) << c << ":" << i;
      EXPECT_EQ(shape->GetNode(i)->Kind, want[static_cast<size_t>(i)].Kind) << c << ":" << i;
    }
  }
  // Built once, then kept.
  EXPECT_EQ(res->GetCurve(0).get(), res->GetCurve(0).get());
  EXPECT_EQ(res->GetCurve(3), nullptr);
}

TEST(VecPalFile, RefusesBadBodies) {
  struct TCase {
    const char* Name;
    std::string Body;
  };
  // The row with huge counts stays within 100000 points a curve, so its refusal has to come from
  // the missing data: 2000000000 points of five bytes would also overflow a 32-bit size. The half
  // count needs an explicit length because the text contains a zero byte.
  const TCase cases[] = {
      {"no curves", Body(0, 1, {}, 1)},
      {"too many curves", Body(100001, 1, {1}, 1)},
      {"no points", Body(1, 0, {0}, 0)},
      {"more points than the curves may hold", Body(1, 100001, {100001}, 1)},
      {"last end short of the point count", Body(2, 3, {1, 2}, 3)},
      {"falling ends", Body(3, 3, {2, 1, 3}, 3)},
      {"an end past the point count", Body(2, 3, {4, 3}, 3)},
      {"a negative end", Body(2, 3, {-1, 3}, 3)},
      {"arrays cut short", Body(1, 3, {3}, 2)},
      {"counts only", Int32s({1, 1})},
      {"huge counts over a few bytes", Body(100000, 2000000000, {1}, 1)},
      {"half a count", std::string("\1\0", 2)},
      {"empty", ""},
  };
  for (const TCase& c : cases) EXPECT_FALSE(Load(EncodeVecPalFile(5, u"x", c.Body))) << c.Name;
  // Equal ends are allowed: the first curve takes all three points and the second is empty.
  EXPECT_TRUE(Load(EncodeVecPalFile(5, u"x", Body(2, 3, {3, 3}, 3))));
}

TEST(VecPalFile, RefusesForeignHeadersAndDamagedStreams) {
  const std::string good = EncodeVecPalFile(7, u"Good", EncodeClipPaletteBody(kShapes));
  // Without this check the refusals below would prove nothing, as a file that never loads passes
  // them all.
  ASSERT_TRUE(Load(good));
  const auto patched = [&](size_t offset, uint32_t value) {
    std::string bytes = good;
    StoreLE32(reinterpret_cast<uint8_t*>(bytes.data() + offset), value);
    return bytes;
  };
  // The header, the four-byte name length and the four letters of "Good"; the packed body starts
  // here.
  const size_t nameEnd = kVecPalHeaderSize + 4 + 4;
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  // The length 0x7FFFFFF0 is positive, but adding the header size to it overflows 32 bits, so it
  // must be checked against the bytes that remain. 0xFFFFFFFF reads as -1.
  const TCase cases[] = {
      {"first magic", patched(0, 0)},
      {"second magic", patched(4, 0)},
      {"kind", patched(16, 0x1234)},
      {"reserved mark", patched(20, 0)},
      {"name longer than the file", patched(kVecPalHeaderSize, 0x7FFFFFF0)},
      {"negative name length", patched(kVecPalHeaderSize, 0xFFFFFFFF)},
      {"header cut short", good.substr(0, 100)},
      {"no body", good.substr(0, nameEnd)},
      {"body cut short", good.substr(0, good.size() - 6)},
      {"not a zlib body", good.substr(0, nameEnd) + "not zlib at all"},
  };
  for (const TCase& c : cases) EXPECT_FALSE(Load(c.Bytes)) << c.Name;
}

TEST(BoundedInflate, StopsAtTheLimitAndReportsDamage) {
  const std::string zeros(1 << 20, '\0');
  // On entry to compress this is the room available and afterwards the length used, which is why
  // the buffer is cut to it.
  uLongf size = compressBound(static_cast<uLong>(zeros.size()));
  std::string packed(size, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()),
                     static_cast<uLong>(zeros.size())),
            Z_OK);
  packed.resize(size);
  std::string out;
  // Reaching the limit keeps the bytes unpacked so far, exactly 1000 here. Damage instead empties
  // the output, even though it still held the full result of the call before.
  EXPECT_EQ(InflateBounded(packed, 1000, out), TInflateResult::irLimit);
  EXPECT_EQ(out.size(), 1000u);
  EXPECT_EQ(InflateBounded(packed, zeros.size() + 1, out), TInflateResult::irDone);
  EXPECT_EQ(out, zeros);
  EXPECT_EQ(InflateBounded(packed.substr(0, packed.size() / 2), zeros.size(), out), TInflateResult::irDamaged);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(InflateBounded("garbage", 10, out), TInflateResult::irDamaged);
}

}  // namespace
}  // namespace zn
