// The combo box of list and Boolean properties, its item highlight, and the
// colour swatch of colour properties: what they show, what a choice
// submits, and that showing a value submits nothing.
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/themed/pickers/clr_edit_ctrl.h"
#include "controls/themed/pickers/colour_picker_button.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/pickers/item_highlight.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int32_t kChoiceProp = 1219;

struct TChoiceSubmissions {
  std::vector<TRef<IUserCmd>> Commands;
  // Holds a reference to the command, so it can still be examined after the control has let go of
  // it.
  void Take(IUserCmd* cmd, TCmdContext) { Commands.emplace_back(cmd); }
  // The reference stays valid as long as the command is in the list. An index beyond the list
  // throws instead of reading past its end.
  const TData& Payload(size_t i) const { return *Commands.at(i)->GetPayload(); }
};

class ChoiceControlsTest : public ::testing::Test {
 protected:
  // Combos made here report to the same list, so a test with two of them counts the commands of
  // both. The items are Off, On and Auto, with indices 0 to 2.
  std::unique_ptr<TComboboxCtrl> Combo(bool boolean) {
    auto combo = std::make_unique<TComboboxCtrl>();
    combo->BooleanData = boolean;
    combo->SetItemText({"Off", "On", "Auto"});
    combo->SetCtrlInfo({0, kChoiceProp, 5, -kChoiceProp});
    combo->OnSetData = TCmdProc::Bind<&TChoiceSubmissions::Take>(&submitted_);
    combo->show();
    return combo;
  }
  TChoiceSubmissions submitted_;
};

TEST_F(ChoiceControlsTest, ComboShowsValuesWithoutSubmittingAndKeepsAnUnknownIndex) {
  auto combo = Combo(false);
  // There are three items, so 7 matches none: nothing is selected, but the value is kept and
  // returned. Otherwise showing a property could silently alter it.
  const TDataInt beyond(kChoiceProp, 7);
  combo->DisplayData(&beyond);
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(combo->Value(), 7);
  int32_t value = 0;
  EXPECT_TRUE(combo->GetPayload()->GetInt(value));
  EXPECT_EQ(value, 7) << "the payload keeps the value";
  // A Boolean is shown even by a list combo: true selects index 1.
  const TDataBool yes(kChoiceProp, true);
  combo->DisplayData(&yes);
  EXPECT_EQ(combo->currentIndex(), 1);
  // No data leaves the selection as it was.
  combo->DisplayData(nullptr);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_TRUE(submitted_.Commands.empty());
}

TEST_F(ChoiceControlsTest, ChoosingSubmitsBooleanOrIndexWithTheItemText) {
  auto boolean = Combo(true);
  boolean->Commit(2);
  auto list = Combo(false);
  // The host hears of the choice once its command went out.
  size_t submittedWhenPicked = 0;
  list->OnPicked = [&] { submittedWhenPicked = submitted_.Commands.size(); };
  const TDataInt shown(kChoiceProp, 1);
  list->DisplayData(&shown);
  EXPECT_EQ(submittedWhenPicked, 0u) << "showing a value is no choice";
  list->Commit(2);
  // One command from the Boolean combo and one from this list. A callback that ran before the
  // submission would have seen 1.
  EXPECT_EQ(submittedWhenPicked, 2u);
  ASSERT_EQ(submitted_.Commands.size(), 2u);
  bool flag = false;
  EXPECT_TRUE(submitted_.Payload(0).GetBool(flag));
  EXPECT_TRUE(flag) << "any index but 0 is True";
  int32_t index = 0;
  EXPECT_TRUE(submitted_.Payload(1).GetInt(index));
  EXPECT_EQ(index, 2);
  // The payload carries the chosen item's text next to its index.
  EXPECT_EQ(submitted_.Payload(1).Desc, u"Auto");
  EXPECT_EQ(submitted_.Commands[1]->GetCmdType(), ctCombo);
}

TEST_F(ChoiceControlsTest, EscapeRestoresAndEnterCommitsAMixedValue) {
  auto combo = Combo(false);
  TDataInt mixed(kChoiceProp, 1);
  mixed.Flags |= kDataFlagMixed;
  combo->DisplayData(&mixed);
  EXPECT_TRUE(combo->Mixed());
  // Moves the selection without submitting, like a choice not yet confirmed, so that Escape has
  // something to take back to index 1.
  combo->setCurrentIndex(2);
  QTest::keyClick(combo.get(), Qt::Key_Escape);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_TRUE(submitted_.Commands.empty());
  // The index is 1 again, the same as the shown value. The command goes out because the value was
  // mixed, and afterwards it no longer is.
  QTest::keyClick(combo.get(), Qt::Key_Return);
  ASSERT_EQ(submitted_.Commands.size(), 1u) << "Enter turns a mixed value into one";
  EXPECT_FALSE(combo->Mixed());
}

TEST_F(ChoiceControlsTest, AnyKeyOpensTheListInsteadOfChangingTheValue) {
  auto combo = Combo(false);
  const TDataInt first(kChoiceProp, 0);
  combo->DisplayData(&first);
  // A plain combo box would step to the next item on this key. Here the index must stay at 0.
  QTest::keyClick(combo.get(), Qt::Key_Down);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_TRUE(submitted_.Commands.empty());
  // Closes the list that the key opened before the combo is destroyed.
  combo->hidePopup();
}

