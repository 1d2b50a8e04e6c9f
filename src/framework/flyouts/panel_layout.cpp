/*
 * Computes where panel items and separators go from sizes and group numbers alone, without
 * touching a widget. LayoutFlyoutItems measures the largest item and lets a grid or a single line
 * walk place the items in order. LayoutToolBarItems works in stages: it pairs double-row items,
 * hides what overflows, fills lines from left to right and finally pushes the tail of the last
 * line to the right edge. Its TToolBarMemory carries width and height from one call to the next,
 * so the result depends on earlier layouts as well as on the arguments.
 */
#include "framework/flyouts/panel_layout.h"

#include <algorithm>
#include <optional>

namespace zn {
namespace {

// Floor for the common cell size. An empty single-line panel therefore still measures 16 across
// its line.
constexpr int32_t kMinCellSize = 16;

TRect Bounds(int32_t x, int32_t y, int32_t w, int32_t h) { return TRect{x, y, x + w, y + h}; }

// Fly-out panels: a grid of RowCount cells per line. Lines run left to right
// when vertical (each line a row), top to bottom otherwise.
struct TGridWalk {
  bool Vertical;
  int32_t Count;
  int32_t CellW;
  int32_t CellH;
  bool Docked;
  // X and Y are where the next cell goes and K counts the cells already in the current line. ExtW
  // and ExtH keep the farthest edges reached, because X and Y jump back at each wrap.
  int32_t X = 0, Y = 0, K = 0, ExtW = 0, ExtH = 0;

  // A partly filled line is ended first; with K at 0 Place has already moved on, and a second step
  // would leave an empty line. Vertical and not docked, with cells 28 high and one item in the
  // second row, Y goes from 28 to 56, the separator covers 57 to 59 and the next group starts at
  // 59.
  TPanelSeparator Separator() {
    TPanelSeparator sep;
    if (Vertical) {
      if (K > 0) Y += CellH;
      Y += 1;
      X = 0;
      K = 0;
      const int32_t height = Docked ? 8 : 2;
      sep = {skTopLine, Bounds(0, Docked ? Y + 3 : Y, Count * CellW, height)};
      Y += height;
      ExtH = std::max(ExtH, Y);
    } else {
      if (K > 0) X += CellW;
      X += 1;
      Y = 0;
      K = 0;
      sep = {skLeftLine, Bounds(X, 0, 2, Count * CellH)};
      X += 2;
      ExtW = std::max(ExtW, X);
    }
    return sep;
  }

  TRect Place() {
    const TRect at = Bounds(X, Y, CellW, CellH);
    // The extent is taken before the position moves. With 3 cells of 26 per row, the third sits at
    // X 52 and sets ExtW to 78, then X returns to 0.
    ExtW = std::max(ExtW, X + CellW);
    ExtH = std::max(ExtH, Y + CellH);
    if (Vertical) X += CellW; else Y += CellH;
    if (++K == Count) {
      K = 0;
      if (Vertical) { Y += CellH; X = 0; } else { X += CellW; Y = 0; }
    }
    return at;
  }
};

// One line of natural sizes.
struct TLineWalk {
  bool Vertical;
  int32_t MaxW;
  int32_t MaxH;
  int32_t X = 0, Y = 0;

  // Takes 3 pixels along the line, a gap of 1 and a stroke of 2, and spans the full cross size of
  // the panel.
  TPanelSeparator Separator() {
    if (Vertical) {
      Y += 1;
      const TPanelSeparator sep{skTopLine, Bounds(X, Y, MaxW, 2)};
      Y += 2;
      return sep;
    }
    X += 1;
    const TPanelSeparator sep{skLeftLine, Bounds(X, Y, 2, MaxH)};
    X += 2;
    return sep;
  }

