#pragma once
// A texture laid once over an area, its edge pixels repeating outwards
// beyond the image (the clamp wrap that Qt's texture brushes lack).
#include <QBrush>
#include <QImage>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/affine_matrix.h"
#include "platform/point_rect.h"

namespace zn {

// Largest area the clamped image covers, in pixels; a larger area is cut
// to this many rows.
inline constexpr int64_t kClampedTextureMaxPixels = int64_t{1} << 26;

// The pixels of Area (device) sampled from Image, whose corners (0, 0),
// (w, 0) and (0, h) lie on the three device points, each pixel centre
// taking the nearest image pixel, clamped to the image's edges; premultiplied,
// with its brush placed at Area's corner. A null image for an empty area,
// an empty image or a frame without area.
QImage ClampedTextureImage(const TBitmap32& image, const TTriPoints& device, const TRect& area);
// The brush that paints that image at its place.
QBrush ClampedTextureBrush(const QImage& pixels, const TRect& area);

}  // namespace zn
