#pragma once
// Number formatting of the user's locale for text the user sees. Stored
// numbers never go through this; they are formatted locale-independently.

namespace zn {

// The decimal separator of the user's locale. Until the GUI layer installs
// the one of its locale, it is taken from the process environment ("." when
// the environment names no usable locale).
char16_t LocaleDecimalSeparator();
// Installs Separator and returns the previous one.
char16_t SetLocaleDecimalSeparator(char16_t separator);

}  // namespace zn
