// The pages of the image edit frame: their controls, how a change reaches
// the session and starts a preview, and how the controls show the session.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controls/image_editor/image_edit_client_frame.h"
#include "controls/themed/edits/gauge_spin_edit.h"
#include "images/filters/image_effects.h"

namespace zn {

namespace {

constexpr int kMaxPixels = 100000;
constexpr int kSliderSteps = 100;

QSpinBox* IntField(QWidget* parent, int low, int high) {
  auto* field = new QSpinBox(parent);
  field->setRange(low, high);
  field->setKeyboardTracking(false);
  return field;
}

QDoubleSpinBox* RealField(QWidget* parent, double low, double high, int decimals) {
  auto* field = new QDoubleSpinBox(parent);
  field->setRange(low, high);
  field->setDecimals(decimals);
  field->setKeyboardTracking(false);
  return field;
}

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

// Sets a control's value without letting it report the change back.
template <class TField, class TValue>
void Show(TField* field, TValue value) {
  if (!field) return;
  const QSignalBlocker block(field);
  field->setValue(value);
}

}  // namespace

QWidget* TImageEditClientFrame::BuildCropPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  const char* captions[6] = {"Left", "Top", "Right", "Bottom", "Width", "Height"};
  for (int i = 0; i < 6; ++i) {
    crop_[i] = IntField(page, -kMaxPixels, kMaxPixels);
    form->addRow(QString::fromUtf8(captions[i]), crop_[i]);
    connect(crop_[i], &QSpinBox::valueChanged, this, [this, i](int value) {
      TCropBox& crop = session_.Crop;
      int32_t* margins[4] = {&crop.Left, &crop.Top, &crop.Right, &crop.Bottom};
      if (i < 4) *margins[i] = value;
      if (i == 4) crop.SetCropWidth(value);
      if (i == 5) crop.SetCropHeight(value);
      UpdateControls();
      Refresh();
    });
  }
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
  newWidth_ = IntField(page, 0, kMaxPixels);
  newHeight_ = IntField(page, 0, kMaxPixels);
  scaleX_ = RealField(page, 0, 1000, 3);
  scaleY_ = RealField(page, 0, 1000, 3);
  dpiX_ = RealField(page, 0, 100000, 1);
  dpiY_ = RealField(page, 0, 100000, 1);
  resolution_ = new QComboBox(page);
  resolution_->addItems({QStringLiteral("Custom"), QStringLiteral("72 dpi"), QStringLiteral("96 dpi"),
                         QStringLiteral("150 dpi"), QStringLiteral("300 dpi")});
  lockAspect_ = new QCheckBox(QStringLiteral("Lock aspect"), page);
  filter_ = new QComboBox(page);
  for (int i = 0; i < kStretchFilterCount; ++i)
    filter_->addItem(QString::fromUtf8(std::string(StretchFilterCaption(TStretchFilter(i)))));
  filter_->setCurrentIndex(int(kDefaultStretchFilter));
  auto* scaleList = new QComboBox(page);
  for (int p : {10, 25, 50, 75, 100, 150, 200, 300, 400, 500}) scaleList->addItem(QStringLiteral("%1 %").arg(p));
  scaleList->setCurrentText(QStringLiteral("100 %"));
  preview_ = new QCheckBox(QStringLiteral("Preview"), page);
  preview_->setChecked(true);
  sizeOnDisc_ = new QLabel(page);
  form->addRow(QStringLiteral("Width"), newWidth_);
  form->addRow(QStringLiteral("Height"), newHeight_);
  form->addRow(QStringLiteral("Horizontal"), scaleX_);
  form->addRow(QStringLiteral("Vertical"), scaleY_);
  form->addRow(QStringLiteral("Scale"), scaleList);
  form->addRow(QStringLiteral("Resolution"), resolution_);
  form->addRow(QStringLiteral("Horizontal dpi"), dpiX_);
  form->addRow(QStringLiteral("Vertical dpi"), dpiY_);
  form->addRow(lockAspect_);
  form->addRow(QStringLiteral("Filter"), filter_);
  form->addRow(preview_);
  QPushButton* display = Button(page, "Display");
  QPushButton* resetSize = Button(page, "Reset Size");
  form->addRow(display, resetSize);
  form->addRow(QStringLiteral("Size on Disc"), sizeOnDisc_);

