#pragma once
// The clipboard rules of the measurement edit. A copy carries the bare
// number (no thousands separators, blanks or "m" of "mm"), so it pastes
// into any number field. Cutting or replacing part of the text removes the
// selected characters one by one from the end of the selection backwards,
// keeping the number readable: the separators stay, a lone integer digit
// becomes 0 instead of vanishing, and with a fixed number of decimals the
// fraction keeps its length by taking a trailing 0 for each digit removed.
#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

// The separators of the shown text, as the locale writes them.
struct TMeasurementSeparators {
  char Decimal = '.';
  char Thousands = ',';
};

// What a copy of Selected puts on the clipboard: the text without thousands
// separators, blanks and "m"; "0" when nothing is left, "-0" for a lone "-".
std::string MeasurementCopyText(std::string_view selected, const TMeasurementSeparators& separators);

// Decimals as the edit keeps it: below 0 is -1 (no fixed number), at most
// 14, and with a maximum length (above 0) at most that length - 2.
int32_t ClampDecimals(int32_t decimals, int32_t maxLength);

// The edit's text with a selection.
struct TNumberEditText {
  std::string Text;
  int32_t SelStart = 0;
  int32_t SelLength = 0;
  // The caret afterwards.
  int32_t Caret = 0;
};

// Deletes Edit's selection by the rules above (the fraction being the
// digits after the decimal separator); a whole-text selection
// leaves ZeroText (the edit's 0 in its unit). Decimals above 0 keeps the
// fraction's length.
TNumberEditText DeleteMeasurementSelection(TNumberEditText edit, int32_t decimals, const TMeasurementSeparators& separators,
                                           std::string_view zeroText);

}  // namespace zn
