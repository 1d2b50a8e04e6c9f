// The "Image Editor" dialog with its working frame: view layout, commands,
// wheel, and what Accept and Cancel leave behind.
#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "controls/image_editor/image_edit_client_frame.h"
#include "controls/image_editor/image_editor_form.h"
#include "controls/themed/edits/gauge_spin_edit.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "support/command_road.h"
#include "support/image_pictures.h"
#include "support/recording_help_desk.h"

namespace zn {
namespace {

// A frame that only records the commands it gets.
class TRecordingFrame final : public QWidget, public IImageEditorClient {
 public:
  // Both views get the same flat colour whatever the view number, so a test can tell from one
  // pixel that the frame did the drawing.
  void RenderView(TBitmap32& bitmap, int32_t) override { bitmap.Clear(0xFF123456); }
  void HandleCommand(const TEditorCommand& command) override { Commands.push_back(command.Id); }
  std::vector<int32_t> Commands;
};

// The largest values are 20 * 9 = 180 and 30 * 5 = 150, so the casts to uint8_t lose nothing and
// all 60 pixels have different colours. The colour reduction test needs that variety, and the crop
// tests count on the width of 10.
TRef<TznImageShape> Picture() {
  return PictureObject(
      PaintedBitmap(10, 6, [](int32_t x, int32_t y) { return Color32(uint8_t(20 * x), uint8_t(30 * y), 90); }));
}

// Matches the whole caption and gives null when no button has it. Callers use the result at once,
// so the text passed must be exactly what the button shows.
QPushButton* ButtonNamed(QWidget& parent, const char* text) {
  for (QPushButton* button : parent.findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8(text)) return button;
  return nullptr;
}

// Types Value into the frame's first number field, the crop's "Left".
void TypeCropLeft(QWidget& frame, const char* value) {
  // Goes by the order of the child widgets: the crop's "Left" has to remain the first
  // TSpinEditCtrl found in the frame.
  TSpinEditCtrl* left = frame.findChildren<TSpinEditCtrl*>().front();
  // Selecting everything makes the typed digits replace the old value instead of being added to
  // it.
  left->selectAll();
  QTest::keyClicks(left, QString::fromUtf8(value));
  // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
  ASSERT_TRUE(left->Enter());
}

// Qt counts 120 units of angle delta as one notch of a common wheel, so each call with 120 or -120
// is one notch. sendEvent delivers synchronously, which lets the event live on the stack.
void Wheel(QWidget& target, int delta) {
  QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&target, &event);
}

// A plain QWidget does not implement IImageEditorClient, so the form has no one to draw the views
// or to take commands. The view bitmap then keeps its background and Accept leaves the dialog
// open.
TEST(ImageEditorForm, FrameWithoutClientLeavesButtonFaceAndIgnoresButtons) {
  test::TRecordingHelpDesk help;
  auto* plain = new QWidget;
  TImageEditorForm form(nullptr, &help, "", plain);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.GetViewBitmap(kAfterView).Pixel(5, 5), 0xFFF0F0F0u);
  ButtonNamed(form, "Accept")->click();
  EXPECT_TRUE(form.isVisible()) << "nobody to accept";
  EXPECT_FALSE(ButtonNamed(form, "Help")->isEnabled()) << "no help name";
}