// A row maps to x = 2 * row / height; the upper ramp covers x below 1 and the lower one uses t = x
// - 1. Both are quadratic: for row 2, red is -66.583 * 0.16 - 55.329 * 0.4 + 184.46 = 151.7,
// rounded to 152.
TEST(ItemHighlight, RampsAndFrameAsDrawn) {
  const QImage image = ItemHighlightImage(QSize(20, 10));
  // Row 2 of 10: x = 0.4 on the upper ramp.
  const QRgb upper = image.pixel(5, 2);
  EXPECT_EQ(qRed(upper), static_cast<int>(std::lround(-66.583 * 0.16 - 55.329 * 0.4 + 184.46)));
  EXPECT_EQ(qBlue(upper), static_cast<int>(std::lround(-4.2686 * 0.16 - 8.9945 * 0.4 + 252.18)));
  // Row 8: x = 1.6, t = 0.6 on the lower ramp.
  const QRgb lower = image.pixel(5, 8);
  EXPECT_EQ(qGreen(lower), static_cast<int>(std::lround(-30.384 * 0.36 - 23.792 * 0.6 + 136.88)));
  // The left edge and the bottom right corner show the grey frame, which replaces the ramp there.
  EXPECT_EQ(image.pixel(0, 5), qRgb(189, 189, 189));
  EXPECT_EQ(image.pixel(19, 9), qRgb(189, 189, 189));
  // Blended at 96 of 255 over white.
  QImage canvas(20, 10, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  DrawItemHighlight(painter, QRect(0, 0, 20, 10));
  painter.end();
  // With red 152 the result is 255 - 103 * 96 / 255, about 216. The tolerance covers the rounding
  // of the painter's blend.
  EXPECT_NEAR(qRed(canvas.pixel(5, 2)), 255 + (qRed(upper) - 255) * 96 / 255.0, 1.5);
}

TEST(ComboItem, TextStartsAfterTheIconOrWhereAMissingIconWouldBe) {
  // The first dark column of a black bar drawn as the item's text.
  const auto textStart = [](const QImage& icon, bool namesIcon) {
    QImage canvas(80, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    DrawComboItem(painter, canvas.rect(), QStringLiteral("\u2588"), icon, namesIcon, 10, false, Qt::white);
    painter.end();
    for (int x = 0; x < canvas.width(); ++x)
      if (qGray(canvas.pixel(x, 10)) < 100) return x;
    return -1;
  };
  QImage icon(16, 16, QImage::Format_ARGB32);
  // Transparent, so the icon takes up its space without adding dark pixels that would be mistaken
  // for the text.
  icon.fill(Qt::transparent);
  // Measured from a named icon that did not load: the text then starts
  // at the icon's place.
  const int missing = textStart(QImage(), true);
  // Also stops the test if no text was found, since -1 would make the differences below
  // meaningless.
  ASSERT_GE(missing, 10);
  // The icon is 16 pixels wide, so the text keeps a gap of 3 behind it.
  EXPECT_EQ(textStart(icon, true) - missing, 19) << "after a drawn icon";
  EXPECT_EQ(textStart(QImage(), false) - missing, 2) << "an item without an icon";
}

TEST(ColourSwatch, ShowsDocumentColoursAndSubmitsPlainRgb) {
  TChoiceSubmissions submitted;
  TColourEditServices services;
  // Resolves reference 3 and refuses others. The top byte it sets is not part of the colour the
  // picker reports.
  services.FillRefColour = [](int32_t ref, uint32_t& rgb) {
    if (ref != 3) return false;
    rgb = 0xFF00FF00;  // document colour 3 is green
    return true;
  };
  bool dialogAccepts = false;
  // Writes a colour even when it reports a cancel, so the swatch has to go by the return value and
  // not by a changed rgb.
  services.EditColour = [&dialogAccepts](uint32_t& rgb) {
    rgb = 0x123456;
    return dialogAccepts;
  };
  TClrEditCtrl swatch(services);
  swatch.SetCtrlInfo({0, 10210, 504, -10210});
  swatch.OnSubmitData = TCmdProc::Bind<&TChoiceSubmissions::Take>(&submitted);
  const TDataInt documentColour(10210, 3);
  swatch.DisplayData(&documentColour);
  EXPECT_EQ(swatch.Picker()->Color(), 0x00FF00u);
  // The value stays the reference; just the picker shows the colour it resolves to.
  EXPECT_EQ(swatch.Value(), 3);
  EXPECT_TRUE(submitted.Commands.empty());
  swatch.EditCustom();
  EXPECT_TRUE(submitted.Commands.empty()) << "a cancelled dialog changes nothing";
  EXPECT_EQ(swatch.Value(), 3);
  dialogAccepts = true;
  swatch.EditCustom();
  ASSERT_EQ(submitted.Commands.size(), 1u);
  int32_t value = 0;
  EXPECT_TRUE(submitted.Payload(0).GetInt(value));
  // The chosen 0x123456 goes out with 0x10 in the top byte, which sets it apart from a small
  // document reference such as 3.
  EXPECT_EQ(value, 0x10123456) << "a plain RGB fill reference";
  EXPECT_EQ(submitted.Commands[0]->GetCmdType(), ctNumEdit);
}

}  // namespace
}  // namespace zn
