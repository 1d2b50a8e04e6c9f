// The stored form: record bytes, the 76-byte header, round trips and
// damaged headers.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <vector>

#include "curve_test_support.h"
#include "curves/base_curve.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

using test::CurveOf;

// Saves curves into memory, spoils bytes of the result and loads them back, so that the stored
// layout is checked against literal bytes and offsets. TMemoryData joins a typed stream to the
// memory buffer behind it: curves go through stream, while memory gives raw access to the same
// bytes. After writing, Rewind has to come before loading. The damage tests start from a good
// save, spoil one thing and hand the bytes to ExpectRefusedAndUnchanged.
struct TMemoryData {
  TMemoryData() {
    auto owned = std::make_unique<TMemoryStream>();
    memory = owned.get();
    stream = std::make_unique<TDataStream>(std::move(owned));
  }
  void Rewind() { stream->SetPosition(0); }

  // Borrowed from stream, which owns the object; it is valid as long as stream is and must not be
  // deleted.
  TMemoryStream* memory;
  std::unique_ptr<TDataStream> stream;
};

// Loads DAMAGED into a curve that holds a circle: the load fails and leaves
// the curve as it was.
void ExpectRefusedAndUnchanged(const std::vector<uint8_t>& damaged, const char* name) {
  TMemoryData data;
  data.memory->Write(damaged.data(), static_cast<int64_t>(damaged.size()));
  data.Rewind();
  auto target = CurveOf(test::Circle(5, 5, 1));
  const TControlPtArray before = target->GetNodes();
  EXPECT_FALSE(target->LoadFromStream(*data.stream)) << name;
  EXPECT_EQ(target->GetNodes(), before) << name;
  EXPECT_EQ(target->GetContourCount(), 1) << name;
  EXPECT_EQ(target->GetMatrix(), TAffineMatrix{}) << name;
}

TEST(CurveStore, RecordBytesKeepTheFixedLayout) {
  // Fields lie in the order X, Y, Weight, Slider1, Slider2, Flags, four bytes each with the low
  // byte first: 1.5 is 0x3FC00000 and so starts the record as 00 00 C0 3F.
  const TControlPt r{1.5f, -2, 0.5f, 0.25f, 1, 0x0B};
  uint8_t bytes[24];
  StoreControlPts(&r, 1, bytes);
  const uint8_t expected[24] = {0, 0, 0xC0, 0x3F, 0, 0, 0,    0xC0, 0,    0, 0, 0x3F,
                                0, 0, 0x80, 0x3E, 0, 0, 0x80, 0x3F, 0x0B, 0, 0, 0};
  for (int i = 0; i < 24; ++i) EXPECT_EQ(bytes[i], expected[i]) << i;
  TControlPt back;
  LoadControlPts(bytes, 1, &back);
  EXPECT_EQ(back, r);
}

TEST(CurveStore, SaveThenLoadGivesTheSameCurve) {
  const TAffineMatrix m{5, 6, 2, 0.5f, -0.5f, 3};
  auto curve = CurveOf(test::Concat({test::Circle(0, 0, 10), test::Square(20, 0, 5)}), &m);
  curve->Closed = false;
  curve->Color = -77;
  curve->SetNodeFlags(kNodeSelected, true);
  TMemoryData data;
  ASSERT_TRUE(curve->SaveToStream(*data.stream));
  // Two contours of four nodes give 76 + 8 * 24 = 268 bytes.
  EXPECT_EQ(data.memory->GetSize(), int64_t(kCurveHeaderSize + 8 * kControlPtSize));

  TBaseCurve loaded;
  // The stamp belongs to the object and not to the stored form: loading replaces the nodes but
  // must leave it as it was.
  const uint32_t stamp = loaded.GetStamp();
  data.Rewind();
  ASSERT_TRUE(loaded.LoadFromStream(*data.stream));
  EXPECT_EQ(loaded.GetNodes(), curve->GetNodes());
  EXPECT_EQ(loaded.GetMatrix(), curve->GetMatrix());
  EXPECT_EQ(loaded.GetInvMatrix(), curve->GetInvMatrix());
  EXPECT_FALSE(loaded.Closed);
  EXPECT_EQ(loaded.Color, -77);
  EXPECT_EQ(loaded.GetStamp(), stamp);
  EXPECT_EQ(loaded.GetContourCount(), 2);
  EXPECT_EQ(loaded.GetNodeHash(), curve->GetNodeHash());
  test::ExpectPtNear({loaded.GetBounds().Left, loaded.GetBounds().Top},
                     {curve->GetBounds().Left, curve->GetBounds().Top});
}

