// The colours a cut job shows and writes: display colour and name of each
// fill reference, from a loaded cut manager file, the built-in colours or
// the page's document.
#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"
#include "foundation/text/utf_text.h"
#include "output/cutting/cut_maker.h"

namespace zn {
namespace {

bool IsBuiltInColor(int32_t fill) { return fill >= 0x10000000 && fill <= 0x1FFFFFFF; }

// Value (brightness) 0.8 on the 0..255 scale.
constexpr uint32_t kDimValue = 204;

}  // namespace

uint32_t DimCutColor(uint32_t color) {
  const uint32_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  const uint32_t value = std::max({r, g, b});
  if (value < kDimValue) return color;
  // Hue and saturation stay when every channel scales by the same factor.
  const auto scale = [value](uint32_t c) { return static_cast<uint32_t>(std::lround(double(c) * kDimValue / value)); };
  return (color & 0xFF000000u) | scale(r) << 16 | scale(g) << 8 | scale(b);
}

uint32_t TCutMaker::GetCutColor(int32_t fill, bool dim) const {
  uint32_t color = kUnknownCutColor;
  if (Mode == cmContourCut) {
    color = kContourCutDisplayColor;
  } else if (IsBuiltInColor(fill)) {
    color = 0xFF000000u | (static_cast<uint32_t>(fill) & 0xFFFFFF);
  } else if (const int32_t k = IndexOfColorInfo(fill); k >= 0) {
    color = ColorInfos[k].Color;
  } else if (uint32_t shown = 0; Page && Page->FillToColor(fill, shown)) {
    color = shown;
  }
  return dim ? DimCutColor(color) : color;
}

bool TCutMaker::GetColorInfo(int32_t fill, TVinylColorInfo& info) const {
  if (const int32_t k = IndexOfColorInfo(fill); k >= 0) {
    info = ColorInfos[k];
    return true;
  }
  info = {};
  info.FillRef = fill;
  info.Color = GetCutColor(fill, false);
  std::string name;
  if (!Page || !Page->FillToName(fill, name) || name.empty()) name = "?" + DollarHex8(static_cast<uint32_t>(fill));
  info.Name = MakeCutfileName(Utf8ToUtf16(name));
  return true;
}

int32_t TCutMaker::IndexOfColorInfo(int32_t fill) const {
  for (size_t k = 0; k < ColorInfos.size(); ++k)
    if (ColorInfos[k].FillRef == fill) return static_cast<int32_t>(k);
  return -1;
}

}  // namespace zn
