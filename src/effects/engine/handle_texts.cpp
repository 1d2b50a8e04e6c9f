/*
 * Builds handle captions by joining a title, a length or point text, and percentages from
 * PercentText.
 */
#include "effects/engine/handle_texts.h"

#include <cstdio>

namespace zn {

std::string PercentText(float value) {
  char text[48];
  // 0.125 gives "12.50". Even the largest float needs only 46 characters with sign and terminator,
  // so the buffer holds it.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value) * 100.0);
  return text;
}

std::string LengthCaption(const TWorkSpace& space, const std::string& title, float length, float relative) {
  return title + space.FormatLength(kFormatAddSuffix, length) + ", (" + PercentText(relative) + "%)";
}

std::string OffsetCaption(const std::string& title, const std::string& shown, float relativeX, float relativeY) {
  return title + shown + ", (" + PercentText(relativeX) + "% , " + PercentText(relativeY) + "% ) ";
}

}  // namespace zn
