#pragma once
// The lists of the "Auto Numbering and Serialization" dialog: a run of
// serial numbers, and the prefix and suffix put around every line.
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

inline constexpr int32_t kMaxNumberLines = 999;

// Start and end rounded (swapped when the end lies before the start), the
// increment rounded and at least 1; the numbers from the start while they
// do not pass the end, at most kMaxNumberLines. Each is written with at
// least Digits digits, zeros in front ("007"); a minus sign stays in front
// of them.
std::vector<std::string> NumberSequence(double start, double end, double increment, int32_t digits = 1);

// Every non-empty line as Prefix + line + Suffix, empty lines dropped; the
// lines unchanged when both are empty.
std::vector<std::string> WithPrefixAndSuffix(const std::vector<std::string>& lines, const std::string& prefix,
                                             const std::string& suffix);

}  // namespace zn
