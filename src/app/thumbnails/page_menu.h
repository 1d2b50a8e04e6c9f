#pragma once
// The pop-up menu of the page thumbnail list: what each item reads and
// whether it shows, for the page the pointer was on when the menu opened,
// and what each item does.
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

class IPageTreeCommands;

enum class TPageMenuItem : uint8_t {
  FrostBackground,
  CurrentPageSize,
  Background,
  Clone,
  NewPage,
  DeletePage,
  CopySelected,
  MoveSelected,
  Cancel,
};

struct TPageMenuEntry {
  TPageMenuItem Item;
  std::string Caption;
  bool Visible = true;
  bool Checked = false;
  // A separator line follows the entry.
  bool SeparatorAfter = false;
};

struct TPageMenu {
  // The page the pointer was on (-1 for none); Delete Page remembers it.
  int32_t PointedPage = -1;
  // The page the other items act on: -1 for none or for the shown page.
  int32_t ClickedPage = -1;
  int32_t ShownPage = -1;
  std::vector<TPageMenuEntry> Entries;

  const TPageMenuEntry& Entry(TPageMenuItem item) const;
};

// The menu for a right click on page Pointed (-1: no page) while page Shown
// is in the window; Frosted checks "Frost Background".
TPageMenu BuildPageMenu(int32_t pointed, int32_t shown, bool frosted);

// Runs Item of Menu. Frost Background toggles the frost level (true: the
// level changed); Cancel does nothing.
bool RunPageMenuItem(const TPageMenu& menu, TPageMenuItem item, IPageTreeCommands& commands);

}  // namespace zn
