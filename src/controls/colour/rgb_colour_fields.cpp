/*
 * Paints the two pick fields and turns mouse points into changes of a state owned elsewhere. A
 * press or drag goes through Pick, where the subclass's Apply writes the state. The hue and level
 * picture does not depend on the state and is rendered once, while the strip is drawn anew at each
 * paint.
 */
#include "controls/colour/rgb_colour_fields.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/colour/rgb_colour_state.h"

namespace zn {
namespace {

// The markers are inverting blue.
void MarkerPen(QPainter& p) {
  // XOR with yellow flips red and green and keeps blue: white turns blue, black turns yellow.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QColor(255, 255, 0));
  p.setBrush(Qt::NoBrush);
}

int Rounded(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

TRgbPickField::TRgbPickField(TRgbColourState& state, QSize size, QWidget* parent) : QWidget(parent), state_(state) {
  setFixedSize(size);
}

void TRgbPickField::Pick(QPoint at) {
  // The state must change first, since the OnPick handler reads it.
  Apply(at);
  update();
  if (OnPick) OnPick();
}

void TRgbPickField::mousePressEvent(QMouseEvent* event) { Pick(event->position().toPoint()); }

void TRgbPickField::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) Pick(event->position().toPoint());
}

THueLevelField::THueLevelField(TRgbColourState& state, QWidget* parent)
    : TRgbPickField(state, QSize(496, 119), parent) {
  picture_ = QImage(size(), QImage::Format_RGB32);
  TRgbColourState point;
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      // Dividing by the width keeps the hue below 1, which would wrap to the first column's hue.
      point.SetFieldPoint(static_cast<float>(x) / static_cast<float>(width()),
                          static_cast<float>(y) / static_cast<float>(height()));
      picture_.setPixel(x, y, point.Color32());
    }
}

void THueLevelField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
  MarkerPen(p);
  const QPoint centre(Rounded((width() - 8) * state_.Hue), Rounded((height() - 8) * state_.Level));
  p.drawEllipse(centre, 3, 3);
}

void THueLevelField::Apply(QPoint at) {
  // Uses the marker's scale from paintEvent: x 244 gives 244 / 488 = 0.5, drawn at 244 again.
  // Drags can leave the widget; SetFieldPoint wraps the hue and holds the level.
  state_.SetFieldPoint(static_cast<float>(at.x()) / static_cast<float>(width() - 8),
                       static_cast<float>(at.y()) / static_cast<float>(height() - 8));
}

TSaturationStrip::TSaturationStrip(TRgbColourState& state, QWidget* parent)
    : TRgbPickField(state, QSize(28, 117), parent) {}

void TSaturationStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().button());
  // A copy, so that stepping the saturation leaves the shared state alone.
  TRgbColourState row = state_;
  for (int y = 0; y < height(); ++y) {
    row.Saturation = static_cast<float>(y) / static_cast<float>(height());
    p.setPen(QColor::fromRgb(row.Color32()));
    p.drawLine(0, y, width() - 16, y);
  }
  MarkerPen(p);
  // At saturation 1 this is 109, so the box ends at row 113 of 117.
  const int r = Rounded((height() - 8) * state_.Saturation);
  p.drawEllipse(QPoint(width() - 16, r), 4, 4);
  p.drawRect(QRect(QPoint(0, r - 4), QPoint(width() - 8, r + 4)));
}

void TSaturationStrip::Apply(QPoint at) {
  state_.Saturation = std::clamp(static_cast<float>(at.y()) / static_cast<float>(height()), 0.0f, 1.0f);
}

}  // namespace zn
