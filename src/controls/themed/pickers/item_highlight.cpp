/*
 * Builds an opaque highlight picture row by row from two quadratic colour ramps, then blends it
 * over a rectangle; the picture is computed anew on every draw.
 */
#include "controls/themed/pickers/item_highlight.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zn {
namespace {

// Each channel is c2 t^2 + c1 t + c0 over t in 0..1 of its half.
struct TRamp {
  double C0, C1, C2;
};
struct TColourRamp {
  TRamp Red, Green, Blue;
};
constexpr TColourRamp kUpperRamp{{184.46, -55.329, -66.583}, {218.88, -0.1118, -32.993}, {252.18, -8.9945, -4.2686}};
constexpr TColourRamp kLowerRamp{{3.807, 4.386, 0}, {136.88, -23.792, -30.384}, {223, 16.387, -66.378}};

int Channel(const TRamp& ramp, double t) {
  return std::clamp(static_cast<int>(std::lround(ramp.C2 * t * t + ramp.C1 * t + ramp.C0)), 0, 255);
}

}  // namespace

QImage ItemHighlightImage(const QSize& size) {
  QImage image(size, QImage::Format_ARGB32);
  const int height = size.height();
  for (int i = 0; i < height; ++i) {
    // x runs from 0 to just under 2, one unit per half. With height 20, row 10 gives x = 1 and
    // ends the upper ramp at t = 1; row 11 enters the lower ramp at t = 0.1.
    const double x = 2.0 * i / height;
    const TColourRamp& ramp = x <= 1 ? kUpperRamp : kLowerRamp;
    const double t = x <= 1 ? x : x - 1;
    const QRgb colour = qRgb(Channel(ramp.Red, t), Channel(ramp.Green, t), Channel(ramp.Blue, t));
    std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(i)), size.width(), colour);
  }
  QPainter frame(&image);
  frame.setPen(QColor(189, 189, 189));
  // Qt draws the right and bottom edges one pixel beyond the rectangle's size, so it shrinks by
  // one to keep them in the picture.
  frame.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
  return image;
}

void DrawItemHighlight(QPainter& painter, const QRect& rect) {
  if (rect.isEmpty()) return;
  painter.save();
  painter.setOpacity(kItemHighlightAlpha / 255.0);
  painter.drawImage(rect.topLeft(), ItemHighlightImage(rect.size()));
  painter.restore();
}

}  // namespace zn