  // In a column items are stretched to the widest one. In a row they keep their width and are
  // centred: height 16 in a row of 24 starts 4 pixels down.
  TRect Place(const TPanelItem& item) {
    if (Vertical) {
      const TRect at = Bounds(X, Y, MaxW, item.Height);
      Y += item.Height;
      return at;
    }
    const TRect at = Bounds(X, Y + (MaxH - item.Height) / 2, item.Width, item.Height);
    X += item.Width;
    return at;
  }
};

// Items that are not themed neither cause a separator nor change the remembered group, so an edit
// control between two items of group 1 does not split them. The separator has to be made before
// the item is placed, since making it moves the walk.
template <class TWalk, class TPlace>
void WalkFlyoutItems(const std::vector<TPanelItem>& items, TWalk& walk, TFlyoutLayout& out, TPlace place) {
  std::optional<int32_t> previousGroup;
  for (size_t i = 0; i < items.size(); ++i) {
    const TPanelItem& item = items[i];
    if (item.Themed) {
      if (i > 0 && previousGroup && *previousGroup != item.GroupNo) out.Separators.push_back(walk.Separator());
      previousGroup = item.GroupNo;
    }
    out.Items.push_back(place(item));
  }
}

}  // namespace

TFlyoutLayout LayoutFlyoutItems(const std::vector<TPanelItem>& items, bool vertical, int32_t rowCount, bool docked) {
  int32_t maxW = kMinCellSize, maxH = kMinCellSize;
  for (const TPanelItem& item : items) {
    maxW = std::max(maxW, item.Width);
    maxH = std::max(maxH, item.Height);
  }
  TFlyoutLayout out;
  // No row count means one line of natural sizes; otherwise each item gets an equal cell, padded
  // by 2 in width and 4 in height. Five items of 24 by 24, vertical with 3 per row, give cells of
  // 26 by 28 and a panel of 78 by 56.
  if (rowCount <= 0) {
    TLineWalk walk{vertical, maxW, maxH};
    WalkFlyoutItems(items, walk, out, [&](const TPanelItem& item) { return walk.Place(item); });
    out.Width = vertical ? maxW : walk.X;
    out.Height = vertical ? walk.Y : maxH;
  } else {
    TGridWalk walk{vertical, rowCount, maxW + 2, maxH + 4, docked};
    WalkFlyoutItems(items, walk, out, [&](const TPanelItem&) { return walk.Place(); });
    out.Width = walk.ExtW;
    out.Height = walk.ExtH;
  }
  return out;
}

namespace {

constexpr int32_t kTopRowHeight = 40;
constexpr int32_t kRowHeight = 44;
constexpr int32_t kOverflowMinWidth = 100;
constexpr int32_t kOverflowRowHeight = 36;
constexpr int32_t kOverflowGroupGap = 16;
// Priorities are one byte, so at most 255 different ones can be hidden in turn and this bound
// leaves room for them.
constexpr int32_t kOverflowRounds = 256;

// A tool-bar entry: one control, or a double-row pair (Upper above Lower).
struct TBarEntry {
  // Indices into the caller's item list, which must stay unchanged while entries are in use. A
  // single control is held in Upper.
  int32_t Upper = -1;
  int32_t Lower = -1;  // -1: a single control
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t GroupNo = 0;
  bool Themed = false;
  int32_t Alignment = 0;
  bool Hidden = false;
  bool IsPair() const { return Lower >= 0; }
};

// Joins neighbours only when both are themed, double-row and equal in the whole GroupNo, hide
// priority included. A full pair takes no third item: A, B, C become the pair A over B and a
// single C. A pair drops Themed, so later steps recognise it through IsPair.
std::vector<TBarEntry> PairDoubleRows(const std::vector<TPanelItem>& items) {
  std::vector<TBarEntry> entries;
  for (int32_t i = 0; i < static_cast<int32_t>(items.size()); ++i) {
    const TPanelItem& item = items[i];
    if (item.Themed && item.DoubleRow && !entries.empty()) {
      TBarEntry& last = entries.back();
      const TPanelItem* previous = last.IsPair() ? nullptr : &items[last.Upper];
      if (previous && previous->Themed && previous->DoubleRow && previous->GroupNo == item.GroupNo) {
        last.Lower = i;
        last.Width = std::max(previous->Width, item.Width);
        last.Height = previous->Height + item.Height;
        last.Themed = false;
        last.Alignment = 0;
        continue;
      }
    }
    entries.push_back({i, -1, item.Width, item.Height, item.GroupNo, item.Themed, item.Alignment});
  }
  return entries;
}

// Hides entries of the lowest hide priorities until the rest fits into the
// rows the bar may have.
void HideOverflow(std::vector<TBarEntry>& entries, int32_t availableWidth, const TToolBarMemory& memory) {
  // A bar 104 wide or narrower hides nothing.
  if (availableWidth - 4 <= kOverflowMinWidth) return;
  // The remembered height is valid only for the width it was laid out at. A height of 93 at the
  // same width allows 93 / 36 = 2 rows; after a change of width only one row is allowed.
  const int32_t allowedRows =
      availableWidth == memory.LaidOutWidth ? std::max(1, memory.LaidOutHeight / kOverflowRowHeight) : 1;
  std::vector<int32_t> widths, keys;
  for (const TBarEntry& entry : entries) {
    // Single controls that are not themed get width 0 and key 0, so they take no room in the
    // estimate and can never be hidden.
    const bool counted = entry.Themed || entry.IsPair();
    widths.push_back(counted ? entry.Width : 0);
    keys.push_back(counted ? entry.GroupNo : 0);
  }
  const int32_t limit = availableWidth - 4;
  // An estimate of the lines needed, separate from the real placement below. With a limit of 196,
  // widths 100 and 90 share a line in one group, but in different groups the gap makes 206 and a
  // second line.
  auto countLines = [&] {
    int32_t lines = 1, used = 0;
    std::optional<int32_t> lastGroup;
    for (size_t i = 0; i < entries.size(); ++i) {
      int32_t w = widths[i];
      if (w <= 0) continue;
      const int32_t group = keys[i] & 0xFF;
      if (i > 0 && lastGroup != group) w += kOverflowGroupGap;
      if (used + w > limit) {
        ++lines;
        used = 0;
      }
      used += w;
      lastGroup = group;
    }
    return lines;
  };
  for (int32_t round = 0; round < kOverflowRounds; ++round) {
    int32_t lowest = 0;
    for (const int32_t key : keys) {
      // GroupNo carries the group in its low byte and the hide priority in the next: 0x0305 is
      // group 5, priority 3. Priority 0 means the entry is never hidden.
      const int32_t priority = (key >> 8) & 0xFF;
      if (priority != 0 && (lowest == 0 || priority < lowest)) lowest = priority;
    }
    if (lowest == 0 || allowedRows >= countLines()) return;
    // Entries sharing the lowest priority disappear together, and the lines are counted again
    // before the next priority is touched.
    for (size_t i = 0; i < entries.size(); ++i) {
      const int32_t priority = (keys[i] >> 8) & 0xFF;
      if (widths[i] > 0 && priority >= 1 && priority <= lowest) {
        widths[i] = 0;
        keys[i] = 0;
        entries[i].Hidden = true;
      }
    }
  }
}

// A placed entry or separator of the line being filled, for right alignment.
struct TLinePart {
  int32_t Entry = -1;  // -1: a separator
  int32_t Separator = -1;
};

}  // namespace

TToolBarLayout LayoutToolBarItems(const std::vector<TPanelItem>& items, int32_t availableWidth, bool topBar,
                                  TToolBarMemory& memory) {
  TToolBarLayout out;
  // Results keep the order and number of the input, hidden items included, so callers can match
  // them by index.
  out.Items.resize(items.size());
  int32_t rowH = topBar ? kTopRowHeight : kRowHeight;
  for (const TPanelItem& item : items) rowH = std::max(rowH, item.Height);

  std::vector<TBarEntry> entries = PairDoubleRows(items);
  // Has to run before the memory is updated at the end, because it judges the rows by the previous
  // layout.
  HideOverflow(entries, availableWidth, memory);
  for (const TBarEntry& entry : entries) {
    out.Items[entry.Upper].Hidden = entry.Hidden;
    if (entry.IsPair()) out.Items[entry.Lower].Hidden = entry.Hidden;
  }

  int32_t x = 2, y = 2, contentH = 0;
  std::optional<int32_t> previousGroup;
  std::vector<TLinePart> line;
  for (int32_t e = 0; e < static_cast<int32_t>(entries.size()); ++e) {
    const TBarEntry& entry = entries[e];
    if (entry.Hidden) continue;
    const int32_t group = entry.Themed ? entry.GroupNo & 0xFF : entry.GroupNo;
    if (previousGroup && *previousGroup != group) {
      // A group change costs 7 pixels: from x 40 the stroke lies at 43 to 45 and the next entry
      // starts at 47.
      x += 3;
      out.Separators.push_back({skLeftLine, Bounds(x, y, 2, rowH)});
      line.push_back({-1, static_cast<int32_t>(out.Separators.size()) - 1});
      x += 4;
    }
    previousGroup = group;
    int32_t w = entry.Width, h = entry.Height;
    // An entry at the start of a line is never wrapped, so one wider than the bar does not leave
    // an empty line behind. With rows of 44, the first wrap moves y from 2 to 47 for the separator
    // and to 49 for the new line.
    if (x > 2 && x + w > availableWidth) {
      x = 2;
      y += rowH + 1;
      out.Separators.push_back({skTopLine, Bounds(2, y, availableWidth - 4, 2)});
      y += 2;
      // Only parts of the last line are aligned right, so earlier ones are forgotten.
      line.clear();
    }
    if (!topBar) {
      if (w == 32) w = 36;
      if (h == 32) h = 36;
    }
    if (entry.IsPair()) {
      const TPanelItem& upper = items[entry.Upper];
      const TPanelItem& lower = items[entry.Lower];
      const int32_t top = y + (rowH - h) / 2;
      out.Items[entry.Upper].Bounds = Bounds(x, top + 3, upper.Width, upper.Height - 2);
      out.Items[entry.Lower].Bounds = Bounds(x, top + upper.Height - 2, lower.Width, lower.Height - 2);
    } else {
      out.Items[entry.Upper].Bounds = Bounds(x, y + (rowH - h) / 2, w, h);
    }
    line.push_back({e, -1});
    contentH = std::max(contentH, y + rowH);
    x += w + 2;
  }

  // At an unchanged width the height never shrinks. If a bar of 93 fell to 46 once fewer rows were
  // needed, HideOverflow would allow one row next time and hide more. A new width starts from the
  // current content instead.
  if (availableWidth == memory.LaidOutWidth)
    contentH = std::max(contentH, memory.LaidOutHeight);
  else
    memory.LaidOutWidth = availableWidth;
  memory.LaidOutHeight = contentH;
  out.Width = availableWidth;
  out.Height = contentH + 2;

  // Right alignment: from the end of the last line, every part that is not
  // a themed control, or is one aligned right, moves to the right edge.
  int32_t right = availableWidth - 2;
  // Right is shifted first because the distance is taken from the old Left; the width stays the
  // same.
  auto moveTo = [](TRect& r, int32_t left) {
    r.Right += left - r.Left;
    r.Left = left;
  };
  // Runs from the last part backwards, with right as the left edge of what is already placed. In a
  // bar of 300, a last control 80 wide lands at 216 to 296 and a separator before it at 212 to
  // 214.
  for (auto part = line.rbegin(); part != line.rend(); ++part) {
    if (part->Entry < 0) {
      TRect& r = out.Separators[part->Separator].Bounds;
      right -= (r.Right - r.Left) + 2;
      moveTo(r, right);
      continue;
    }
    const TBarEntry& entry = entries[part->Entry];
    // The first themed control not aligned right ends the move, and it and what lies before it
    // stay in place. Pairs pass this test because they are not marked as themed.
    if (entry.Themed && entry.Alignment != 1) break;
    TRect& upper = out.Items[entry.Upper].Bounds;
    right -= (upper.Right - upper.Left) + 2;
    if (entry.IsPair()) {
      // Both halves share one left edge, so the wider one sets the room: upper 40 and lower 60
      // take 62 in all, gap included.
      const int32_t pairWidth = std::max(upper.Right - upper.Left, out.Items[entry.Lower].Bounds.Right -
                                                                      out.Items[entry.Lower].Bounds.Left);
      right -= pairWidth - (upper.Right - upper.Left);
      moveTo(out.Items[entry.Lower].Bounds, right);
    }
    moveTo(upper, right);
  }
  return out;
}

}  // namespace zn
