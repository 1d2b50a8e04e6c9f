#pragma once
// Text files and definition texts read as lines.
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// The lines of Text, broken at CR LF, a lone CR or a lone LF; a line break
// at the very end gives no extra empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace zn
