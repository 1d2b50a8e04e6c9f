#pragma once
// Painting shared by the gradient editor and the gradient maker: the
// checkerboard behind transparent colours, the soft shadow under bars and
// pictures, a gradient as a left-to-right strip (kind and angle do not
// count) or in its own kind and angle, and the triangle marker of a node.
#include <QRect>
#include <cstdint>

class QPainter;

namespace zn {

class TGradRange;

// 8-pixel squares of white and $E0E0E0 from R's top-left corner.
void PaintChecker(QPainter& p, const QRect& r);
// A soft grey shadow 8 pixels wide under R's bottom edge and along its
// right edge, the straight parts starting 9 pixels in, with fading corners.
void PaintSoftShadow(QPainter& p, const QRect& r);
// Every stop at its position, first colour to last, left to right.
void PaintGradientStrip(QPainter& p, const QRect& r, const TGradRange& gradient);
// The gradient in its kind's default placement and its angle over R.
void PaintGradientPreview(QPainter& p, const QRect& r, const TGradRange& gradient);
// A filled triangle in Colour (alpha dropped) with a black outline, apex at
// (X, ApexY), base HalfWidth to either side at BaseY.
void PaintNodeMarker(QPainter& p, int32_t x, int32_t apexY, int32_t baseY, int32_t halfWidth, uint32_t colour);

}  // namespace zn
