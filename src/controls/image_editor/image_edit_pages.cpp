// The pages of the image edit frame: their controls, how a change reaches
// the session and starts a preview, and how the controls show the session.
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>
#include <string>

#include "controls/image_editor/image_edit_client_frame.h"
#include "controls/core/static_check_box.h"
#include "controls/core/static_tool_btn.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/core/static_slider.h"
#include "controls/themed/edits/gauge_spin_edit.h"
#include "foundation/data/data_values.h"
#include "images/filters/image_effects.h"

namespace zn {

namespace {

// Crop fields take this range on both sides of zero, so a margin may be negative, while the new
// width and height run from 0 up to it.
constexpr int kMaxPixels = 100000;
// The adjustment sliders' properties in the order of the page.
constexpr int32_t kAdjustProps[10] = {kImageFrameTemperature, kImageFrameSaturation, kImageFrameBrightness,
                                      kImageFrameGamma,       kImageFrameRed,        kImageFrameRed + 1,
                                      kImageFrameRed + 2,     kImageFrameRed + 3,    kImageFrameRed + 4,
                                      kImageFrameRed + 5};

// The scale list's entries, in per cent.
constexpr int32_t kScalePercents[] = {10, 25, 50, 75, 100, 150, 200, 300, 400, 500};
// Follows the table's length, so the list, the lookup and the range check in RunCommand() stay in
// step when an entry is added.
constexpr int32_t kScaleEntryCount = int32_t(std::size(kScalePercents));

// Index must lie within the table, as nothing is checked here; 4 gives "100 %". The text is both
// what the list shows and what RunCommand() hands to SetScalePercent(), so a change of its format
// affects both.
std::string ScaleEntry(int32_t index) { return std::to_string(kScalePercents[index]) + " %"; }

// The entry the new size stands at (the same scale both ways); -1 for none.
int32_t ScaleEntryOf(const TResampleSizes& sizes) {
  // The sizes hold a factor and the table holds per cent: 1.5 becomes 150.
  const float percent = sizes.ScaleX * 100;
  // Both comparisons allow for rounding. A ScaleX of 0.5004 gives 50.04, within 0.05 of 50, so it
  // finds entry 2 if ScaleY is nearly equal; 0.501 gives 50.1 and finds none.
  for (int32_t i = 0; i < kScaleEntryCount; ++i)
    if (std::fabs(percent - float(kScalePercents[i])) < 0.05f && std::fabs(sizes.ScaleY - sizes.ScaleX) < 0.0005f)
      return i;
  // CommandData() passes this on as the list's value, and RunCommand() refuses it when it is
  // written back.
  return -1;
}

// A press on Apply first submits what was typed into Field (the button
// takes no focus, so the field would not commit it itself).
QAbstractButton* ApplyAfter(TGaugeSpinEdit& field, QAbstractButton* apply) {
  // Qt emits pressed before clicked, so the field's value is in the session before a click can
  // start the job. With the field as context object, the connection ends with the field and the
  // captured reference cannot outlive it.
  QObject::connect(apply, &QAbstractButton::pressed, &field, [&field] { field.Commit(); });
  return apply;
}

}  // namespace

// Nothing is connected here: each control is tied to a property id, and its reads and writes go
// through GetData() and SetData().
QWidget* TImageEditClientFrame::BuildCropPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  const char* captions[6] = {"Left", "Top", "Right", "Bottom", "Width", "Height"};
  // The six ids are consecutive, so the captions must keep the enum's order: 100189 is the left
  // margin, and adding 4 and 5 gives the crop's width and height.
  for (int32_t i = 0; i < 6; ++i)
    form->addRow(QString::fromUtf8(captions[i]), NumberControl(kImageFrameCropLeft + i, -kMaxPixels, kMaxPixels, 0));
  form->addRow(CommandControl(QStringLiteral("Reset"), kImageFrameResetCrop));
  return page;
}

