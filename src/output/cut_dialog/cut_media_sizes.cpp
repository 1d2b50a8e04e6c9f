/*
 * Builds the media width choices and reads a choice back as a number of millimetres.
 */
#include "output/cut_dialog/cut_media_sizes.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace zn {

namespace {

constexpr int32_t kFirstInch = 6;
constexpr int32_t kLastInch = 100;
constexpr double kMMPerInch = 25.4;

}  // namespace

std::vector<std::string> MediaSizeItems() {
  std::vector<std::string> items{"381mm (15 inch)", "508mm (20 inch)", "584mm (23 inch)", "610mm (24 inch)", ""};
  // Millimetres are rounded to whole numbers: 6 inches are 152.4mm and read "152mm (6 inch)".
  for (int32_t inch = kFirstInch; inch <= kLastInch; ++inch)
    items.push_back(std::to_string(std::lround(inch * kMMPerInch)) + "mm (" + std::to_string(inch) + " inch)");
  return items;
}

// The number must run right up to the "mm", so a space before it gives none, and so does the empty
// item.
std::optional<float> MediaSizeOfItem(const std::string& item) {
  const size_t mm = item.find("mm");
  if (mm == std::string::npos || mm == 0) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + mm, value);
  if (error != std::errc() || end != item.data() + mm || !(value > 0)) return std::nullopt;
  return value;
}

}  // namespace zn
