#pragma once
// Numeric entry fields accept a small arithmetic expression with units, and
// TNumParser evaluates it into a double in millimetres (or in whatever base
// the caller's unit factor names).
//
// The language in brief:
// - numbers: digits with one decimal point (the point, or the user's decimal
//   separator; the user's digit grouping is ignored), an exponent "e" with an
//   optional sign ("1.5e-3"), a fraction with the slash between digits
//   ("1/2"; with blanks around it, the slash divides), hexadecimal "$ff";
// - number parts joined by blanks or unit names add up: "5 1/2" is 5.5,
//   "1ft 6in" and "5'6\"" are feet plus inches; a part without a unit counts
//   in the caller's default unit;
// - operators + - * / with the usual precedence and left to right among
//   equals, ^ (power, in single precision) binding tighter, a sign before
//   any operand ("3*-2"), the functions ln exp sin cos tan log sqrt sqr
//   applied to the operand right after them, parentheses (one left open is
//   closed at the end; a stray closing one is ignored); a missing operand
//   counts as 0.
#include <string>
#include <string_view>

namespace zn {

class TNumParser {
 public:
  // Evaluates Text with bare numbers in a unit of UnitFactor millimetres.
  // True when the text is one valid value whose magnitude, in millimetres,
  // lies within [MinMagnitude, MaxMagnitude]; Result then holds it. False
  // (the caller keeps its old value) for an empty text, an unknown word, an
  // invalid number, a division by zero, the logarithm of a number <= 0, a
  // non-finite result, or a text that does not come down to one value. An
  // expression that takes 1000 evaluation rounds (one per parenthesised
  // group and a last one over the rest) is an assertion failure.
  [[nodiscard]] bool Evaluate(std::string_view text, double unitFactor);

  // The last expression after preprocessing: lower case, grouping removed,
  // decimal separators as points, hexadecimal numbers in decimal.
  std::string Text;
  double Result = 0;
  double UnitFactor = 1;
  double InvUnitFactor = 1;
  double MaxMagnitude = 1e16;
  double MinMagnitude = 0;
};

}  // namespace zn
