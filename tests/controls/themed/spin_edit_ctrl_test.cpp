// The spin edits: typed entries taken in their units or refused with the
// reason, the arrows and page keys with their range and wrap, the display
// of scale, precision and differing values, the slider's previews and its
// one commit, and the whole text selected when the field is entered.
#include "controls/themed/edits/spin_edit_ctrl.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "controls/themed/edits/spin_edit_size.h"
#include "controls/themed/edits/track_bar_popup.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// The ID that ties a field to its values: Bind puts it both in the control's binding and in the
// value shown, and the command test expects it back in the payload.
constexpr int32_t kSpinProp = 100200;

// Stands in for the receiver of a field's commands. It keeps a counted reference to each one, so a
// test can read the payload after the call that sent it has returned. The fixture has two, so that
// previews and commits are counted apart.
struct TSpinSubmissions {
  std::vector<TRef<IUserCmd>> Commands;
  void Take(IUserCmd* cmd, TCmdContext) { Commands.emplace_back(cmd); }
  // Needs at least one command, since back() on an empty vector is undefined; the tests assert the
  // count first. A float payload is tried before an integer one because whole-number fields send
  // TDataInt.
  double Last() const {
    const TData* payload = Commands.back()->GetPayload();
    float f = 0;
    int32_t i = 0;
    if (payload->GetFloat(f)) return f;
    EXPECT_TRUE(payload->GetInt(i));
    return i;
  }
};

class SpinEditTest : public ::testing::Test {
 protected:
  // Wires the field to the fixture's recorders and shows a first value. The callbacks point into
  // the fixture, so a field must not outlive its test. The value passes through a float, so 25.4
  // arrives only to float accuracy.
  template <class T>
  void Bind(T& edit, double shown) {
    edit.SetCtrlInfo({7, kSpinProp, 55, 0});
    edit.OnSetData = TCmdProc::Bind<&TSpinSubmissions::Take>(&commits_);
    edit.OnPreviewData = TCmdProc::Bind<&TSpinSubmissions::Take>(&previews_);
    edit.OnError = [this](const QString& message) { errors_.push_back(message); };
    const TDataFloat value(kSpinProp, static_cast<float>(shown));
    edit.DisplayData(&value);
  }
  // Equal bounds, such as 0 and 0, mean no range at all. The integer flag and the range are set
  // before Bind shows the value.
  std::unique_ptr<TSpinEditCtrl> Number(double min, double max, double shown, bool integer = false) {
    auto edit = std::make_unique<TSpinEditCtrl>();
    edit->IntegerData = integer;
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    Bind(*edit, shown);
    return edit;
  }
  // The field gets the address of space_, so a later SetUnitType on the fixture's work space
  // reaches fields that already exist.
  std::unique_ptr<TSpinEditCtrlSize> Size(TSizeKind kind, double shown = 10) {
    auto edit = std::make_unique<TSpinEditCtrlSize>(&space_);
    edit->SetSizeKind(kind);
    Bind(*edit, shown);
    return edit;
  }
  // Shows Edit in Window beside another field, which is returned; Edit
  // leaves the window before it goes.
  static QLineEdit* InWindow(QWidget& window, QWidget& edit) {
    // The window owns this second field through its parent link, whereas the edit stays with the
    // caller's unique_ptr. Callers declare the window first, so if an assertion returns early the
    // edit is destroyed first and removes itself from the window.
    auto* other = new QLineEdit(&window);
    edit.setParent(&window);
    edit.move(0, 40);
    window.show();
    // Qt gives keyboard focus only within the active window; without this the focus changes the
    // tests rely on might not happen.
    QApplication::setActiveWindow(&window);
    return other;
  }
  // Selecting first makes the keys replace the shown text instead of adding to it; Return then
  // commits the entry.
  static void Type(QLineEdit& edit, const char* text) {
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromUtf8(text));
    QTest::keyClick(&edit, Qt::Key_Return);
  }

  TWorkSpace space_;  // millimetres, one document unit each
  TSpinSubmissions commits_;
  TSpinSubmissions previews_;
  std::vector<QString> errors_;
};

