#pragma once
// The geometry of a themed edit control as plain arithmetic: how large the
// control is for its style, and where its editor and its label (icon and
// caption) go inside a given size. Kept apart from the widget so that every
// style's numbers can be checked without painting.
#include <QRect>
#include <QSize>
#include <cstdint>

#include "controls/themed/theme_ctrl_styles.h"

namespace zn {

struct TEditCtrlMeasures {
  TEditCtrlStyle Style = ecsLeftTextAndIcon;
  int32_t EditWidth = 0;
  int32_t EditHeight = 0;  // the editor's height
  // Extent of the caption followed by one blank, in the theme font.
  int32_t TextWidth = 0;
  int32_t TextHeight = 0;
  int32_t IconSize = 16;
  int32_t MarginX = 2;
  int32_t MarginY = 2;
  int32_t Gap = 4;
  int32_t GapAbove = 4;
  // The theme's edit line height.
  int32_t LineHeight = 0;
};

struct TEditCtrlParts {
  QRect Editor;
  QRect Label;  // empty: no label
};

// The control's own size for its style.
QSize EditCtrlSize(const TEditCtrlMeasures& m);
// Editor and label inside a control of Size.
TEditCtrlParts ArrangeEditCtrl(const TEditCtrlMeasures& m, const QSize& size);

}  // namespace zn