TEST(ImageEditorForm, SplitViewFollowsThePanelShapeAndTheWheelZoomsOnTheFifthNotch) {
  test::TRecordingHelpDesk help;
  auto* frame = new TRecordingFrame;
  TImageEditorForm form(nullptr, &help, "EditImage", frame);
  form.resize(998, 717);
  form.show();
  QApplication::processEvents();
  EXPECT_TRUE(ButtonNamed(form, "Help")->isEnabled());
  ButtonNamed(form, "Help")->click();
  EXPECT_EQ(help.Links, std::vector<std::string>{"EditImage"});
  EXPECT_TRUE(form.BeforeRect().isNull()) << "single view at start";
  form.SetViewMode(1);
  EXPECT_EQ(form.BeforeRect().left(), 0);
  EXPECT_GT(form.AfterRect().left(), form.BeforeRect().right()) << "landscape: before on the left";
  form.resize(420, 900);
  // The resize has to be processed before the rectangles are read, because the split direction is
  // chosen from the new shape.
  QApplication::processEvents();
  EXPECT_GT(form.AfterRect().top(), form.BeforeRect().bottom()) << "portrait: before on top";
  EXPECT_EQ(form.GetViewBitmap(kBeforeView).Pixel(1, 1), 0xFF123456u) << "the frame renders both views";

  // Notches count whatever their direction, and the last one picks the command. Four down and one
  // up add up to -360, a net turn downwards, yet the command expected is the one for up.
  for (int i = 0; i < 4; ++i) Wheel(form, -120);
  EXPECT_TRUE(frame->Commands.empty()) << "four notches do nothing";
  Wheel(form, 120);
  ASSERT_EQ(frame->Commands.size(), 1u);
  EXPECT_EQ(frame->Commands[0], kEditorZoomOut) << "the fifth notch, up: zoom out";
}

TEST(ImageEditorForm, CropAcceptedGivesTheNewObjectCancelGivesNone) {
  test::TRecordingHelpDesk help;
  auto* frame = new TImageEditClientFrame(TImageEditMode::Crop, Picture());
  TImageEditorForm form(nullptr, &help, "CropImage", frame);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.ViewMode(), 1) << "the frame opens the split view";
  TypeCropLeft(*frame, "3");
  EXPECT_EQ(frame->Session().Crop.Left, 3);
  ButtonNamed(form, "Accept")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_TRUE(frame->Result());
  // Cropping 3 columns from the left of a picture 10 wide leaves 7.
  EXPECT_EQ(frame->Result()->GetImageSize().X, 7);

  auto* other = new TImageEditClientFrame(TImageEditMode::Crop, Picture());
  TImageEditorForm cancelled(nullptr, &help, "CropImage", other);
  cancelled.show();
  // The same edit as above is made first, so the missing result is due to Cancel and not to an
  // unchanged crop.
  TypeCropLeft(*other, "3");
  ButtonNamed(cancelled, "Cancel")->click();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_FALSE(other->Result());
}