TEST_F(SpinEditTest, TypedEntriesAreTakenInTheirUnitsOrRefusedWithTheReason) {
  struct Case {
    int kind;  // -1 plain number, -2 whole number, else a TSizeKind
    double min, max;
    const char* typed;
    double accepted;
    const char* message;  // the start of the refusal; empty: accepted
  };
  const double inch = 25.4;
  // Lengths are expected in millimetres and angles in radians, whatever was typed: "1ft 6in" is 18
  // inches, 18 * 25.4 = 457.2, and "90" is taken as degrees. A whole-number field rounds, so "2.6"
  // gives 3.
  const Case cases[] = {
      {skLength, 0, 0, "12.5", 12.5, ""},
      {skLength, 0, 0, "1in", inch, ""},
      {skLength, 0, 0, "1ft 6in", 18 * inch, ""},
      {skLength, 0, 0, "2cm + 5mm", 25, ""},
      {skLength, 0, 100, "150", 0, "Enter a value between"},
      {skLength, 0, 100, "100", 100, ""},
      {skLength, 0, 0, "100001", 0, "Enter a value between"},  // beyond the workable 100 m
      {skLength, 0, 0, "abc", 0, "\"abc\" is not a valid length."},
      {skLength, 0, 0, "1/0", 0, "\"1/0\" is not a valid length."},
      {skLength, 0, 0, "  ", 0, "Enter a length."},
      {skTextSize, 0, 0, "-3", 0, "Enter a value between"},
      {-2, 0, 0, "7", 7, ""},
      {-2, 0, 0, "2.6", 3, ""},
      {-2, 0, 0, "1e12", 0, "\"1e12\" is not a valid whole number."},
      {-2, 1, 5, "6", 0, "Enter a value between 1 and 5."},
      {-1, 0, 0, "1/4", 0.25, ""},
      {-1, 0, 0, "3*(2+1)", 9, ""},
      {skAngle, 0, 0, "90", std::numbers::pi / 2, ""},
      {skAngle, 0, 0, "45 Deg.", std::numbers::pi / 4, ""},
      {skAngle, 0, 0, "north", 0, "\"north\" is not a valid angle."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    commits_.Commands.clear();
    errors_.clear();
    std::unique_ptr<TSpinEditCtrl> edit;
    if (c.kind < 0) {
      // The starting values, 2 here and 10 for the sized fields, differ from the accepted entries
      // of their kinds. Return on an unchanged value sends nothing, so an equal one would fail the
      // count below.
      edit = Number(c.min, c.max, 2, c.kind == -2);
      edit->SetPrecision(2);
    } else {
      auto size = Size(static_cast<TSizeKind>(c.kind));
      // A case with 0 and 0 leaves the limits of the size kind in place. That is why "100001" as a
      // length and "-3" as a text size are refused although their rows name no range.
      if (c.max > 0) {
        size->SetMaxValue(c.max);
        size->SetMinValue(c.min);
      }
      edit = std::move(size);
    }
    // Taken before typing, because a refused entry must bring back exactly this text and this
    // value.
    const QString lastGood = edit->text();
    const double lastValue = edit->Value();
    Type(*edit, c.typed);
    if (*c.message == 0) {
      ASSERT_EQ(commits_.Commands.size(), 1u);
      // The payload is a float, so the tolerance grows with the value: about 0.0046 for 457.2, but
      // never less than 1e-5.
      EXPECT_NEAR(commits_.Last(), c.accepted, 1e-5 * std::max(1.0, std::abs(c.accepted)));
      EXPECT_TRUE(errors_.empty());
    } else {
      EXPECT_TRUE(commits_.Commands.empty());
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_TRUE(errors_[0].startsWith(QString::fromUtf8(c.message))) << errors_[0].toStdString();
      EXPECT_EQ(edit->LastError(), errors_[0]);
      EXPECT_EQ(edit->text(), lastGood) << "the committed value comes back";
      EXPECT_EQ(edit->Value(), lastValue);
    }
  }
}

TEST_F(SpinEditTest, ANewUnitShowsTheValueAgainAndLeavesAnEmptyFieldEmpty) {
  const auto shown = Size(skLength, 25.4);
  const auto blank = Size(skLength);
  blank->clear();  // as a bar shows a property nobody publishes
  // Nothing is sent to the fields themselves; the change reaches both through the work space they
  // share. The first goes from 25.4 mm to 1.000 in, while the cleared one must not be filled from
  // the value it still holds.
  space_.SetUnitType(kUnitInches);
  EXPECT_EQ(shown->text(), "1.000 in");
  EXPECT_EQ(blank->text(), "") << "no value to show: not \"0.000 in\"";
}

TEST_F(SpinEditTest, ArrowsStopAtTheRangeOrWrap) {
  struct Case {
    bool wrap, up;
    double from, to;
  };
  // With wrapping, a step that reaches one end lands on the other: 99 up gives 0 rather than 100,
  // and 1 down gives 100 rather than 0. Without it the end itself is reached, as in 99 to 100.
  const Case cases[] = {{false, true, 98, 99}, {false, true, 99, 100}, {true, true, 99, 0},
                        {false, false, 2, 1},  {false, false, 1, 0},   {true, false, 1, 100}};
  for (const Case& c : cases) {
    auto edit = Number(0, 100, c.from);
    edit->WrapValue = c.wrap;
    edit->StepBy(c.up, edit->Increment);
    EXPECT_EQ(edit->Value(), c.to) << c.from << (c.up ? " up" : " down") << (c.wrap ? " wrapping" : "");
  }
  // Equal bounds: no range, Up adds without limit.
  auto open = Number(5, 5, 1000);
  open->StepBy(true, 1);
  EXPECT_EQ(open->Value(), 1001);
}

TEST_F(SpinEditTest, PageKeysStepByTheLargeIncrementDownwardsForPageUp) {
  auto edit = Number(0, 100, 50);
  QTest::keyClick(edit.get(), Qt::Key_PageUp);
  EXPECT_EQ(edit->Value(), 50) << "no large increment: the key does nothing";
  edit->LargeIncrement = 10;
  QTest::keyClick(edit.get(), Qt::Key_PageUp);
  EXPECT_EQ(edit->Value(), 40);
  QTest::keyClick(edit.get(), Qt::Key_PageDown);
  QTest::keyClick(edit.get(), Qt::Key_PageDown);
  EXPECT_EQ(edit->Value(), 60);
  QTest::keyClick(edit.get(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(edit->Value(), 61);
  // Four keys changed the value: 50 to 40, back to 50, on to 60, then 61 with the arrow. The first
  // Page Up, pressed while there was no large increment, must not be counted.
  EXPECT_EQ(commits_.Commands.size(), 4u);
}

// Lengths and text sizes take Page Up and Page Down as the other fields do:
// ten of their steps, down the range for Page Up.
TEST_F(SpinEditTest, LengthsAndTextSizesPageByTenSteps) {
  struct Case {
    TSizeKind kind;
    uint8_t unit;
    Qt::Key key;
    double change;  // millimetres
  };
  // The changes are ten steps written in millimetres: 10 * 0.5 = 5 for millimetres, 10 * 12.7 =
  // 127 for inches, and ten points of 25.4 / 72 mm each for text sizes, even though the work space
  // is in millimetres.
  const Case cases[] = {
      {skLength, kUnitMillimeters, Qt::Key_PageDown, 5},  {skLength, kUnitMillimeters, Qt::Key_PageUp, -5},
      {skPosX, kUnitMillimeters, Qt::Key_PageDown, 5},    {skPosY, kUnitInches, Qt::Key_PageDown, 127},
      {skTextSize, kUnitMillimeters, Qt::Key_PageDown, 10 * 25.4 / 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " unit " << int(c.unit) << " key " << c.key);
    // Set before the field is made, so that the field starts out with the step of this unit.
    space_.SetUnitType(c.unit);
    auto field = Size(c.kind, 200);
    QTest::keyClick(field.get(), c.key);
    EXPECT_NEAR(field->Value(), 200 + c.change, 1e-9);
  }
  space_.SetUnitType(kUnitMillimeters);
}

TEST_F(SpinEditTest, AnglesStepByFiveDegreesAndPageByNinety) {
  auto angle = Size(skAngle, 0);
  angle->StepBy(true, angle->Increment);
  EXPECT_NEAR(angle->Value(), 5 * std::numbers::pi / 180, 1e-12);
  // Angles do not follow the ten-step rule, which would add only 50 degrees: from 5 the page key
  // adds 90 and gives 95. The value itself is in radians.
  QTest::keyClick(angle.get(), Qt::Key_PageDown);
  EXPECT_NEAR(angle->Value(), 95 * std::numbers::pi / 180, 1e-12);
  EXPECT_TRUE(angle->toolTip().isEmpty()) << "angles show no unit hint";
  auto length = Size(skLength, 25.4);
  EXPECT_TRUE(length->toolTip().contains(QStringLiteral("1.000"))) << length->toolTip().toStdString();
}

TEST_F(SpinEditTest, ScalePrecisionAndValuesOutsideTheRange) {
  auto percent = Number(0, 1, 0.5);
  percent->SetPrecision(0);
  // The scale applies to the text only: 0.5 is stored and 50% shown, and a typed 25 is divided by
  // 100 again to give 0.25.
  percent->SetScale(100);
  EXPECT_EQ(percent->text(), QStringLiteral("50%"));
  Type(*percent, "25");
  EXPECT_DOUBLE_EQ(percent->Value(), 0.25);
  auto general = Number(0, 0, 1234.5678);
  general->SetPrecision(-1);
  EXPECT_EQ(general->text(), QStringLiteral("1235"));
  // Precision is held between -1 and 6, so 7 becomes 6 and -3 becomes -1.
  general->SetPrecision(7);
  EXPECT_EQ(general->Precision(), 6);
  general->SetPrecision(-3);
  EXPECT_EQ(general->Precision(), -1);
  auto beyond = Number(0, 100, 20);
  // A value set by the program may lie outside the range. Only the text is limited, so showing an
  // object's value does not alter it.
  beyond->SetValue(250);
  EXPECT_EQ(beyond->text(), QStringLiteral("100.00"));
  EXPECT_EQ(beyond->Value(), 250) << "kept until the user edits";
}

TEST_F(SpinEditTest, EnterWithoutChangeSubmitsOnlyADifferingValue) {
  auto edit = Number(0, 100, 20);
  QTest::keyClick(edit.get(), Qt::Key_Return);
  EXPECT_TRUE(commits_.Commands.empty());
  TDataFloat mixed(kSpinProp, 20);
  mixed.Flags |= kDataFlagMixed;
  edit->DisplayData(&mixed);
  EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0, 0, 255));
  EXPECT_TRUE(IsMixed(edit->GetPayload().get()));
  // The number is still 20, but the mixed flag says that the objects differ, so Return without
  // typing has to send it.
  QTest::keyClick(edit.get(), Qt::Key_Return);
  ASSERT_EQ(commits_.Commands.size(), 1u);
  EXPECT_EQ(commits_.Last(), 20);
}

TEST_F(SpinEditTest, EscapeDropsTheTyping) {
  auto edit = Number(0, 100, 4, true);
  edit->selectAll();
  QTest::keyClicks(edit.get(), QStringLiteral("99"));
  QTest::keyClick(edit.get(), Qt::Key_Escape);
  EXPECT_EQ(edit->text(), QStringLiteral("4"));
  // An explicit commit shows that Escape also dropped the pending edit, and did not merely put the
  // old text back.
  edit->Commit();
  EXPECT_TRUE(commits_.Commands.empty());
}

TEST_F(SpinEditTest, SliderPreviewsInStepsAndCommitsOnceOnRelease) {
  auto edit = Number(0, 100, 50);
  edit->SetTrackBarEnabled(true);
  edit->show();
  // The slider calls take global screen positions, so the centre of the button is mapped before
  // use.
  const QPoint start = edit->SliderButton()->mapToGlobal(edit->SliderButton()->rect().center());
  edit->SliderPressed(start);
  ASSERT_TRUE(edit->Popup()->isVisible());
  // The value starts at 50 in a range of 0 to 100, so half the channel length is worth the
  // remaining 50. Screen y grows downwards, hence the subtraction to move up. Whole pixels are the
  // reason for the tolerance of 1.0.
  const int32_t half = edit->Popup()->ChannelLength() / 2;
  edit->SliderMoved(start - QPoint(0, half / 2));
  edit->SliderMoved(start - QPoint(0, half));
  EXPECT_NEAR(edit->Value(), 100, 1.0);
  EXPECT_EQ(edit->Value(), std::round(edit->Value())) << "snapped to the increment";
  EXPECT_EQ(previews_.Commands.size(), 2u);
  EXPECT_TRUE(commits_.Commands.empty());
  edit->SliderReleased();
  EXPECT_FALSE(edit->Popup()->isVisible());
  ASSERT_EQ(commits_.Commands.size(), 1u);
  EXPECT_EQ(commits_.Last(), edit->Value());
}

TEST_F(SpinEditTest, EnteringTheFieldSelectsItsWholeText) {
  QWidget window;
  auto edit = Size(skLength, 155.859);
  QLineEdit* other = InWindow(window, *edit);
  // The focus starts elsewhere, so that the click really enters the field.
  other->setFocus();
  QTest::mouseClick(edit.get(), Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->selectedText(), edit->text()) << "a click selects the whole text";
  edit->deselect();
  QTest::keyClick(edit.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit->selectedText(), edit->text());
  QTest::keyClicks(edit.get(), QStringLiteral("100"));
  QTest::keyClick(edit.get(), Qt::Key_Return);
  ASSERT_EQ(commits_.Commands.size(), 1u);
  EXPECT_EQ(commits_.Last(), 100) << "the typing replaced the old value";
  edit->setParent(nullptr);
}

TEST_F(SpinEditTest, LeavingTheFieldAfterEnterSendsNothingMore) {
  // A length shows more than was typed ("50" comes back as "50.000 mm");
  // leaving the field after Enter, or without typing, is no new entry.
  QWidget window;
  auto edit = Size(skLength, 12.5);
  QLineEdit* other = InWindow(window, *edit);
  // The first pass sends 50 and gets no answer, the second sends 60 and has it reported back. The
  // numbers differ so that the second entry is a change too.
  for (const bool answered : {false, true}) {
    commits_.Commands.clear();
    QTest::mouseClick(edit.get(), Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QTest::keyClicks(edit.get(), answered ? QStringLiteral("60") : QStringLiteral("50"));
    QTest::keyClick(edit.get(), Qt::Key_Return);
    ASSERT_EQ(commits_.Commands.size(), 1u) << answered;
    EXPECT_NE(edit->text(), answered ? QStringLiteral("60") : QStringLiteral("50")) << "shown in its unit";
    if (answered) {  // the object reports its new value back while the field has the focus
      const TDataFloat reported(kSpinProp, 60);
      edit->DisplayData(&reported);
    }
    other->setFocus();
    // Lets work queued by the focus change run before the commands are counted; a late commit
    // would otherwise go unnoticed.
    QApplication::processEvents();
    EXPECT_EQ(commits_.Commands.size(), 1u) << answered;
  }
  commits_.Commands.clear();
  edit->setFocus();
  other->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(commits_.Commands.empty()) << "entering and leaving without typing";
  edit->setParent(nullptr);
}

TEST_F(SpinEditTest, CommandsCarryTheBindingAndTheFieldsCommandType) {
  auto length = Size(skLength);
  Type(*length, "20");
  auto count = Number(0, 10, 2, true);
  Type(*count, "4");
  ASSERT_EQ(commits_.Commands.size(), 2u);
  const IUserCmd* lengthCmd = commits_.Commands[0].get();
  EXPECT_EQ(lengthCmd->GetOwnerID(), 7);
  EXPECT_EQ(lengthCmd->GetToolID(), 55);
  EXPECT_EQ(lengthCmd->GetPayload()->ID, kSpinProp);
  EXPECT_EQ(lengthCmd->GetCmdType(), ctSizeEdit);
  EXPECT_EQ(commits_.Commands[1]->GetCmdType(), ctNumEdit);
  // A whole-number field must send a TDataInt. Last() would not notice a float here, since it
  // accepts both.
  EXPECT_NE(dynamic_cast<const TDataInt*>(commits_.Commands[1]->GetPayload()), nullptr);
}

TEST_F(SpinEditTest, AnArrowAfterAnUnreadableEntryStepsFromTheLastGoodValue) {
  auto edit = Number(0, 10, 4, true);
  edit->selectAll();
  QTest::keyClicks(edit.get(), QStringLiteral("x"));
  QTest::keyClick(edit.get(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(edit->Value(), 5);
  EXPECT_EQ(edit->text(), QStringLiteral("5"));
  // The single command comes from the arrow, 4 + 1 = 5; the unreadable "x" must not send one of
  // its own.
  ASSERT_EQ(commits_.Commands.size(), 1u);
  EXPECT_EQ(commits_.Last(), 5);
}

}  // namespace
}  // namespace zn
