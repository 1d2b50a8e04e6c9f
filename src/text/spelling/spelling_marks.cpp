/*
 * Turns UTF-16 characters into Windows-1252 bytes for the spell checker and writes its verdicts
 * back as one mark per character. CheckSpelling clears the marks of a range, asks the text for its
 * words and looks each one up through WordBytes. The class functions use the same byte conversion,
 * so classes and lookups agree on which characters the code page has.
 */
#include "text/spelling/spelling_marks.h"

#include <algorithm>

#include "platform/code_page.h"
#include "text/spelling/spell_checker.h"
#include "text/text_char.h"

namespace zn {
namespace {

constexpr int32_t kMaxCheckedLength = 256;

// The lower-case Windows-1252 text of a word; none when a character has no
// byte in the code page.
std::optional<std::string> WordBytes(const ISpellCheckedText& text, int32_t first, int32_t last) {
  std::string word;
  // A unit past the limit is never converted, so one without a byte there does not stop the word
  // from being checked.
  for (int32_t i = first; i <= last && i < first + kMaxCheckedLength; ++i) {
    const std::optional<uint8_t> byte = SpellingByte(text.GetCharCode(i));
    if (!byte) return std::nullopt;
    word.push_back(static_cast<char>(Cp1252LowerCase(*byte)));
  }
  return word;
}

}  // namespace

std::optional<uint8_t> SpellingByte(char16_t code) {
  if (code <= 0xFF) return static_cast<uint8_t>(code);
  uint8_t byte = 0;
  if (!Utf16ToCp1252(code, byte)) return std::nullopt;
  return byte;
}

int32_t SpellingCharClass(char16_t code, ISpellChecker& checker) {
  const std::optional<uint8_t> byte = SpellingByte(code);
  // 0 differs from kCharOther, which is 1 and means the character has a byte but no word role.
  return byte ? checker.GetCharClass(*byte) : 0;
}

uint16_t SpellingKindBits(char16_t code, ISpellChecker& checker) {
  // kCharOther sets no kind bit. A quote has class 6 (2 + 4) and so gets 0x0004 | 0x0010 = 0x0014.
  const int32_t classBits = SpellingCharClass(code, checker);
  uint16_t bits = 0;
  if (classBits & kCharBeforeWord) bits |= kClassOpensWord;
  if (classBits & kCharAfterWord) bits |= kClassClosesWord;
  if (classBits & kCharLetter) bits |= kClassLetter;
  return bits;
}

void CheckSpelling(ISpellCheckedText& text, int32_t A, int32_t B, ISpellChecker* checker) {
  if (!checker) return;
  const int32_t first = std::max(A, 0);
  // An empty text gives last = -1, and the test below ends the check.
  const int32_t last = std::min(B, text.GetCharCount() - 1);
  if (first > last) return;
  // Cleared before the lookups, so words skipped below stay unmarked.
  for (int32_t i = first; i <= last; ++i) text.SetMisspelled(i, false);
  for (const auto& [wordFirst, wordLast] : text.GetWordRanges(first, last)) {
    const std::optional<std::string> word = WordBytes(text, wordFirst, wordLast);
    if (!word || word->empty() || checker->IsKnownWord(*word)) continue;
    // Marks the whole word, also beyond the 256 characters looked up.
    for (int32_t i = wordFirst; i <= wordLast; ++i) text.SetMisspelled(i, true);
  }
}

}  // namespace zn
