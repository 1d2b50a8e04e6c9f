/*
 * A small hand-painted slider for a value from 0 to 1, whose track shows a mix of two colours, a
 * range of hues or the result of a colour function. Mouse positions pass through ValueAtX into
 * SetValue, which stores the value, repaints and calls OnChange; SetValueSilent does the same
 * without the call. An inactive slider draws no thumb and ignores the mouse. LinkedEdit, when set,
 * takes the focus on a click, and the track colours are left out while it is disabled.
 */
#include "controls/colour/colour_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/colour/hue_picker_model.h"
#include "resources/colour/real_colors.h"

namespace zn {
namespace {

// The track fills x 4 to 145, just inside the two-pixel frame drawn from 2 to 147.
constexpr int kTrackLeft = 4;
constexpr int kTrackColumns = 142;

uint32_t ButtonFace(const QWidget& widget) { return widget.palette().button().color().rgb(); }

// Start and end mixed with End's weight W of 255 per channel.
uint32_t Combine(uint32_t start, uint32_t end, int w) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>(start >> shift & 0xFF), b = static_cast<int>(end >> shift & 0xFF);
    // Adding 127 rounds to nearest: mixing 0 and 3 at weight 128 gives (384 + 127) / 255 = 2,
    // where plain division would give 1.
    out |= static_cast<uint32_t>((a * (255 - w) + b * w + 127) / 255) << shift;
  }
  return out;
}

void DoubleFrame(QPainter& p, QRect r, QColor outerTopLeft, QColor outerBottomRight, QColor innerTopLeft,
                 QColor innerBottomRight) {
  auto frame = [&](QRect f, QColor topLeft, QColor bottomRight) {
    p.setPen(topLeft);
    p.drawLine(f.topLeft(), f.topRight());
    p.drawLine(f.topLeft(), f.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.drawLine(f.topRight(), f.bottomRight());
  };
  // Within each frame the bottom and right lines come last, so their colour takes the shared
  // corners.
  frame(r, outerTopLeft, outerBottomRight);
  frame(r.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

}  // namespace

TColorSlider::TColorSlider(QWidget* parent, int32_t sextant) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  if (sextant >= 0) SetHueSextant(sextant);
}

// Pixel 3 is 0 and pixel 144 is 1. A drag can leave the widget, so positions beyond them are
// clamped.
float TColorSlider::ValueAtX(int x) { return std::clamp(static_cast<float>(x - 3) / 141.0f, 0.0f, 1.0f); }

void TColorSlider::Changed() {
  if (OnChange) OnChange();
}

void TColorSlider::SetValue(float x) {
  // Dragging within one pixel yields the same value and so causes no repaint or OnChange.
  if (x == value_) return;
  value_ = x;
  update();
  Changed();
}

void TColorSlider::SetValueSilent(float x) {
  if (x == value_) return;
  value_ = x;
  update();
}

void TColorSlider::SetSignedValue(float v) {
  // Maps -1..1 to 0..1, so 0 lands in the middle at 0.5. Unlike SetValue it reports even an
  // unchanged value.
  value_ = (v + 1.0f) / 2.0f;
  update();
  Changed();
}

void TColorSlider::SetHueSextant(int32_t n) {
  Mode = 2;
  // The range reaches a sixth to either side of hue n/6: sextant 2 runs from 1/6 to 1/2, and
  // sextant 0 from -1/6 to 1/6.
  HueStart = static_cast<float>(n) / 6.0f - 1.0f / 6.0f;
  HueEnd = static_cast<float>(n) / 6.0f + 1.0f / 6.0f;
}

void TColorSlider::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  update();
}

uint32_t TColorSlider::ColorAt(float position) const {
  switch (Mode) {
    case 1:
      return Combine(StartColor, EndColor, static_cast<int>(std::lround(position * 255.0f)));
    case 2: {
      float hue = (1.0f - position) * HueStart + position * HueEnd;
      // Wraps the hue into the circle, which sextant 0 needs: -1/6 becomes 5/6.
      hue -= std::floor(hue);
      TRGBFloat c;
      HueToRGB(c, hue);
      return OpaqueColor32(c);
    }
    default:
      return ColorFunction ? ColorFunction(position) : ButtonFace(*this);
  }
}

void TColorSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.button());
  const bool hasSource = Mode == 1 || Mode == 2 || ColorFunction;
  if (hasSource && (!LinkedEdit || LinkedEdit->isEnabled()))
    for (int i = 0; i < kTrackColumns; ++i) {
      p.setPen(QColor::fromRgb(ColorAt(static_cast<float>(i) / kTrackColumns)));
      p.drawLine(kTrackLeft + i, 4, kTrackLeft + i, 12);
    }
  DoubleFrame(p, QRect(QPoint(2, 2), QPoint(147, 13)), pal.shadow().color().lighter(150), pal.light().color(),
              pal.shadow().color(), pal.midlight().color());
  if (!active_) return;
  // Centre of the seven-pixel thumb: value 0 gives 3, 0.5 gives 74 and 1 gives 145.
  const int t = std::clamp(static_cast<int>(std::lround(value_ * 142.0f)) + 3, 0, 145);
  QRect thumb(QPoint(t - 3, 0), QPoint(t + 3, 15));
  p.fillRect(thumb, pal.button());
  DoubleFrame(p, thumb, pal.light().color(), pal.shadow().color(), pal.midlight().color(), pal.dark().color());
}

void TColorSlider::mousePressEvent(QMouseEvent* event) {
  if (!active_) return;
  dragging_ = true;
  if (event->button() == Qt::RightButton) {
    // A right click resets to the middle and starts no drag, so its release reports nothing.
    dragging_ = false;
    SetSignedValue(0);
    Changed();
  } else {
    SetValue(ValueAtX(event->position().toPoint().x()));
  }
  if (LinkedEdit && LinkedEdit->isEnabled() && LinkedEdit->isVisible()) LinkedEdit->setFocus();
}

void TColorSlider::mouseMoveEvent(QMouseEvent* event) {
  // Move events carry the held buttons in buttons(), as button() is empty for them.
  if (!active_ || !(event->buttons() & Qt::LeftButton)) return;
  SetValue(ValueAtX(event->position().toPoint().x()));
}

void TColorSlider::mouseReleaseEvent(QMouseEvent*) {
  if (!active_ || !dragging_) return;
  dragging_ = false;
  // Reports the end of a drag even if the value has not changed since the last move, so a left
  // click on the current value still reaches OnChange.
  Changed();
}

}  // namespace zn
