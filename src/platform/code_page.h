#pragma once
// The 8-bit code page of stored and byte-string text: Windows-1252.
#include <string>
#include <string_view>

namespace zn {

// Widens Windows-1252 bytes to UTF-16, one unit per byte. The five bytes the
// code page leaves undefined map to the control characters of the same value,
// so no byte is lost.
std::u16string Cp1252ToUtf16(std::string_view bytes);

}  // namespace zn
