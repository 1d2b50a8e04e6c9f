/*
 * Gives bounds-checked access to rows of 8-bit samples and builds a bitmap from them pixel by
 * pixel.
 */
#include "import/ai/ai_raster.h"

#include "import/ai/ai_colors.h"

namespace zn {

const uint8_t* TAiRawImage::RowData(int32_t row) const {
  if (BitsPerComponent != 8 || row < 0 || row >= Height || Width <= 0 || Channels <= 0) return nullptr;
  const size_t rowBytes = size_t(Width) * size_t(Channels);
  // The end of the row must lie inside Data: at 10 pixels of 3 channels, row 2 needs 90 bytes.
  if ((size_t(row) + 1) * rowBytes > Data.size()) return nullptr;
  return Data.data() + size_t(row) * rowBytes;
}

std::unique_ptr<TBitmap32> TAiRawImage::ToBitmap() const {
  if (Width <= 0 || Height <= 0 || BitsPerComponent != 8) return nullptr;
  if (Channels != 1 && Channels != 3 && Channels != 4) return nullptr;
  // Once this holds, RowData cannot return null for a row of the loop below, which is why p is
  // used there without a test.
  if (Data.size() < size_t(Width) * size_t(Height) * size_t(Channels)) return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(Width, Height);
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* p = RowData(y);
    for (int32_t x = 0; x < Width; ++x, p += Channels) {
      TColor32 color = 0;
      if (Channels == 1)
        color = Color32(p[0], p[0], p[0]);
      else if (Channels == 3)
        color = Color32(p[0], p[1], p[2]);
      else
        color = AiCmykToRgb(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
      bitmap->SetPixel(x, y, color);
    }
  }
  return bitmap;
}

}  // namespace zn
