#pragma once
// How dimensions look: the process-wide dimension settings (font, text
// size, colours, line width, end cap, guide mode and style, which of
// dimensions and guides are shown), held by the dimension settings engine
// while it exists, and the style values one object draws with.
#include <cstdint>
#include <string>

namespace zn {

struct TDimSettings {
  bool ShowDimensions = true;
  bool ShowGuides = true;
  int32_t FontIndex = 0;
  float TextSize = 4.938889f;  // 14 points in millimetres
  uint32_t TextColor = 0x10000000;  // colours: RGB with a tag byte on top
  int32_t EndCap = 1;
  uint32_t LineColor = 0x10000000;
  float LineWidth = 0.7055556f;  // 2 points in millimetres
  int32_t GuideMode = 2;         // 2 shows guide labels; 0 limits unlabelled x guides to the page
  int32_t GuideStyle = 0;        // 0 solid, 1 dashes 5/5, 2 dashes 10/5
  uint32_t GuideColor = 0x100040C0;
  bool Switch45 = true;
  bool LockGuides = false;  // guides ignore hit tests
  bool Switch49 = true;
  bool Switch50 = true;
  bool AllSwitches = true;
};

// The installed settings, or null while no settings engine exists.
TDimSettings* DimSettings();
// Installs Settings (null removes them); the caller keeps them alive.
void SetDimSettings(TDimSettings* settings);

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
