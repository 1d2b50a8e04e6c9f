/*
 * Checks the one-line text of a mouse item and that such an item yields no plain integer or
 * string. The first test compares a table of hand-built events with their exact text.
 */
#include "foundation/data/data_mouse.h"

#include <gtest/gtest.h>

#include "data_test_support.h"

namespace zn {
namespace {

using MouseDataTest = DataTest;

TMouseData Mouse(TMouseDataEvent event, TShiftState shift, float x, float y, uint32_t time) {
  TMouseData m;
  m.Event = event;
  m.Shift = shift;
  m.X = x;
  m.Y = y;
  m.Time = time;
  return m;
}

TEST_F(MouseDataTest, TextShowsEventCoordinatesKeysAndTime) {
  const TShiftState all = 0x7F;
  const struct {
    TMouseData Mouse;
    std::u16string Text;
  } cases[] = {
      {Mouse(meMouseDown, ShiftBit(ssShift) | ShiftBit(ssLeft), 1.5f, 2.0f, 77), u"MD:  (1.50 , 2.00)  [S,L]\t77"},
      {Mouse(meMouseMove, 0, 0.0f, -0.001f, 5), u"MM:  (0.00 , 0.00)  \t5"},
      {Mouse(meMouseUp, ShiftBit(ssRight) | ShiftBit(ssMiddle), 1.125f, -1.125f, 0),
       u"MU:  (1.13 , -1.13)  [M,R]\t0"},
      {Mouse(meMouseClick, all, 10.0f, 20.0f, 4294967295u), u" (10.00 , 20.00)  [S,A,C,L,M,R,D]\t4294967295"},
      {Mouse(meMouseLeave, ShiftBit(ssDouble), 0.0f, 0.0f, 1), u" (0.00 , 0.00)  [D]\t1"},
  };
  // Letters come in a fixed order, so right | middle gives [M,R], and without keys the brackets
  // disappear. Two-digit rounding turns 1.125 into 1.13 and -0.001 into 0.00 without a sign.
  for (const auto& c : cases) EXPECT_EQ(TDataMouse(1, c.Mouse).GetAsText(), c.Text);

  SetLocaleDecimalSeparator(u',');
  EXPECT_EQ(MouseDataText(cases[0].Mouse), u"MD:  (1,50 , 2,00)  [S,L]\t77");
}

TEST_F(MouseDataTest, ReadsAsNoPlainValue) {
  const TDataMouse item(1, Mouse(meMouseDown, 0, 1.0f, 1.0f, 1));
  int32_t i = 0;
  std::u16string s;
  EXPECT_FALSE(item.GetInt(i));
  EXPECT_FALSE(item.GetString(s));
  // Even the same object compares as -2, so 0 cannot serve as an equality test here.
  EXPECT_EQ(item.Compare(&item), -2);
}

}  // namespace
}  // namespace zn
