#include "controls/themed/edits/mm_num_edit.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/themed/edits/mm_num_model.h"

namespace zn {
namespace {

using O = TmmNumModel::TOutcome;

struct TEntryCase {
  TNumberFormat Unit;
  const char* Typed;
  O Outcome;
  double Value;        // mm after the entry (start value 10)
  const char* Shown;   // the text afterwards
};

TEST(MeasurementModel, EntriesInEveryUnit) {
  const TEntryCase cases[] = {
      {uin, "2in", O::Accepted, 50.8, "2.000 in"},
      {umm, "2in", O::Accepted, 50.8, "50.8 mm"},
      {umm, "3'", O::Accepted, 914.4, "914.4 mm"},        // feet
      {umm, "3\"", O::Accepted, 76.2, "76.2 mm"},         // inches
      {um, "12.5 M", O::Accepted, 12500, "12.500 M"},     // the shown suffix: the shown unit
      {umm, "12.5 M", O::Accepted, 12.5, "12.5 mm"},
      {umm, "12.5 m", O::Accepted, 12500, "12500.0 mm"},  // lower case: metres
      {ucm, "4", O::Accepted, 40, "4.00 cm"},             // bare numbers in the shown unit
      {uf, "1ft 6in", O::Accepted, 457.2, "1.500 F"},
      {umm, "20+5*2", O::Accepted, 30, "30.0 mm"},
      {uy, "1", O::Accepted, 914.4, "1.000 Y"},
      {umm, "  ", O::Accepted, 10, "10.0 mm"},            // empty: unchanged
      {umm, "cm", O::UnitChanged, 10, "1.00 cm"},
      {umm, "FT", O::UnitChanged, 10, "0.033 F"},
      {uin, "'", O::UnitChanged, 10, "0.033 F"},
      {umm, "abc", O::Rejected, 10, "10.0 mm"},
      {umm, "5/0", O::Rejected, 10, "10.0 mm"},
  };
  for (const TEntryCase& c : cases) {
    TmmNumModel m;
    m.SetNumberFormat(c.Unit);
    m.SetValue(10);
    const TmmNumModel::TEntry entry = m.Enter(c.Typed, false);
    SCOPED_TRACE(c.Typed);
    EXPECT_EQ(entry.Outcome, c.Outcome);
    EXPECT_NEAR(m.Value(), c.Value, 1e-3);
    EXPECT_EQ(m.Text(), c.Shown);
    EXPECT_EQ(entry.Error.empty(), c.Outcome != O::Rejected);
  }
}

TEST(MeasurementModel, RangeRefusesAndNotifiesOnlyOnRealChange) {
  TmmNumModel m;
  m.SetMinValue(1);  // refused: above the maximum 0
  EXPECT_EQ(m.MinValue(), 0);
  m.SetMaxValue(100);
  m.SetMinValue(1);
  m.SetValue(20);
  TmmNumModel::TEntry entry = m.Enter("500", false);
  EXPECT_EQ(entry.Outcome, O::Rejected);
  EXPECT_EQ(entry.Error, "Enter a length between 1.0 mm and 100.0 mm.");
  EXPECT_EQ(m.Value(), 20);
  // The same value again: no notice when the field is left, one with Enter.
  EXPECT_FALSE(m.Enter("20.0 mm", false).Notify);
  EXPECT_TRUE(m.Enter("20.0 mm", true).Notify);
  EXPECT_FALSE(m.Enter("20.05", false).Notify);
  EXPECT_TRUE(m.Enter("20.2", false).Notify);
}

TEST(MeasurementModel, StepsStopAtTheRange) {
  TmmNumModel m;
  m.SetMaxValue(100);
  m.SetNumberFormat(uin);
  m.SetValue(95);
  m.Step(true);
  EXPECT_EQ(m.Value(), 100);
  m.SetNumberFormat(ucm);
  m.Step(false);
  EXPECT_EQ(m.Value(), 95);
  m.SetValue(3);
  m.Step(false);
  EXPECT_EQ(m.Value(), 0);
}

TEST(MeasurementModel, HintInFourUnits) {
  const std::vector<std::string> expected = {"25.4 mm", "1.000 inches", "0.083 feet", "0.028 Yards"};
  EXPECT_EQ(MeasurementHint(25.4), expected);
  EXPECT_EQ(FormatMeasurement(1234.5, uin, ","), "48,602 in");
}

TEST(MeasurementEdit, EnterTakesTheEntryAndEscapeDropsTyping) {
  TmmNumEdit edit;
  int valid = 0, enter = 0;
  edit.OnValidEntry = [&] { ++valid; };
  edit.OnEnterPress = [&] { ++enter; };
  edit.SetValue(10);
  QLineEdit* line = edit.findChild<QLineEdit*>();
  line->setText("2in");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_NEAR(edit.Value(), 50.8, 1e-4);
  EXPECT_EQ(line->text().toStdString(), "50.8 mm");
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(enter, 1);
  line->setText("99");
  QTest::keyClick(&edit, Qt::Key_Escape);
  EXPECT_EQ(line->text().toStdString(), "50.8 mm");
  EXPECT_NEAR(edit.Value(), 50.8, 1e-4);
}

TEST(MeasurementEdit, RejectedEntryRestoresTextOrCallsHandler) {
  TmmNumEdit edit;
  edit.SetMaxValue(100);
  edit.SetMinValue(1);
  edit.SetValue(20);
  QLineEdit* line = edit.findChild<QLineEdit*>();
  line->setText("500");
  EXPECT_FALSE(edit.Commit(false));
  EXPECT_EQ(line->text().toStdString(), "20.0 mm");
  EXPECT_FALSE(edit.LastError().empty());
  int invalid = 0;
  edit.OnInvalidEntry = [&] { ++invalid; };
  line->setText("x");
  EXPECT_FALSE(edit.Commit(true));
  EXPECT_EQ(invalid, 1);
  EXPECT_EQ(edit.Value(), 20);
}

TEST(MeasurementEdit, UpDownStepsHalfInchesAndNotifies) {
  THackEdit edit(true);
  int valid = 0;
  edit.OnValidEntry = [&] { ++valid; };
  edit.SetNumberFormat(uin);
  edit.SetValue(0);
  edit.stepBy(1);
  EXPECT_NEAR(edit.Value(), 12.7, 1e-9);
  EXPECT_EQ(valid, 1);
  TmmNumEdit plain;
  plain.SetValue(4);
  plain.stepBy(1);  // no buttons, no steps
  EXPECT_EQ(plain.Value(), 4);
}

}  // namespace
}  // namespace zn
