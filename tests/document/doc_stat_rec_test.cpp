/*
 * Writes the fields of a fixed byte record through its setters, then checks the raw bytes as well
 * as the values read back. This pins each tested field to its offset and shows that bytes outside
 * the fields are left alone.
 */
#include "document/doc_stat_rec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zn {
namespace {

TEST(DocStatRec, FieldsSitAtTheirOffsetsAndTheRestIsCarried) {
  TDocStatRec rec;
  rec.Bytes[32] = 0x5A;   // carried, not a field
  rec.Bytes[172] = 0xA5;  // the last byte
  rec.SetVersion(1);
  rec.SetBlockCounter(0x01020304);
  rec.SetCreateTime(1.5);
  rec.SetSaveTime(-2.25);
  rec.SetCurrentPage(-1);
  // 0x01020304 is stored low byte first in bytes 4 to 7, so 04 comes first and 01 last.
  EXPECT_EQ(rec.Bytes[4], 0x04);
  EXPECT_EQ(rec.Bytes[7], 0x01);
  EXPECT_EQ(rec.Bytes[15], 0x3F) << "1.5 as a little-endian double at 8";
  EXPECT_TRUE(std::all_of(rec.Bytes.begin() + 40, rec.Bytes.begin() + 44, [](uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(rec.Bytes[32], 0x5A);
  EXPECT_EQ(rec.Bytes[172], 0xA5);
  EXPECT_EQ(rec.GetBlockCounter(), 0x01020304);
  EXPECT_EQ(rec.GetCreateTime(), 1.5);
  // Not set above, so it reads as the zero the record starts with.
  EXPECT_EQ(rec.GetOpenTime(), 0.0);
  EXPECT_EQ(rec.GetSaveTime(), -2.25);
  EXPECT_EQ(rec.GetCurrentPage(), -1);
}

TEST(DocStatRec, NowIsADayCountSince1899) {
  const double now = NowAsDateTime();
  EXPECT_GT(now, 45000.0);  // after 2023
  EXPECT_LT(now, 80000.0);
}

}  // namespace
}  // namespace zn
