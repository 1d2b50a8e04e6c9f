// The spin edit with a gauge: reading and writing its text, stepping, the
// gauge's bar and the drop-down track bar's positions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "controls/themed/edits/gauge_spin_edit.h"
#include "controls/themed/edits/gauge_spin_model.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

TEST(GaugeSpinModel, TextsAreReadAsTheUserMeantThem) {
  TGaugeSpinModel model;
  model.ValueUnit = "pixels";
  EXPECT_EQ(model.Format(12), "12.00 pixels");
  struct TCase {
    const char* Text;
    double Value;
    const char* Fixed;
  };
  for (const TCase& c :
       {TCase{"12.5 pixels", 12.5, ""}, TCase{"1,5", 1.5, ""}, TCase{"7 px", 7, ""}, TCase{"", 0, "0.00 pixels"},
        TCase{"-", 0, ""}, TCase{".5", 0.5, ""}, TCase{"abc", 0, "0.00 pixels"}, TCase{"1-2", 0, "0.00 pixels"}}) {
    std::string fixed;
    EXPECT_DOUBLE_EQ(model.ValueOfText(c.Text, fixed), c.Value) << c.Text;
    EXPECT_EQ(fixed, c.Fixed) << c.Text;
  }
  model.ValueUnit.clear();
  double value = 0;
  EXPECT_TRUE(model.Parse("1 234", value));
  EXPECT_EQ(value, 1234);
  model.Precision = -1;
  EXPECT_EQ(model.Format(12.3456), "12.35");
  model.Precision = 0;
  model.DecimalSeparator = ',';
  EXPECT_TRUE(model.Parse("2.5", value));  // a stray point reads as the separator
  EXPECT_EQ(value, 2.5);
}

TEST(GaugeSpinModel, StepsAndLimits) {
  TGaugeSpinModel model;  // 0 .. 100, step 1
  for (auto [from, up, down] : {std::tuple{98.0, 99.0, 97.0}, {99.0, 100.0, 98.0}, {2.0, 3.0, 1.0}, {1.0, 2.0, 0.0}}) {
    EXPECT_EQ(model.StepUp(from), up);
    EXPECT_EQ(model.StepDown(from), down);
  }
  EXPECT_EQ(model.Clamped(150), 100);
  model.MaxValue = model.MinValue = 5;  // equal limits: none
  EXPECT_EQ(model.Clamped(150), 150);
}

TEST(GaugeSpinModel, GaugeBarAndTrackPositions) {
  TGaugeSpinModel model;
  // One-sided: from the left edge to the value; 101 pixels show 0 .. 100.
  auto bar = model.Bar(50, 101);
  EXPECT_EQ(bar.Left, 0);
  EXPECT_EQ(bar.Right, 51);
  EXPECT_EQ(bar.Centre, -1);
  EXPECT_TRUE(bar.Shown);
  EXPECT_EQ(bar.Weight, 129);
  // Two-sided around 50: only the centre line at the centre.
  model.GaugeAroundCenter = 50;
  bar = model.Bar(50, 101);
  EXPECT_FALSE(bar.Shown);
  EXPECT_EQ(bar.Centre, 51);
  bar = model.Bar(25, 101);
  EXPECT_EQ(bar.Left, 26);
  EXPECT_EQ(bar.Right, 51);
  EXPECT_EQ(GaugeColour(0xFF000000, 0xFFFF0000, 128), 0xFF7F0000u);

  model.IncrementGauge = 5;
  EXPECT_EQ(model.GaugeValueAt(0, 102), 0);
  EXPECT_EQ(model.GaugeValueAt(49, 102), 50);
  EXPECT_EQ(model.TrackPosition(25), 250);
  EXPECT_EQ(model.TrackValue(0.33), 35);
  EXPECT_EQ(model.TrackValue(2), 100);
}

TEST(GaugeSpinEditWidget, ShiftArrowsStepAndTheTrackWidthIsHeld) {
  TGaugeSpinEdit edit;
  TGaugeSpinModel model;
  model.ValueUnit = "colors";
  model.Precision = 0;
  edit.SetModel(model);
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  edit.SetValue(98);
  QTest::keyClick(&edit, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(&edit, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(&edit, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(edit.text(), "100 colors");
  EXPECT_EQ(changes, 3);  // 98, 99, 100: the last step stayed at the limit
  edit.setText("250");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.text(), "100 colors");
  edit.SetTrackBarWidth(20);
  EXPECT_EQ(edit.TrackBarWidth(), 50);
  edit.SetTrackBarWidth(500);
  EXPECT_EQ(edit.TrackBarWidth(), 300);
}

TEST(GaugeSpinEditWidget, LeavingTheFieldSendsOnlyAnEntryNotYetSent) {
  // The field shows two decimals: what it shows may differ from the value
  // typed or displayed, and reading the text back is then no new entry.
  struct TSent {
    int Count = 0;
    void Take(IUserCmd*, TCmdContext) { ++Count; }
  } sent;
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* edit = new TGaugeSpinEdit(&window);
  edit->move(0, 40);
  edit->OnSubmitData = TCmdProc::Bind<&TSent::Take>(&sent);
  const TDataFloat shown(1, 12.3456f);
  edit->DisplayData(&shown);
  window.show();
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  other->setFocus();
  EXPECT_EQ(sent.Count, 0) << "entered and left without typing";
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(sent.Count, 0) << "Enter without typing";
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("33.333"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(sent.Count, 1);
  other->setFocus();
  EXPECT_EQ(sent.Count, 1) << "left after Enter";
}

}  // namespace
}  // namespace zn::test
