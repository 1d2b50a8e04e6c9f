#pragma once
// The text resource lists of the program (paper sizes, end caps ...) are read
// as lines, one record each. Lines end at CR LF, LF or a lone CR; a last line
// without an ending counts, an empty text has no lines.
#include <string>
#include <string_view>
#include <vector>

namespace zn {

std::vector<std::string> SplitListLines(std::string_view text);
// The lines of the file FileName; false with no lines when it is missing or
// cannot be read.
bool ReadListFile(const std::string& fileName, std::vector<std::string>& lines);

}  // namespace zn
