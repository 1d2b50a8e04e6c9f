// The program's own icons and cursors under data/: every name and number the
// program asks for resolves.
#include <gtest/gtest.h>

#include "controls/core/cursor_table.h"
#include "controls/core/icon_resources.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

// Steps up two folders from the test data to reach the program's own data. It is built before main
// runs, so TestDataDir must work that early.
const std::string kDataDir = zn::test::TestDataDir() + "/../../data";

// Requires a twentieth of the area to be more than half opaque, which catches a picture that loads
// but is blank: 12 of 256 pixels at size 16, 115 of 2304 at size 48.
TEST(ProgramIcons, EveryNamedIconIsDrawnAtTheFourSizes) {
  const TIconFolder icons(kDataDir + "/icons");
  const char* names[] = {
      "OM_Group",     "OM_Square",   "OM_SquareHol", "OM_Star",       "OM_Chaos",      "OM_Circle",    "OM_Donut",
      "OM_Packman",   "OM_Arc",      "OM_Spiral",    "OM_Arrow",      "OM_Polygon",    "OM_Triangle",  "OM_Curve",
      "OM_CurveOpen", "OM_TextBox",  "OM_Text",      "OM_TextArc",    "OM_TextPath",   "OM_TextVert",  "OM_fxOutline",
      "OM_fxInline",  "OM_fxBlock",  "OM_fxDrop",    "OM_fxMultiOL",  "OM_fxGlow",     "OM_Clone",     "OM_CloneArray",
      "OM_CloneCirc", "OM_WarpCirc", "OM_WarpTube",  "OM_WarpCoons",  "OM_WarpFlag",   "OM_WarpWaves", "OM_WarpPersp",
      "OM_DimA",      "OM_DimH",     "OM_DimV",      "ICON_INFO",     "ICON_VSLIDE",   "ICON_ELLIPSES", "ICON_NO",
      "ICON_YES",     "DropDown",    "DropLeft"};
  for (const char* name : names)
    for (int32_t size : {16, 24, 32, 48}) {
      const QImage icon = icons.LoadIcon(name, size);
      // Stops the test at the first icon of the wrong size, because the loop below reads pixels up
      // to size and a null image has none.
      ASSERT_EQ(icon.size(), QSize(size, size)) << name << " at " << size;
      int inked = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) inked += qAlpha(icon.pixel(x, y)) > 128;
      EXPECT_GE(inked, size * size / 20) << name << " at " << size << " is nearly empty";
    }
}

TEST(ProgramIcons, OtherSizesAreScaledAndStrangeNamesRefused) {
  const TIconFolder icons(kDataDir + "/icons");
  // 20 and 64 are not among the four drawn sizes and still come back exactly as asked. Sizes 0 and
  // 1000 give a null image.
  EXPECT_EQ(icons.LoadIcon("OM_Star", 20).size(), QSize(20, 20));
  EXPECT_EQ(icons.LoadIcon("OM_Star", 64).size(), QSize(64, 64));
  // An empty name and names with a path, a dot or a space are refused; "Missing" is well formed
  // but has no icon.
  for (const char* bad : {"", "../icons/16/OM_Star", "OM_Star.png", "OM Star", "Missing"})
    EXPECT_TRUE(icons.LoadIcon(bad, 16).isNull()) << bad;
  EXPECT_TRUE(icons.LoadIcon("OM_Star", 0).isNull());
  EXPECT_TRUE(icons.LoadIcon("OM_Star", 1000).isNull());
}

TEST(ProgramCursors, EveryNumberResolvesAndTheNamedOnesHaveTheirOwn) {
  TCursorTable table;
  const int16_t nodeIds[kNodeCursorCount] = {1, 2, 3, 4, 5};
  // The node cursors are loaded from the same folder with their own ids, and all of them must be
  // found.
  ASSERT_EQ(table.LoadNodeCursors(kDataDir + "/cursors", nodeIds), kNodeCursorCount);
  EXPECT_GE(table.LoadCursorTable(kDataDir + "/cursors"), 40);
  // Numbers that must have a picture of their own and not fall back to the arrow.
  const int16_t own[] = {101, 102, 103, 104, 111, 120, 123, 124, 125, 126, 127, 131, 132, 138, 142, 144, 145,
                         160, 176, 190, 202, 219, 224, 237, 238, 239, 251, 270, 275, 280, 281, 283, 284, 310,
                         311, 312, 313, 314, 315, 316, 317, 318, 320, 321, 322};
  for (const int16_t id : own) {
    EXPECT_TRUE(table.HasOwnCursor(id)) << id;
    const QCursor cursor = table.Cursor(id);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << id;
    // The hot spot has to lie inside a 32 x 32 picture, so 0 to 31 in both directions.
    EXPECT_TRUE(QRect(0, 0, 32, 32).contains(cursor.hotSpot())) << id;
  }
  // Goes through the whole range, last number included. A number without its own picture must
  // still give a usable cursor, the plain arrow.
  for (int16_t id = kFirstNumberedCursor; id <= kLastNumberedCursor; ++id) {
    const QCursor cursor = table.Cursor(id);
    EXPECT_TRUE(table.HasOwnCursor(id) ? cursor.shape() == Qt::BitmapCursor : cursor.shape() == Qt::ArrowCursor)
        << id;
  }
}

}  // namespace
}  // namespace zn
