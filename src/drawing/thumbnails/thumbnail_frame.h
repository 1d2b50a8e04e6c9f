#pragma once
// Thumbnails as the open dialog shows them: any picture reduced into a
// square box and framed on white with a soft shadow.
#include <cstdint>
#include <memory>

#include <QImage>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// The side of every framed thumbnail.
inline constexpr int32_t kThumbnailBox = 128;

// The picture reduced into a kThumbnailBox square (enlarged when smaller),
// on white.
std::unique_ptr<TBitmap32> ImageThumbnail(const QImage& image);
// Bitmap centred on a white kThumbnailBox square with a soft shadow along
// its right and bottom edges, stretched to Size x Size when Size differs.
std::unique_ptr<TBitmap32> FrameThumbnail(const TBitmap32& bitmap, int32_t size);
// The pixels of an image as a new bitmap; null for a null image.
std::unique_ptr<TBitmap32> CopyImageToBitmap(const QImage& image);

}  // namespace zn
