#pragma once
// The arithmetic of the two tool-panel layouts, kept apart from widgets so
// that it can be checked on its own: a fly-out panel lays its buttons out as
// one column or row, or as a grid of equal cells; a tool bar lays them out in
// wrapping rows, pairs double-row controls, hides low-priority buttons when
// it runs out of room and pushes right-aligned controls to the right edge.
//
// Rectangles are (Left, Top, Right, Bottom) in the panel window.
#include <cstdint>
#include <vector>

#include "platform/point_rect.h"

namespace zn {

enum TSeparatorKind : uint8_t { skTopLine, skLeftLine };

struct TPanelSeparator {
  TSeparatorKind Kind = skTopLine;
  TRect Bounds;
  friend bool operator==(const TPanelSeparator&, const TPanelSeparator&) = default;
};

// One control of a panel, in the order the layout walks them (sorted by
// position number). Controls that are not themed keep their current size and
// take no part in groups.
struct TPanelItem {
  int32_t Width = 0;
  int32_t Height = 0;
  bool Themed = false;
  int32_t GroupNo = 0;  // bits 0-7 group, 8-15 hide priority (tool bars)
  int32_t Alignment = 0;  // 1: right-aligned at the end of a tool-bar line
  bool DoubleRow = false;
};

// The windows of a fly-out panel's controls, in item order.
struct TFlyoutLayout {
  std::vector<TRect> Items;
  std::vector<TPanelSeparator> Separators;
  int32_t Width = 0;
  int32_t Height = 0;
};

// RowCount 0: natural sizes in one column (Vertical) or row; n >= 1: n equal
// cells per line. Docked (level 0) panels get taller grid separators.
TFlyoutLayout LayoutFlyoutItems(const std::vector<TPanelItem>& items, bool vertical, int32_t rowCount, bool docked);

// Where a tool-bar control goes. A double-row control shares its entry with
// the double-row control before it and lies below it.
struct TToolBarPlace {
  bool Hidden = false;  // hidden for lack of room
  TRect Bounds;
};

// What a tool bar remembers between layouts: the width and the height of the
// last one (a bar keeps its height while its width stays).
struct TToolBarMemory {
  int32_t LaidOutWidth = 0;
  int32_t LaidOutHeight = 0;
};

struct TToolBarLayout {
  std::vector<TToolBarPlace> Items;
  std::vector<TPanelSeparator> Separators;
  int32_t Width = 0;
  int32_t Height = 0;
};

// The top bar of the stack has 40-pixel rows and keeps 32-pixel buttons at
// 32; lower bars have 44-pixel rows and give such buttons 36 pixels.
TToolBarLayout LayoutToolBarItems(const std::vector<TPanelItem>& items, int32_t availableWidth, bool topBar,
                                  TToolBarMemory& memory);

}  // namespace zn
