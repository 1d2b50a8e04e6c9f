/*
 * Builds the text lines of a numbering list in two independent steps: a run of padded numbers,
 * then a prefix and suffix around each line. The bounds and increment are turned into whole
 * numbers first, so the counting loop works on integers only.
 */
#include "app/text_commands/number_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zn {
namespace {

// Halves to the even neighbour, as the spin edits' own rounding does; the
// result kept inside the 32-bit range the edits hold.
int64_t Rounded(double value) {
  // A NaN would pass through the clamp and make the integer cast undefined. Infinities give 0 too,
  // not the limit.
  if (!std::isfinite(value)) return 0;
  constexpr double kLimit = std::numeric_limits<int32_t>::max();
  return static_cast<int64_t>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

// The sign does not count as a digit: -7 with 3 digits gives "-007".
std::string Padded(int64_t number, int32_t digits) {
  std::string text = std::to_string(number < 0 ? -number : number);
  if (static_cast<int32_t>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  return number < 0 ? "-" + text : text;
}

}  // namespace

std::vector<std::string> NumberSequence(double start, double end, double increment, int32_t digits) {
  int64_t first = Rounded(start);
  int64_t last = Rounded(end);
  if (last < first) std::swap(first, last);
  const int64_t step = std::max<int64_t>(1, Rounded(increment));
  digits = std::clamp(digits, 1, 18);
  std::vector<std::string> lines;
  // With start 5, end 1 and increment 2 the swapped run is 1, 3, 5.
  for (int64_t n = first; n <= last && static_cast<int32_t>(lines.size()) < kMaxNumberLines; n += step)
    lines.push_back(Padded(n, digits));
  return lines;
}

std::vector<std::string> WithPrefixAndSuffix(const std::vector<std::string>& lines, const std::string& prefix,
                                             const std::string& suffix) {
  if (prefix.empty() && suffix.empty()) return lines;
  std::vector<std::string> result;
  for (const std::string& line : lines)
    if (!line.empty()) result.push_back(prefix + line + suffix);
  return result;
}

}  // namespace zn
