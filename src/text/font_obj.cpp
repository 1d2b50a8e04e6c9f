#include "text/font_obj.h"

#include <QChar>

namespace zn {

uint8_t FamilyKindOf(uint8_t pitchAndFamily, uint8_t charSet) {
  if (charSet == kSymbolCharSet) return kFamilySymbol;
  switch (pitchAndFamily & 0xF0) {
    case 0x10:
      return kFamilyRoman;
    case 0x20:
      return kFamilySwiss;
    case 0x30:
      return kFamilyModern;
    case 0x40:
      return kFamilyScript;
    case 0x50:
      return kFamilyDecorative;
    default:
      return kFamilyGeneric;
  }
}

char16_t UpCaseUnit(char16_t ch) {
  // One unit in, one unit out: mappings that leave the basic plane or would
  // need more units (such as sharp s) keep the unit.
  const char32_t upper = QChar::toUpper(static_cast<char32_t>(ch));
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : ch;
}

char16_t LowCaseUnit(char16_t ch) {
  const char32_t lower = QChar::toLower(static_cast<char32_t>(ch));
  return lower <= 0xFFFF ? static_cast<char16_t>(lower) : ch;
}

}  // namespace zn
