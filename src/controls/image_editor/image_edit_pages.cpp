// The pages of the image edit frame: their controls, how a change reaches
// the session and starts a preview, and how the controls show the session.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/image_editor/image_edit_client_frame.h"
#include "controls/core/static_check_box.h"
#include "controls/core/static_tool_btn.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/core/static_slider.h"
#include "controls/themed/edits/gauge_spin_edit.h"
#include "images/filters/image_effects.h"

namespace zn {

namespace {

constexpr int kMaxPixels = 100000;
// The adjustment sliders' properties in the order of the page.
constexpr int32_t kAdjustProps[10] = {kImageFrameTemperature, kImageFrameSaturation, kImageFrameBrightness,
                                      kImageFrameGamma,       kImageFrameRed,        kImageFrameRed + 1,
                                      kImageFrameRed + 2,     kImageFrameRed + 3,    kImageFrameRed + 4,
                                      kImageFrameRed + 5};

// A number with its unit, a gauge and a drop-down track bar.
TGaugeSpinEdit* GaugeField(QWidget* parent, const char* unit, double low, double high, int32_t decimals) {
  auto* field = new TGaugeSpinEdit(parent);
  TGaugeSpinModel model;
  model.ValueUnit = unit;
  model.MinValue = low;
  model.MaxValue = high;
  model.Precision = decimals;
  field->SetModel(model);
  return field;
}

QPushButton* Button(QWidget* parent, const char* caption) {
  return new QPushButton(QString::fromUtf8(caption), parent);
}

}  // namespace

QWidget* TImageEditClientFrame::BuildCropPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  const char* captions[6] = {"Left", "Top", "Right", "Bottom", "Width", "Height"};
  for (int32_t i = 0; i < 6; ++i)
    form->addRow(QString::fromUtf8(captions[i]), NumberControl(kImageFrameCropLeft + i, -kMaxPixels, kMaxPixels, 0));
  QPushButton* reset = Button(page, "Reset");
  connect(reset, &QPushButton::clicked, this, [this] {
    session_.Crop.Reset();
    UpdateControls();
    Refresh();
  });
  form->addRow(reset);
  return page;
}

QWidget* TImageEditClientFrame::BuildResamplePage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  TResampleSizes& sizes = session_.Sizes;
  QWidget* newWidth = NumberControl(kImageFrameNewWidth, 0, kMaxPixels, 0);
  QWidget* newHeight = NumberControl(kImageFrameNewHeight, 0, kMaxPixels, 0);
  QWidget* scaleX = NumberControl(kImageFrameScaleX, 0, 1000, 3);
  QWidget* scaleY = NumberControl(kImageFrameScaleY, 0, 1000, 3);
  QWidget* dpiX = NumberControl(kImageFrameDpiX, 0, 100000, 1);
  QWidget* dpiY = NumberControl(kImageFrameDpiY, 0, 100000, 1);
  QWidget* resolution = ListControl(kImageFrameResolution, {QStringLiteral("Custom"), QStringLiteral("72 dpi"),
                                                            QStringLiteral("96 dpi"), QStringLiteral("150 dpi"),
                                                            QStringLiteral("300 dpi")});
  QToolButton* freeAspect = ButtonControl(QStringLiteral("Non-proportional"), kImageFrameFreeAspect);
  freeAspect->setToolTip(QStringLiteral("Non-proportional Scaling/Size Ratio"));
  QStringList filterNames;
  for (int i = 0; i < kStretchFilterCount; ++i)
    filterNames << QString::fromUtf8(std::string(StretchFilterCaption(TStretchFilter(i))));
  QWidget* filter = ListControl(kImageFrameFilter, filterNames);
  auto* scaleList = new QComboBox(page);
  for (int p : {10, 25, 50, 75, 100, 150, 200, 300, 400, 500}) scaleList->addItem(QStringLiteral("%1 %").arg(p));
  scaleList->setCurrentText(QStringLiteral("100 %"));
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
  QPushButton* display = Button(page, "Display");
  QPushButton* resetSize = Button(page, "Reset Size");
  form->addRow(display, resetSize);
  form->addRow(QStringLiteral("Size on Disc"), sizeOnDisc_);

  connect(scaleList, &QComboBox::textActivated, this, [this, &sizes](const QString& text) {
    sizes.SetScalePercent(text.toStdString());
    SizesChanged();
  });
  connect(resetSize, &QPushButton::clicked, this, [this, &sizes] {
    sizes.ResetSize();
    SizesChanged();
  });
  // "Display" previews once even with "Preview" off.
  connect(display, &QPushButton::clicked, this, [this] { Preview(session_.ResampleJob()); });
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
  for (int i = 0; i < 10; ++i)
    (i < 4 ? imageForm : colourForm)
        ->addRow(QString::fromUtf8(captions[i]), SliderControl(kAdjustProps[i], -1, 1, false));
  QPushButton* resetImage = Button(image, "Reset");
  QPushButton* grayscale = Button(image, "Grayscale");
  imageForm->addRow(resetImage, grayscale);
  connect(resetImage, &QPushButton::clicked, this, [this] {
    session_.Adjust.ResetImage();
    ApplyAdjustments();
  });
  connect(grayscale, &QPushButton::clicked, this, [this] {
    session_.Adjust.ResetImage();
    session_.Adjust.Saturation = -1;
    ApplyAdjustments();
  });
  QPushButton* resetColour = Button(colour, "Reset");
  colourForm->addRow(resetColour, CheckControl(QStringLiteral("Linear"), kImageFrameLinearHues));
  connect(resetColour, &QPushButton::clicked, this, [this] {
    session_.Adjust.Bands = {};
    ApplyAdjustments();
  });
  column->addWidget(image);
  column->addWidget(colour);
  column->addStretch();
  return page;
}

