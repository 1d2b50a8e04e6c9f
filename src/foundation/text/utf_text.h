#pragma once
// Conversions between UTF-8 text (how the program keeps text) and the
// UTF-16 units of wide values such as TDataString.
#include <string>
#include <string_view>

namespace zn {

// Each malformed byte sequence (a stray continuation byte, a cut-off or
// overlong sequence, a surrogate or a code point above U+10FFFF) becomes one
// U+FFFD, so that no text is refused.
std::u16string Utf8ToUtf16(std::string_view text);

// Surrogate pairs become one code point; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace zn
