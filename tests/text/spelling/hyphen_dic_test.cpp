#include "text/spelling/hyphen_dic.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "resources/list_file_lines.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

std::vector<int> PointsOf(const THyphenDic& dic, const std::string& word) {
  const std::string points = dic.Hyphenate(word);
  return {points.begin(), points.end()};
}

TEST(HyphenDicTest, PatternsGiveOddGapsInsideTheWord) {
  const THyphenDic dic({".ach4", "1ta", "a1b", "b1c", "c1d", "d1e", "3e2e1", "4x3y", "n1n"});
  struct TCase {
    const char* Word;
    std::vector<int> Points;
  } cases[] = {
      {"cat", {}},              // three letters: never
      {"abcde", {2, 3, 4}},     // up to after letter n - 1, never after letter 1
      {"ABCDE", {2, 3, 4}},     // lower-cased first
      {"anna", {2}},            // between the two n
      {"annna", {2, 3}},
      {"eeee", {2}},            // 3e2e1 three times: 3 3 3 2 1 over the gaps
      {"axyzz", {2}},           // 4x3y: 3 between x and y
      {"achtta", {4}},          // .ach4 forbids the break after "ach"
  };
  for (const TCase& c : cases) EXPECT_EQ(PointsOf(dic, c.Word), c.Points) << c.Word;
}

TEST(HyphenDicTest, GreaterDigitOfOneGapWins) {
  // Both patterns speak of the gap after "ab": 1 from the first, 2 from the
  // second; even wins and forbids the break.
  EXPECT_EQ(PointsOf(THyphenDic({"ab1c", "b2c"}), "xabcx"), std::vector<int>{});
  EXPECT_EQ(PointsOf(THyphenDic({"ab1c", "b0c"}), "xabcx"), std::vector<int>{3});
  // Two digits in a row: the greater applies.
  EXPECT_EQ(PointsOf(THyphenDic({"b23c"}), "xabcx"), std::vector<int>{3});
  EXPECT_EQ(PointsOf(THyphenDic({"b32c"}), "xabcx"), std::vector<int>{3});
}

TEST(HyphenDicTest, FindPatternByKey) {
  const THyphenDic dic({".ach4", "a1b2c3d4e5f6g7h8i", "ab1cdefgh", "-1"});
  EXPECT_EQ(dic.FindPattern(".ach"), ".ach4");
  EXPECT_EQ(dic.FindPattern("abcdefgh"), "ab1cdefgh");  // eight characters of key
  EXPECT_EQ(dic.FindPattern("ach"), "");
  // Nine characters of key are never looked up by Hyphenate.
  EXPECT_EQ(PointsOf(THyphenDic({"a1b2c3d4e5f6g7h8i"}), "abcdefghi"), std::vector<int>{});
  EXPECT_THROW(dic.FindPattern("Ach"), EAssertionFailed);
  EXPECT_EQ(THyphenDic({}).FindPattern("ab"), "");
}

TEST(HyphenDicTest, MaskSetsOneBitPerPoint) {
  EXPECT_EQ(THyphenDic::HyphenMask(std::string{2, 6}), 0x22u);
  EXPECT_EQ(THyphenDic::HyphenMask(std::string{1, 33}), 0x1u);  // bit (b - 1) mod 32
  EXPECT_EQ(THyphenDic::HyphenMask(""), 0u);
  EXPECT_EQ(THyphenDic::HyphenMask(std::string(40, '\x05')), 0x10u);
}

TEST(HyphenDicTest, ShippedEnglishPatternsHyphenateCommonWords) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadListFile(zn::test::DictionaryDir() + "/hyphen.txt", lines));
  const THyphenDic dic(std::move(lines));
  struct TCase {
    const char* Word;
    std::vector<int> Points;
  } cases[] = {
      {"hyphenation", {2, 6}},       // hy-phen-ation
      {"concatenation", {3, 7, 9}},  // con-cate-na-tion
      {"computer", {3, 6}},          // com-put-er
      {"dictionary", {3, 6}},        // dic-tio-nary
      {"information", {2, 5, 7}},    // in-for-ma-tion
      {"table", {2}},                // ta-ble
      {"Present", {3, 6}},
  };
  for (const TCase& c : cases) EXPECT_EQ(PointsOf(dic, c.Word), c.Points) << c.Word;
}

}  // namespace
}  // namespace zn
