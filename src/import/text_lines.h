#pragma once
// Text files and filter texts read as lines, the way the readers of this
// program have always taken them.
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// The lines of Text: CR LF, LF and CR each end a line; a last line without
// a break counts, an empty text has none.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace zn
