#pragma once
// Number formatting of the user's locale for text the user sees. Stored
// numbers never go through this; they are formatted locale-independently.
#include <string>

namespace zn {

// The decimal separator of the user's locale. Until the GUI layer installs
// the one of its locale, it is taken from the process environment ("." when
// the environment names no usable locale).
char16_t LocaleDecimalSeparator();
// Installs Separator and returns the previous one.
char16_t SetLocaleDecimalSeparator(char16_t separator);

// The digit-grouping separator of the user's locale, 0 when the locale groups
// no digits. Taken from the process environment until the GUI layer installs
// its own (0 when the environment names no usable locale).
char16_t LocaleGroupSeparator();
// Installs Separator (0 for no grouping) and returns the previous one.
char16_t SetLocaleGroupSeparator(char16_t separator);

// Both separators as UTF-8 text; Group is empty without grouping.
struct TNumberSeparators {
  std::string Decimal;
  std::string Group;
};
TNumberSeparators LocaleNumberSeparators();

}  // namespace zn
