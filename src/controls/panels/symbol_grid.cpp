/*
 * Converts between grid cells and 8-bit codes and formats a code as text; both conversions start
 * from FirstCode, which keeps them inverse within a set.
 */
#include "controls/panels/symbol_grid.h"

#include <cstdio>

#include "foundation/text/utf_text.h"
#include "platform/code_page.h"

namespace zn {
namespace {

int32_t FirstCode(bool extended) { return kFirstSymbolCode + (extended ? kSymbolGrid.Count() : 0); }

}  // namespace

int32_t SymbolCodeAt(int32_t index, bool extended) {
  if (index < 0 || index >= kSymbolGrid.Count()) return -1;
  return index + FirstCode(extended);
}

// Code 65 gives cell 33 in the plain set, but 65 - 144 is negative in the extended one, hence -1.
int32_t SymbolIndexOf(int32_t code, bool extended) {
  const int32_t index = code - FirstCode(extended);
  return index >= 0 && index < kSymbolGrid.Count() ? index : -1;
}

std::u16string SymbolCharacter(int32_t code) {
  // Keeps only the low byte of the code.
  const char byte = static_cast<char>(static_cast<uint8_t>(code));
  return Cp1252ToUtf16(std::string_view(&byte, 1));
}

std::string SymbolInfoText(int32_t code) {
  char number[32];
  std::snprintf(number, sizeof number, ",  Char: %d, Unicode: $%04X", code, static_cast<unsigned>(code));
  return "\"" + Utf16ToUtf8(SymbolCharacter(code)) + "\"" + number;
}

}  // namespace zn
