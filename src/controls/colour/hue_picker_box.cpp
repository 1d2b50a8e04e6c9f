/*
 * Paints the picker in layers and passes the mouse on to the model. Prepare draws the grid, shadow
 * and ring once into background_; RebuildTriangle copies that into composed_ and adds the triangle
 * for the current hue. paintEvent shows composed_ and draws the handle and marker on top, so
 * moving the marker needs no new image. The mouse handlers note the old hue, let the model change
 * and leave repainting and reporting to ShowChange.
 */
#include "controls/colour/hue_picker_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "resources/colour/real_colors.h"

namespace zn {
namespace {

constexpr QRgb kGridColour = 0xFFE6E6F0;
const QColor kOutline(0, 0, 0, 128);

// QPainterPath fills by the odd-even rule by default, so the inner circle cuts a hole in the outer
// one.
QPainterPath Annulus(QPointF centre, double inner, double outer) {
  QPainterPath path;
  path.addEllipse(centre, outer, outer);
  path.addEllipse(centre, inner, inner);
  return path;
}

}  // namespace

THuePickerBox::THuePickerBox(QWidget* parent, int size, int outerRadius, int ringWidth) : QWidget(parent) {
  // The sizes must be in the model before Rebuild and Prepare, which derive the corners and the
  // ring from them.
  model_.Size = size;
  model_.OuterRadius = outerRadius;
  model_.RingWidth = ringWidth;
  model_.Rebuild();
  setFixedSize(size, size);
  // Without tracking, move events arrive only while a button is held, and the cursor could not
  // change on hovering.
  setMouseTracking(true);
  Prepare();
}

void THuePickerBox::Prepare() {
  const int size = model_.Size;
  background_ = QImage(size, size, QImage::Format_ARGB32);
  background_.fill(Qt::white);
  QPainter p(&background_);
  p.setPen(QColor::fromRgba(kGridColour));
  for (int i = 0; i < size; i += 16) {
    p.drawLine(i, 0, i, size - 1);
    p.drawLine(0, i, size - 1, i);
  }
  const QPointF centre(size / 2.0, size / 2.0);
  const double inner = model_.InnerRadius(), outer = model_.OuterRadius;
  // A soft shadow 3 pixels down and right: the annulus in fading rings.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Five rings overlap, each a pixel narrower on both sides than the one before. The rim gets one
  // layer of alpha 14 and the core all five, about a quarter black.
  for (int spread = 4; spread >= 0; --spread) {
    p.setBrush(QColor(0, 0, 0, 14));
    p.drawPath(Annulus(centre + QPointF(3, 3), inner - spread, outer + spread));
  }
  // This radius lies a third of the way from the inner to the outer edge. For radii 82 and 100 it
  // is 88: at 82 the colour is dimmed to (82/88)^8, about 0.57, and from 88 outwards it is full.
  const double blend = (2.0 * inner + outer) / 3.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x - centre.x(), dy = y - centre.y();
      const double d = std::hypot(dx, dy);
      if (d < inner || d > outer) continue;
      double angle = std::atan2(dy, dx) / (2.0 * std::numbers::pi);
      // atan2 gives -0.5 to 0.5 turns, and negative ones move up by one. As y grows downwards,
      // hues run clockwise from the right, and straight up is 0.75.
      if (angle < 0) angle += 1.0;
      TRGBFloat c;
      HueToRGB(c, static_cast<float>(angle));
      const float dark = static_cast<float>(std::pow(std::min(1.0, d / blend), 8.0));
      background_.setPixel(x, y, OpaqueColor32({c.R * dark, c.G * dark, c.B * dark}));
    }
  // The outlines come after the pixel loop, which would otherwise overwrite them.
  p.setPen(QPen(kOutline, 0.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, inner, inner);
  p.drawEllipse(centre, outer, outer);
  p.end();
  RebuildTriangle();
}

void THuePickerBox::RebuildTriangle() {
  model_.Rebuild();
  // Starting from a fresh copy removes the triangle of the previous hue.
  composed_ = background_.copy();
  TRGBFloat pure;
  HueToRGB(pure, model_.Hue());
  const int size = model_.Size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float n = 0, m = 0;
      model_.Barycentric(static_cast<float>(x), static_cast<float>(y), n, m);
      // n is the weight of white and m that of the pure hue, with the rest being black. A pixel
      // outside the triangle has a weight below 0 or a sum above 1.
      if (n < 0 || m < 0 || n > 1 || m > 1 || n + m > 1) continue;
      // Black adds nothing to the mix: with pure red, n = 0.25 and m = 0.5 give (0.75, 0.25,
      // 0.25).
      composed_.setPixel(x, y, OpaqueColor32({n + m * pure.R, n + m * pure.G, n + m * pure.B}));
    }
  QPainter p(&composed_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kOutline, 1));
  const auto pt = [](TPickerPoint q) { return QPointF(q.X, q.Y); };
  const QPointF corners[] = {pt(model_.WhiteCorner()), pt(model_.HueCorner()), pt(model_.BlackCorner())};
  p.drawPolygon(corners, 3);
}

