#pragma once
// The sizes of fly-out buttons by style and icon size, as the tool-bar
// layout asks for them.
#include <cstdint>

namespace zn {

// Styles of a fly-out button.
enum TButtonStyle : int32_t {
  bsIconLeft = 0,       // icon left of the caption
  bsCaptionOnly = 1,    // caption only
  bsIconCentred = 2,    // icon and caption centred
  bsCaptionCentred = 3, // caption only, centred
  bsIconOnly = 4,       // icon only
  bsIconAbove = 5,      // icon above the caption
};

// Margin -1: centre the content instead of starting it Margin pixels in.
struct TButtonMetrics {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Margin = -1;
  int32_t Gap = 0;
  friend bool operator==(const TButtonMetrics&, const TButtonMetrics&) = default;
};

// The metrics of a button whose caption is CaptionWidth pixels wide in the
// theme font. Icon sizes other than 16, 24, 32 and 48 take the caption-only
// row in styles 0 to 3 and leave styles 4 and 5 (and unknown styles) at
// 0, 0, -1, 0.
TButtonMetrics GetButtonMetrics(int32_t captionWidth, int32_t iconSize, int32_t style);

}  // namespace zn
