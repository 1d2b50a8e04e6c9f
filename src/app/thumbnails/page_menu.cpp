/*
 * Builds the page thumbnail context menu and runs the chosen item. BuildPageMenu stores the page
 * numbers in the menu along with its entries, and RunPageMenuItem reads them back, so the action
 * hits the pages the labels were made for. Frosting is switched directly; the other working items
 * go through the commands interface.
 */
#include "app/thumbnails/page_menu.h"

#include <cstdio>

#include "app/thumbnails/frost_level.h"
#include "app/thumbnails/page_tree_commands.h"
#include "foundation/assertion.h"

namespace zn {
namespace {

// The format must hold exactly one %d. Pages count from 0 inside and from 1 in the label.
std::string WithPageNumber(const char* format, int32_t index) {
  char text[64];
  std::snprintf(text, sizeof text, format, index + 1);
  return text;
}

}  // namespace

const TPageMenuEntry& TPageMenu::Entry(TPageMenuItem item) const {
  for (const TPageMenuEntry& e : Entries)
    if (e.Item == item) return e;
  ZN_ASSERT_MSG(false, "No such page menu item");
  // A reference has to be returned even after the assertion, so the first entry is used and
  // Entries must not be empty.
  return Entries.front();
}

TPageMenu BuildPageMenu(int32_t pointed, int32_t shown, bool frosted) {
  TPageMenu menu;
  menu.PointedPage = pointed;
  menu.ShownPage = shown;
  // Pointed 2 with page 0 shown gives 2 and the label "Set Page 3 as Background". Pointing at the
  // shown page gives -1, and the label becomes "Clear Background Page".
  menu.ClickedPage = pointed == shown ? -1 : pointed;
  const int32_t a = menu.ClickedPage;
  const bool onOther = a >= 0;
  using enum TPageMenuItem;
  menu.Entries = {
      {FrostBackground, "Frost Background", true, frosted, true},
      {CurrentPageSize, "Current Page Size"},
      {Background, onOther ? WithPageNumber("Set Page %d as Background", a) : "Clear Background Page"},
      {Clone, onOther ? WithPageNumber("Insert Page %d as Page Clone", a) : "Insert Page as Clone", onOther, false,
       true},
      {NewPage, "Create New Page"},
      {DeletePage, "Delete Page", true, false, true},
      {CopySelected, "Copy Selected to", onOther},
      {MoveSelected, "Move Selected to", onOther, false, true},
      {Cancel, "Cancel Menu"},
  };
  return menu;
}

// The result is true only for the frost item; it does not tell whether a command succeeded.
bool RunPageMenuItem(const TPageMenu& menu, TPageMenuItem item, IPageTreeCommands& commands) {
  const int32_t a = menu.ClickedPage;
  switch (item) {
    case TPageMenuItem::FrostBackground:
      ToggleFrostLevel();
      return true;
    case TPageMenuItem::CurrentPageSize:
      commands.EditPageSetup(0);
      break;
    case TPageMenuItem::Background:
      // For the shown page this passes -1, the case labelled as clearing the background.
      commands.SetPageBackground(menu.ShownPage, a);
      break;
    case TPageMenuItem::Clone:
      commands.ClonePageOnto(a, menu.ShownPage);
      break;
    case TPageMenuItem::NewPage:
      commands.NewPage();
      break;
    case TPageMenuItem::DeletePage:
      // Takes PointedPage, because ClickedPage is -1 when the shown page itself is to be deleted.
      commands.DeletePage(menu.PointedPage);
      break;
    case TPageMenuItem::CopySelected:
      commands.MoveSelectionToPage(a, kMoveSelectionCopy);
      break;
    case TPageMenuItem::MoveSelected:
      commands.MoveSelectionToPage(a, kMoveSelectionMove);
      break;
    case TPageMenuItem::Cancel:
      break;
  }
  return false;
}

}  // namespace zn
