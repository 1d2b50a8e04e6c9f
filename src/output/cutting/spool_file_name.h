#pragma once
// Names for new spool files: the creation time as the 16 upper-case hex
// digits of the bits of its day count (a double, days since 30 December
// 1899), then ".Cut". Names sort by creation time, which is the order in
// which the spooler takes the files.
#include <chrono>
#include <cstdint>
#include <string>

namespace zn {

inline constexpr int32_t kSpoolNameTries = 999;
inline constexpr char kSpoolFileExtension[] = ".Cut";

// Folder + the name of Time, or of the next of the 999 numbers that follow
// it whose file does not exist yet. Creates Folder (with its parents) when
// missing. Empty when the folder cannot be made or all 999 names are taken.
// Folder ends with a separator.
std::string MakeSpoolFileName(const std::string& folder, std::chrono::system_clock::time_point time);

// The 16-digit name part of a day count.
std::string SpoolNameStem(uint64_t bits);

}  // namespace zn