// Creates the bound controls first and then places them in rows. The fields depend on each other
// through the session's sizes, not through connections between the controls, so a change of one
// reaches the others when UpdateControls() reads the properties again.
QWidget* TImageEditClientFrame::BuildResamplePage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  QWidget* newWidth = NumberControl(kImageFrameNewWidth, 0, kMaxPixels, 0);
  QWidget* newHeight = NumberControl(kImageFrameNewHeight, 0, kMaxPixels, 0);
  QWidget* scaleX = NumberControl(kImageFrameScaleX, 0, 1000, 3);
  QWidget* scaleY = NumberControl(kImageFrameScaleY, 0, 1000, 3);
  QWidget* dpiX = NumberControl(kImageFrameDpiX, 0, 100000, 1);
  QWidget* dpiY = NumberControl(kImageFrameDpiY, 0, 100000, 1);
  // The position in the list is the property's value, so 0 is "Custom" and 2 is "96 dpi";
  // reordering the entries would change what recorded lessons select.
  QWidget* resolution = ListControl(kImageFrameResolution, {QStringLiteral("Custom"), QStringLiteral("72 dpi"),
                                                            QStringLiteral("96 dpi"), QStringLiteral("150 dpi"),
                                                            QStringLiteral("300 dpi")});
  QToolButton* freeAspect = ButtonControl(QStringLiteral("Non-proportional"), kImageFrameFreeAspect);
  freeAspect->setToolTip(QStringLiteral("Non-proportional Scaling/Size Ratio"));
  QStringList filterNames;
  // The list index doubles as the TStretchFilter value, so the names must be added in enum order
  // with none left out.
  for (int i = 0; i < kStretchFilterCount; ++i)
    filterNames << QString::fromUtf8(std::string(StretchFilterCaption(TStretchFilter(i))));
  QWidget* filter = ListControl(kImageFrameFilter, filterNames);
  QStringList scaleEntries;
  // Same order as kScalePercents, because the chosen index comes back to RunCommand() and is
  // looked up there.
  for (int32_t i = 0; i < kScaleEntryCount; ++i) scaleEntries << QString::fromStdString(ScaleEntry(i));
  QWidget* scaleList = ListControl(kImageFrameScaleList, scaleEntries);
  // This label has no property, so the tool controls' update does not reach it and
  // UpdateControls() fills it separately.
  sizeOnDisc_ = new QLabel(page);
  form->addRow(QStringLiteral("Width"), newWidth);
  form->addRow(QStringLiteral("Height"), newHeight);
  form->addRow(QStringLiteral("Horizontal"), scaleX);
  form->addRow(QStringLiteral("Vertical"), scaleY);
  form->addRow(QStringLiteral("Scale"), scaleList);
  form->addRow(QStringLiteral("Resolution"), resolution);
  form->addRow(QStringLiteral("Horizontal dpi"), dpiX);
  form->addRow(QStringLiteral("Vertical dpi"), dpiY);
  form->addRow(freeAspect);
  form->addRow(QStringLiteral("Filter"), filter);
  form->addRow(CheckControl(QStringLiteral("Preview"), kImageFramePreview));
  form->addRow(CommandControl(QStringLiteral("Display"), kImageFrameDisplay),
               CommandControl(QStringLiteral("Reset Size"), kImageFrameResetSize));
  form->addRow(QStringLiteral("Size on Disc"), sizeOnDisc_);
  return page;
}

QWidget* TImageEditClientFrame::BuildAdjustPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  const char* captions[10] = {"Temperature", "Saturation", "Brightness", "Gamma", "Red",
                              "Yellow",      "Green",      "Cyan",       "Blue",  "Magenta"};
  auto* image = new QGroupBox(QStringLiteral("Image Adjustments"), page);
  auto* colour = new QGroupBox(QStringLiteral("Color Correction"), page);
  auto* imageForm = new QFormLayout(image);
  auto* colourForm = new QFormLayout(colour);
  // Captions and kAdjustProps run in parallel. Indexes 0 to 3 go to the image group and 4 to 9,
  // red to magenta, to the colour group; moving an entry in one array alone would label a slider
  // with another's name.
  for (int i = 0; i < 10; ++i)
    (i < 4 ? imageForm : colourForm)
        ->addRow(QString::fromUtf8(captions[i]), SliderControl(kAdjustProps[i], -1, 1, false));
  // These two act through ResetImage(), while the "Reset" of the group below replaces the colour
  // bands only.
  imageForm->addRow(CommandControl(QStringLiteral("Reset"), kImageFrameResetImage),
                    CommandControl(QStringLiteral("Grayscale"), kImageFrameGrayscale));
  colourForm->addRow(CommandControl(QStringLiteral("Reset"), kImageFrameResetColors),
                     CheckControl(QStringLiteral("Linear"), kImageFrameLinearHues));
  column->addWidget(image);
  column->addWidget(colour);
  column->addStretch();
  return page;
}

