#pragma once
// Gaussian blur of a bitmap's colour channels, each one chosen on its own;
// the alpha channel is never blurred.
#include <memory>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

struct TBlurChannels {
  bool Red = true;
  bool Green = true;
  bool Blue = true;
};

// Radius is the Gaussian's sigma in pixels; 0.01 or less gives a copy.
// Rows start from white (the blur's edge history is 1.0).
std::unique_ptr<TBitmap32> BlurBitmapChannels(const TBitmap32& source, float radius, const TBlurChannels& channels);

}  // namespace zn
