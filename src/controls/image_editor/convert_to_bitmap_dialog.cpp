/*
 * Asks for the background and resolution of a conversion and shows what the result will look like.
 * Each size edit goes into the sizes object, and all size fields are then rewritten from it, so
 * the fields never hold a state of their own. Background edits redraw the preview instead, which
 * is painted into a bitmap of fixed size and does not depend on the chosen resolution. The caller
 * reads the options after the dialog closes.
 */
#include "controls/image_editor/convert_to_bitmap_dialog.h"

#include <algorithm>
#include <cmath>

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"
#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"
#include "foundation/general_utils.h"

namespace zn {

namespace {

constexpr int kPreviewSize = 345;
constexpr int kPreviewMargin = 40;
constexpr int kPreviewShadow = 8;
constexpr char kHelpName[] = "OptConverToBitmapDlg";

}  // namespace

TConvertToBitmapDlg::TConvertToBitmapDlg(QWidget* parent, IHelpDesk* help, std::vector<TRef<IInterface>> objects,
                                         const TRect2D& bounds, float scaleFactor, const std::string& originalSize)
    : QDialog(parent), objects_(std::move(objects)), sizes_(bounds, scaleFactor) {
  setWindowTitle(QStringLiteral("Convert to Bitmap"));
  auto* row = new QHBoxLayout(this);
  preview_ = new QLabel(this);
  preview_->setFixedSize(kPreviewSize, kPreviewSize);
  row->addWidget(preview_);
  auto* column = new QVBoxLayout;
  row->addLayout(column);

  auto* background = new QGroupBox(QStringLiteral("Background Options"), this);
  auto* backgroundRows = new QVBoxLayout(background);
  transparent_ = new QRadioButton(QStringLiteral("Transparent Background"), background);
  solid_ = new QRadioButton(QStringLiteral("Solid Background"), background);
  colorButton_ = new QPushButton(background);
  transparent_->setChecked(true);
  colorButton_->hide();
  backgroundRows->addWidget(transparent_);
  backgroundRows->addWidget(solid_);
  backgroundRows->addWidget(colorButton_);
  column->addWidget(background);
  // The clicked signal answers the user and not setChecked, so code that sets a button must also
  // show or hide the colour button and redraw the preview itself.
  for (QRadioButton* button : {transparent_, solid_})
    connect(button, &QRadioButton::clicked, this, [this] {
      colorButton_->setVisible(solid_->isChecked());
      UpdatePreview();
    });
  connect(colorButton_, &QPushButton::clicked, this, [this] { ChooseColor(); });

  auto* resolution = new QGroupBox(QStringLiteral("Resolution"), this);
  auto* form = new QFormLayout(resolution);
  choices_ = new QComboBox(resolution);
  for (int i = 0; i < kResolutionChoiceCount; ++i) choices_->addItem(QString::fromUtf8(ResolutionChoiceCaption(i)));
  resolution_ = new QDoubleSpinBox(resolution);
  resolution_->setRange(-1e9, 1e9);  // entries are checked here, not clipped by the field
  resolution_->setDecimals(2);
  // Without keyboard tracking valueChanged waits until the entry is finished. Otherwise typing 300
  // would be taken as 3, 30 and 300 in turn, and UpdateSizeDisplay would rewrite the field under
  // the cursor.
  resolution_->setKeyboardTracking(false);
  width_ = new QSpinBox(resolution);
  height_ = new QSpinBox(resolution);
  for (QSpinBox* field : {width_, height_}) {
    field->setRange(-1'000'000'000, 1'000'000'000);
    field->setKeyboardTracking(false);
  }
  sizeOnDisk_ = new QLabel(resolution);
  form->addRow(choices_);
  form->addRow(QStringLiteral("Resolution (dpi)"), resolution_);
  form->addRow(QStringLiteral("Width (pixels)"), width_);
  form->addRow(QStringLiteral("Height (pixels)"), height_);
  form->addRow(QStringLiteral("Original Size"), new QLabel(QString::fromStdString(originalSize), resolution));
  form->addRow(QStringLiteral("Size on Disk"), sizeOnDisk_);
  column->addWidget(resolution);
  column->addStretch();

  // The activated signal comes from the user's choice only, not from setCurrentIndex in
  // UpdateSizeDisplay.
  connect(choices_, &QComboBox::activated, this, [this](int index) {
    sizes_.ChooseResolution(index);
    UpdateSizeDisplay();
  });
  connect(width_, &QSpinBox::valueChanged, this, [this](int value) {
    sizes_.EditWidth(value);
    UpdateSizeDisplay();
  });
  connect(height_, &QSpinBox::valueChanged, this, [this](int value) {
    sizes_.EditHeight(value);
    UpdateSizeDisplay();
  });
  connect(resolution_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    sizes_.EditResolutionDpi(value);
    UpdateSizeDisplay();
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  column->addWidget(buttons);
  ConnectButtonBox(*buttons, *this, help, kHelpName);
  UpdateSizeDisplay();
  UpdatePreview();
}

TConvertOptions TConvertToBitmapDlg::Options() const {
  // The first value is true for a solid background; the colour is passed along even when the
  // background is transparent.
  return {!transparent_->isChecked(), color_, sizes_.Resolution()};
}

void TConvertToBitmapDlg::UpdateSizeDisplay() {
  // Writing the fields would otherwise fire their valueChanged handlers, and the rounded value of
  // one field would come back as an edit and change the others.
  const QSignalBlocker blockChoices(choices_), blockRes(resolution_), blockW(width_), blockH(height_);
  choices_->setCurrentIndex(sizes_.Choice());
  resolution_->setValue(double(sizes_.ResolutionDpi()));
  width_->setValue(sizes_.PixelWidth());
  height_->setValue(sizes_.PixelHeight());
  sizeOnDisk_->setText(QString::fromStdString(sizes_.SizeOnDiskText()));
  // Red only warns: OK still converts.
  sizeOnDisk_->setStyleSheet(sizes_.IsLarge() ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void TConvertToBitmapDlg::UpdatePreview() {
  TBitmap32 bitmap(kPreviewSize, kPreviewSize);
  DrawCheckeredBackground(bitmap, 0, 0);
  const TRect2D& b = sizes_.Bounds();
  const float w = b.Right - b.Left, h = b.Bottom - b.Top;
  // Invalid or flat bounds show the checkered ground alone, since no scale can be derived from a
  // zero side.
  if (RectIsValid(b) && !AlmostZero(w) && !AlmostZero(h)) {
    // The tighter side decides the scale, and the margin is shared by both sides. Bounds of 610 x
    // 305 give s = min(0.5, 1) = 0.5, so tw = 305, th = 153, left = 20 and top = 96.
    const float s = std::min(SafeDivide(float(kPreviewSize - kPreviewMargin), w),
                             SafeDivide(float(kPreviewSize - kPreviewMargin), h));
    const int32_t tw = CeilToInt(w * s), th = CeilToInt(h * s);
    const int32_t left = (kPreviewSize - tw) / 2, top = (kPreviewSize - th) / 2;
    // The shadow is two strips, to the right of and below the picture area, rather than a full
    // rectangle behind it, which would show through a transparent background. This strip also
    // covers the corner.
    bitmap.FillRect({left + tw, top + kPreviewShadow, left + tw + kPreviewShadow, top + th + kPreviewShadow},
                    0xFF808080);
    bitmap.FillRect({left + kPreviewShadow, top + th, left + tw, top + th + kPreviewShadow}, 0xFF808080);
    // Full alpha is forced so that no checkers show through the solid ground.
    if (solid_->isChecked()) bitmap.FillRect({left, top, left + tw, top + th}, color_ | 0xFF000000u);
    TAffineMatrix matrix;
    AffineRectToRect(b, {float(left), float(top), float(left + tw), float(top + th)}, matrix);
    DrawObjectsToBitmap(objects_, bitmap, matrix);
  }
  // The copy gives the image pixels of its own, independent of the local bitmap that ends with
  // this method.
  preview_->setPixmap(QPixmap::fromImage(WrapBitmap(std::as_const(bitmap)).copy()));
}

void TConvertToBitmapDlg::ChooseColor() {
  const QColor chosen = QColorDialog::getColor(QColor::fromRgba(color_), this);
  // A cancelled colour dialog returns an invalid colour, and the old one stays.
  if (!chosen.isValid()) return;
  color_ = chosen.rgba();
  colorButton_->setStyleSheet(QStringLiteral("background: %1").arg(chosen.name()));
  UpdatePreview();
}

}  // namespace zn
