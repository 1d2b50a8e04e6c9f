#pragma once
// Appending to a file that only ever grows (the block files of a quick
// save), so that what was stored before is never rewritten.
#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

// Appends Data at the end of FileName, created when missing (a link there
// is refused), and flushes it to disk. Start takes the file's length before
// the append: the offset of Data's first byte. False when the file cannot be
// opened or not every byte was stored; bytes stored before the failure stay.
bool AppendFileBytes(const std::string& fileName, std::string_view data, int64_t& start);

}  // namespace zn