// Builds the operation list and one settings group for each kind of operation. All effects share
// the third group, since they differ only in the chosen operation and not in their controls.
QWidget* TImageEditClientFrame::BuildAdvancedPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  QStringList operations = {QStringLiteral("Gaussian Blur"), QStringLiteral("Reduce Color Count")};
  // Effects follow the two fixed operations, so effect i stands at list index i + 2.
  for (int i = 0; i < kImageEffectCount; ++i)
    operations << QString::fromUtf8(std::string(ImageEffectCaption(TImageEffect(i))));
  groups_ = new QStackedWidget(page);
  column->addWidget(ListControl(kImageFrameOperation, operations));
  column->addWidget(groups_);
  column->addStretch();

  auto* blur = new QGroupBox(QStringLiteral("Blur Image"), groups_);
  auto* blurForm = new QFormLayout(blur);
  TGaugeSpinEdit* radius = GaugeControl(kImageFrameBlurRadius, "pixels", 0, kMaxBlurRadius, 2);
  blurForm->addRow(QStringLiteral("Kernel Radius"), radius);
  const char* channelCaptions[3] = {"Apply to Red Channel", "Apply to Green Channel", "Apply to Blue Channel"};
  // Ids 34 to 36 are red, green and blue. The next id, 37, is already the fast samples switch, so
  // the run cannot grow.
  for (int32_t i = 0; i < 3; ++i)
    blurForm->addRow(CheckControl(QString::fromUtf8(channelCaptions[i]), kImageFrameBlurRed + i));
  // "Reset" makes the result the source again.
  blurForm->addRow(ApplyAfter(*radius, CommandControl(QStringLiteral("Apply"), kImageFrameApplyBlur)),
                   CommandControl(QStringLiteral("Reset"), kImageFrameResult));

  auto* reduce = new QGroupBox(QStringLiteral("Reduce Colors"), groups_);
  auto* reduceForm = new QFormLayout(reduce);
  // The long caption stands above its field.
  reduceForm->setRowWrapPolicy(QFormLayout::WrapLongRows);
  TGaugeSpinEdit* colours = GaugeControl(kImageFrameColorCount, "colors", kMinColorCount, 256, 0);
  reduceForm->addRow(QStringLiteral("Required Number of colors"), colours);
  reduceForm->addRow(CheckControl(QStringLiteral("Fast Samples"), kImageFrameFastSamples));
  reduceForm->addRow(ApplyAfter(*colours, CommandControl(QStringLiteral("Apply"), kImageFrameApplyReduce)),
                     CommandControl(QStringLiteral("Optimize"), kImageFrameOptimize));

  auto* effect = new QGroupBox(QStringLiteral("Apply Effect"), groups_);
  auto* effectForm = new QFormLayout(effect);
  // The amount goes where the drag ends; the label follows the drag.
  TStaticSlider* amount = SliderControl(kImageFrameEffectAmount, 0, 255, true);
  auto* amountLabel = new QLabel(QString::number(session_.EffectPosition), effect);
  effectForm->addRow(amountLabel, amount);
  effectForm->addRow(CommandControl(QStringLiteral("Apply"), kImageFrameApplyEffect));
  // sliderMoved comes while the user drags, ahead of the property's write at the end of the drag.
  // The number is rounded for display, so 127.6 reads 128.
  connect(amount, &QSlider::sliderMoved, this,
          [amount, amountLabel] { amountLabel->setText(QString::number(std::lround(amount->Value()))); });

  // The order of adding sets the index used below: blur 0, reduction 1, effect 2.
  groups_->addWidget(blur);
  groups_->addWidget(reduce);
  groups_->addWidget(effect);
  // Clamping sends every effect to the shared group: the fourth effect, at list index 5, still
  // shows group 2. This relies on kEditOpFirstEffect being 2, the place of the first effect in the
  // list.
  groups_->setCurrentIndex(std::min(session_.Operation, kEditOpFirstEffect));
  return page;
}

