#include "controls/themed/edits/general_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace zn {
namespace {

// Focus events sent straight to the field: an offscreen window need not be
// active for the field to see its focus come and go.
void EnterGeneralEditField(TGeneralEdit& field) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(&field, &in);
}
void LeaveGeneralEditField(TGeneralEdit& field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&field, &out);
}

TEST(GeneralEditTest, ReportsOnEnterAlwaysAndOnLeavingOnlyAChangeOfAThousandth) {
  struct Case {
    const char* typed;
    bool enter;
    bool reported;
  };
  // From a shown 2: a change below the report step reaches the program
  // only by Enter; a text that is no number reads as the value shown.
  const Case cases[] = {{"2.0005", false, false}, {"2.0005", true, true}, {"2.5", false, true},
                        {"2", true, true},        {"none", false, false}, {"2", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TGeneralEdit field;
    field.SetDecimals(4);
    field.SetValue(2);
    std::vector<double> reports;
    int enters = 0;
    field.OnValidEntry = [&] { reports.push_back(field.Value()); };
    field.OnEnterPress = [&] { ++enters; };
    EnterGeneralEditField(field);
    field.setText(c.typed);
    if (c.enter)
      QTest::keyClick(&field, Qt::Key_Return);
    else
      LeaveGeneralEditField(field);
    EXPECT_EQ(!reports.empty(), c.reported);
    EXPECT_EQ(enters, c.enter ? 1 : 0);
    if (c.reported) {
      EXPECT_DOUBLE_EQ(reports.front(), QString(c.typed).toDouble());
    }
  }
}

TEST(GeneralEditTest, HoldsAnEntryWithinItsRange) {
  TGeneralEdit field;
  field.SetRange(0, 255);
  field.SetValue(255);
  std::vector<double> reports;
  field.OnValidEntry = [&] { reports.push_back(field.Value()); };
  struct Case {
    const char* typed;
    bool enter;
    std::vector<double> reports;  // all reports so far
  };
  // Above the range by Enter: reported as the maximum; below by leaving: the
  // minimum; above again while the minimum was reported: the maximum.
  const Case cases[] = {{"300", true, {255}}, {"-5", false, {255, 0}}, {"400", false, {255, 0, 255}},
                        {"999", false, {255, 0, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EnterGeneralEditField(field);
    field.setText(c.typed);
    if (c.enter)
      QTest::keyClick(&field, Qt::Key_Return);
    else
      LeaveGeneralEditField(field);
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(field.text().toDouble(), c.reports.back()) << "the field shows the value held";
  }
}

TEST(GeneralEditTest, ShowsTheBareNumberWhileEditedAndTheDisplayFormatOtherwise) {
  TGeneralEdit field;
  field.SetDisplayFormat([](double value) { return QStringLiteral("%1 of 9").arg(value); });
  field.SetValue(3);
  EXPECT_EQ(field.text(), QStringLiteral("3 of 9"));
  EnterGeneralEditField(field);
  EXPECT_EQ(field.text(), QStringLiteral("3"));
  QApplication::processEvents();
  EXPECT_EQ(field.selectedText(), QStringLiteral("3")) << "entering selects the whole number";
  field.setText(QStringLiteral("7"));
  LeaveGeneralEditField(field);
  EXPECT_EQ(field.text(), QStringLiteral("7 of 9"));
  EXPECT_DOUBLE_EQ(field.Value(), 7) << "a formatted text reads as the value shown";
}

}  // namespace
}  // namespace zn
