/*
 * Shrinks or enlarges bitmaps by area weighting and classifies their pixels. BoxResample32 first
 * works out with Spans where each source column and row lands, then spreads each pixel over up to
 * four target cells in a grid of TAccu sums, and finally divides each sum by its weight. Source
 * alpha plays no part in the means.
 */
#include "resources/texture/texture_resample.h"

#include <vector>

#include "resources/texture/texture_records.h"

namespace zn {
namespace {

// Where one source column (or row) lands: up to two target cells with their
// weights in 1/256 pixel. A second cell past the target, or one the source
// does not reach, has weight 0.
struct TSpan {
  int32_t Cell0 = 0, Weight0 = 0;
  int32_t Cell1 = 0, Weight1 = 0;
};

// The end of one span is computed by the same division as the start of the next, so rounding
// leaves no gap or overlap. From 4 columns to 3, column 1 runs from 192 to 384 and gives cell 0
// weight 64 and cell 1 weight 128.
std::vector<TSpan> Spans(int32_t sourceSize, int32_t targetSize) {
  std::vector<TSpan> spans(static_cast<size_t>(sourceSize));
  for (int32_t x = 0; x < sourceSize; ++x) {
    // The product needs 64 bits: 4096 * 256 * 4096 is already 2^32.
    const int64_t lo = int64_t(targetSize) * 256 * x / sourceSize;
    const int64_t hi = int64_t(targetSize) * (256 * int64_t(x) + 256) / sourceSize;
    TSpan& s = spans[x];
    s.Cell0 = int32_t(lo / 256);
    if (lo / 256 == hi / 256) {
      s.Weight0 = int32_t(hi - lo);
    } else {
      s.Weight0 = int32_t(256 - lo % 256);
      s.Cell1 = int32_t(hi / 256);
      s.Weight1 = int32_t(hi % 256);
    }
    // The last span ends exactly at targetSize * 256, which names a cell one past the end with
    // weight 0; pointing it back at Cell0 keeps the index in range.
    if (s.Cell1 >= targetSize) s.Cell1 = s.Cell0, s.Weight1 = 0;
  }
  return spans;
}

struct TAccu {
  // When shrinking, a cell gathers a weight of 256 * 256 = 65536, so the seed vanishes in the
  // division: black gives 255 / 65537 = 0.
  int64_t B = 255, G = 255, R = 255, W = 1;
  void Add(TColor32 c, int64_t w) {
    B += w * BlueComponent(c);
    G += w * GreenComponent(c);
    R += w * RedComponent(c);
    W += w;
  }
};

}  // namespace

std::unique_ptr<TBitmap32> BoxResample32(const TBitmap32* bitmap, int32_t newWidth, int32_t newHeight) {
  if (!bitmap || bitmap->Empty() || newWidth <= 0 || newHeight <= 0) return nullptr;
  const std::vector<TSpan> columns = Spans(bitmap->Width(), newWidth);
  const std::vector<TSpan> rows = Spans(bitmap->Height(), newHeight);
  std::vector<TAccu> accu(size_t(newWidth) * size_t(newHeight));
  auto add = [&](int32_t row, int32_t rowWeight, int32_t col, int32_t colWeight, TColor32 c) {
    const int64_t w = int64_t(rowWeight) * colWeight;
    if (w > 0) accu[size_t(row) * size_t(newWidth) + size_t(col)].Add(c, w);
  };
  for (int32_t y = 0; y < bitmap->Height(); ++y) {
    const TSpan& r = rows[y];
    const TColor32* line = bitmap->ScanLine(y);
    for (int32_t x = 0; x < bitmap->Width(); ++x) {
      const TSpan& c = columns[x];
      add(r.Cell0, r.Weight0, c.Cell0, c.Weight0, line[x]);
      add(r.Cell0, r.Weight0, c.Cell1, c.Weight1, line[x]);
      add(r.Cell1, r.Weight1, c.Cell0, c.Weight0, line[x]);
      add(r.Cell1, r.Weight1, c.Cell1, c.Weight1, line[x]);
    }
  }
  auto result = std::make_unique<TBitmap32>(newWidth, newHeight);
  TColor32* out = result->Bits();
  for (const TAccu& a : accu)
    *out++ = Color32(uint8_t(a.R / a.W), uint8_t(a.G / a.W), uint8_t(a.B / a.W));
  return result;
}

uint8_t GetBitmapPixelKind(const TBitmap32& bitmap) {
  bool translucent = false, coloured = false;
  const TColor32* p = bitmap.Bits();
  const size_t count = size_t(bitmap.Width()) * size_t(bitmap.Height());
  // Grey is only certain after the last pixel, while the scan can stop once both flags are set.
  // Alpha 0 does not count as translucent, and a bitmap without pixels comes out grey.
  for (size_t i = 0; i < count && !(translucent && coloured); ++i) {
    const uint8_t a = AlphaComponent(p[i]);
    translucent |= a != 0 && a != 255;
    coloured |= RedComponent(p[i]) != GreenComponent(p[i]) || BlueComponent(p[i]) != GreenComponent(p[i]);
  }
  return translucent ? kPixelKindTranslucent : coloured ? kPixelKindColor : kPixelKindGrey;
}

}  // namespace zn
