#pragma once
// The one rule that turns a face name into part of a file name or an INI
// section name, shared by the font caches, the font store and the pickers.
#include <string>

namespace zn {

// Spaces, "-", ".", "_", ASCII digits and letters are kept; every other byte
// becomes "#" and its value as two upper-case hexadecimal digits ("&" ->
// "#26"). The result never holds a path separator.
std::string SanitiseFaceName(const std::string& faceName);

}  // namespace zn
