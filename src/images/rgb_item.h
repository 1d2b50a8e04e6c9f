#pragma once
// TRGBItem: a colour record of the colour tools (quantiser, tracer
// palettes): channels 0..255 as floats, Extra the alpha (0..255) where a
// user needs one, Weight accumulated by callers, Index a palette slot, and
// Count the pixels (or weighted pixels) the colour stands for.
#include <cstdint>
#include <vector>

namespace zn {

struct TRGBItem {
  float R = 0, G = 0, B = 0;
  float Extra = 0;
  float Weight = 0;
  int32_t Index = 0;
  int32_t Count = 0;
};

using TRGBItemArray = std::vector<TRGBItem>;

}  // namespace zn
