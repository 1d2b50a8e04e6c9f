/*
 * Derives a spool file name from a time and steps on until the name is free. It creates the folder
 * but not the file, so the name is not reserved for the caller.
 */
#include "output/cutting/spool_file_name.h"

#include <bit>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "output/cutting/cut_spool_file.h"

namespace zn {

std::string SpoolNameStem(uint64_t bits) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

std::string MakeSpoolFileName(const std::string& folder, std::chrono::system_clock::time_point time) {
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) return {};
  // For positive doubles the bit patterns rise with the value, so adding 1 gives the next later
  // day count and names still sort by time.
  uint64_t bits = std::bit_cast<uint64_t>(CutfileDateTime(time));
  for (int32_t attempt = 0; attempt < kSpoolNameTries; ++attempt, ++bits) {
    std::string name = folder + SpoolNameStem(bits) + kSpoolFileExtension;
    // Only a name known to be free is taken; one that cannot be checked is not.
    if (std::filesystem::symlink_status(name, error).type() == std::filesystem::file_type::not_found) return name;
  }
  return {};
}

}  // namespace zn