bool THuePickerBox::SetColorParams(float hue, float hueWeight, float whiteWeight, bool notify) {
  // The hue has to be read before the model changes, since ShowChange compares it with the new
  // one.
  const float oldHue = model_.Hue();
  if (!model_.SetColorParams(hue, hueWeight, whiteWeight)) return false;
  ShowChange(oldHue, notify);
  return true;
}

void THuePickerBox::ShowChange(float oldHue, bool notify) {
  // The triangle's pixels depend on the hue alone. For a change of the weights update() is enough,
  // as paintEvent places the marker.
  if (model_.Hue() != oldHue) RebuildTriangle();
  update();
  if (notify && OnChange) OnChange();
}

void THuePickerBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, composed_);
  // Inverts the pixels under the pen, so the pen's own colour has no effect on the marks.
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  p.setPen(Qt::black);
  const TPickerPoint handle = model_.HueHandle();
  const int hx = static_cast<int>(std::lround(handle.X)), hy = static_cast<int>(std::lround(handle.Y));
  const float sixths = 6.0f * model_.Hue();
  // The cross grows from 4 to 6 pixels per arm when the hue sits on a sixth of the circle: 0.5
  // gives 3.0 and long arms, 0.52 gives 3.12 and short ones.
  const int e = std::fabs(sixths - std::round(sixths)) < 0.001f ? 6 : 4;
  p.drawLine(hx - e, hy, hx + e, hy);
  p.drawLine(hx, hy - e, hx, hy + e);
  const TPickerPoint marker = model_.MarkerPoint();
  const int mx = static_cast<int>(std::lround(marker.X)), my = static_cast<int>(std::lround(marker.Y));
  p.drawEllipse(QRect(QPoint(mx - 5, my - 5), QPoint(mx + 5, my + 5)));
}

void THuePickerBox::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const float oldHue = model_.Hue();
  const bool changed = model_.MouseDown(static_cast<float>(pos.x()), static_cast<float>(pos.y()),
                                        event->modifiers() & Qt::ShiftModifier);
  if (changed) ShowChange(oldHue, true);
}

void THuePickerBox::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const float x = static_cast<float>(pos.x()), y = static_cast<float>(pos.y());
  const bool left = event->buttons() & Qt::LeftButton;
  // With the left button up, a move only picks the cursor and leaves the model as it is.
  if (!left) {
    const THuePickerHit hit = model_.HitTest(x, y);
    setCursor(hit == hpHandle || hit == hpMarker ? Qt::PointingHandCursor
              : hit == hpRing                    ? Qt::UpArrowCursor
                                                 : Qt::ArrowCursor);
    return;
  }
  const float oldHue = model_.Hue();
  if (model_.MouseMove(x, y, left, event->modifiers() & Qt::ShiftModifier)) ShowChange(oldHue, true);
}

}  // namespace zn
