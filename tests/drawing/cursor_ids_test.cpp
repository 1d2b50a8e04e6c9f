/*
 * Checks which Qt shape, if any, belongs to a signed 16-bit cursor number.
 */
#include "drawing/view/cursor_ids.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(CursorIds, SystemCursorsMapToQtShapesAndTheProgramsOwnToNone) {
  // The hexadecimal rows are negative numbers once cast: 0xFFF1 is -15, 0xFFF2 is -14 and 0xFFEB
  // is -21. An empty optional means no system shape.
  struct TCase {
    int16_t Id;
    std::optional<Qt::CursorShape> Shape;
  } const cases[] = {
      {crDefault, Qt::ArrowCursor},          {int16_t(0xFFF1), Qt::SplitVCursor},
      {int16_t(0xFFF2), Qt::SplitHCursor},   {int16_t(0xFFEB), Qt::PointingHandCursor},
      {crCross, Qt::CrossCursor},            {crSizeAll, Qt::SizeAllCursor},
      {crNone, Qt::BlankCursor},             {-5, std::nullopt},
      {-23, std::nullopt},                   {7, std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(SystemCursorShape(c.Id), c.Shape) << c.Id;
}

}  // namespace
}  // namespace zn
