#pragma once
// The looks of themed tool controls, as the GUI definition names them: the
// options bits, the button styles and the edit control styles.
#include <cstdint>

namespace zn {

// Bits of a themed control's options.
enum TThemeCtrlOption : uint8_t { tcoDoubleRow = 1, tcoNoCheckDraw = 2 };

enum THotButtonStyle : uint8_t {
  hbsLeftTextAndIcon,
  hbsLeftTextOnly,
  hbsCntrTextAndIcon,
  hbsCntrTextOnly,
  hbsCentrIconOnly,
  hbsIconAboveText,
};

enum TEditCtrlStyle : uint8_t {
  ecsEditOnly,
  ecsIcon,
  ecsText,
  ecsLeftText,
  ecsLeftTextAndIcon,
  ecsTextAbove,
  ecsIconAndTextAbove,
};

}  // namespace zn
