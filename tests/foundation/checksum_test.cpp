/*
 * Checks the CRC and FNV-1a functions against fixed values and against each other. The CRC comes
 * as a running value, continued from call to call, and as a one-shot form that gives another
 * result for the same bytes, so the two cannot be exchanged. The bulk CRC loop is compared with a
 * plain table loop, and the integer forms with the same bytes fed from a buffer.
 */
#include "foundation/stream/checksum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string_view>
#include <vector>

namespace zn {
namespace {

uint32_t Running(std::string_view bytes) {
  uint32_t crc;
  CrcInit(crc);
  CrcUpdate(bytes.data(), bytes.size(), crc);
  return crc;
}

uint32_t OneShot(std::string_view bytes) { return CrcOfBuffer(bytes.data(), bytes.size()); }

TEST(CrcTest, TableIsTheReflectedTableOfTheSystemPolynomial) {
  EXPECT_EQ(kCrcTable[0], 0u);
  EXPECT_EQ(kCrcTable[1], 0x553A13C6u);
  // In a reflected table the entry for 128 is the polynomial itself: seven shifts bring its bit to
  // the bottom, and the eighth applies the polynomial once.
  EXPECT_EQ(kCrcTable[128], 0xBA0DC66Bu);
}

TEST(CrcTest, RunningAndOneShotFormsGiveTheirCheckValues) {
  EXPECT_EQ(Running("abc"), 0xA88DDCDBu);
  EXPECT_EQ(OneShot("abc"), 0xDBF4C92Au);
  EXPECT_EQ(OneShot("123456789"), 0xDE79F261u);
  EXPECT_EQ(Running(""), 0u);
  EXPECT_EQ(OneShot(""), 0u);
}

// The bulk loop folds words in interleaved lanes; any length (several lane
// blocks plus every tail) and any start offset must give what the
// byte-by-byte definition gives, and a running value may be continued in
// chunks.
TEST(CrcTest, BulkUpdateMatchesByteByByteDefinitionForAnyLengthAndSplit) {
  std::mt19937 rng(12345);
  // 300 bytes cover the largest offset plus length, 7 + 200; the fixed generator seed keeps
  // failures repeatable.
  std::vector<uint8_t> data(300);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  for (size_t offset = 0; offset < 8; ++offset) {
    for (size_t length = 0; length <= 200; ++length) {
      uint32_t expected = 0x1234ABCD;
      for (size_t i = 0; i < length; ++i) expected = kCrcTable[(expected ^ data[offset + i]) & 0xFF] ^ (expected >> 8);
      ASSERT_EQ(CrcUpdateBuffer(0x1234ABCD, data.data() + offset, length), expected)
          << "offset " << offset << " length " << length;
    }
  }
  uint32_t chunks = 0;
  // 13 is no multiple of a word size, so the second call resumes in the middle of a word.
  CrcUpdate(data.data(), 13, chunks);
  CrcUpdate(data.data() + 13, data.size() - 13, chunks);
  EXPECT_EQ(chunks, CrcUpdateBuffer(0, data.data(), data.size()));
}

TEST(CrcTest, AddIntegerAddsTheLowByteFirst) {
  uint32_t crc = 0;
  // The low byte 0x61 is 'a', so the bytes enter in the order a, b, c, d whatever the machine's
  // own byte order.
  CrcAddInteger(0x64636261, crc);  // "abcd"
  EXPECT_EQ(crc, Running("abcd"));
}

TEST(FnvTest, GivesTheFnv1aValues) {
  struct Case {
    std::string_view text;
    uint32_t hash;
  };
  for (const Case& c : {Case{"", 0x811C9DC5}, Case{"a", 0xE40C292C}, Case{"foobar", 0xBF9CF968}}) {
    uint32_t hash;
    FnvStart(hash);
    FnvAddBuffer(hash, c.text.data(), c.text.size());
    EXPECT_EQ(hash, c.hash) << c.text;

    // The record gets no FnvStart call, so it must start at the offset basis by itself; the empty
    // text shows this, as its hash is the basis 0x811C9DC5.
    TFnvHash record;
    FnvAddBytes(record, c.text.data(), c.text.size());
    EXPECT_EQ(record.Hash, c.hash) << c.text;
  }
}

TEST(FnvTest, AddIntegerAndAddByteFollowTheByteOrder) {
  uint32_t fromInteger = kFnvOffsetBasis;
  FnvAddInteger(fromInteger, 0x64636261);
  uint32_t fromBytes = kFnvOffsetBasis;
  for (uint8_t b : {'a', 'b', 'c', 'd'}) FnvAddByte(fromBytes, b);
  uint32_t fromBuffer = kFnvOffsetBasis;
  FnvAddBuffer(fromBuffer, "abcd", 4);
  EXPECT_EQ(fromInteger, fromBuffer);
  EXPECT_EQ(fromBytes, fromBuffer);
}

}  // namespace
}  // namespace zn
