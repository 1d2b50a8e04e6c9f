#pragma once
// Special effects on a 32-bit bitmap. Every effect works on the colour
// channels of a 24-bit working copy and writes the result back into the same
// bitmap with its transparency: the alpha channel is kept, except by Fish
// Eye, Mosaic, Twist and Tile, whose results are fully opaque. Each effect
// is a whole-image operation with at most one amount; the editor applies one
// effect at a time to a fresh copy of its source, so effects never add up.
#include <cstdint>
#include <string_view>

#include "foundation/bitmap/bitmap32.h"
#include "images/filters/image_random.h"

namespace zn {

class TProEffectImage {
 public:
  // Bitmap stays the caller's and must outlive this object.
  explicit TProEffectImage(TBitmap32& bitmap, uint32_t seed = 0x5EED) : bitmap_(bitmap), random_(seed) {}

  void Smooth(int32_t n);
  void SplitBlur(int32_t amount);
  void AddColorNoise(int32_t amount);
  void AddMonoNoise(int32_t amount);
  void AntiAlias();
  void Contrast(int32_t amount);
  void FishEye(int32_t amount);
  void Lightness(int32_t amount);
  void Darkness(int32_t amount);
  void Saturation(int32_t amount);
  void Mosaic(int32_t size);
  void Twist(int32_t amount);
  void SplitLight(int32_t n);
  void Tile(int32_t n);
  // Darkness(Amount), then black outside the ellipse inscribed in Rect.
  void SpotLight(int32_t amount, const TRect& rect);
  void Trace(int32_t n);
  void Emboss();
  void Solorize(int32_t threshold);
  void Posterize(int32_t amount);
  void Grayscale();
  void Invert();

 private:
  class TWork;

  TBitmap32& bitmap_;
  TImageRandom random_;
};

// The effects of the editor's list, in its order, after the two entries that
// have pages of their own (blur and colour reduction).
enum class TImageEffect : uint8_t {
  Smooth,
  SplitBlur,
  AddColorNoise,
  AddMonoNoise,
  AntiAlias,
  Contrast,
  FishEye,
  Lightness,
  Darkness,
  Saturation,
  Mosaic,
  Twist,
  SplitLight,
  Tile,
  SpotLight,
  Trace,
  Emboss,
  Solorize,
  Posterize,
  Grayscale,
  Invert,
};
inline constexpr int32_t kImageEffectCount = 21;

std::string_view ImageEffectCaption(TImageEffect effect);
// The effect with the amount the editor derives from its slider position
// (0 to 255).
void ApplyImageEffect(TBitmap32& bitmap, TImageEffect effect, int32_t position);

}  // namespace zn
