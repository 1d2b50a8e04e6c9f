/*
 * Checks how spelling marks get onto a text, using a fake checker and a fake text. CheckSpelling
 * asks the text for word ranges, passes each word it can express in Windows-1252 to the checker in
 * lower case, and writes the answers back through SetMisspelled. The fakes record both ends: the
 * words looked up and a mark for each character. The last tests cover how UTF-16 units map to
 * character classes and to the kind bits of a text character.
 */
#include "text/spelling/spelling_marks.h"

#include <gtest/gtest.h>

#include <set>

#include "text/spelling/spell_checker.h"
#include "text/text_char.h"

namespace zn {
namespace {

// Knows a fixed set of words; classes as the real checker.
class TFakeChecker final : public TInterfacedObj, public ISpellChecker {
 public:
  explicit TFakeChecker(std::set<std::string> words) : words_(std::move(words)) {}
  bool IsKnownWord(std::string_view Word) override {
    // Recorded before the lookup, in call order, so tests can see the exact bytes the checker was
    // given.
    asked.emplace_back(Word);
    return words_.count(std::string(Word)) > 0;
  }
  std::vector<std::string> Suggest(std::string_view) override { return {}; }
  uint32_t GetHyphenMask(std::string_view) override { return 0; }
  int32_t GetCharClass(uint8_t Ch) override { return SpellCharClass(Ch); }

  std::vector<std::string> asked;

 private:
  std::set<std::string> words_;
};

// A text whose words are the runs of letters.
class TFakeText final : public ISpellCheckedText {
 public:
  // text_ must stay declared before marks_: members are initialised in declaration order, and the
  // size is read from text_ after the parameter has been moved from.
  explicit TFakeText(std::u16string text) : text_(std::move(text)), marks_(text_.size(), false) {}
  int32_t GetCharCount() const override { return static_cast<int32_t>(text_.size()); }
  char16_t GetCharCode(int32_t Index) const override { return text_[static_cast<size_t>(Index)]; }
  // A and B are both inclusive, as are the returned pairs, and both must lie within the text
  // because nothing is checked here. The tests pass 100 as the end, so CheckSpelling has to limit
  // the range first.
  std::vector<std::pair<int32_t, int32_t>> GetWordRanges(int32_t A, int32_t B) const override {
    std::vector<std::pair<int32_t, int32_t>> words;
    for (int32_t i = A; i <= B; ++i) {
      // A word starts after a space or at A itself, so a word that A cuts through is reported from
      // A onwards.
      if (!IsWordChar(i) || (i > A && IsWordChar(i - 1))) continue;
      int32_t last = i;
      while (last + 1 <= B && IsWordChar(last + 1)) ++last;
      words.emplace_back(i, last);
    }
    return words;
  }
  void SetMisspelled(int32_t Index, bool Misspelled) override { marks_[static_cast<size_t>(Index)] = Misspelled; }

  // Overwrites as many units as it inserts; the length stays the same and marks_ still lines up
  // with the text.
  void Replace(size_t at, std::u16string_view with) { text_.replace(at, with.size(), with); }
  std::string Marks() const {
    std::string s;
    for (const bool m : marks_) s.push_back(m ? 'x' : '.');
    return s;
  }

 private:
  bool IsWordChar(int32_t i) const { return text_[static_cast<size_t>(i)] != u' '; }
  std::u16string text_;
  std::vector<bool> marks_;
};

TEST(SpellingMarksTest, MisspelledWordIsMarkedAndClearedWhenFixed) {
  TFakeChecker checker({"the", "house", "is", "red"});
  TFakeText text(u"The hosue is red");
  CheckSpelling(text, 0, 100, &checker);
  EXPECT_EQ(text.Marks(), "....xxxxx.......");
  EXPECT_EQ(checker.asked.front(), "the");  // looked up in lower case
  text.Replace(4, u"house");
  // Rechecks just the five letters that were replaced; a word now known has its old marks removed.
  CheckSpelling(text, 4, 8, &checker);
  EXPECT_EQ(text.Marks(), "................");
}

TEST(SpellingMarksTest, NothingHappensWithoutChecker) {
  TFakeText text(u"hosue");
  // A mark set beforehand shows that a null checker leaves marks alone and does not clear them.
  text.SetMisspelled(0, true);
  CheckSpelling(text, 0, 4, nullptr);
  EXPECT_EQ(text.Marks(), "x....");
}

TEST(SpellingMarksTest, WordsOutsideTheCodePageAreNotChecked) {
  // The literal is split because "a" is a hex digit and would otherwise join the escape. 0x9A is
  // the lower-case form of U+0160 in Windows-1252.
  TFakeChecker checker({"caf\xE9", "\x9A" "a"});
  // U+0141 (L with stroke) has no Windows-1252 byte; its low byte 0x41 is no "A".
  TFakeText text(u"\u0141od\u017A caf\u00E9 \u0160a zzz");
  CheckSpelling(text, 0, 100, &checker);
  EXPECT_EQ(text.Marks(), ".............xxx");
  // The first word is missing from the list: it was skipped before the checker was asked, which is
  // why it stays unmarked.
  EXPECT_EQ(checker.asked, (std::vector<std::string>{"caf\xE9", "\x9A" "a", "zzz"}));
}

TEST(SpellingMarksTest, CharacterClassOfUtf16Units) {
  TFakeChecker checker({});
  struct TCase {
    char16_t Code;
    int32_t Class;
  } cases[] = {{u'A', 8}, {u'(', 2}, {u' ', 6}, {0xE9, 1}, {0x0160, 1}, {0x20AC, 1}, {0x0141, 0}, {0x4E2D, 0}};
  for (const TCase& c : cases) EXPECT_EQ(SpellingCharClass(c.Code, checker), c.Class) << int(c.Code);
}

TEST(SpellingMarksTest, KindBitsOfCharacters) {
  TFakeChecker checker({});
  struct TCase {
    char16_t Code;
    uint16_t Bits;
  } cases[] = {{u'a', kClassLetter},
               {u'(', kClassOpensWord},
               {u' ', kClassOpensWord | kClassClosesWord},
               {u'?', kClassClosesWord},
               {0xE9, 0},
               {0x0141, 0}};
  for (const TCase& c : cases) {
    const TRef<TTextChar> ch = MakeRef<TTextChar>();
    ch->Code = c.Code;
    ch->SetCharClass(SpellingKindBits(ch->Code, checker));
    // Kind is masked so that the comparison covers the class bits alone.
    EXPECT_EQ(ch->Kind() & kCharClassMask, c.Bits) << int(c.Code);
  }
}

}  // namespace
}  // namespace zn
