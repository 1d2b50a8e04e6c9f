/*
 * Writes numbers to a TMemoryStream, rewinds it and reads them back, checking byte order, the
 * error on a short read and where seeks and resizes leave the position.
 */
#include "foundation/stream/stream.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(MemoryStream, LittleEndianNumbersRoundTrip) {
  TMemoryStream stream;
  WriteLE<int32_t>(stream, -2);
  WriteLE<uint16_t>(stream, 0xBEEF);
  WriteLE(stream, 1.0f);
  // 1.0f is 0x3F800000, so its two zero bytes come first.
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0x00, 0x00, 0x80, 0x3F}));
  stream.SetPosition(0);
  EXPECT_EQ(ReadLE<int32_t>(stream), -2);
  EXPECT_EQ(ReadLE<uint16_t>(stream), 0xBEEF);
  EXPECT_EQ(ReadLE<float>(stream), 1.0f);
}

TEST(MemoryStream, ShortReadRaisesAndPositionsStayInside) {
  TMemoryStream stream;
  WriteLE<uint16_t>(stream, 1);
  stream.SetPosition(0);
  try {
    ReadLE<int32_t>(stream);
    FAIL() << "no read error";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  // The stream holds two bytes: 10 is cut to 2, then 2 - 10 to 0.
  EXPECT_EQ(stream.Seek(10, soBeginning), 2);
  EXPECT_EQ(stream.Seek(-10, soCurrent), 0);
  EXPECT_EQ(stream.Seek(-1, soEnd), 1);
  stream.SetSize(1);
  EXPECT_EQ(stream.GetPosition(), 1);
  EXPECT_EQ(stream.Remaining(), 0);
}

}  // namespace
}  // namespace zn
