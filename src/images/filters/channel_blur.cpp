/*
 * Blurs the chosen channels one after another through a single float map and writes each back into
 * its own byte of a copy of the source.
 */
#include "images/filters/channel_blur.h"

#include <algorithm>
#include <cmath>

#include "text/single_map.h"

namespace zn {

std::unique_ptr<TBitmap32> BlurBitmapChannels(const TBitmap32& source, float radius, const TBlurChannels& channels) {
  auto result = std::make_unique<TBitmap32>(source);
  if (radius <= 0.01f) return result;
  const size_t count = size_t(source.Width()) * size_t(source.Height());
  TSingleMap map;
  map.SetSize(source.Width(), source.Height());
  // Byte 0 of a pixel is blue, 1 green, 2 red.
  const bool blur[3] = {channels.Blue, channels.Green, channels.Red};
  for (int lane = 0; lane < 3; ++lane) {
    if (!blur[lane]) continue;
    const int shift = 8 * lane;
    // The reference is read again after the blur, which therefore has to leave its result in this
    // same vector.
    std::vector<float>& values = map.Data();
    for (size_t i = 0; i < count; ++i) values[i] = float((source.Bits()[i] >> shift) & 0xFF) / 255;
    map.GaussianBlur(radius, 1.0f);
    TColor32* out = result->Bits();
    for (size_t i = 0; i < count; ++i) {
      const auto v = TColor32(std::clamp(std::lround(values[i] * 255), 0L, 255L));
      // Only this lane's byte is replaced, so alpha and the channels not chosen survive from the
      // copy.
      out[i] = (out[i] & ~(TColor32{0xFF} << shift)) | v << shift;
    }
  }
  return result;
}

}  // namespace zn
