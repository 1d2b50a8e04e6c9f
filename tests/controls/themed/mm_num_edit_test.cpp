/*
 * Exercises a length field at three levels: the model that parses, limits, steps and formats a
 * value held in millimetres, the text rules for copying and deleting, and the widget that joins
 * them to keys and callbacks. The model tests need no widget and report through the returned
 * entry, whose outcome tells a new value, a change of unit and a rejection apart. The widget tests
 * reach the inner line edit with findChild, put text in it and then commit by key or by call. A
 * rejected entry leaves the value as it was.
 */
#include "controls/themed/edits/mm_num_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/themed/edits/mm_num_clipboard.h"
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
  // A unit name alone changes only how the value is shown: 10 mm becomes 1.00 cm, or 10 / 304.8 =
  // 0.033 F. The suffixes M and m must not be folded together, since one is the shown unit and the
  // other metres.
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
    // A fresh model for each case, because a unit change would carry over to the next. No range is
    // set, and 12500 is still accepted, so the initial limits do not restrict entries.
    TmmNumModel m;
    m.SetNumberFormat(c.Unit);
    m.SetValue(10);
    const TmmNumModel::TEntry entry = m.Enter(c.Typed, false);
    SCOPED_TRACE(c.Typed);
    EXPECT_EQ(entry.Outcome, c.Outcome);
    EXPECT_NEAR(m.Value(), c.Value, 1e-3);
    EXPECT_EQ(m.Text(), c.Shown);
    // An error text comes with a rejection and with no other outcome.
    EXPECT_EQ(entry.Error.empty(), c.Outcome != O::Rejected);
  }
}

TEST(MeasurementModel, RangeRefusesAndNotifiesOnlyOnRealChange) {
  TmmNumModel m;
  m.SetMinValue(1);  // refused: above the maximum 0
  EXPECT_EQ(m.MinValue(), 0);
  // The maximum has to be raised first; a minimum of 1 is refused while the maximum is still 0.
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
  // A difference of 0.05 mm counts as no change, while 20.2 is far enough from 20 to be reported.
  EXPECT_FALSE(m.Enter("20.05", false).Notify);
  EXPECT_TRUE(m.Enter("20.2", false).Notify);
}

TEST(MeasurementModel, StepsStopAtTheRange) {
  TmmNumModel m;
  m.SetMaxValue(100);
  m.SetNumberFormat(uin);
  m.SetValue(95);
  // Half an inch up would give 95 + 12.7 = 107.7, so the step ends at 100. In centimetres the step
  // is 5 mm: 100 goes to 95, and 3 goes to 0 instead of -2.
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
  // The comma is the decimal separator here, not a thousands mark: 1234.5 / 25.4 = 48.602.
  EXPECT_EQ(FormatMeasurement(1234.5, uin, ","), "48,602 in");
}

TEST(MeasurementClipboard, CopiesTheBareNumberAndClampsDecimals) {
  const TMeasurementSeparators separators{'.', ','};
  // The thousands separator and the unit are dropped, but the suffix M is kept, without its space.
  // A text without digits still yields a number: 0, or -0 after a minus sign.
  const struct {
    const char* selected;
    const char* copied;
  } copies[] = {{"1,234.5 mm", "1234.5"}, {" mm", "0"}, {"-", "-0"}, {"- m", "-0"}, {"12.500 M", "12.500M"}};
  for (const auto& c : copies) EXPECT_EQ(MeasurementCopyText(c.selected, separators), c.copied) << c.selected;
  // Columns are the wanted decimals, the maximum text length (0 for no limit) and the result.
  // Below -1 becomes -1 and above 14 becomes 14; a length of 6 leaves room for 6 - 2 = 4.
  const struct {
    int32_t decimals, maxLength, kept;
  } decimals[] = {{-5, 0, -1}, {3, 0, 3}, {20, 0, 14}, {10, 6, 4}, {2, 6, 2}};
  for (const auto& c : decimals) EXPECT_EQ(ClampDecimals(c.decimals, c.maxLength), c.kept) << c.decimals;
}

TEST(MeasurementClipboard, DeletingASelectionKeepsTheNumberReadable) {
  const struct {
    const char* text;
    int32_t start, length, decimals;
    const char* left;
    int32_t caret;
  } cases[] = {
      {"12.5 mm", 0, 7, -1, "0.0 mm", 6},     // all of it: the unit's 0
      {"12.345", 4, 2, 3, "12.300", 4},       // fixed decimals: the fraction keeps its length
      {"12.345", 4, 2, -1, "12.3", 4},
      {"12.5 mm", 3, 1, 1, "12.0 mm", 3},     // before the unit, not at the end of the text
      {"12.345", 1, 3, -1, "1.45", 1},        // the separator stays
      {"5.5", 0, 1, -1, "0.5", 0},            // a lone integer digit becomes 0
      {"-5.5", 1, 1, -1, "-0.5", 1},
      {"-5", 0, 1, -1, "5", 0},               // the sign alone goes
      {"1234.0 mm", 0, 1, -1, "234.0 mm", 0},
  };
  // With three fixed decimals, cutting 45 from 12.345 leaves 12.3, refilled to 12.300; with -1
  // nothing is refilled. Cutting 2.3 from the same text takes the digits but leaves the separator,
  // which gives 1.45.
  for (const auto& c : cases) {
    const TNumberEditText left =
        DeleteMeasurementSelection({c.text, c.start, c.length, 0}, c.decimals, {'.', ','}, "0.0 mm");
    EXPECT_EQ(left.Text, c.left) << c.text << " from " << c.start;
    EXPECT_EQ(left.Caret, c.caret) << c.text << " from " << c.start;
  }
}

TEST(MeasurementEdit, ClipboardKeysCopyCutAndPasteByTheRules) {
  // The default locale is global to the process, so it is put back at the end. The checks between
  // are EXPECTs, which do not leave the function early and skip that.
  const QLocale kept;
  QLocale::setDefault(QLocale::c());
  TmmNumEdit edit;
  edit.SetValue(1234.5);
  edit.findChild<QLineEdit*>()->selectAll();
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234.5") << "the number without its unit";
  // One fixed decimal makes the cut below put a 0 in place of the removed 5.
  edit.SetDecimals(1);
  edit.findChild<QLineEdit*>()->setSelection(5, 1);
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "5");
  EXPECT_EQ(edit.findChild<QLineEdit*>()->text(), "1234.0 mm");
  QGuiApplication::clipboard()->setText("75");
  // Selects the leading 1, so the pasted 75 replaces it: 1234.0 becomes 75234.0.
  edit.findChild<QLineEdit*>()->setSelection(0, 1);
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.findChild<QLineEdit*>()->text(), "75234.0 mm");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(edit.Value(), 75234.0);
  QLocale::setDefault(kept);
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
  // Text set but not committed: Escape must bring back the text of the held value and leave the
  // value alone.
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
  // No handler is set yet, so the refused text is replaced by the last value and the reason stays
  // in LastError. Below, with OnInvalidEntry set, the handler is called once.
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
