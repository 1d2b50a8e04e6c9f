#include "effects/engine/handle_texts.h"

#include <cstdio>

namespace zn {

const TWorkSpace& ShownWorkSpace() {
  static const TWorkSpace millimetres;
  const TWorkSpace* global = FindGlobalWorkSpace();
  return global ? *global : millimetres;
}

std::string PercentText(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value) * 100.0);
  return text;
}

std::string LengthCaption(const std::string& title, float length, float relative) {
  return title + ShownWorkSpace().FormatLength(kFormatAddSuffix, length) + ", (" + PercentText(relative) + "%)";
}

std::string OffsetCaption(const std::string& title, const std::string& shown, float relativeX, float relativeY) {
  return title + shown + ", (" + PercentText(relativeX) + "% , " + PercentText(relativeY) + "% ) ";
}

}  // namespace zn