QWidget* TImageEditClientFrame::BuildAdvancedPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  QStringList operations = {QStringLiteral("Gaussian Blur"), QStringLiteral("Reduce Color Count")};
  for (int i = 0; i < kImageEffectCount; ++i)
    operations << QString::fromUtf8(std::string(ImageEffectCaption(TImageEffect(i))));
  groups_ = new QStackedWidget(page);
  column->addWidget(ListControl(kImageFrameOperation, operations));
  column->addWidget(groups_);
  column->addStretch();

  auto* blur = new QGroupBox(QStringLiteral("Blur Image"), groups_);
  auto* blurForm = new QFormLayout(blur);
  blurRadius_ = GaugeField(blur, "pixels", 0, kMaxBlurRadius, 2);
  blurForm->addRow(QStringLiteral("Kernel Radius"), blurRadius_);
  const char* channelCaptions[3] = {"Apply to Red Channel", "Apply to Green Channel", "Apply to Blue Channel"};
  for (int32_t i = 0; i < 3; ++i)
    blurForm->addRow(CheckControl(QString::fromUtf8(channelCaptions[i]), kImageFrameBlurRed + i));
  QPushButton* applyBlur = Button(blur, "Apply");
  QPushButton* resetBlur = Button(blur, "Reset");
  blurForm->addRow(applyBlur, resetBlur);
  connect(applyBlur, &QPushButton::clicked, this, [this] {
    session_.BlurRadius = float(blurRadius_->Value());
    Preview(session_.BlurJob());
  });

  auto* reduce = new QGroupBox(QStringLiteral("Reduce Colors"), groups_);
  auto* reduceForm = new QFormLayout(reduce);
  colorCount_ = GaugeField(reduce, "colors", kMinColorCount, 256, 0);
  reduceForm->addRow(QStringLiteral("Required Number of colors"), colorCount_);
  reduceForm->addRow(CheckControl(QStringLiteral("Fast Samples"), kImageFrameFastSamples));
  QPushButton* applyReduce = Button(reduce, "Apply");
  QPushButton* optimize = Button(reduce, "Optimize");
  reduceForm->addRow(applyReduce, optimize);
  connect(applyReduce, &QPushButton::clicked, this, [this] {
    session_.ColorCount = ClampColorCount(float(colorCount_->Value()));
    Preview(session_.ReduceColorsJob());
  });
  connect(optimize, &QPushButton::clicked, this, [this] { Preview(session_.OptimizeJob(4)); });

  auto* effect = new QGroupBox(QStringLiteral("Apply Effect"), groups_);
  auto* effectForm = new QFormLayout(effect);
  // The amount goes where the drag ends; the label follows the drag.
  TStaticSlider* amount = SliderControl(kImageFrameEffectAmount, 0, 255, true);
  auto* amountLabel = new QLabel(QString::number(session_.EffectPosition), effect);
  effectForm->addRow(amountLabel, amount);
  QPushButton* applyEffect = Button(effect, "Apply");
  effectForm->addRow(applyEffect);
  connect(applyEffect, &QPushButton::clicked, this, [this] { Preview(session_.EffectJob()); });
  connect(amount, &QSlider::sliderMoved, this,
          [amount, amountLabel] { amountLabel->setText(QString::number(std::lround(amount->Value()))); });
  // Reset of every group: the result becomes the source again.
  connect(resetBlur, &QPushButton::clicked, this, [this] {
    session_.ResetResult();
    Refresh();
  });

  groups_->addWidget(blur);
  groups_->addWidget(reduce);
  groups_->addWidget(effect);
  groups_->setCurrentIndex(std::min(session_.Operation, kEditOpFirstEffect));
  return page;
}

void TImageEditClientFrame::UpdateControls() {
  TToolCtrlHost::UpdateControls();
  const TResampleSizes& sizes = session_.Sizes;
  if (sizeOnDisc_) {
    sizeOnDisc_->setText(QString::fromStdString(sizes.SizeOnDiscText()));
    sizeOnDisc_->setStyleSheet(sizes.IsLargeResult() ? QStringLiteral("color: red") : QStringLiteral("color: gray"));
  }
  if (blurRadius_) blurRadius_->SetValue(session_.BlurRadius);
  if (colorCount_) colorCount_->SetValue(session_.ColorCount);
}

}  // namespace zn
