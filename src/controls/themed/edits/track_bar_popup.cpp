/*
 * Provides the held button and the floating bar of a spin edit's slider, both without any value
 * logic. The button tracks whether it is down and passes press, moves and release to its owner in
 * screen coordinates. The popup's slider is for display: it lets mouse events through and takes no
 * focus. The popup also measures the channel and the thumb from the current style, so that pointer
 * travel and placement can follow what is drawn.
 */
#include "controls/themed/edits/track_bar_popup.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>

#include "controls/core/icon_resources.h"
#include "controls/themed/edits/spin_edit_ctrl.h"

namespace zn {
namespace {

constexpr int32_t kTrackBarRange = 1000;
constexpr int32_t kPopupBorder = 4;
// The platform's track bar is 45 pixels thick; the popup 10 less.
constexpr int32_t kPopupThickness = 35;

}  // namespace

// The popup has no parent widget, so Qt's parent-child cleanup does not delete it; whoever creates
// it must.
TTrackBarPopup::TTrackBarPopup()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      trackBar_(new QSlider(this)),
      thickness_(kPopupThickness) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(kPopupBorder, kPopupBorder, kPopupBorder, kPopupBorder);
  layout->addWidget(trackBar_);
  trackBar_->setRange(0, kTrackBarRange);
  trackBar_->setTickInterval(50);
  trackBar_->setFocusPolicy(Qt::NoFocus);
  trackBar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetShape(true, 150);
}

void TTrackBarPopup::SetShape(bool vertical, int32_t length) {
  trackBar_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  trackBar_->setTickPosition(vertical ? QSlider::TicksLeft : QSlider::TicksAbove);
  setFixedSize(vertical ? QSize(thickness_, length) : QSize(length, thickness_));
}

// Asks the style for the groove and handle sizes: a groove 142 long with a handle of 12 leaves
// 130. The lower limit of 1 keeps the result usable as a divisor.
int32_t TTrackBarPopup::ChannelLength() const {
  QStyleOptionSlider option;
  option.initFrom(trackBar_);
  option.orientation = trackBar_->orientation();
  option.minimum = trackBar_->minimum();
  option.maximum = trackBar_->maximum();
  const QRect groove = trackBar_->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, trackBar_);
  const QRect handle = trackBar_->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, trackBar_);
  const bool vertical = trackBar_->orientation() == Qt::Vertical;
  const int32_t length = vertical ? groove.height() - handle.height() : groove.width() - handle.width();
  return std::max(length, 1);
}

QPoint TTrackBarPopup::ThumbCentre() const {
  QStyleOptionSlider option;
  option.initFrom(trackBar_);
  option.orientation = trackBar_->orientation();
  option.minimum = trackBar_->minimum();
  option.maximum = trackBar_->maximum();
  option.sliderPosition = trackBar_->sliderPosition();
  option.sliderValue = trackBar_->value();
  // A vertical slider has its minimum at the bottom. Without this flag the style would measure
  // from the top and return the mirrored thumb position.
  option.upsideDown = trackBar_->orientation() == Qt::Vertical;
  const QRect handle = trackBar_->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, trackBar_);
  return trackBar_->mapTo(this, handle.center());
}

TSliderButton::TSliderButton(TSpinEditCtrl& owner, const IIconResources* icons, QWidget* parent)
    : QWidget(parent), owner_(owner) {
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::NoFocus);
  // Without an icon source icon_ stays null, and paintEvent draws an arrow instead.
  if (icons) icon_ = icons->LoadIcon("ICON_VSLIDE", 16);
}

void TSliderButton::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  QStyleOption option;
  option.initFrom(this);
  option.state |= down_ ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &canvas, this);
  if (!icon_.isNull()) {
    canvas.drawImage(QPoint((width() - icon_.width()) / 2, (height() - icon_.height()) / 2), icon_);
    return;
  }
  // Without the picture: a small double-headed arrow along the bar.
  canvas.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  const QPoint c = rect().center();
  canvas.drawLine(c.x(), c.y() - 5, c.x(), c.y() + 5);
  canvas.drawLine(c.x() - 2, c.y() - 3, c.x(), c.y() - 5);
  canvas.drawLine(c.x() + 2, c.y() - 3, c.x(), c.y() - 5);
  canvas.drawLine(c.x() - 2, c.y() + 3, c.x(), c.y() + 5);
  canvas.drawLine(c.x() + 2, c.y() + 3, c.x(), c.y() + 5);
}

void TSliderButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  down_ = true;
  update();
  // Screen coordinates stay comparable while the pointer travels far outside this small button.
  owner_.SliderPressed(event->globalPosition().toPoint());
}

void TSliderButton::mouseMoveEvent(QMouseEvent* event) {
  // Qt keeps sending moves to the pressed widget until the release, so the drag goes on beyond the
  // button's edges.
  if (down_) owner_.SliderMoved(event->globalPosition().toPoint());
}

void TSliderButton::mouseReleaseEvent(QMouseEvent* event) {
  // Other buttons do not end a drag, and a release without a left press here is ignored, so the
  // owner gets SliderReleased only after SliderPressed.
  if (event->button() != Qt::LeftButton || !down_) return;
  // Cleared before the owner is told, so Down() is already false while the owner handles the
  // release.
  down_ = false;
  update();
  owner_.SliderReleased();
}

}  // namespace zn