TEST(CurveStore, HeaderFieldsSitAtTheirOffsets) {
  const TAffineMatrix m{1, 2, 1, 0, 0, 1};
  auto curve = CurveOf(test::Square(0, 0, 1), &m);
  curve->Color = 0x01020304;
  // Left uninitialised, so GetHeader has to write the padding bytes 69 to 71 itself.
  uint8_t h[kCurveHeaderSize];
  curve->GetHeader(h);
  EXPECT_EQ(LoadLE32(h + 0), 0x3F800000u);   // DX 1.0
  EXPECT_EQ(LoadLE32(h + 24), 0xBF800000u);  // inverse DX -1.0
  EXPECT_EQ(LoadLE32(h + 48), 4u);           // NodeCount
  EXPECT_EQ(h[68], 1);                       // Closed
  EXPECT_EQ(h[69] | h[70] | h[71], 0);
  EXPECT_EQ(LoadLE32(h + 72), 0x01020304u);
}

TEST(CurveStore, DamagedDataLeavesTheCurveUnchanged) {
  auto source = CurveOf(test::Square(0, 0, 10));
  TMemoryData good;
  ASSERT_TRUE(source->SaveToStream(*good.stream));
  const std::vector<uint8_t> bytes = good.memory->Bytes();
  struct {
    const char* Name;
    int32_t Count;
    size_t Keep;  // bytes of the stream kept
  } const cases[] = {
      {"no nodes", 0, bytes.size()},
      {"too many nodes", kMaxStoredNodes + 1, bytes.size()},
      {"negative count", -1, bytes.size()},
      {"records cut short", 4, bytes.size() - 1},
      {"count beyond the data", 1000000, bytes.size()},
      {"header cut short", 4, kCurveHeaderSize - 1},
  };
  for (const auto& c : cases) {
    // The good save is 76 + 4 * 24 = 172 bytes. Cutting one byte leaves the fourth record
    // incomplete; 75 bytes end inside the header even though the count at offset 48 is intact.
    std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.Keep));
    if (damaged.size() >= 52) StoreLE32(damaged.data() + 48, static_cast<uint32_t>(c.Count));
    ExpectRefusedAndUnchanged(damaged, c.Name);
  }
}

TEST(CurveStore, NumbersThatAreNotFiniteAreRefused) {
  auto source = CurveOf(test::Square(0, 0, 10));
  TMemoryData good;
  ASSERT_TRUE(source->SaveToStream(*good.stream));
  const std::vector<uint8_t> bytes = good.memory->Bytes();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // 76 + 2 * 24 = 124; the weight and the two sliders follow X and Y at 8, 12 and 16 within the
  // record.
  const size_t node = kCurveHeaderSize + 2 * kControlPtSize;  // the third node's record
  struct {
    const char* Name;
    size_t Offset;
    float Value;
  } const cases[] = {
      {"matrix DX", 0, nan},        {"matrix M22", 20, -inf},         {"node X", node, nan},
      {"node Y", node + 4, inf},    {"arc weight", node + 8, nan},    {"arc start", node + 12, inf},
      {"arc end", node + 16, nan},
  };
  for (const auto& c : cases) {
    // A new copy for each case, so one bad number alone has to cause the refusal.
    std::vector<uint8_t> damaged = bytes;
    StoreLE32(damaged.data() + c.Offset, std::bit_cast<uint32_t>(c.Value));
    ExpectRefusedAndUnchanged(damaged, c.Name);
  }
}

TEST(CurveStore, StoredInverseIsRecomputedFromTheMatrix) {
  struct {
    TAffineMatrix Matrix;
    TAffineMatrix Inverse;
  } const cases[] = {
      {{10, 0, 2, 0, 0, 2}, {-5, 0, 0.5f, 0, 0, 0.5f}}, {{3, 4, 0, 0, 0, 0}, {}},  // singular: the identity
  };
  // The first matrix maps x to 2x + 10, so its inverse is 0.5x - 5.
  for (const auto& c : cases) {
    auto source = CurveOf(test::Square(0, 0, 10), &c.Matrix);
    TMemoryData data;
    ASSERT_TRUE(source->SaveToStream(*data.stream));
    // A wrong inverse in the file.
    const std::vector<uint8_t> wrong(24, 0x41);
    // Overwrites bytes 24 to 47 and stops before the count. Bytes of 0x41 make finite floats of
    // about 12.08, so a stored inverse taken over as it stands would show in the comparison.
    data.memory->Seek(24, soBeginning);
    data.memory->Write(wrong.data(), 24);
    data.Rewind();
    TBaseCurve loaded;
    ASSERT_TRUE(loaded.LoadFromStream(*data.stream));
    EXPECT_EQ(loaded.GetInvMatrix(), c.Inverse);
  }
  // And hit tests work through it.
  const TAffineMatrix m{10, 0, 2, 0, 0, 2};
  auto source = CurveOf(test::Square(0, 0, 10), &m);
  // World (20, 10) goes back to local (5, 5), the middle of the square.
  EXPECT_EQ(source->HitTest({20, 10}, 0, 1), 2);
}

}  // namespace
}  // namespace zn
