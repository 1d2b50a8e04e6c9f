#pragma once
// A canvas over a small opaque image, and the pixels that drawing changed.
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "drawing/overlay/canvas.h"

namespace zn::canvas_test {

using TPixels = std::set<std::pair<int32_t, int32_t>>;

// A W x H image filled with a pattern of opaque colours, so that inverting
// and xor-ing show everywhere, and a canvas on it.
class TImageCanvas {
 public:
  TImageCanvas(int32_t w, int32_t h, QRgb fill = 0) : image(w, h, QImage::Format_ARGB32) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) image.setPixel(x, y, fill ? fill : qRgb(x * 7, y * 11, (x ^ y) * 5));
    original = image.copy();
    painter = std::make_unique<QPainter>(&image);
    canvas = std::make_unique<TCanvas>(*painter, TRect{0, 0, w, h});
  }
  // Ends the painting so that the image can be read.
  const QImage& Finish() {
    canvas.reset();
    painter.reset();
    return image;
  }
  // The pixels that differ from the image before drawing.
  TPixels Changed() {
    Finish();
    TPixels changed;
    for (int32_t y = 0; y < image.height(); ++y)
      for (int32_t x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != original.pixel(x, y)) changed.insert({x, y});
    return changed;
  }

  QImage image;
  QImage original;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<TCanvas> canvas;
};

// Every pixel of the rectangle (X1, Y1) .. (X2, Y2), both included.
inline TPixels Block(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TPixels pixels;
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) pixels.insert({x, y});
  return pixels;
}

// The outline of that rectangle.
inline TPixels Frame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TPixels pixels;
  for (const auto& p : Block(x1, y1, x2, y2))
    if (p.first == x1 || p.first == x2 || p.second == y1 || p.second == y2) pixels.insert(p);
  return pixels;
}

// The bounds of a set of pixels as (left, top, right, bottom), right and
// bottom exclusive.
inline TRect BoundsOf(const TPixels& pixels) {
  TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const auto& [x, y] : pixels) {
    r.Left = std::min(r.Left, x);
    r.Top = std::min(r.Top, y);
    r.Right = std::max(r.Right, x + 1);
    r.Bottom = std::max(r.Bottom, y + 1);
  }
  return r;
}

}  // namespace zn::canvas_test
