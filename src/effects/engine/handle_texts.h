#pragma once
// The texts of effect handles: lengths and points in the user's unit and
// the values relative to the effect's size reference as percentages.
#include <string>

#include "foundation/text/work_space.h"

namespace zn {

// Value * 100 with two decimals.
std::string PercentText(float value);
// Title + the length in Space's unit + ", (" + Relative as a percentage + "%)".
std::string LengthCaption(const TWorkSpace& space, const std::string& title, float length, float relative);
// Title + Shown + ", (" + the two relative values as percentages + "% ) ".
std::string OffsetCaption(const std::string& title, const std::string& shown, float relativeX, float relativeY);

}  // namespace zn
