#include "text/spelling/metaphone.h"

#include <gtest/gtest.h>

#include <string>

namespace zn {
namespace {

struct TCodeCase {
  const char* Word;
  const char* Code;
  const char* Key;
};

TEST(MetaphoneTest, CodesFollowTheRuleTable) {
  const TCodeCase cases[] = {
      {"", "", "0000"},
      {"123 -", "", "0000"},    // no letters
      {"APPLE", "APL", "APL0"},  // first letter put in front
      {"apple", "APL", "APL0"},  // upper-cased first
      {"CHECK", "XK", "XK00"},   // C group done at its first match; K after C stays
      {"EGG", "EG", "EG00"},     // G is not collapsed; G before G gives G once
      {"PHONE", "FN", "FN00"},
      {"THOMAS", "0MS", "0MS0"},  // TH gives the digit zero
      {"SCHOOL", "SXL", "SXL0"},
      {"XRAY", "SR", "SR00"},
      {"WHITE", "WT", "WT00"},
      {"SIGNED", "SNT", "SNT0"},  // G before a final NED is silent
      {"DODGE", "DJ", "DJ00"},
      {"MACHINE", "MXN", "MXN0"},
      {"THUMB", "0MB", "0MB0"},
      {"EXACTLY", "EKSKTL", "EKSK"},  // a six-letter code keeps four
      {"KNIGHT", "NKNKT", "NKNK"},    // the K of KN still counts by itself
      {"caf\xE9", "KF", "KF00"},       // accented letters are not A..Z
  };
  for (const TCodeCase& c : cases) {
    EXPECT_EQ(MetaphoneCode(c.Word), c.Code) << c.Word;
    EXPECT_EQ(MetaphoneKey(c.Word), c.Key) << c.Word;
  }
}

TEST(MetaphoneTest, PackedKeyHoldsFourSevenBitCharacters) {
  const uint32_t packed = MetaphonePack("APPLE");
  EXPECT_EQ(packed, (uint32_t('A') << 21) | (uint32_t('P') << 14) | (uint32_t('L') << 7) | uint32_t('0'));
  EXPECT_EQ(MetaphoneUnpack(packed), "APL0");
  EXPECT_EQ(MetaphoneUnpack(MetaphonePack("")), "0000");
  EXPECT_LT(MetaphonePack("EXACTLY"), 1u << 28);
}

TEST(MetaphoneTest, EditDistanceIsOptimalStringAlignment) {
  struct TCase {
    std::string A, B;
    int32_t Distance;
  } cases[] = {
      {"", "", 0},
      {"", "abc", 3},
      {"abc", "abc", 0},
      {"ab", "ba", 1},            // swap of neighbours
      {"kitten", "sitting", 3},
      {"ca", "abc", 3},           // no edit of a swapped pair
      {"ABC", "abc", 3},          // case counts
      {std::string(20, 'x') + "abc", std::string(20, 'x') + "zzzzz", 0},  // first 20 only
      {std::string(19, 'x') + "abc", std::string(19, 'x') + "zzz", 1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(EditDistance(c.A, c.B), c.Distance) << c.A << " / " << c.B;
    EXPECT_EQ(EditDistance(c.B, c.A), c.Distance) << c.B << " / " << c.A;
  }
}

}  // namespace
}  // namespace zn
