#pragma once
// The labels of numbered paragraphs: decimal, Roman numerals and letters,
// each optionally in round brackets and followed by a period, and the
// reading of a typed start label back into its number. The bullets dialog
// previews with these functions and the text object's bullets command
// writes its numbers with them, so both always agree.
#include <cstdint>
#include <string>

namespace zn {

// Number styles, in the order the dialog lists them.
enum : int32_t {
  kNumberDecimal = 0,     // "1, 2, 3, ..."
  kNumberRomanUpper = 1,  // "I, II, III, ..."
  kNumberRomanLower = 2,  // "i, ii, iii ..."
  kNumberLetterUpper = 3, // "A, B, C, ..."
  kNumberLetterLower = 4, // "a, b, c, ..."
  kNumberStyleCount = 5,
};

// The style list's item texts, by style.
extern const char* const kNumberStyleNames[kNumberStyleCount];

// What the bullets dialog keeps for the whole run (never saved): the last
// accepted style and decorations.
struct TBulletNumberSettings {
  int32_t BulletNumberStyle = kNumberDecimal;
  bool BulletAddPeriod = true;
  bool BulletAddBrackets = true;
};

// Roman numerals written with I, V, X, L, C, D and M up to 3999; the sign is
// dropped, 0 gives "0" and numbers from 4000 on, which have no plain
// Roman form, keep their decimal digits.
std::string RomanNumeral(int32_t n);
// Letters: 1 A .. 26 Z, then a leading letter for each further run of 26
// from B on: 27 BA, 28 BB .. 52 BZ, 53 CA, 99 DU; empty for 0 and below.
std::string LetterNumeral(int32_t n);
// Text upper-cased with everything but ASCII digits and letters removed:
// "(iv)." gives "IV".
std::string NormalizeNumberText(const std::string& text);

// The label of Number in Style (decimal for an unknown style): in brackets
// when AddBrackets, then a period when AddPeriod ("(4)."). Empty for a
// negative number.
std::string FormatBulletNumber(int32_t number, int32_t style, bool addPeriod, bool addBrackets);

// The number a typed label stands for: its decimal value when the
// normalised text is a decimal integer (any size that fits), else the
// first number from 1 to 99 whose Roman numeral (Roman styles) or letters
// (letter styles) it is; 1 when it matches nothing.
int32_t ParseStartNumber(const std::string& text, int32_t style);

}  // namespace zn
