/*
 * Turns a grey mask into flames within one bitmap: the mask is replaced by edge marks, the marks
 * feed a simulation in a separate float map, and the result is painted over the marks. The float
 * map first holds the spark noise, which each row uses up before its flame value replaces it. Rows
 * 0 and 1 of that map serve as working rows. The random numbers come from one sequence, so the
 * order and number of draws shape the picture.
 */
#include "effects/raster/fire_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "effects/raster/raster_abort.h"
#include "effects/raster/raster_colors.h"
#include "foundation/bitmap/byte_map.h"
#include "foundation/checked_int.h"
#include "foundation/lcg_random.h"

namespace zn {
namespace {

constexpr int32_t kMaxSparks = 300000;
constexpr uint8_t kInside = 128;
constexpr int32_t kTopEdge = 300;
constexpr int32_t kSideEdge = 100;
constexpr float kWindStart = 0.1f;
constexpr float kWindDrift = 0.072f;

float SmoothStep(float x) { return x * x * (3 - 2 * x); }

// 256 premultiplied colours from 1000 K up to 2800 K, fading in from black.
std::array<TColor32, 256> FirePalette() {
  std::array<TColor32, 256> palette{};
  for (int32_t i = 0; i < 256; ++i) {
    const double t = 1000.0 + i * 0.9 * 2000.0 / 255.0;
    const auto channel = [t](double nanometres) {
      return static_cast<int32_t>(std::clamp<int64_t>(ExposureToByte(50, BlackBodyRadiance(nanometres * 1e-9, t)), 0, 255));
    };
    // Smoothing twice keeps the dim entries nearly transparent. The alpha ends at 220, so even the
    // hottest colour is not fully opaque.
    const auto a = static_cast<int32_t>(std::lround(220.0f * SmoothStep(SmoothStep(i / 255.0f))));
    palette[i] = PremultiplyColor(Color32(channel(700), channel(560), channel(470)), a);
  }
  return palette;
}

}  // namespace

void MarkFireEdges(TBitmap32& bitmap) {
  const int32_t w = bitmap.Width(), h = bitmap.Height();
  // The red channel is copied first because the marks overwrite the bitmap that the differences
  // are taken from.
  TByteMap grey(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) grey.SetValue(x, y, RedComponent(bitmap.Pixel(x, y)));
  bitmap.Clear(0);
  const auto rowSum = [&](int32_t x, int32_t y) { return grey.Value(x - 1, y) + grey.Value(x, y) + grey.Value(x + 1, y); };
  const auto colSum = [&](int32_t x, int32_t y) { return grey.Value(x, y - 1) + grey.Value(x, y) + grey.Value(x, y + 1); };
  for (int32_t y = 1; y < h - 1; ++y) {
    for (int32_t x = 1; x < w - 1; ++x) {
      if (grey.Value(x, y) < kInside) continue;
      const int32_t v = rowSum(x, y + 1) - rowSum(x, y - 1);
      const int32_t across = colSum(x + 1, y) - colSum(x - 1, y);
      // A straight top edge of a full mask gives v = 765 and is marked. A vertical side gives v =
      // 0 and across = 765 or -765, also marked. A bottom edge gives v = -765 and fails both
      // tests.
      if (v > kTopEdge || (v >= 1 - kTopEdge && std::abs(across) > kSideEdge)) bitmap.SetPixel(x, y, 0xFFFFFFFF);
    }
  }
}

TSingleMap SimulateFire(const TBitmap32& marks, const TFireParams& params, const std::atomic<uint8_t>* abort) {
  const int32_t w = marks.Width(), h = marks.Height();
  TSingleMap m;
  m.SetSize(w, h);
  if (w < 3 || h < 3) return m;
  const int32_t column = std::max(ClampedToInt(params.ColumnWidth, 2, TIntRounding::HalfAway), 2);
  const float heat = std::exp(10 * std::clamp(params.FlameHeight / 100, 0.0f, 1.0f) - 5);
  // Two extra entries make room for the right-hand neighbour in the interpolation: w = 100 with
  // columns of 16 gives 8 gusts, and x = 98 reads entries 6 and 7.
  std::vector<float> wind(static_cast<std::size_t>(w / column + 2));
  TLcgRandom random(static_cast<uint32_t>(params.Seed));
  for (float& gust : wind) gust = (2 * static_cast<float>(random.Fraction()) - 1) * kWindStart;
  // Restarting the sequence keeps the spark positions independent of how many gusts were drawn,
  // and so of the column width.
  random.SetSeed(static_cast<uint32_t>(params.Seed));
  const double wanted = std::round(double(params.SparkDensity) * w * h / 100);
  // Limited while still a double, so the cast stays in range. A 400 x 300 map at density 1 gets
  // 1200 sparks.
  const auto sparks = static_cast<int32_t>(std::clamp(wanted, 0.0, double(kMaxSparks)));
  for (int32_t i = 0; i < sparks; ++i) {
    // Drawn in separate statements because C++ does not fix the order in which arguments are
    // evaluated.
    const int32_t x = random.Random(w);
    const int32_t y = random.Random(h);
    m.SetValue(x, y, static_cast<float>(random.Fraction()) * heat);
  }
  m.GaussianBlur(params.BlurRadius, 0);
  // Rows 0 and 1 carry the flame from one row to the next.
  std::fill_n(m.GetPtr(0, 0), 2 * w, 0.0f);
  for (int32_t y = h - 1; y >= 2 && !RasterAborted(abort); --y) {
    for (int32_t x = 0; x < w; ++x) {
      // Row 0 holds the flame of the row below. The noise at this cell takes away its share: noise
      // 0.25 leaves three quarters, noise of 1 or more leaves nothing.
      float p = std::max((1 - std::min(m.GetValue(x, y), 1.0f)) * m.GetValue(x, 0), 0.0f);
      // A marked pixel feeds the flame with 0.5 to 1; only marked pixels draw a number here.
      if (marks.Pixel(x, y) != 0) p += 0.5f + 0.5f * static_cast<float>(random.Fraction());
      m.SetValue(x, 0, std::min(p, 1.0f));
    }
    std::copy_n(m.GetPtr(0, 0), w, m.GetPtr(0, 1));
    std::fill_n(m.GetPtr(0, 0), w, 0.0f);
    // The outermost cells are left at 0, since the shift reads a neighbour on either side.
    for (int32_t x = 1; x < w - 1; ++x) {
      const float f = static_cast<float>(x % column) / column;
      // The wind is blended between two gusts: with columns of 16, x = 20 takes 0.75 of gust 1 and
      // 0.25 of gust 2.
      const float g = (1 - f) * wind[x / column] + f * wind[x / column + 1];
      // A positive wind pulls from the right, so flames drift left as they rise. With g = 0.25 the
      // cell gets a quarter of its right neighbour and three quarters of its own value.
      const float p = g >= 0 ? m.GetValue(x + 1, 1) * g + m.GetValue(x, 1) * (1 - g)
                             : m.GetValue(x, 1) * (1 + g) - m.GetValue(x - 1, 1) * g;
      m.SetValue(x, 0, std::clamp(m.GetValue(x, 0) + p, 0.0f, 1.0f));
    }
    // Each gust wanders by at most 0.036 per row. The limit of 1 keeps the weights above from
    // turning negative.
    for (float& gust : wind) gust = std::clamp(gust + (static_cast<float>(random.Fraction()) - 0.5f) * kWindDrift, -1.0f, 1.0f);
    for (int32_t x = 0; x < w; ++x) m.SetValue(x, y, std::clamp(m.GetValue(x, 0), 0.0f, 1.0f));
  }
  return m;
}

void PaintFire(const TSingleMap& flames, TBitmap32& bitmap) {
  if (flames.Width() != bitmap.Width() || flames.Height() != bitmap.Height()) return;
  static const std::array<TColor32, 256> palette = FirePalette();
  bitmap.Clear(0);
  const int32_t half = bitmap.Height() / 2;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    // Rows 0 and 1 still hold working values; they are weighted with 0 and 1 / half. At height 1,
    // half is 0 and the division is not reached.
    const float factor = y < half ? static_cast<float>(y) / half : 1.0f;
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const float v = std::clamp(factor * flames.GetValue(x, y), 0.0f, 1.0f);
      bitmap.SetPixel(x, y, palette[static_cast<std::size_t>(std::lround(v * 255))]);
    }
  }
}

bool BuildFireRaster(TBitmap32& bitmap, const TFireParams& params, const std::atomic<uint8_t>* abort) {
  MarkFireEdges(bitmap);
  const TSingleMap flames = SimulateFire(bitmap, params, abort);
  // After an abort the bitmap is left holding the edge marks, not flames.
  if (RasterAborted(abort)) return false;
  PaintFire(flames, bitmap);
  return true;
}

}  // namespace zn
