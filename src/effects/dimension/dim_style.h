#pragma once
// How dimensions look: the style values one object draws with, made from
// the settings of its document.
#include <cstdint>
#include <string>

#include "document/dim_settings.h"

namespace zn {

// The font families a settings font index chooses from; "Arial" for any
// other index.
std::string DimFontName(int32_t index);

inline uint32_t Opaque(uint32_t color) { return color | 0xFF000000u; }

// The values one object draws with (see TznDimObj::GetStyle).
struct TDimStyle {
  float DocScale = 1;
  float TextSize = 10;
  float LineWidth = 2;
  float Gap = 10;
  std::string FontName = "Arial";
  uint32_t LineColor = 0xFF000000;
  uint32_t TextColor = 0xFF000000;
  uint32_t GuideColor = 0xFF0080FF;
  int32_t EndCap = 0;
  // The guide settings: not available without settings or with guides off.
  bool GuideAvailable = false;
  int32_t GuideMode = 0;
  uint32_t GuideSettingColor = 0xFFFF0000;
  int32_t GuideStyle = 0;
  bool Shown = true;
  bool LabelShown = true;
};

// The style of an object of those properties: DocScale is the page's
// scale (1 for a page whose larger side is 297), PreviewMode the fixed
// look of the preview dialogs (black; the dialogs give their colours).
TDimStyle MakeDimStyle(const TDimSettings* settings, float docScale, bool previewMode, bool guide, bool showLabel);

}  // namespace zn
