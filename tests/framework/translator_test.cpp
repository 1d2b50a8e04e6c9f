/*
 * Covers the table of translated texts: setting and removing entries, parsing "key=text" lines,
 * finding and decoding dictionary files, and serving lookups as the program's installed
 * translator. The lookups pass a fallback, which comes back when the key has no entry. Most tests
 * fill a table of their own; one installs its table globally and puts the former one back.
 */
#include "framework/translation/translator.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "support/temp_folder.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {
using test::TTempFolder;
using test::WriteTextFile;

TEST(Translator, EmptyTextsAddNothingButReplaceExistingEntries) {
  TTranslator words;
  EXPECT_EQ(words.GetText(5, "?:5"), "?:5");
  words.SetText(5, "");
  EXPECT_EQ(words.GetText(5, "?:5"), "?:5");
  EXPECT_EQ(words.GetCount(), 0);
  words.SetText(5, "Five");
  words.SetText(5, "");
  // The entry now exists with an empty text, so the fallback no longer applies.
  EXPECT_EQ(words.GetText(5, "?:5"), "");
  EXPECT_EQ(words.GetCount(), 1);
}

// With a repeated key the wide loader lets the last line win, while the plain one keeps the first.
TEST(Translator, LoadersDifferOnRepeatedKeys) {
  const std::vector<std::string> lines = {"40001235=Width", "40001235=Breite"};
  TTranslator wide;
  wide.LoadFromWideStrings(lines);
  EXPECT_EQ(wide.GetText(40001235, ""), "Breite");
  TTranslator plain;
  plain.LoadFromStrings(lines);
  EXPECT_EQ(plain.GetText(40001235, ""), "Width");
}

TEST(Translator, MalformedLinesAreSkipped) {
  for (bool wide : {true, false}) {
    TTranslator words;
    // 99999999999 does not fit a 32-bit key. The last two lines are valid: the split is at the
    // first "=", so 7 gets "a=b", and negative keys are allowed.
    const std::vector<std::string> lines = {"=abc", "12=", "abc=def", "no equals", "", "99999999999=big",
                                            "7=a=b", "-3=minus"};
    wide ? words.LoadFromWideStrings(lines) : words.LoadFromStrings(lines);
    EXPECT_EQ(words.ListWords(), (std::vector<std::string>{"-3=minus", "7=a=b"})) << wide;
  }
}

TEST(Translator, RemoveRangeTakesBothEndsAndNothingElse) {
  TTranslator words;
  for (int32_t key : {9999999, 10000000, 15000000, 19999999, 20000000}) words.SetText(key, "t");
  // The index is built before the removal, so the lookup of 20000000 afterwards shows that it
  // still finds the right entry.
  words.BuildIndex();
  words.RemoveRange(10000000, 19999999);
  EXPECT_EQ(words.ListWords(), (std::vector<std::string>{"9999999=t", "20000000=t"}));
  EXPECT_EQ(words.GetText(20000000, ""), "t");
  words.Clear();
  EXPECT_EQ(words.GetCount(), 0);
}

TEST(Translator, DictionaryFilesComeFromTheFolderWithTheirExtensionReplaced) {
  TTempFolder folder;
  WriteTextFile(folder / "English.dic", "# English texts\r\n50000011=Fill\r\n50000012=Outline\n");
  TTranslator words(folder.Path());
  // Only the base name of the argument counts; its directory is dropped and .ini becomes .dic.
  EXPECT_EQ(words.DictionaryFile("/elsewhere/English.ini"), folder / "English.dic");
  words.LoadDictionary("/elsewhere/English.ini");
  EXPECT_EQ(words.GetText(50000011, ""), "Fill");
  EXPECT_EQ(words.GetText(50000012, ""), "Outline");
  words.LoadDictionary("Missing.txt");
  EXPECT_EQ(words.GetCount(), 2);
  TTranslator noFolder;
  noFolder.LoadDictionary("English");
  EXPECT_EQ(noFolder.GetCount(), 0);
}

TEST(Translator, FilesAreDecodedByByteOrderMark) {
  // The UTF-16 rows contain zero bytes and so need the explicit length of 8: two for the mark, six
  // for three characters. The literals are split because an escape would otherwise take in the
  // digit that follows it. Each row spells the same character, U+00E4, which is C3 A4 in UTF-8.
  const struct {
    std::string Bytes;
    std::string Text;
  } cases[] = {
      {std::string("\xFF\xFE" "1\0=\0\xE4\0", 8), "\xC3\xA4"},
      {std::string("\xFE\xFF\0" "1\0=\0\xE4", 8), "\xC3\xA4"},
      {"\xEF\xBB\xBF" "1=\xC3\xA4", "\xC3\xA4"},
      {"1=\xC3\xA4", "\xC3\xA4"},
      {"1=\xE4", "\xC3\xA4"},  // not UTF-8: Latin-1
  };
  TTempFolder folder;
  for (const auto& c : cases) {
    WriteTextFile(folder / "t.dic", c.Bytes);
    TTranslator words;
    words.LoadFile(folder / "t.dic");
    EXPECT_EQ(words.GetText(1, "none"), c.Text);
  }
  TTranslator words;
  words.LoadFile(folder / "absent.dic");
  EXPECT_EQ(words.GetCount(), 0);
}

TEST(Translator, UnloadIsRefusedAndChangesNothing) {
  TTranslator words;
  words.SetText(1, "One");
  try {
    words.UnloadDictionary();
  } catch (const EAssertionFailed& failure) {
    EXPECT_EQ(failure.Message(), "Unload Dictionary not implimented yet!");
  }
  EXPECT_EQ(words.GetCount(), 1);
}

TEST(Translator, AnswersTheProgramsTextLookups) {
  auto words = MakeRef<TTranslator>();
  words->SetText(MakeTextKey(12, tcTool, kCaptionElement), "Zoom");
  // The installed translator is shared by the whole program, so the previous one is kept and put
  // back for the tests that follow.
  const TRef<ITranslator> previous = SetTranslator(TRef<ITranslator>(words));
  EXPECT_EQ(GetCategoryText(12, tcTool, kCaptionElement), "Zoom");
  // Id 3 has no entry, so the lookup answers with a placeholder made from the id.
  EXPECT_EQ(GetTranslatedText(3, true), "?:3");
  SetTranslator(previous);
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

TEST(Translator, TheProgramsEnglishDictionaryLoads) {
  // Reads the dictionary in the source tree, relative to the test data, so renaming that text or
  // moving the folder breaks this test.
  TTranslator words(zn::test::TestDataDir() + "/../../data/texts");
  words.LoadDictionary("English.ini");
  EXPECT_EQ(words.GetText(MakeTextKey(100215, tcProperty, kCaptionElement), ""), "Trace Mode");
}

}  // namespace
}  // namespace zn
