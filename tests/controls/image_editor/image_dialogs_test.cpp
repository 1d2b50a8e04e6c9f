// The "Convert to Bitmap" and "Mask Editor" dialogs: refused entries, and
// what Accept and Cancel give back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QDoubleSpinBox>

#include "controls/image_editor/convert_to_bitmap_dialog.h"
#include "controls/image_editor/mask_editor_form.h"
#include "controls/image_editor/mask_view.h"
#include "support/image_pictures.h"
#include "support/recording_help_desk.h"

namespace zn {
namespace {

// The expected numbers hang together: 100 units across at the opening resolution give 1182 pixels,
// and 1182 x 591 pixels at 4 bytes each are 2,794,248 bytes, which is 2.66 after dividing by 1024
// twice.
TEST(ConvertToBitmapDlg, WrongSizesAreRefusedAndTypedOnesSelectCustom) {
  TConvertToBitmapDlg dialog(nullptr, nullptr, {}, {0, 0, 100, 50}, 1, "100 x 50 mm");
  EXPECT_EQ(dialog.WidthField()->value(), 1182);
  EXPECT_EQ(dialog.SizeOnDiskLabel()->text(), QStringLiteral("2.66 Mb"));
  // A refused width is put back to the last accepted one, not clamped to the nearest allowed
  // value.
  dialog.WidthField()->setValue(20001);
  EXPECT_EQ(dialog.WidthField()->value(), 1182) << "the previous width comes back";
  dialog.WidthField()->setValue(1000);
  EXPECT_EQ(dialog.ResolutionList()->currentIndex(), kCustomResolution);
  // The resolution follows the typed width: 1000 pixels over 100 units is 10 per unit. The refused
  // -3 further down must leave this same 10 standing.
  EXPECT_FLOAT_EQ(dialog.Options().PixelsPerUnit, 10);
  EXPECT_FALSE(dialog.Options().Opaque);
  dialog.SolidButton()->click();
  EXPECT_TRUE(dialog.Options().Opaque);
  dialog.ResolutionField()->setValue(-3);
  EXPECT_FLOAT_EQ(dialog.Options().PixelsPerUnit, 10) << "a resolution of 0 or less is refused";
}

TEST(ConvertToBitmapDlg, LargeSizesShowInRedButStayAllowed) {
  TConvertToBitmapDlg dialog(nullptr, nullptr, {}, {0, 0, 1000, 1000}, 1, "");
  EXPECT_TRUE(dialog.Sizes().IsLarge());
  EXPECT_TRUE(dialog.SizeOnDiskLabel()->styleSheet().contains(QStringLiteral("red")));
}

TRef<TznImageShape> Halves() {
  return PictureObject(PaintedBitmap(20, 20, [](int32_t x, int32_t) { return RedBlueHalves(x, 20); }));
}

// Takes picture coordinates and converts them through the view's current mapping, so the view must
// be laid out before the call. The release event reports no held buttons, as Qt does once the last
// button is up.
void ClickOnPicture(TMaskView& view, float x, float y) {
  const TPoint2D p = view.Mapping().ImageToView({x, y});
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(p.X, p.Y), QPointF(p.X, p.Y), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
  }
}

TEST(MaskEditFrm, ColourRangeClickThenAcceptGivesAMaskedClone) {
  const TRef<TznImageShape> source = Halves();
  TMaskEditFrm form(nullptr, nullptr, source);
  form.show();
  QApplication::processEvents();
  // Layout and a synchronous paint are finished here, before ClickOnPicture reads the mapping.
  form.View()->repaint();
  form.SelectTool(TMaskTool::ColorRange);
  ClickOnPicture(*form.View(), 15, 5);
  // Alpha 0 means hidden and 1 means kept. The click at x = 15 hides the half it hit, while x = 5
  // in the other half stays.
  EXPECT_EQ(form.Session().Mask().GetAlpha(15, 5), 0) << "blue removed";
  EXPECT_EQ(form.Session().Mask().GetAlpha(5, 5), 1);
  form.Accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_TRUE(form.Result());
  EXPECT_NE(form.Result()->GetMaskData(), nullptr);
  // The mask goes to the clone only; the object handed to the form must stay without one.
  EXPECT_EQ(source->GetMaskData(), nullptr);
}

// An untouched mask yields no result object, so a caller sees the same outcome as after Cancel.
TEST(MaskEditFrm, AcceptWithNothingHiddenEndsAsCancelled) {
  TMaskEditFrm form(nullptr, nullptr, Halves());
  form.show();
  form.Accept();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.Result());
}

TEST(MaskEditFrm, HelpOpensItsPageAndHelpTopicsTheStartOfTheHelp) {
  test::TRecordingHelpDesk help;
  TMaskEditFrm form(nullptr, &help, Halves());
  for (QPushButton* button : form.findChildren<QPushButton*>())
    if (button->text() == "Help") button->click();
  for (QAction* action : form.findChildren<QAction*>())
    if (action->text() == "Help Topics") action->trigger();
  // Comparing whole vectors also proves that each way into the help opened it exactly once.
  EXPECT_EQ(help.Links, std::vector<std::string>{kMaskEditorHelpLink});
  EXPECT_EQ(help.Topics, std::vector<std::string>{""});
}

}  // namespace
}  // namespace zn
