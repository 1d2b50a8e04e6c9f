#pragma once
// Face names compared without regard to case, as the font lists compare
// them: by UTF-16 unit after simple upper-case mapping, so that "DejaVu" and
// "DEJAVU" (and "Émigré" and "ÉMIGRÉ") are the same name.
#include <string>

namespace zn {

// Negative, 0 or positive as A sorts before, with or after B.
int CompareFaceNames(const std::string& a, const std::string& b);
inline bool SameFaceName(const std::string& a, const std::string& b) { return CompareFaceNames(a, b) == 0; }

}  // namespace zn
