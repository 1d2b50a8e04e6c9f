/*
 * Pins down the bytes of serialized data items and checks that reading restores them. The expected
 * records are put together by hand: five little-endian 32-bit values (marker, kind, size, ID, Desc
 * length), then Desc in two-byte characters, then the payload. Damaged input has to raise
 * EReadError.
 */
#include "foundation/data/data_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data_test_support.h"
#include "foundation/data/data_mouse.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

using DataRecordTest = DataTest;

std::vector<uint8_t> RecordBytes(const TData& item) {
  TMemoryStream stream;
  item.SaveToStream(stream);
  return stream.Bytes();
}

std::unique_ptr<TData> ReadBytes(const std::vector<uint8_t>& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end, where the reader would find nothing.
  stream.SetPosition(0);
  return ReadDataRecord(stream);
}

std::vector<uint8_t> Le32(int32_t v) {
  // Shifting the unsigned value gives the two's complement bytes of a negative number: -2 becomes
  // FE FF FF FF.
  const auto u = static_cast<uint32_t>(v);
  return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(DataRecordTest, TwoCharacterStringWithoutDescIsSixteenBytesAfterHeader) {
  // The size counts what follows it: ID 4, Desc length 4, string length 4 and two characters of 2
  // bytes make 16. The string length counts characters, not bytes.
  const std::vector<uint8_t> expected = Concat({Le32(12345678), Le32(106), Le32(16), Le32(300101), Le32(0),
                                                Le32(2), {'a', 0, 'b', 0}});
  EXPECT_EQ(RecordBytes(TDataString(300101, u"ab")), expected);
}

TEST_F(DataRecordTest, HeaderCountsDescAndPayload) {
  TDataInt withDesc(7, -2);
  withDesc.Desc = u"mm";
  // 8 covers the ID and the Desc length, then come 4 for the two characters of Desc and 4 for the
  // integer. Desc precedes the payload.
  EXPECT_EQ(RecordBytes(withDesc),
            Concat({Le32(12345678), Le32(102), Le32(8 + 4 + 4), Le32(7), Le32(2), {'m', 0, 'm', 0}, Le32(-2)}));
  EXPECT_EQ(RecordBytes(TData(5)), Concat({Le32(12345678), Le32(101), Le32(8), Le32(5), Le32(0)}));
  EXPECT_EQ(RecordBytes(TDataBool(5, true)),
            Concat({Le32(12345678), Le32(103), Le32(9), Le32(5), Le32(0), {1}}));
  // A byte string takes one byte per character, hence 8 + 4 + 2 = 14.
  EXPECT_EQ(RecordBytes(TDataBinaryString(5, "xy")),
            Concat({Le32(12345678), Le32(105), Le32(14), Le32(5), Le32(0), Le32(2), {'x', 'y'}}));
}

TEST_F(DataRecordTest, MouseRecordIsTwentySevenPackedBytes) {
  TMouseData m;
  m.Event = meMouseUp;
  m.ZoneID = -3;
  m.Scale = 1.0f;
  m.Shift = ShiftBit(ssCtrl);
  m.Options = kMouseOptionPercent;
  m.Time = 0x01020304;
  m.X = 2.0f;
  m.Y = -0.5f;
  const std::vector<uint8_t> bytes = RecordBytes(TDataMouse(9, m));
  // Desc is empty, so the payload starts right after the five header values, at byte 20.
  const std::vector<uint8_t> payload(bytes.begin() + 20, bytes.end());
  EXPECT_EQ(Concat({Le32(110), Le32(8 + kMouseDataSize)}), std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 12));
  // The fields add up to 1 + 4 + 4 + 1 + 1 + 4 + 4 + 4 + 4 = 27 bytes without padding. Floats are
  // IEEE singles, lowest byte first, so 1.0 ends in 80 3F.
  EXPECT_EQ(payload, Concat({{2}, Le32(-3), {0x00, 0x00, 0x80, 0x3F}, {4, 1}, Le32(0x01020304), Le32(0),
                             {0x00, 0x00, 0x00, 0x40}, {0x00, 0x00, 0x00, 0xBF}}));
}

