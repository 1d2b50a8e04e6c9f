/*
 * Runs the spell checker against the shipped dictionary and hyphenation patterns, then with either
 * file missing or damaged. A missing dictionary and an unreadable one behave in opposite ways:
 * without a dictionary each word passes, while one that loaded no words knows none. The last tests
 * replace the process-wide checker, which is shared state, and clear it again when they finish.
 */
#include "text/spelling/spell_checker.h"

#include <gtest/gtest.h>

#include "foundation/resources/sys_paths.h"
#include "support/temp_folder.h"
#include "text/spelling/spelling_fixtures.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

// Both paths are built during static initialisation, so DictionaryDir has to work before any test
// set-up has run.
const std::string kDictionary = zn::test::DictionaryDir() + "/multidic.dic";
const std::string kHyphen = zn::test::DictionaryDir() + "/hyphen.txt";

// The classes combine as bits: 2 opens a word, 4 closes one, and 6, for blanks and quotes, does
// both. Letters A to Z in either case give 8; the rest, accented letters included, give 1.
TEST(SpellCheckerTest, CharacterClasses) {
  struct TCase {
    uint8_t Ch;
    int32_t Class;
  } cases[] = {{'\t', 6}, {'\r', 6}, {' ', 6},  {'"', 6}, {'\'', 6}, {'!', 4}, {')', 4}, {',', 4},
               {'.', 4},  {':', 4},  {'?', 4},  {'(', 2}, {'A', 8},  {'Z', 8}, {'a', 8}, {'z', 8},
               {'0', 1},  {'-', 1},  {0xE9, 1}, {0, 1},   {'\n', 1}, {';', 1}, {0xFF, 1}};
  for (const TCase& c : cases) EXPECT_EQ(SpellCharClass(c.Ch), c.Class) << int(c.Ch);
}

TEST(SpellCheckerTest, ShippedDictionaryKnowsLowerCaseWordsOnly) {
  TSpellChecker checker(kDictionary, kHyphen);
  ASSERT_NE(checker.GetDictionary(), nullptr);
  EXPECT_GT(checker.GetDictionary()->GetWordCount(), 50000);
  // "paris" and "nasa" are found in lower case, while "Paris" below is not. Callers must
  // lower-case a word before they ask.
  for (const char* word : {"house", "the", "spelling", "paris", "nasa", "a"}) EXPECT_TRUE(checker.IsKnownWord(word)) << word;
  for (const char* word : {"House", "Paris", "hosue", "speling", "", "qqq"}) EXPECT_FALSE(checker.IsKnownWord(word)) << word;
}

TEST(SpellCheckerTest, ShippedDictionarySuggestsTheIntendedWordFirst) {
  TSpellChecker checker(kDictionary, kHyphen);
  struct TCase {
    const char* Misspelled;
    const char* First;
  } cases[] = {{"recieve", "receive"},       {"definately", "definitely"}, {"seperate", "separate"},
               {"occured", "occurred"},      {"accomodate", "accommodate"}, {"becuase", "because"},
               {"aple", "apple"},            {"thecat", "the cat"},       {"wierd", "weird"},
               {"goverment", "government"},  {"neccessary", "necessary"},          {"tommorow", "tomorrow"}};
  for (const TCase& c : cases) {
    const std::vector<std::string> lines = checker.Suggest(c.Misspelled);
    ASSERT_FALSE(lines.empty()) << c.Misspelled;
    // A split such as "the cat" has no tab; find then gives npos and substr returns the whole
    // line.
    EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), c.First) << c.Misspelled;
  }
  EXPECT_EQ(checker.Suggest("house")[0], "house\t0\t0\t0");
}

