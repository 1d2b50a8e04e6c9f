/*
 * Runs the stripe dialog: its controls feed ComputeStripes, and the result is kept in stripes_ for
 * the caller and drawn over a picture of the objects. A change of method, number or width goes
 * through Recompute, which repaints only the overlay. A resize of the preview goes through
 * BuildPreview, which redraws the objects and sets viewMatrix_. PaintStripes uses that same
 * matrix, so stripes and objects line up.
 */
#include "shell/dialogs/stripes_form.h"

#include <algorithm>
#include <cmath>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"
#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"
#include "foundation/text/work_space.h"
#include "images/edit/convert_to_bitmap.h"
#include "shell/dialogs/preview_box.h"

namespace zn {
namespace {

constexpr char kHelpTopic[] = "StripeDlg";
constexpr int32_t kMaxStripes = 99;
constexpr int32_t kStartStripes = 2;
// The objects keep this much room to the preview's edges in all.
constexpr float kPreviewMargin = 40;
// An alpha of 0xC0 is 192 of 255, about 75 percent, so the objects still show through the stripes.
constexpr QRgb kStripeFill = 0xC0FFFFFF;
constexpr QRgb kStripeOutline = 0xFF0000FF;
constexpr int kPictureSize = 24;

struct TMethodButton {
  TStripeMethod Method;
  const char* Caption;
};
// In the order the group shows them.
constexpr TMethodButton kMethodButtons[] = {
    {TStripeMethod::Horizontal, "Horizontal"},    {TStripeMethod::Vertical, "Vertical"},
    {TStripeMethod::BottomToTop, "Bottom to Top"}, {TStripeMethod::TopToBottom, "Top to Bottom"},
    {TStripeMethod::LeftToRight, "Left to Right"}, {TStripeMethod::RightToLeft, "Right to Left"},
};

// The six methods have the values 1 to 6, so value 1 takes slot 0; Method() adds the 1 back. None
// has no slot, and MethodButton filters it out first.
size_t MethodSlot(TStripeMethod method) { return static_cast<size_t>(method) - 1; }

// The method's picture: three of its stripes over a small square.
QPixmap MethodPicture(TStripeMethod method) {
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 160));
  const float inner = kPictureSize - 4;
  for (const TRect2D& r : ComputeStripes(method, 3, 0, {1, 1, inner + 1, inner + 1}))
    painter.drawRect(ToQRectF(RectIntersect(r, {0, 0, float(kPictureSize), float(kPictureSize)})));
  painter.setPen(Qt::gray);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the given size, so 23 by 23 covers pixels 0 to 23
  // of the icon.
  painter.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
  return picture;
}

}  // namespace

// Two inches make 2 * 25.4 = 50.8 millimetres. Feet and inches are entered as decimal feet, so 5
// ft 6 in is typed as 5.5. Unit types not listed fall back to millimetres.
TStripeWidthUnit StripeWidthUnit(uint8_t unitType) {
  switch (unitType) {
    case kUnitCentimeters:
      return {" cm", 10};
    case kUnitMeters:
      return {" m", 1000};
    case kUnitInches:
      return {" in", 25.4};
    case kUnitFeet:
    case kUnitFeetAndInches:
      return {" ft", 304.8};
    case kUnitYards:
      return {" yd", 914.4};
    default:
      return {" mm", 1};
  }
}

