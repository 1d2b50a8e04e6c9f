#include "controls/core/button_metrics.h"

namespace zn {

namespace {

// Style 0 by icon size: extra width beside icon and caption, height,
// margin, gap. The last row is for any other size (no icon room).
struct TIconLeftRow {
  int32_t IconSize;
  int32_t Extra;
  int32_t Height;
  int32_t Margin;
  int32_t Gap;
};
constexpr TIconLeftRow kIconLeft[] = {
    {16, 24, 26, 8, 8}, {24, 26, 32, 10, 6}, {32, 38, 38, 14, 10}, {48, 36, 56, 12, 12}, {0, 16, 28, 8, 0}};

// Style 5 by icon size: extra width beside the caption, height, gap.
struct TIconAboveRow {
  int32_t IconSize;
  int32_t Extra;
  int32_t Height;
  int32_t Gap;
};
constexpr TIconAboveRow kIconAbove[] = {{16, 16, 48, 6}, {24, 20, 58, 6}, {32, 28, 60, 4}, {48, 28, 76, 4}};

// Style 4: square buttons by icon size.
constexpr int32_t kIconOnlySide[][2] = {{16, 28}, {24, 32}, {32, 38}, {48, 54}};

const TIconLeftRow& IconLeftRow(int32_t iconSize) {
  for (const TIconLeftRow& row : kIconLeft)
    if (row.IconSize == iconSize) return row;
  return kIconLeft[4];
}

}  // namespace

TButtonMetrics GetButtonMetrics(int32_t captionWidth, int32_t iconSize, int32_t style) {
  TButtonMetrics m;
  if (style >= bsIconLeft && style <= bsCaptionCentred) {
    const TIconLeftRow& row = IconLeftRow(iconSize);
    m = {row.IconSize + captionWidth + row.Extra, row.Height, row.Margin, row.Gap};
    if (style == bsCaptionOnly || style == bsCaptionCentred) {
      m.Gap = 0;
      m.Width = captionWidth + 2 * row.Margin;
    }
    if (style == bsIconCentred || style == bsCaptionCentred) m.Margin = -1;
  } else if (style == bsIconOnly) {
    for (const auto& side : kIconOnlySide)
      if (side[0] == iconSize) m.Width = m.Height = side[1];
  } else if (style == bsIconAbove) {
    for (const TIconAboveRow& row : kIconAbove)
      if (row.IconSize == iconSize) m = {captionWidth + row.Extra, row.Height, -1, row.Gap};
  }
  return m;
}

}  // namespace zn
