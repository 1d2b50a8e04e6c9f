#pragma once
// TDimSettings: how the dimensions and guides of a document look and behave
// (font, text size, colours, line width, end cap, guide mode and style,
// which of dimensions and guides are shown, the guide and snap switches).
// The dimension settings engine owns them and the application state hands
// them to every open document; a document without them draws its
// dimensions with these defaults.
#include <cstdint>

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

}  // namespace zn