  // Every size change: fields, then a preview unless the result is large.
  auto changed = [this] {
    UpdateControls();
    if (session_.Sizes.IsLargeResult()) preview_->setChecked(false);
    PreviewResample();
  };
  connect(newWidth_, &QSpinBox::valueChanged, this, [&sizes, changed](int v) { sizes.SetNewWidth(v); changed(); });
  connect(newHeight_, &QSpinBox::valueChanged, this, [&sizes, changed](int v) { sizes.SetNewHeight(v); changed(); });
  connect(scaleX_, &QDoubleSpinBox::valueChanged, this, [&sizes, changed](double v) { sizes.SetScaleX(float(v)); changed(); });
  connect(scaleY_, &QDoubleSpinBox::valueChanged, this, [&sizes, changed](double v) { sizes.SetScaleY(float(v)); changed(); });
  connect(dpiX_, &QDoubleSpinBox::valueChanged, this, [&sizes, changed](double v) { sizes.SetDpiX(float(v)); changed(); });
  connect(dpiY_, &QDoubleSpinBox::valueChanged, this, [&sizes, changed](double v) { sizes.SetDpiY(float(v)); changed(); });
  connect(resolution_, &QComboBox::activated, this, [&sizes, changed](int i) { sizes.SetResolutionPreset(i); changed(); });
  connect(scaleList, &QComboBox::textActivated, this,
          [&sizes, changed](const QString& text) { sizes.SetScalePercent(text.toStdString()); changed(); });
  connect(resetSize, &QPushButton::clicked, this, [&sizes, changed] { sizes.ResetSize(); changed(); });
  connect(lockAspect_, &QCheckBox::clicked, this, [this] {
    session_.Sizes.ToggleLockAspect();
    UpdateControls();
  });
  // A filter choice or "Display" previews once even with "Preview" off.
  auto once = [this] {
    session_.Filter = TStretchFilter(filter_->currentIndex());
    Preview(session_.ResampleJob());
  };
  connect(filter_, &QComboBox::activated, this, once);
  connect(display, &QPushButton::clicked, this, once);
  connect(preview_, &QCheckBox::clicked, this, [this] { PreviewResample(); });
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
  for (int i = 0; i < 10; ++i) {
    sliders_[i] = new QSlider(Qt::Horizontal, page);
    sliders_[i]->setRange(-kSliderSteps, kSliderSteps);
    sliders_[i]->setTracking(false);
    (i < 4 ? imageForm : colourForm)->addRow(QString::fromUtf8(captions[i]), sliders_[i]);
    connect(sliders_[i], &QSlider::valueChanged, this, [this] { ApplyAdjustments(); });
  }
  auto resetSliders = [this](int from, int to) {
    for (int i = from; i < to; ++i) Show(sliders_[i], 0);
    ApplyAdjustments();
  };
  QPushButton* resetImage = Button(image, "Reset");
  QPushButton* grayscale = Button(image, "Grayscale");
  imageForm->addRow(resetImage, grayscale);
  connect(resetImage, &QPushButton::clicked, this, [resetSliders] { resetSliders(0, 4); });
  connect(grayscale, &QPushButton::clicked, this, [this, resetSliders] {
    Show(sliders_[1], -kSliderSteps);
    Show(sliders_[0], 0);
    resetSliders(2, 4);
  });
  QPushButton* resetColour = Button(colour, "Reset");
  linearHues_ = new QCheckBox(QStringLiteral("Linear"), colour);
  colourForm->addRow(resetColour, linearHues_);
  connect(resetColour, &QPushButton::clicked, this, [resetSliders] { resetSliders(4, 10); });
  connect(linearHues_, &QCheckBox::clicked, this, [this] { ApplyAdjustments(); });
  column->addWidget(image);
  column->addWidget(colour);
  column->addStretch();
  return page;
}