void TImageEditClientFrame::UpdateControls() {
  TToolCtrlHost::UpdateControls();
  const TResampleSizes& sizes = session_.Sizes;
  // The label exists only once the resample page has been built, so on a frame without that page
  // the pointer is still null.
  if (sizeOnDisc_) {
    sizeOnDisc_->setText(QString::fromStdString(sizes.SizeOnDiscText()));
    sizeOnDisc_->setStyleSheet(sizes.IsLargeResult() ? QStringLiteral("color: red") : QStringLiteral("color: gray"));
  }
}

// A null answer means the command cannot run now or the id is not a command of this list. The
// scale list is the exception to the plain 0: it answers with the entry to show.
std::unique_ptr<TData> TImageEditClientFrame::CommandData(int32_t id) {
  switch (id) {
    case kImageFrameScaleList: return std::make_unique<TDataInt>(id, ScaleEntryOf(session_.Sizes));
    case kImageFrameOptimize:
      if (!session_.HasPalette()) return nullptr;
      break;
    case kImageFrameResetCrop:
    case kImageFrameResetImage:
    case kImageFrameGrayscale:
    case kImageFrameResetColors:
    case kImageFrameDisplay:
    case kImageFrameResetSize:
    case kImageFrameApplyBlur:
    case kImageFrameApplyReduce:
    case kImageFrameApplyEffect: break;
    default: return nullptr;
  }
  return std::make_unique<TDataInt>(id, 0);
}

// Returns false for an unknown id or a refused value, true once the command was started. Value
// matters to the scale list only. Changed adjustments go on through ApplyAdjustments() and changed
// sizes through SizesChanged(), while the other operations hand their job to Preview().
bool TImageEditClientFrame::RunCommand(int32_t id, int32_t value) {
  switch (id) {
    case kImageFrameResetCrop:
      // The crop needs no job: the controls and the view are simply brought up to date with the
      // session.
      session_.Crop.Reset();
      UpdateControls();
      Refresh();
      return true;
    case kImageFrameResetImage:
      session_.Adjust.ResetImage();
      ApplyAdjustments();
      return true;
    case kImageFrameGrayscale:
      // The image group is reset first so that its earlier settings do not carry over into the
      // gray picture; saturation then goes to -1, the lower end of its slider.
      session_.Adjust.ResetImage();
      session_.Adjust.Saturation = -1;
      ApplyAdjustments();
      return true;
    case kImageFrameResetColors:
      // Temperature, saturation, brightness and gamma keep their values, as only the bands are
      // replaced.
      session_.Adjust.Bands = {};
      ApplyAdjustments();
      return true;
    case kImageFrameDisplay:
      // Previews once even with "Preview" off.
      Preview(session_.ResampleJob());
      return true;
    case kImageFrameResetSize:
      session_.Sizes.ResetSize();
      SizesChanged();
      return true;
    case kImageFrameScaleList:
      // ScaleEntry() indexes the table unchecked, so this test must come first. It also turns away
      // the -1 that stands for no matching entry.
      if (value < 0 || value >= kScaleEntryCount) return false;
      // Index 5, for example, passes "150 %".
      session_.Sizes.SetScalePercent(ScaleEntry(value));
      SizesChanged();
      return true;
    case kImageFrameApplyBlur: Preview(session_.BlurJob()); return true;
    case kImageFrameApplyReduce: Preview(session_.ReduceColorsJob()); return true;
    case kImageFrameOptimize:
      // Tested again here because a write can also come from a lesson's playback, not just from
      // the enabled button.
      if (!session_.HasPalette()) return false;
      Preview(session_.OptimizeJob(4));
      return true;
    case kImageFrameApplyEffect: Preview(session_.EffectJob()); return true;
    case kImageFrameResult:
      // Waiting comes first: a preview still running could otherwise deliver its result after the
      // reset and bring back what was just dropped.
      runner_.Finish();
      session_.ResetResult();
      UpdateControls();
      Refresh();
      return true;
    default: return false;
  }
}

}  // namespace zn
