#pragma once
// UTF-8 text (how the program keeps text) to the UTF-16 units of wide
// values such as TDataString.
#include <string>
#include <string_view>

namespace zn {

// Each malformed byte sequence (a stray continuation byte, a cut-off or
// overlong sequence, a surrogate or a code point above U+10FFFF) becomes one
// U+FFFD, so that no text is refused.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace zn
