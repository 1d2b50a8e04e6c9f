#pragma once
// Reading the texts of stored property descriptions: default values written
// as text and comma lists of item texts and icon names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// The integer S stands for: blanks before it, an optional sign, then
// decimal digits or hexadecimal ones after "$" or "0x" (up to eight, taken
// as the bits of the number), and nothing after them. A decimal value
// outside the 32-bit range is not an integer. Empty when S is none.
std::optional<int32_t> TryStrToInt(std::string_view s);
// TryStrToInt, 0 when S is not an integer.
int32_t StrToIntDefZero(std::string_view s);

// The single S stands for, 0 when S is not one. Stored defaults are written
// with "." as the decimal point whatever the locale, so that form is tried
// first; a text in the user's locale form ("2,5" where the comma is the
// decimal separator) is accepted next. Blanks around the number, a sign and
// an exponent are allowed; a value beyond the single range is not valid.
float StrToFloatDefZero(std::string_view s);
// The same reading, empty when S is not a single.
std::optional<float> TryStrToFloat(std::string_view s);

// The items of comma text: items are separated by commas or blanks, blanks
// around them are dropped, an item in double quotes keeps its commas and
// blanks ("" inside stands for one quote), and a comma with nothing after it
// ends in an empty item. An empty S gives no items.
std::vector<std::string> CommaTextToList(std::string_view s);
// The comma text of Items, read back by CommaTextToList into the same items:
// an item that is empty or holds a blank, a control character, a comma or a
// double quote is written in double quotes with inner quotes doubled.
std::string ListToCommaText(const std::vector<std::string>& items);

}  // namespace zn
