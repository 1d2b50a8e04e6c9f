#pragma once
// The 8-bit code page of stored and byte-string text: Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

// Widens Windows-1252 bytes to UTF-16, one unit per byte. The five bytes the
// code page leaves undefined map to the control characters of the same value,
// so no byte is lost.
std::u16string Cp1252ToUtf16(std::string_view bytes);

// The Windows-1252 byte of one UTF-16 unit; false when the code page has no
// such character (Byte untouched).
bool Utf16ToCp1252(char16_t unit, uint8_t& byte);

// Windows-1252 case mapping of one byte: the ASCII letters, the accented
// Latin-1 letters and the four letters of the 0x80..0x9F block (S, Z and OE
// with caron or ligature, Y with diaeresis). Other bytes stay as they are.
uint8_t Cp1252UpperCase(uint8_t byte);
uint8_t Cp1252LowerCase(uint8_t byte);
std::string Cp1252UpperCase(std::string_view bytes);
std::string Cp1252LowerCase(std::string_view bytes);

}  // namespace zn
