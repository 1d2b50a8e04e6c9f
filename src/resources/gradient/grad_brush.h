#pragma once
// The brush that paints a gradient over an object. Linear gradients become
// a Qt linear gradient (reflected beyond its ends, placed by a transform);
// radial, square and conical gradients are rendered pixel by pixel into an
// image over the device area they cover and painted as a texture brush.
//
// A gradient with Gamma set blends its colours in linear light. Qt's
// linear gradient blends in sRGB, so the linear kind gets stops in between
// its own, close enough that the sRGB blend between them follows the
// linear-light curve; the rendered kinds evaluate it per pixel.
#include <cstdint>

#include <QBrush>
#include <QImage>

#include "geometry/affine_matrix.h"
#include "resources/gradient/grad_range.h"

namespace zn {

struct TGradBrush {
  QBrush Brush;
  // The pixels of a rendered kind; the brush shares them, so keep this
  // alive while painting. Null for the linear kind.
  QImage Bitmap;
};

// Largest image a rendered kind makes, in pixels; a larger area is refused.
inline constexpr int64_t kGradMaxBrushPixels = int64_t(1) << 26;

// Rect is the object's box (corner form) before Matrix, Points the gradient
// frame as fractions of Rect, Matrix maps the object to the device and Clip
// is the device area to cover. Transparency (0..255) scales every colour's
// alpha. False, with Out untouched, when a rendered kind has nothing to
// cover (or too much) or the gradient has no stops.
bool CreateGradBrush(const TGradRange& gradient, const TRect2D& rect, const TTriPoints& points,
                     const TAffineMatrix& matrix, const TRect2D& clip, int32_t transparency, TGradBrush& out);

// The gradient frame in device coordinates: the three relative points
// rotated by the gradient's Angle about the box centre, placed in Rect and
// mapped by Matrix.
TTriPoints GradDeviceFrame(const TGradRange& gradient, const TRect2D& rect, const TTriPoints& points,
                           const TAffineMatrix& matrix);

}  // namespace zn