TEST(SpellCheckerTest, HyphenMaskOfKnownWordIsStoredAndOfUnknownWordFromPatterns) {
  TSpellChecker checker(kDictionary, kHyphen);
  // A break after letter b sets bit b - 1, so 2 and 6 give 0x02 + 0x20.
  EXPECT_EQ(checker.GetHyphenMask("hyphenation"), 0x22u);  // hy-phen-ation: after letters 2 and 6
  const std::string unknown = "hyphenationzzz";
  // Only a word outside the dictionary takes its mask from the patterns, so this has to hold for
  // the next check to mean anything.
  ASSERT_FALSE(checker.IsKnownWord(unknown));
  EXPECT_EQ(checker.GetHyphenMask(unknown),
            THyphenDic::HyphenMask(checker.GetHyphenation().Hyphenate(unknown)));
  // Rules out that the two masks agreed merely because both were 0.
  EXPECT_NE(checker.GetHyphenMask(unknown), 0u);
}

TEST(SpellCheckerTest, MissingFilesLeaveAWorkingChecker) {
  test::TTempFolder folder;
  TSpellChecker noHyphen(kDictionary, folder.Path() + "/missing.txt");
  EXPECT_EQ(noHyphen.GetHyphenation().GetPatternCount(), 1u);  // the line "-1"
  EXPECT_EQ(noHyphen.GetHyphenMask("hyphenationzzz"), 0u);
  EXPECT_EQ(noHyphen.GetHyphenMask("hyphenation"), 0x22u);  // still stored with the word

  TSpellChecker noDictionary(folder.Path() + "/missing.dic", kHyphen);
  EXPECT_EQ(noDictionary.GetDictionary(), nullptr);
  EXPECT_TRUE(noDictionary.IsKnownWord("hosue"));  // nothing to check against: nothing marked
  EXPECT_TRUE(noDictionary.Suggest("hosue").empty());
  // The patterns give the same mask as the one stored in the dictionary.
  EXPECT_EQ(noDictionary.GetHyphenMask("hyphenation"), 0x22u);
}

TEST(SpellCheckerTest, DamagedDictionaryFileGivesNoWords) {
  test::TTempFolder folder;
  const std::string name = folder.Path() + "/multidic.dic";
  std::string bytes = test::DicFileOf({"house", "mouse"});
  // Alters the magic number at the start of the file, so the reader rejects all that follows.
  bytes[0] = 0x35;
  test::WriteTextFile(name, bytes);
  TSpellChecker checker(name, kHyphen);
  // The file exists, so there is a dictionary object, though an empty one; a missing file gives
  // nullptr instead.
  ASSERT_NE(checker.GetDictionary(), nullptr);
  EXPECT_EQ(checker.GetDictionary()->GetWordCount(), 0);
  EXPECT_FALSE(checker.IsKnownWord("house"));
  EXPECT_TRUE(checker.Suggest("house").empty());
}

TEST(SpellCheckerTest, ProcessWideCheckerIsSetAndCleared) {
  // Starts from a known state, whatever an earlier test may have left behind.
  ClearSpellChecker();
  EXPECT_EQ(GetSpellChecker(), nullptr);
  SetSpellChecker(MakeRef<TSpellChecker>(kDictionary, kHyphen));
  ASSERT_NE(GetSpellChecker(), nullptr);
  EXPECT_TRUE(GetSpellChecker()->IsKnownWord("house"));
  ClearSpellChecker();
  EXPECT_EQ(GetSpellChecker(), nullptr);
}

TEST(SpellCheckerTest, ProcessWideCheckerExistsWithoutItsFiles) {
  CreateSpellChecker(TSysPaths{});  // no program folder: both paths are empty
  ASSERT_NE(GetSpellChecker(), nullptr);
  // With no dictionary each word counts as known, and with no patterns the mask stays 0.
  EXPECT_TRUE(GetSpellChecker()->IsKnownWord("hosue"));
  EXPECT_EQ(GetSpellChecker()->GetHyphenMask("hyphenation"), 0u);
  ClearSpellChecker();
}

}  // namespace
}  // namespace zn
