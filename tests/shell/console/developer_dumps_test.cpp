// The developer console's texts and records: the tool shortcuts in key order
// (a binding to a tool that does not exist kept) and the outline records.
#include "shell/console/developer_dumps.h"
#include "shell/console/outline_records.h"

#include <gtest/gtest.h>

#include <array>

#include "support/circle_curve.h"

#include "framework/gui_def/tool_shortcuts.h"
#include "framework/tools/generic_tool.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

// Checks the console's two output builders without a window. The shortcut dump is compared as a
// whole text, built from a tool manager that knows one tool and a list given out of order. The
// outline records are binary, so OutlineRecordAt decodes them field by field before a square is
// compared record by record and two circles are compared by their number of control points.
TEST(DeveloperDumps, ToolShortcutsListKeyCodeAndToolInKeyOrder) {
  TToolMan tools;
  TToolInit save;
  save.ToolID = 10123;
  save.Caption = "Save";
  tools.RegisterTool(MakeRef<TGenericTool>(save));
  TToolShortCutlist shortCuts;
  // The lines are out of key order on purpose, so the order of the dump comes from Sort. Going by
  // the expected text, $2000 adds Shift and $4000 adds Ctrl to the key.
  shortCuts.LoadLines({"$4053=10123", "$2070=42", "$0070=10123"});
  shortCuts.Sort();
  // Tool 42 is not registered, so its line keeps the number and ends with an empty caption after
  // the space.
  EXPECT_EQ(DumpToolShortCuts(shortCuts, tools),
            "F1\t$0070\t10123 Save\n"
            "Shift+F1\t$2070\t42 \n"
            "Ctrl+S\t$4053\t10123 Save\n");
}

// Little-endian fields of record Index: code, x, y.
std::array<int32_t, 3> OutlineRecordAt(const std::string& bytes, size_t index) {
  const auto* at = reinterpret_cast<const uint8_t*>(bytes.data()) + index * kOutlineRecordSize;
  auto field = [&](size_t offset, size_t size) {
    uint32_t value = 0;
    // Putting the value together byte by byte makes the result independent of the host's byte
    // order and alignment.
    for (size_t i = 0; i < size; ++i) value |= uint32_t(at[offset + i]) << (8 * i);
    // Two-byte fields are sign-extended, so 0xFFFF reads as -1.
    return size == 2 ? int32_t(int16_t(value)) : int32_t(value);
  };
  return {field(0, 2), field(2, 4), field(6, 4)};
}

TEST(OutlineRecords, ContoursBecomeAHeaderAStartAndOneEndPerSegment) {
  TGeoCurvePtr square = TGeoCurve::Create();
  square->BeginUpdate(0.001f);
  for (const TPoint2D& p : {TPoint2D{1, 2}, TPoint2D{4, 2}, TPoint2D{4, 5}, TPoint2D{1, 5}}) square->AddPoint(p);
  square->EndUpdate();
  // The first point is not added again; the fourth side exists only because the curve is marked
  // closed.
  square->Closed = true;
  const std::string bytes = OutlineRecords({square.get()});
  ASSERT_EQ(bytes.size(), 6 * kOutlineRecordSize) << "header, start and four sides";
  EXPECT_EQ(OutlineRecordAt(bytes, 0), (std::array<int32_t, 3>{0, 0, 1}));
  // Coordinates are written in thousandths, so (1, 2) becomes 1000 and 2000.
  EXPECT_EQ(OutlineRecordAt(bytes, 1), (std::array<int32_t, 3>{2, 1000, 2000}));
  EXPECT_EQ(OutlineRecordAt(bytes, 2), (std::array<int32_t, 3>{2, 4000, 2000}));
  EXPECT_EQ(OutlineRecordAt(bytes, 5), (std::array<int32_t, 3>{2, 1000, 2000})) << "the closing side ends at the start";
}

TEST(OutlineRecords, BentConicsAreHalvedUntilAQuadraticFits) {
  auto controls = [](float radius) {
    const TGeoCurvePtr circle = test::CircleCurve({0, 0}, radius);
    const std::string bytes = OutlineRecords({circle.get()});
    int32_t count = 0;
    // The comparison adds 1 for each record with code 3, so more halving shows up as a larger
    // count.
    for (size_t i = 0; i < bytes.size() / kOutlineRecordSize; ++i) count += OutlineRecordAt(bytes, i)[0] == 3;
    return count;
  };
  const int32_t small = controls(0.1f), large = controls(100);
  EXPECT_GT(small, 0);
  EXPECT_GT(large, small) << "a large circle's arcs stray further from their quadratics";
}

}  // namespace
}  // namespace zn
