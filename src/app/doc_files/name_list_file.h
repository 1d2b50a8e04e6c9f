#pragma once
// The program's small name lists (the recent-file list, the list of quick
// saves to recover): one file name per line. The file comes from outside, so
// the reader bounds what it accepts: a file longer than kMaxNameListBytes is
// not read, lines longer than kMaxStoredNameLength or holding a NUL byte are
// skipped, empty lines are dropped and at most kMaxNameListEntries names are
// kept. Names are kept as stored; callers map them with stored_names.h.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

inline constexpr size_t kMaxNameListBytes = 1 << 20;
inline constexpr size_t kMaxStoredNameLength = 4096;
inline constexpr size_t kMaxNameListEntries = 1000;

// The names of Text (lines ended by LF, CR LF or CR), within the bounds.
std::vector<std::string> ParseNameList(std::string_view text);
// One name a line, each ended by CR LF.
std::string NameListText(const std::vector<std::string>& names);

// The names of the file; false (Names empty) when it is missing, cannot be
// read or is longer than the bound.
bool ReadNameList(const std::string& fileName, std::vector<std::string>& names);
// Replaces the file whole (a failed write leaves the previous one); false
// when it cannot be written.
bool WriteNameList(const std::string& fileName, const std::vector<std::string>& names);

}  // namespace zn