TEST_F(DataRecordTest, EveryKindReadsBackAsItWasWritten) {
  TMouseData m;
  m.Event = meDblClick;
  m.ZoneID = 12;
  m.Shift = ShiftBit(ssAlt) | ShiftBit(ssDouble);
  m.Time = 123456;
  m.X = -7.25f;
  m.Y = 1e6f;
  std::vector<std::unique_ptr<TData>> items;
  items.push_back(std::make_unique<TData>(1));
  // The smallest 32-bit integer is written as a difference because 2147483648 does not fit an int
  // literal.
  items.push_back(std::make_unique<TDataInt>(2, -2147483647 - 1));
  items.push_back(std::make_unique<TDataBool>(3, true));
  items.push_back(std::make_unique<TDataFloat>(4, -0.1f));
  // The explicit length is needed; without it the string would end at the leading zero byte.
  items.push_back(std::make_unique<TDataBinaryString>(5, std::string("\0\xff", 2)));
  items.push_back(std::make_unique<TDataString>(6, u"\u0416\U0001F600"));
  items.push_back(std::make_unique<TDataString>(7, u""));
  items.push_back(std::make_unique<TDataMouse>(8, m));

  // The records stand back to back, so reading one byte too many or too few would spoil the next
  // record. Remaining() being 0 confirms the last one.
  TMemoryStream stream;
  for (auto& item : items) {
    item->Desc = u"d\u00e9sc " + item->GetAsText();
    item->SaveToStream(stream);
  }
  stream.SetPosition(0);
  for (const auto& item : items) {
    const std::unique_ptr<TData> back = ReadDataRecord(stream);
    EXPECT_EQ(typeid(*back), typeid(*item));
    EXPECT_EQ(back->ID, item->ID);
    EXPECT_EQ(back->Desc, item->Desc);
    EXPECT_EQ(back->GetAsText(), item->GetAsText());
    // Mouse items compare as -2 even with themselves, so they are checked through their text.
    if (typeid(*item) != typeid(TData) && typeid(*item) != typeid(TDataMouse)) {
      EXPECT_EQ(back->Compare(item.get()), 0);
    }
  }
  EXPECT_EQ(stream.Remaining(), 0);
  const auto* mouse = dynamic_cast<const TDataMouse*>(items.back().get());
  EXPECT_EQ(mouse->Mouse.ZoneID, 12);
}

// A damaged record is refused as a whole, whatever part of it is wrong.
TEST_F(DataRecordTest, DamagedRecordsRaiseReadError) {
  TDataString item(4, u"abc");
  item.Desc = u"xy";
  const std::vector<uint8_t> good = RecordBytes(item);

  // The good record has 20 + 4 + 4 + 6 = 34 bytes. Cuts run from 0, an empty stream, to 33, where
  // just the last byte is missing.
  for (size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_THROW(ReadBytes({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}), EReadError)
        << "cut at " << cut;

  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"marker", Concat({Le32(12345679), Le32(106), Le32(8), Le32(1), Le32(0)})},
      {"unknown type", Concat({Le32(12345678), Le32(107), Le32(8), Le32(1), Le32(0)})},
      {"negative size", Concat({Le32(12345678), Le32(101), Le32(-1), Le32(1), Le32(0)})},
      {"size beyond the stream", Concat({Le32(12345678), Le32(101), Le32(9), Le32(1), Le32(0)})},
      {"size smaller than the body", Concat({Le32(12345678), Le32(102), Le32(8), Le32(1), Le32(0), Le32(5)})},
      {"negative Desc length", Concat({Le32(12345678), Le32(102), Le32(12), Le32(1), Le32(-1), Le32(5)})},
      {"Desc longer than the stream",
       Concat({Le32(12345678), Le32(101), Le32(12), Le32(1), Le32(0x40000000), Le32(0)})},
      {"string longer than the stream",
       Concat({Le32(12345678), Le32(106), Le32(12), Le32(1), Le32(0), Le32(0x7fffffff)})},
      {"byte string longer than the stream",
       Concat({Le32(12345678), Le32(105), Le32(13), Le32(1), Le32(0), Le32(2), {'x'}})},
  };
  // Lengths are counts of characters: 0x40000000 two-byte characters would take 0x80000000 bytes,
  // more than a signed 32-bit size can hold. In the row with the small size, 8 covers the ID and
  // the Desc length but not the integer behind them.
  for (const auto& c : cases) EXPECT_THROW(ReadBytes(c.Bytes), EReadError) << c.What;
}

}  // namespace
}  // namespace zn