QWidget* TImageEditClientFrame::BuildAdvancedPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  operation_ = new QComboBox(page);
  operation_->addItems({QStringLiteral("Gaussian Blur"), QStringLiteral("Reduce Color Count")});
  for (int i = 0; i < kImageEffectCount; ++i)
    operation_->addItem(QString::fromUtf8(std::string(ImageEffectCaption(TImageEffect(i)))));
  groups_ = new QStackedWidget(page);
  column->addWidget(operation_);
  column->addWidget(groups_);
  column->addStretch();

  auto* blur = new QGroupBox(QStringLiteral("Blur Image"), groups_);
  auto* blurForm = new QFormLayout(blur);
  blurRadius_ = GaugeField(blur, "pixels", 0, kMaxBlurRadius, 2);
  blurForm->addRow(QStringLiteral("Kernel Radius"), blurRadius_);
  const char* channelCaptions[3] = {"Apply to Red Channel", "Apply to Green Channel", "Apply to Blue Channel"};
  for (int i = 0; i < 3; ++i) {
    channels_[i] = new QCheckBox(QString::fromUtf8(channelCaptions[i]), blur);
    channels_[i]->setChecked(true);
    blurForm->addRow(channels_[i]);
  }
  QPushButton* applyBlur = Button(blur, "Apply");
  QPushButton* resetBlur = Button(blur, "Reset");
  blurForm->addRow(applyBlur, resetBlur);
  connect(applyBlur, &QPushButton::clicked, this, [this] {
    session_.BlurRadius = float(blurRadius_->Value());
    session_.Channels = {channels_[0]->isChecked(), channels_[1]->isChecked(), channels_[2]->isChecked()};
    Preview(session_.BlurJob());
  });

  auto* reduce = new QGroupBox(QStringLiteral("Reduce Colors"), groups_);
  auto* reduceForm = new QFormLayout(reduce);
  colorCount_ = GaugeField(reduce, "colors", kMinColorCount, 256, 0);
  fastSamples_ = new QCheckBox(QStringLiteral("Fast Samples"), reduce);
  fastSamples_->setChecked(true);
  reduceForm->addRow(QStringLiteral("Required Number of colors"), colorCount_);
  reduceForm->addRow(fastSamples_);
  QPushButton* applyReduce = Button(reduce, "Apply");
  QPushButton* optimize = Button(reduce, "Optimize");
  reduceForm->addRow(applyReduce, optimize);
  connect(applyReduce, &QPushButton::clicked, this, [this] {
    session_.ColorCount = ClampColorCount(float(colorCount_->Value()));
    session_.FastSamples = fastSamples_->isChecked();
    Preview(session_.ReduceColorsJob());
  });
  connect(optimize, &QPushButton::clicked, this, [this] {
    session_.FastSamples = fastSamples_->isChecked();
    Preview(session_.OptimizeJob(4));
  });

  auto* effect = new QGroupBox(QStringLiteral("Apply Effect"), groups_);
  auto* effectForm = new QFormLayout(effect);
  effectAmount_ = new QScrollBar(Qt::Horizontal, effect);
  effectAmount_->setRange(0, 255);
  effectLabel_ = new QLabel(QStringLiteral("0"), effect);
  effectForm->addRow(effectLabel_, effectAmount_);
  QPushButton* applyEffect = Button(effect, "Apply");
  effectForm->addRow(applyEffect);
  auto runEffect = [this] {
    session_.EffectPosition = effectAmount_->value();
    Preview(session_.EffectJob());
  };
  connect(applyEffect, &QPushButton::clicked, this, runEffect);
  connect(effectAmount_, &QScrollBar::sliderReleased, this, runEffect);
  connect(effectAmount_, &QScrollBar::valueChanged, this,
          [this](int v) { effectLabel_->setText(QString::number(v)); });
  // Reset of every group: the result becomes the source again.
  connect(resetBlur, &QPushButton::clicked, this, [this] {
    session_.ResetResult();
    Refresh();
  });

  groups_->addWidget(blur);
  groups_->addWidget(reduce);
  groups_->addWidget(effect);
  connect(operation_, &QComboBox::currentIndexChanged, this, [this](int index) {
    session_.Operation = index;
    groups_->setCurrentIndex(std::min(index, kEditOpFirstEffect));
  });
  operation_->setCurrentIndex(session_.Operation);
  groups_->setCurrentIndex(std::min(session_.Operation, kEditOpFirstEffect));
  return page;
}

void TImageEditClientFrame::UpdateControls() {
  const TCropBox& crop = session_.Crop;
  const int32_t cropValues[6] = {crop.Left, crop.Top, crop.Right, crop.Bottom, crop.CropWidth(), crop.CropHeight()};
  for (int i = 0; i < 6; ++i) Show(crop_[i], cropValues[i]);
  const TResampleSizes& sizes = session_.Sizes;
  Show(newWidth_, sizes.NewWidth);
  Show(newHeight_, sizes.NewHeight);
  Show(scaleX_, double(sizes.ScaleX));
  Show(scaleY_, double(sizes.ScaleY));
  Show(dpiX_, double(sizes.DpiX));
  Show(dpiY_, double(sizes.DpiY));
  if (resolution_) {
    const QSignalBlocker block(resolution_);
    resolution_->setCurrentIndex(sizes.Resolution);
  }
  if (lockAspect_) lockAspect_->setChecked(sizes.LockAspect);
  if (sizeOnDisc_) {
    sizeOnDisc_->setText(QString::fromStdString(sizes.SizeOnDiscText()));
    sizeOnDisc_->setStyleSheet(sizes.IsLargeResult() ? QStringLiteral("color: red") : QStringLiteral("color: gray"));
  }
  if (blurRadius_) blurRadius_->SetValue(session_.BlurRadius);
  if (colorCount_) colorCount_->SetValue(session_.ColorCount);
}

}  // namespace zn