TStripeFrm::TStripeFrm(QWidget* parent, IHelpDesk* help, TInterfaceList items, const TRect2D& bounds,
                       uint8_t unitType)
    : QDialog(parent), items_(std::move(items)), bounds_(bounds) {
  setWindowTitle(QStringLiteral("Create Stripes"));
  const TStripeWidthUnit unit = StripeWidthUnit(unitType);
  widthMillimetres_ = unit.Millimetres;

  auto* row = new QHBoxLayout(this);
  preview_ = new TPreviewBox(this);
  preview_->setMinimumSize(300, 300);
  preview_->OnResized = [this] { BuildPreview(); };
  preview_->OnOverlay = [this](QPainter& painter) { PaintStripes(painter); };
  row->addWidget(preview_, 1);
  auto* column = new QVBoxLayout;
  row->addLayout(column);

  auto* methodGroup = new QGroupBox(QStringLiteral("Method"), this);
  auto* methodRows = new QVBoxLayout(methodGroup);
  for (const TMethodButton& entry : kMethodButtons) {
    auto* button = new QRadioButton(QString::fromUtf8(entry.Caption), methodGroup);
    button->setIcon(QIcon(MethodPicture(entry.Method)));
    button->setIconSize(QSize(kPictureSize, kPictureSize));
    methodRows->addWidget(button);
    methods_[MethodSlot(entry.Method)] = button;
    // clicked does not fire for setChecked, so the initial choice below triggers no Recompute.
    // Code that switches the method later must use click() for the stripes to follow.
    connect(button, &QRadioButton::clicked, this, [this] { Recompute(); });
  }
  MethodButton(TStripeMethod::Horizontal)->setChecked(true);
  column->addWidget(methodGroup);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* form = new QFormLayout(options);
  count_ = new QSpinBox(options);
  count_->setRange(1, kMaxStripes);
  count_->setValue(kStartStripes);
  // Typed numbers count once the entry is done (Enter or leaving the field).
  count_->setKeyboardTracking(false);
  form->addRow(QStringLiteral("Number of Stripes"), count_);
  width_ = new QDoubleSpinBox(options);
  width_->setRange(0, 1e6);
  // Large units need finer steps: 0.0001 m is 0.1 mm, where two decimals would step by 10 mm.
  // Metres, feet and yards get four decimals; millimetres, centimetres and inches get two.
  width_->setDecimals(unit.Millimetres >= 100 ? 4 : 2);
  width_->setSuffix(QString::fromUtf8(unit.Suffix));
  width_->setKeyboardTracking(false);
  form->addRow(QStringLiteral("Width of Stripes\n(widest stripe)"), width_);
  column->addWidget(options);
  connect(count_, &QSpinBox::valueChanged, this, [this] { Recompute(); });
  connect(width_, &QDoubleSpinBox::valueChanged, this, [this] { Recompute(); });
  column->addStretch(1);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Accept"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  ConnectButtonBox(*buttons, *this, help, kHelpTopic);
  column->addWidget(buttons);

  // Setting the start values above ran no Recompute, so this gives the caller stripes even if the
  // user accepts without a change.
  stripes_ = ComputeStripes(Method(), count_->value(), 0, bounds_);
}

TStripeMethod TStripeFrm::Method() const {
  for (size_t i = 0; i < methods_.size(); ++i)
    if (methods_[i]->isChecked()) return static_cast<TStripeMethod>(i + 1);
  return TStripeMethod::None;
}

TRect2D TStripeFrm::GetStripeRect(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(stripes_.size())) return {};
  return stripes_[index];
}

QRadioButton* TStripeFrm::MethodButton(TStripeMethod method) const {
  return method == TStripeMethod::None ? nullptr : methods_[MethodSlot(method)];
}

void TStripeFrm::Recompute() {
  // The width is converted to millimetres first: 2.5 shown in cm is passed on as 25.
  stripes_ = ComputeStripes(Method(), count_->value(), static_cast<float>(width_->value() * widthMillimetres_),
                            bounds_);
  preview_->update();
}

void TStripeFrm::BuildPreview() {
  TBitmap32& picture = preview_->Picture();
  DrawCheckeredBackground(picture, 0, 0);
  const float w = RectWidth(bounds_);
  const float h = RectHeight(bounds_);
  // Invalid bounds stop here, ahead of the divisions by w and h, leaving just the checkerboard and
  // the previous viewMatrix_.
  if (!RectIsValid(bounds_)) return;
  const float boxWidth = static_cast<float>(picture.Width());
  const float boxHeight = static_cast<float>(picture.Height());
  // The tighter side decides. Bounds of 520 x 260 in a 300 x 300 box give min(260 / 520, 260 /
  // 260) = 0.5, so the picture is 260 x 130 at left 20, top 85. A box smaller than the margin
  // gives 0 instead of a negative, mirroring scale.
  const float scale = std::max(0.0f, std::min((boxWidth - kPreviewMargin) / w, (boxHeight - kPreviewMargin) / h));
  const float fitWidth = std::ceil(w * scale);
  const float fitHeight = std::ceil(h * scale);
  const float left = std::floor((boxWidth - fitWidth) / 2);
  const float top = std::floor((boxHeight - fitHeight) / 2);
  // The matrix must be set before the objects are drawn with it, and it stays in place for
  // PaintStripes until the next rebuild.
  AffineRectToRect(bounds_, {left, top, left + fitWidth, top + fitHeight}, viewMatrix_);
  DrawObjectsToBitmap(items_, picture, viewMatrix_);
}

void TStripeFrm::PaintStripes(QPainter& painter) const {
  painter.setTransform(ToQTransform(viewMatrix_));
  QPen outline{QColor::fromRgba(kStripeOutline)};
  // A cosmetic pen ignores the transform, so the outline stays one pixel wide at whatever scale
  // the bounds are fitted.
  outline.setCosmetic(true);
  outline.setWidthF(1.0);
  painter.setPen(outline);
  painter.setBrush(QColor::fromRgba(kStripeFill));
  for (const TRect2D& r : stripes_) painter.drawRect(ToQRectF(r));
  painter.resetTransform();
}

}  // namespace zn
