/*
 * Checks the byte form of a hand-off record by encoding arguments and parsing whole, cut and
 * damaged records. A record is a four-byte tag of 1, a four-byte length stored low byte first, and
 * the text with its terminating zero. The parser has to keep two failures apart: a correct
 * beginning is incomplete and may still grow, while a record that can no longer become correct is
 * invalid.
 */
#include "platform/hand_off_record.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zn {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  return std::vector<uint8_t>(values.begin(), values.end());
}

THandOffResult Parse(const std::vector<uint8_t>& bytes) { return ParseHandOff(bytes.data(), bytes.size()); }

TEST(HandOffRecord, ArgumentIsSentWithTagOneAndItsTerminatingZero) {
  const auto record = EncodeHandOff("/home/u/sign.znx");
  ASSERT_TRUE(record);
  const std::string text = "/home/u/sign.znx";
  // The length counts the terminating zero: the 16 characters of the path give 17, and the whole
  // record is 8 + 17 = 25 bytes.
  std::vector<uint8_t> expected = Bytes({1, 0, 0, 0, int(text.size() + 1), 0, 0, 0});
  expected.insert(expected.end(), text.begin(), text.end());
  expected.push_back(0);
  EXPECT_EQ(*record, expected);
  const THandOffResult parsed = Parse(*record);
  EXPECT_EQ(parsed.Status, THandOffParse::hpComplete);
  EXPECT_EQ(parsed.Text, text);
}

TEST(HandOffRecord, NoArgumentIsOneZeroByte) {
  EXPECT_EQ(*EncodeHandOff(""), Bytes({1, 0, 0, 0, 1, 0, 0, 0, 0}));
  const THandOffResult parsed = Parse(*EncodeHandOff(""));
  EXPECT_EQ(parsed.Status, THandOffParse::hpComplete);
  EXPECT_EQ(parsed.Text, "");
}

TEST(HandOffRecord, ArgumentsThatCannotBeAPathAreNotEncoded) {
  // The explicit length of 3 keeps the inner zero; built from the literal alone, the string would
  // end after a.
  EXPECT_FALSE(EncodeHandOff(std::string("a\0b", 3)));
  // The terminating zero counts towards the limit, so the longest text that fits is one character
  // shorter than kMaxHandOffPayload.
  EXPECT_FALSE(EncodeHandOff(std::string(kMaxHandOffPayload, 'x')));
  EXPECT_TRUE(EncodeHandOff(std::string(kMaxHandOffPayload - 1, 'x')));
}

TEST(HandOffRecord, EveryPrefixOfARecordIsIncomplete) {
  const auto record = *EncodeHandOff("abc");
  // The record for abc has 8 + 4 = 12 bytes, so sizes 0 to 11 are tried, including cuts inside the
  // header.
  for (size_t size = 0; size < record.size(); ++size)
    EXPECT_EQ(ParseHandOff(record.data(), size).Status, THandOffParse::hpIncomplete) << size;
}

TEST(HandOffRecord, DamagedRecordsAreRejected) {
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
  };
  // Four bytes with a wrong tag are already invalid, although the length has not arrived. The
  // length beyond the limit is 1 + 16 * 256 = 4097.
  const Case cases[] = {
      {"wrong tag", Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0})},
      {"wrong tag, header only", Bytes({0, 0, 0, 1})},
      {"zero length", Bytes({1, 0, 0, 0, 0, 0, 0, 0})},
      {"length beyond the limit", Bytes({1, 0, 0, 0, 1, 0x10, 0, 0})},
      {"huge length", Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"no terminating zero", Bytes({1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'})},
      {"zero inside the text", Bytes({1, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 0})},
      {"bytes after the record", Bytes({1, 0, 0, 0, 1, 0, 0, 0, 0, 7})},
  };
  for (const Case& c : cases) {
    const THandOffResult parsed = Parse(c.Bytes);
    EXPECT_EQ(parsed.Status, THandOffParse::hpInvalid) << c.Name;
    EXPECT_FALSE(parsed.Error.empty()) << c.Name;
    // A rejected record hands out no text, even where readable characters came before the damage.
    EXPECT_TRUE(parsed.Text.empty()) << c.Name;
  }
}

}  // namespace
}  // namespace zn
