// The per-mode rules and texts of the generic edit mode: names, required
// edit flags, contexts and cursors, the status line and hint formats, and
// the arrow keys' nudge step.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "drawing/shapes/draw_shape.h"
#include "editing/edit_mode_table.h"
#include "editing/edit_mode_texts.h"
#include "editing/nudge_step.h"
#include "foundation/text/work_space.h"
#include "support/number_locale_guard.h"

namespace zn {
namespace {

// Checks one row per mode id. A mode that is not served, such as 10 or 41, still has a name, and
// 77 shows the fallback: a name made from its number and otherwise the common values.
TEST(EditModeTable, NamesFlagsContextsAndCursorsPerMode) {
  struct TCase {
    int32_t Mode;
    const char* Name;
    int32_t Flags;
    uint8_t Context;
    int16_t Start;
    int16_t Focus;
    bool Served;
  };
  // Each row's flags contain 0x42; text mode adds 0x04 to make 0x46, and the drawing modes 30 to
  // 32 add 0x10 to make 0x52.
  const TCase cases[] = {
      {0, "", 0x42, 0, -2, -2, false},
      {1, "Object mode", 0x42, 2, -2, -2, true},
      {3, "Node Edit mode", 0x42, 6, 1, 320, true},
      {4, "Create..", 0x42, 10, -2, -2, true},
      {5, "Pasting..", 0x42, 0, 280, 280, true},
      {10, "Guide mode", 0x42, 0, -2, -2, false},
      {20, "Text mode", 0x46, 0, -2, -4, true},
      {30, "Sketching..", 0x52, 0, -2, 321, true},
      {31, "Creating Curve..", 0x52, 0, -2, 321, true},
      {32, "Creating Polyline..", 0x52, 0, -2, 321, true},
      {41, "Fill mode", 0x42, 0, -2, -2, false},
      {44, "Smooth line", 0x42, 0, -2, -2, true},
      {51, "Pan mode", 0x42, 0, -2, -2, false},
      {77, "EditMode 77", 0x42, 0, -2, -2, false},
  };
  for (const TCase& c : cases) {
    // Adds the mode id to a failure message, as the checks below look the same for every row.
    SCOPED_TRACE(c.Mode);
    EXPECT_EQ(EditModeName(c.Mode), c.Name);
    EXPECT_EQ(RequiredEditFlags(c.Mode), c.Flags);
    EXPECT_EQ(EditContextOf(c.Mode), c.Context);
    EXPECT_EQ(StartCursorOf(c.Mode), c.Start);
    EXPECT_EQ(DefaultFocusCursorOf(c.Mode), c.Focus);
    EXPECT_EQ(IsGenericEditMode(c.Mode), c.Served);
  }
  EXPECT_EQ(TextTemplateCursor(1), 125);
  EXPECT_EQ(TextTemplateCursor(2), 127);
  EXPECT_EQ(TextTemplateCursor(4), 176);
  // An unknown kind falls back to -4, the focus cursor of text mode in the table above.
  EXPECT_EQ(TextTemplateCursor(0), -4);
  // 499 and 1402 lie right beside the known ids 500 and 1401 and give the fallback -3, which pins
  // the limits of those ranges.
  for (const auto& [id, cursor] : std::vector<std::pair<int32_t, int16_t>>{
           {500, 123}, {503, 125}, {1211, 102}, {1401, 310}, {1301, 317}, {499, -3}, {1402, -3}})
    EXPECT_EQ(TemplateCursorOf(id), cursor) << id;
  EXPECT_EQ(ModeBandOf(kModeObject), nullptr);
  EXPECT_EQ(ModeBandOf(kModeText), nullptr);
}

// Fixes the units and the number separators, so texts such as "20.000 mm" compare equal on a
// machine with any regional settings.
class EditModeTexts : public ::testing::Test {
 protected:
  void SetUp() override { UseMillimetreDocumentUnits(workSpace); }
  TNumberLocaleGuard locale{u'.', u','};
  TWorkSpace workSpace;
};

TEST_F(EditModeTexts, StatusLineNamesTheModeAndTheSelection) {
  // With nothing selected the name of the mode stands alone, and the object hint is dropped even
  // though one is passed.
  EXPECT_EQ(EditStatusText(1, 0, {}, "ignored", workSpace), "Object mode");
  EXPECT_EQ(EditStatusText(3, 2, {0, 0, 20, 5}, "", workSpace),
            "Node Edit mode: 2 Objects Selected.  Width: 20.000 mm, Height: 5.000 mm");
  // The separators of a hint, a bar and a carriage return, each become a space so that the text
  // fits on one line. The word "Objects" stays plural for a count of 1.
  EXPECT_EQ(EditStatusText(1, 1, {0, 0, 20, 5}, "Box|big\rred", workSpace),
            "(Box big red)  Object mode: 1 Objects Selected.  Width: 20.000 mm, Height: 5.000 mm");
  // A line has a size of 0 across; an effect picked alone has no bounds.
  EXPECT_EQ(EditStatusText(1, 1, {0, 5, 20, 5}, "", workSpace),
            "Object mode: 1 Objects Selected.  Width: 20.000 mm, Height: 0.000 mm");
  // The size is left out for the special empty rectangle, not for a zero extent: the flat line
  // above still reports its height of 0.000 mm.
  EXPECT_EQ(EditStatusText(42, 1, kEmptyShapeRect, "fxDropShadow", workSpace),
            "(fxDropShadow)  Effect mode: 1 Objects Selected.");
}

TEST_F(EditModeTexts, HintsOfZonesHandlesAndShapes) {
  // Zone positions are plain numbers with two decimals and no unit, so no work space is passed.
  EXPECT_EQ(ZoneCaption(2, 1.5f, 3), "zone 2 x: 1.50  y: 3.00");
  // The size comes from the edges, 11 - 1 = 10 and 7 - 2 = 5, and the position is the left top
  // corner.
  EXPECT_EQ(ShapeHint(3, {1, 2, 11, 7}, workSpace), "Shape 3.|Size: 10.000 mm x 5.000 mm\rPosition: 1.000 mm, 2.000 mm");
  EXPECT_TRUE(HandleOperationHint(1).starts_with("Rotation Origin: |"));
  EXPECT_TRUE(HandleOperationHint(3).starts_with("Rotation Nodes: |"));
  EXPECT_TRUE(HandleOperationHint(4).starts_with("Rotation Origin: |"));
  EXPECT_TRUE(HandleOperationHint(5).ends_with("click on the selected items twice."));
  EXPECT_EQ(HandleOperationHint(2), "");
}

TEST(NudgeStep, StepFromSettingZoomAndKeys) {
  struct TCase {
    const char* What;
    // 37 to 40 are left, up, right and down. Y grows downwards, so up gives a negative offset.
    uint16_t Key;
    TNudgeInput In;
    TPoint2D Expected;
  };
  // By zoom the step is halved or doubled until it suits the screen: 10 units at 20 pixels are 200
  // pixels, and four halvings leave 0.625 units or 12.5 pixels. One unit at 1 pixel doubles
  // through 2 and 4, still under 5 pixels, to 8. In Shift, 4 is ctrl and 1 is shift, which takes
  // the selection's extent along the arrow's axis.
  const TCase cases[] = {
      {"setting, right", 39, {.Distance = 2, .FallbackStep = 10}, {2, 0}},
      {"zero setting falls back to 10 mm, up", 38, {.FallbackStep = 10}, {0, -10}},
      {"nothing usable gives 1, left", 37, {}, {-1, 0}},
      {"10 mm at 20 px/mm halves four times", 40, {.FallbackStep = 10, .ByZoom = true, .PixelsPerUnit = 20}, {0, 0.625f}},
      {"small step doubles up to 5 px", 39, {.Distance = 1, .ByZoom = true, .PixelsPerUnit = 1}, {8, 0}},
      {"zoom ignored without a view", 39, {.Distance = 1, .ByZoom = true}, {1, 0}},
      {"ctrl takes a tenth", 39, {.Distance = 5, .Shift = 4}, {0.5f, 0}},
      {"shift takes the width", 37, {.Distance = 5, .Shift = 1, .HasSelectionSize = true, .SelectionWidth = 30}, {-30, 0}},
      {"shift takes the height", 40, {.Distance = 5, .Shift = 1, .HasSelectionSize = true, .SelectionHeight = 7}, {0, 7}},
      {"shift without a selection size", 40, {.Distance = 5, .Shift = 1}, {0, 5}},
      {"not an arrow", 65, {.Distance = 5}, {0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TPoint2D offset = NudgeOffset(c.Key, c.In);
    // Compares with a small float tolerance, since steps such as a tenth of 5 are computed. Both
    // axes are checked, so a nudge that leaks into the other direction fails too.
    EXPECT_FLOAT_EQ(offset.X, c.Expected.X);
    EXPECT_FLOAT_EQ(offset.Y, c.Expected.Y);
  }
}

}  // namespace
}  // namespace zn