TEST(ImageEditorForm, AcceptIsACommandThatALessonPlaysBack) {
  test::TCommandRoad road;
  {
    // The recording dialog has a block of its own, so it is destroyed before the replay dialog is
    // created and only one editor exists during playback.
    auto* frame = new TImageEditClientFrame(TImageEditMode::Crop, Picture());
    TImageEditorForm form(nullptr, nullptr, "", frame);
    form.show();
    TypeCropLeft(*frame, "3");
    ButtonNamed(form, "Accept")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  // Two commands are expected: the typed crop value at index 0 and Accept at index 1.
  ASSERT_EQ(road.Recorded.size(), 2u);
  EXPECT_EQ(road.Recorded[1]->GetOwnerID(), kImageEditorOwnerID);
  EXPECT_EQ(road.Recorded[1]->GetCtrlID(), kEditorAccept);

  auto* frame = new TImageEditClientFrame(TImageEditMode::Crop, Picture());
  TImageEditorForm replay(nullptr, nullptr, "", frame);
  replay.show();
  // Plays from a copy, so the loop does not depend on what playback does to road.Recorded.
  const std::vector<TRef<IUserCmd>> lesson = road.Recorded;
  road.StartPlayback();
  for (const TRef<IUserCmd>& cmd : lesson) road.Play(cmd.get());
  // The frame accepts the crop; the dialog stays, as no dialog closes
  // while a lesson plays.
  EXPECT_TRUE(replay.isVisible());
  road.EndPlayback();
  ASSERT_TRUE(frame->Result());
  // Nothing was typed into this second frame; a width of 7 can only come from the replayed crop
  // command.
  EXPECT_EQ(frame->Result()->GetImageSize().X, 7);
}

TEST(ImageEditorForm, AdjustPreviewsOffTheGuiThreadAndAcceptsOnlyAChange) {
  test::TRecordingHelpDesk help;
  auto* frame = new TImageEditClientFrame(TImageEditMode::Adjust, Picture());
  TImageEditorForm form(nullptr, &help, "AdjustImage", frame);
  form.show();
  // With no slider moved there is no change to hand back, so Accept ends the dialog as Cancel
  // would.
  ButtonNamed(form, "Accept")->click();
  EXPECT_EQ(form.result(), QDialog::Rejected) << "nothing changed";

  auto* adjusted = new TImageEditClientFrame(TImageEditMode::Adjust, Picture());
  TImageEditorForm again(nullptr, &help, "AdjustImage", adjusted);
  again.show();
  auto* brightness = dynamic_cast<QSlider*>(adjusted->FindCtrl(kImageFrameBrightness));
  ASSERT_NE(brightness, nullptr);
  brightness->setValue(brightness->maximum());
  // The preview is computed on another thread. Waiting for it here makes sure Result() is filled
  // before the checks below read it.
  adjusted->FinishPreview();
  ASSERT_NE(adjusted->Session().Result(), nullptr);
  // The source pixel at (0, 0) is dark, with only its last channel, 90, above zero, so white shows
  // that the full brightness reached every channel.
  EXPECT_EQ(adjusted->Session().Result()->Pixel(0, 0), 0xFFFFFFFFu) << "brightness 1 makes white";
  ButtonNamed(again, "Accept")->click();
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_TRUE(adjusted->Result());
}

TEST(ImageEditorForm, ColourCountTypedIntoItsGaugeFieldReducesThePicture) {
  test::TRecordingHelpDesk help;
  auto* frame = new TImageEditClientFrame(TImageEditMode::ReduceColors, Picture());
  TImageEditorForm form(nullptr, &help, "ReduceColors", frame);
  form.show();
  const QList<TGaugeSpinEdit*> fields = frame->findChildren<TGaugeSpinEdit*>();
  ASSERT_EQ(fields.size(), 2);
  EXPECT_EQ(fields[0]->text(), QStringLiteral("5.00 pixels"));
  // The fields are told apart by their order among the children: the pixel size first, the colour
  // count second. The text checks on both guard that order.
  TGaugeSpinEdit* colours = fields[1];
  EXPECT_EQ(colours->text(), QStringLiteral("16 colors"));
  colours->setFocus();
  // The selection covers the unit as well, so typing 3 replaces all of "16 colors".
  colours->selectAll();
  QTest::keyClicks(colours, QStringLiteral("3"));
  QAbstractButton* apply = nullptr;
  // A button on a hidden page may carry the same caption, so only a visible "Apply" is taken.
  // Visibility requires that the form has been shown.
  for (QAbstractButton* button : frame->findChildren<QAbstractButton*>())
    if (button->text() == QStringLiteral("Apply") && button->isVisible()) apply = button;
  ASSERT_NE(apply, nullptr);
  apply->click();
  frame->FinishPreview();
  EXPECT_EQ(frame->Session().ColorCount, 3);
  ASSERT_NE(frame->Session().Result(), nullptr);
  std::set<uint32_t> shades;
  const TBitmap32& result = *frame->Session().Result();
  for (int32_t y = 0; y < result.Height(); ++y)
    for (int32_t x = 0; x < result.Width(); ++x) shades.insert(result.Pixel(x, y));
  // The picture starts with 60 different colours. The count is an upper limit, so a result with
  // fewer than 3 also passes.
  EXPECT_LE(shades.size(), 3u);
}

}  // namespace
}  // namespace zn
