/*
 * Scans a kernel table for one key and returns its figure in bytes, reading the table afresh on
 * each call.
 */
#include "platform/memory_status.h"

#include <fstream>
#include <sstream>
#include <string>

namespace zn {
namespace {

// The kilobyte count of the line "Key: N kB" of a kernel table.
std::optional<int64_t> ReadKilobytes(const char* table, const std::string& key) {
  std::ifstream file(table);
  std::string line;
  while (std::getline(file, line)) {
    // The colon must follow the key at once, so a longer key that merely begins with this one is
    // passed over.
    if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() || line[key.size()] != ':') continue;
    std::istringstream value(line.substr(key.size() + 1));
    int64_t kilobytes = 0;
    // The table counts in units of 1024 bytes: "512 kB" returns 524288.
    if (value >> kilobytes && kilobytes >= 0) return kilobytes * 1024;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> ProcessWorkingSet() { return ReadKilobytes("/proc/self/status", "VmRSS"); }

std::optional<int64_t> AvailablePhysicalMemory() { return ReadKilobytes("/proc/meminfo", "MemAvailable"); }

}  // namespace zn
