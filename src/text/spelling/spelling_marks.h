#pragma once
// Marking misspelled words of a rich text. The text stream implements
// ISpellCheckedText; the check itself only needs character codes, the
// stream's word ranges and one mark per character.
//
// Characters are UTF-16 units; the dictionary is in Windows-1252. A unit up
// to 0xFF is taken as that byte, a higher unit as its Windows-1252 byte. A
// unit the code page lacks (other scripts) has no class, and a word holding
// one is not checked, so such text is never marked.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zn {

class ISpellChecker;

// What the spell check needs of a text.
class ISpellCheckedText {
 public:
  virtual ~ISpellCheckedText() = default;
  virtual int32_t GetCharCount() const = 0;
  // The UTF-16 code of character Index.
  virtual char16_t GetCharCode(int32_t Index) const = 0;
  // The words within characters A..B, as first and last character index.
  virtual std::vector<std::pair<int32_t, int32_t>> GetWordRanges(int32_t A, int32_t B) const = 0;
  virtual void SetMisspelled(int32_t Index, bool Misspelled) = 0;
};

// The Windows-1252 byte a character is checked as; none when the code page
// lacks it.
std::optional<uint8_t> SpellingByte(char16_t code);
// The class bits of a character (kCharLetter ...); 0 when it has none.
int32_t SpellingCharClass(char16_t code, ISpellChecker& checker);
// The class bits of a character's kind word for its code
// (kClassOpensWord, kClassLetter, kClassClosesWord of text_char.h); 0 when
// the code page lacks the character.
uint16_t SpellingKindBits(char16_t code, ISpellChecker& checker);
// Clears the marks of characters A..B (clamped to the text) and marks the
// characters of every word there that the checker does not know. Words are
// looked up in lower case, by their first 256 characters. Nothing happens
// without a checker.
void CheckSpelling(ISpellCheckedText& text, int32_t A, int32_t B, ISpellChecker* checker);

}  // namespace zn
