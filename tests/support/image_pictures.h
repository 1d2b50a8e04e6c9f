#pragma once
// Image objects of small synthetic pictures for the image editing tests.
#include <gtest/gtest.h>

#include "images/image_loader.h"
#include "images/zn_image_shape.h"

namespace zn {

// A W x H bitmap whose pixel (x, y) is Colour(x, y).
template <class TColourOf>
TBitmap32 PaintedBitmap(int32_t w, int32_t h, TColourOf colour) {
  TBitmap32 bitmap(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) bitmap.SetPixel(x, y, colour(x, y));
  return bitmap;
}

// Bitmap as an image object at Origin with square pixels of PixelSize.
inline TRef<TznImageShape> PictureObject(const TBitmap32& bitmap, const TPoint2D& origin = {0, 0},
                                         float pixelSize = 1) {
  TLoadedImage loaded;
  EXPECT_TRUE(TRawImageLoader::LoadFromBitmap32(bitmap, loaded));
  return NewImageObject(loaded, origin, pixelSize);
}

// Red left half, blue right half.
inline TColor32 RedBlueHalves(int32_t x, int32_t width) {
  return x < width / 2 ? Color32(255, 0, 0) : Color32(0, 0, 255);
}

}  // namespace zn
