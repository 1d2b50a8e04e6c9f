/*
 * Computes the natural size of a themed edit control and divides a given size into editor and
 * label rectangles, switching on the style both times. The functions share no state: the result of
 * EditCtrlSize, or a larger size, can be passed to ArrangeEditCtrl. Neither checks that the space
 * suffices, so a size that is too small can give negative extents.
 */
#include "controls/themed/edit_ctrl_layout.h"

#include <algorithm>

namespace zn {

QSize EditCtrlSize(const TEditCtrlMeasures& m) {
  const int32_t w0 = m.EditWidth + 2 * m.MarginX;
  const int32_t h0 = m.EditHeight + 2 * m.MarginY;
  const int32_t iconHeight = 2 * m.MarginY + m.IconSize;
  const int32_t textHeight = 2 * m.MarginY + m.TextHeight;
  switch (m.Style) {
    case ecsEditOnly:
      return {w0, h0};
    case ecsIcon:
      // With EditWidth 60, IconSize 16 and the default margins and gap, the width is 64 + 16 + 4 =
      // 84.
      return {w0 + m.IconSize + m.Gap, std::max(h0, iconHeight)};
    case ecsText:
    case ecsLeftText:
      return {w0 + m.TextWidth + m.Gap, std::max(h0, textHeight)};
    case ecsLeftTextAndIcon:
      return {w0 + m.TextWidth + m.IconSize + 2 * m.Gap, std::max({h0, iconHeight, textHeight})};
    case ecsTextAbove:
      // Stacked parts share the width, so the wider one decides it, while their heights add up:
      // text 13 and editor 18 give 4 + 13 + 4 + 18 = 39.
      return {std::max(w0, m.TextWidth + 2 * m.MarginX),
              2 * m.MarginY + m.TextHeight + m.GapAbove + m.EditHeight};
    case ecsIconAndTextAbove:
      return {std::max(w0, m.TextWidth + 2 * m.MarginX + m.Gap + m.IconSize),
              std::max(m.IconSize, m.TextHeight) + 2 * m.MarginY + m.GapAbove + m.EditHeight};
  }
  return {w0, h0};
}

TEditCtrlParts ArrangeEditCtrl(const TEditCtrlMeasures& m, const QSize& size) {
  const int32_t w = size.width();
  const int32_t h = size.height();
  // An editor two pixels lower than the theme's line (a frameless field)
  // is laid out as a full line, so that rows of mixed editors line up.
  const int32_t eh = m.LineHeight == m.EditHeight + 2 ? m.LineHeight : m.EditHeight;
  // For h 22, EditHeight 18 and LineHeight 20, eh is 20 and the top is 1.
  const int32_t centredTop = (h - eh) / 2;
  const int32_t rightEditorLeft = w - m.MarginX - m.EditWidth;
  const int32_t belowTop = h - eh - m.MarginY;
  switch (m.Style) {
    case ecsEditOnly:
      // Here, as with ecsIcon and the two styles with the label above, the editor takes up extra
      // width; with the label text on the left it keeps EditWidth at the right edge.
      return {QRect(m.MarginX, centredTop, w - 2 * m.MarginX, eh), QRect()};
    case ecsIcon:
      return {QRect(m.MarginX + m.IconSize + m.Gap, centredTop, w - 2 * m.MarginX - m.IconSize - m.Gap, eh),
              QRect(m.MarginX, (h - m.IconSize) / 2, m.IconSize, m.IconSize)};
    case ecsLeftTextAndIcon: {
      // The taller of caption and icon sets the height, so both fit in one centred label.
      const int32_t labelHeight = std::max(m.TextHeight, m.IconSize);
      return {QRect(rightEditorLeft, centredTop, m.EditWidth, eh),
              QRect(m.MarginX, (h - labelHeight) / 2, w - m.MarginX - m.EditWidth - m.Gap, labelHeight)};
    }
    case ecsTextAbove:
      return {QRect(m.MarginX, belowTop, w - 2 * m.MarginX, eh), QRect(m.MarginX, m.MarginY, m.TextWidth, m.TextHeight)};
    case ecsIconAndTextAbove:
      return {QRect(m.MarginX, belowTop, w - 2 * m.MarginX, eh),
              QRect(m.MarginX, m.MarginY, w - 2 * m.MarginX, h - 2 * m.MarginY - eh - m.GapAbove)};
    case ecsText:
    case ecsLeftText:
      break;
  }
  // At the natural width the label is exactly TextWidth wide: 118 - 4 - 60 - 4 = 50 for an editor
  // of 60.
  return {QRect(rightEditorLeft, centredTop, m.EditWidth, eh),
          QRect(m.MarginX, (h - m.TextHeight) / 2, w - 2 * m.MarginX - m.EditWidth - m.Gap, m.TextHeight)};
}

}  // namespace zn
