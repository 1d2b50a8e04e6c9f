/*
 * Checks the sizes and rectangles computed for an edit control and its label, without creating a
 * widget. Tiny supplies measures of a few pixels, and Draw lays the control out at its own size
 * and turns each pixel into a character, so that a whole layout compares as text. The last two
 * tests compare a size and rectangles directly.
 */
#include "controls/themed/edit_ctrl_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace zn {
namespace {

// Small measures, so that a whole control fits a character grid.
TEditCtrlMeasures Tiny(TEditCtrlStyle style) {
  TEditCtrlMeasures m;
  m.Style = style;
  m.EditWidth = 6;
  m.EditHeight = 3;
  m.TextWidth = 4;
  m.TextHeight = 2;
  m.IconSize = 3;
  m.MarginX = 1;
  m.MarginY = 1;
  m.Gap = 1;
  m.GapAbove = 1;
  return m;
}

// The control at its own size: E editor, L label, . nothing, # both.
std::string Draw(const TEditCtrlMeasures& m) {
  const QSize size = EditCtrlSize(m);
  const TEditCtrlParts parts = ArrangeEditCtrl(m, size);
  std::string picture;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const bool e = parts.Editor.contains(x, y);
      const bool l = parts.Label.contains(x, y);
      // A # marks overlapping parts; no expected picture contains one.
      picture += e && l ? '#' : e ? 'E' : l ? 'L' : '.';
    }
    picture += '\n';
  }
  return picture;
}

TEST(EditCtrlLayout, EachStylePlacesEditorAndLabelWithinItsOwnSize) {
  struct Case {
    TEditCtrlStyle style;
    const char* picture;
  };
  // With icon and text above, the label is 4 + 1 + 3 = 8 wide, and the editor grows from its own 6
  // to the same 8.
  const Case cases[] = {
      {ecsEditOnly,
       "........\n"
       ".EEEEEE.\n"
       ".EEEEEE.\n"
       ".EEEEEE.\n"
       "........\n"},
      {ecsIcon,
       "............\n"
       ".LLL.EEEEEE.\n"
       ".LLL.EEEEEE.\n"
       ".LLL.EEEEEE.\n"
       "............\n"},
      {ecsText,
       ".............\n"
       ".LLLL.EEEEEE.\n"  // 2 high in 5: (5 - 2) div 2 puts it at row 1
       ".LLLL.EEEEEE.\n"
       "......EEEEEE.\n"
       ".............\n"},
      {ecsLeftTextAndIcon,
       ".................\n"
       ".LLLLLLLLLEEEEEE.\n"
       ".LLLLLLLLLEEEEEE.\n"
       ".LLLLLLLLLEEEEEE.\n"
       ".................\n"},
      {ecsTextAbove,
       "........\n"
       ".LLLL...\n"
       ".LLLL...\n"
       "........\n"
       ".EEEEEE.\n"
       ".EEEEEE.\n"
       ".EEEEEE.\n"
       "........\n"},
      {ecsIconAndTextAbove,
       "..........\n"
       ".LLLLLLLL.\n"
       ".LLLLLLLL.\n"
       ".LLLLLLLL.\n"
       "..........\n"
       ".EEEEEEEE.\n"
       ".EEEEEEEE.\n"
       ".EEEEEEEE.\n"
       "..........\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Draw(Tiny(c.style)), c.picture) << "style " << int(c.style);
}

TEST(EditCtrlLayout, EditOnlyControlIsTheEditorWithItsMargins) {
  // The margins keep their defaults, which add 4 in each direction.
  TEditCtrlMeasures m;
  m.Style = ecsEditOnly;
  m.EditWidth = 70;
  m.EditHeight = 20;
  EXPECT_EQ(EditCtrlSize(m), QSize(74, 24));
}

TEST(EditCtrlLayout, AnEditorTwoPixelsBelowTheLineIsLaidOutAsAFullLine) {
  TEditCtrlMeasures m = Tiny(ecsEditOnly);
  // Line height 5 against an editor of 3: the editor becomes 5 high, centred in the 9 at (9 - 5) /
  // 2 = 2.
  m.LineHeight = m.EditHeight + 2;
  EXPECT_EQ(ArrangeEditCtrl(m, QSize(8, 9)).Editor, QRect(1, 2, 6, 5));
  // One pixel short is not stretched: still 3 high, at (9 - 3) / 2 = 3.
  m.LineHeight = m.EditHeight + 1;
  EXPECT_EQ(ArrangeEditCtrl(m, QSize(8, 9)).Editor, QRect(1, 3, 6, 3));
}

}  // namespace
}  // namespace zn
