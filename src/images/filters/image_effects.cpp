/*
 * Applies the editor's special effects to a bitmap in place. An effect copies the bitmap into a
 * work object of colour bytes plus saved alpha, changes the bytes and writes them back, so effects
 * called in sequence build on each other's result. Some read neighbours from the copy they are
 * writing to, which makes their scan order part of the result; the radial remaps sample a separate
 * source instead. The entry point at the end turns one slider position into the amount, or the
 * number of repeats, that the chosen effect takes.
 */
#include "images/filters/image_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "images/filters/colour_quantiser.h"

namespace zn {
namespace {

uint8_t Clamped(int32_t v) { return uint8_t(std::clamp(v, 0, 255)); }
// Rounded to nearest with halves to even, as the effects' arithmetic does.
int32_t RoundEven(double v) { return int32_t(std::nearbyint(v)); }

}  // namespace

// The 24-bit working copy of an effect: three bytes a pixel (blue, green,
// red) and the alpha channel saved at the start.
class TProEffectImage::TWork {
 public:
  explicit TWork(const TBitmap32& bitmap)
      : W(bitmap.Width()), H(bitmap.Height()), Pixels(size_t(W) * size_t(H) * 3), Alpha(size_t(W) * size_t(H)) {
    const TColor32* in = bitmap.Bits();
    for (size_t i = 0; i < Alpha.size(); ++i) {
      Pixels[3 * i] = BlueComponent(in[i]);
      Pixels[3 * i + 1] = GreenComponent(in[i]);
      Pixels[3 * i + 2] = RedComponent(in[i]);
      Alpha[i] = AlphaComponent(in[i]);
    }
  }

  // No bounds check: X and Y must lie inside the picture. In a picture 10 wide, pixel (2, 1)
  // starts at byte (10 + 2) * 3 = 36.
  uint8_t* At(int32_t x, int32_t y) { return &Pixels[(size_t(y) * size_t(W) + size_t(x)) * 3]; }
  // Every channel byte through F.
  template <class F>
  void ForEachChannel(F f) {
    for (uint8_t& c : Pixels) c = f(c);
  }
  // Writes the colours back; opaque unless KeepAlpha.
  void Finish(TBitmap32& bitmap, bool keepAlpha) const {
    // The pixel count comes from the copy, so the bitmap must still have the size it had when the
    // copy was made.
    TColor32* out = bitmap.Bits();
    for (size_t i = 0; i < Alpha.size(); ++i)
      out[i] = Color32(Pixels[3 * i + 2], Pixels[3 * i + 1], Pixels[3 * i], keepAlpha ? Alpha[i] : 255);
  }
  bool Empty() const { return W <= 0 || H <= 0; }

  // The bilinear sample of Source at (FX, FY) shared by the radial remaps:
  // positions outside wrap around the picture.
  void Sample(const TWork& source, double fx, double fy, uint8_t* out) const;
  // Every pixel at offset (DX, DY) and distance R from the centre (CX, CY)
  // takes the sample at Position(DX, DY, R), a pair; the centre itself
  // samples the centre.
  template <class F>
  void RemapAround(double cx, double cy, F position) {
    // Samples come from an untouched copy; reading from the pixels being written would mix in
    // results of this same pass.
    const TWork source = *this;
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
        // The centre is handled apart because a position function may divide by R.
        const auto [fx, fy] = r == 0 ? std::pair{cx, cy} : position(dx, dy, r);
        Sample(source, fx, fy, At(x, y));
      }
  }

  // Declared before the vectors because the constructor sizes them from W and H, and members are
  // initialised in declaration order.
  int32_t W, H;
  std::vector<uint8_t> Pixels;
  std::vector<uint8_t> Alpha;
};

void TProEffectImage::TWork::Sample(const TWork& source, double fx, double fy, uint8_t* out) const {
  // A position far outside (the fish eye's rim sends positions to infinity)
  // is held to a finite one before wrapping.
  constexpr double kFar = 1e9;
  // Infinity and NaN become 0, the rest is limited to a range that converts to int64_t without
  // overflow.
  fx = std::isfinite(fx) ? std::clamp(fx, -kFar, kFar) : 0;
  fy = std::isfinite(fy) ? std::clamp(fy, -kFar, kFar) : 0;
  // The integer part is truncated toward zero, so the two signs need different weights. At 2.25
  // the taps weigh 0.75 and 0.25. At -1.25 they weigh 0.25 and 0.75, and in a width of 10 the wrap
  // below turns -1 into column 8, so columns 8 and 9 are blended.
  const auto weights = [](double f, int64_t i, std::array<double, 2>& w) {
    if (f >= 0) {
      w[1] = f - double(i);
      w[0] = 1 - w[1];
    } else {
      w[0] = -(f - double(i));
      w[1] = 1 - w[0];
    }
  };
  const auto wrap = [](int64_t i, int32_t n) -> int32_t {
    if (i < 0) return int32_t(n - 1 - ((-i) % n));
    if (i > n - 1) return int32_t(i % n);
    return int32_t(i);
  };
  const auto ix64 = int64_t(fx), iy64 = int64_t(fy);
  std::array<double, 2> wx{}, wy{};
  weights(fx, ix64, wx);
  weights(fy, iy64, wy);
  const int32_t ix = wrap(ix64, W), iy = wrap(iy64, H);
  double sum[3] = {};
  for (int32_t j = 0; j < 2; ++j) {
    // After wrapping, iy is at most H - 1, so the second tap can only reach H, which gives row 0;
    // columns work the same way.
    const int32_t row = iy + j >= H ? H - iy - j : iy + j;
    for (int32_t i = 0; i < 2; ++i) {
      const int32_t col = ix + i >= W ? W - ix - i : ix + i;
      const uint8_t* p = &source.Pixels[(size_t(row) * size_t(W) + size_t(col)) * 3];
      const double w = wx[size_t(i)] * wy[size_t(j)];
      for (int c = 0; c < 3; ++c) sum[c] += w * p[c];
    }
  }
  for (int c = 0; c < 3; ++c) out[c] = Clamped(RoundEven(sum[c]));
}

// Runs n + 1 passes, so 0 still blurs once. Each pass starts from the bitmap the previous one
// wrote.
void TProEffectImage::Smooth(int32_t n) {
  for (int32_t i = 0; i <= n; ++i) SplitBlur(3);
}

// Replaces each pixel by the mean of four diagonal taps. It works in place, so taps above or to
// the left may read pixels already blurred in this pass. Amount 0 leaves the bitmap untouched.
void TProEffectImage::SplitBlur(int32_t amount) {
  TWork work(bitmap_);
  if (amount == 0 || work.Empty()) return;
  // Taps past an edge come back inside by as much as they overshot, held to
  // the last row or column for offsets larger than the picture.
  const auto near = [amount](int32_t v) { return v - amount < 0 ? v : v - amount; };
  // At v = 0 the value n - v would be n, one past the end, so it is held to n - 1.
  const auto far = [amount](int32_t v, int32_t n) { return v + amount >= n ? std::min(n - v, n - 1) : v + amount; };
  for (int32_t y = 0; y < work.H; ++y) {
    const int32_t y1 = near(y), y2 = far(y, work.H);
    for (int32_t x = 0; x < work.W; ++x) {
      const int32_t x1 = near(x), x2 = far(x, work.W);
      uint8_t* p = work.At(x, y);
      for (int c = 0; c < 3; ++c)
        p[c] = uint8_t((work.At(x1, y1)[c] + work.At(x1, y2)[c] + work.At(x2, y1)[c] + work.At(x2, y2)[c]) >> 2);
    }
  }
  work.Finish(bitmap_, true);
}

// Every channel byte gets its own random offset, so the noise is coloured. Amount 30 gives offsets
// from -15 to 14; amount 0 gives none.
void TProEffectImage::AddColorNoise(int32_t amount) {
  TWork work(bitmap_);
  work.ForEachChannel([&](uint8_t c) { return Clamped(c + random_.Random(amount) - amount / 2); });
  work.Finish(bitmap_, true);
}

void TProEffectImage::AddMonoNoise(int32_t amount) {
  TWork work(bitmap_);
  for (size_t i = 0; i < work.Alpha.size(); ++i) {
    // One draw serves all three channels, so a grey pixel stays grey.
    const int32_t offset = random_.Random(amount) - amount / 2;
    for (size_t c = 0; c < 3; ++c) work.Pixels[3 * i + c] = Clamped(work.Pixels[3 * i + c] + offset);
  }
  work.Finish(bitmap_, true);
}

// Each inner pixel becomes the mean of its four direct neighbours, its own value left out. The
// upper and left neighbours already hold this pass's results. The outermost rows and columns stay
// as they are.
void TProEffectImage::AntiAlias() {
  TWork work(bitmap_);
  for (int32_t y = 1; y < work.H - 1; ++y)
    for (int32_t x = 1; x < work.W - 1; ++x)
      for (int c = 0; c < 3; ++c)
        work.At(x, y)[c] = uint8_t(
            (work.At(x, y - 1)[c] + work.At(x, y + 1)[c] + work.At(x - 1, y)[c] + work.At(x + 1, y)[c]) >> 2);
  work.Finish(bitmap_, true);
}

// Pushes values away from 127 in proportion to their distance. With amount 90, 200 moves by 73 *
// 90 / 255 = 25 to 225, and 100 moves by 9 to 91.
void TProEffectImage::Contrast(int32_t amount) {
  TWork work(bitmap_);
  work.ForEachChannel([amount](uint8_t c) {
    const int32_t d = std::abs(127 - c) * amount / 255;
    return Clamped(c > 127 ? c + d : c - d);
  });
  work.Finish(bitmap_, true);
}

void TProEffectImage::FishEye(int32_t amount) {
  TWork work(bitmap_);
  if (work.Empty()) return;
  const double xmid = work.W / 2.0, ymid = work.H / 2.0, rmax = double(work.W) * amount;
  work.RemapAround(xmid, ymid, [&](double dx, double dy, double r) {
    // Half of rmax maps to itself; nearer the centre the sample lies further in, which magnifies.
    // With rmax 100, r = 20 samples at 50 * (1 / 0.8 - 1) = 12.5. At r = rmax the division yields
    // infinity, which Sample absorbs.
    const double r2 = rmax / 2 * (1 / (1 - r / rmax) - 1);
    return std::pair{xmid + dx * r2 / r, ymid + dy * r2 / r};
  });
  work.Finish(bitmap_, false);
}

// Moves each value toward 255 by amount / 255 of the remaining distance: with amount 51, 100 rises
// by 31 to 131. Amounts above 255 overshoot and are clamped.
void TProEffectImage::Lightness(int32_t amount) {
  TWork work(bitmap_);
  work.ForEachChannel([amount](uint8_t c) { return Clamped(c + amount * (255 - c) / 255); });
  work.Finish(bitmap_, true);
}

// Takes amount / 255 off each value: with amount 51, 100 drops by 20 to 80. Amounts above 255 end
// in black.
void TProEffectImage::Darkness(int32_t amount) {
  TWork work(bitmap_);
  work.ForEachChannel([amount](uint8_t c) { return Clamped(c - amount * c / 255); });
  work.Finish(bitmap_, true);
}

// Scales each channel's distance from the pixel's mean: 255 changes nothing, 0 gives grey, and a
// negative amount reverses the differences. With amount 51, channels 50, 100, 150 become 90, 100,
// 110.
void TProEffectImage::Saturation(int32_t amount) {
  TWork work(bitmap_);
  for (size_t i = 0; i < work.Alpha.size(); ++i) {
    uint8_t* p = &work.Pixels[3 * i];
    const int32_t g = (p[0] + p[1] + p[2]) / 3;
    for (int c = 0; c < 3; ++c) p[c] = Clamped(g + amount * (p[c] - g) / 255);
  }
  work.Finish(bitmap_, true);
}

// Fills each block with its top left pixel, not an average. That pixel comes first in the scan and
// is copied onto itself, so no second buffer is needed. Sizes below 2 keep the colours, though the
// result is still made opaque.
void TProEffectImage::Mosaic(int32_t size) {
  TWork work(bitmap_);
  if (size > 1)
    for (int32_t y = 0; y < work.H; ++y)
      for (int32_t x = 0; x < work.W; ++x) std::copy_n(work.At(x - x % size, y - y % size), 3, work.At(x, y));
  work.Finish(bitmap_, false);
}

void TProEffectImage::Twist(int32_t amount) {
  TWork work(bitmap_);
  if (work.Empty() || amount == 0) return;
  const double cx = (work.W - 1) / 2.0, cy = (work.H - 1) / 2.0;
  constexpr double kPi = std::numbers::pi;
  work.RemapAround(cx, cy, [&](double dx, double dy, double r) {
    double theta;
    if (dx == 0) theta = dy > 0 ? kPi / 2 : -kPi / 2;
    else theta = std::atan(dy / dx) + (dx < 0 ? kPi : 0);
    // The sampling angle is a quarter turn ahead at the centre and falls back by one radian for
    // every Amount pixels of radius, so a small amount twists tightly and a negative one twists
    // the other way.
    const double phi = theta - r / amount + kPi / 2;
    return std::pair{cx + r * std::cos(phi), cy + r * std::sin(phi)};
  });
  work.Finish(bitmap_, false);
}

// The sine curve is applied n times to a 256-entry table, so the cost per pixel does not grow with
// n. One pass lifts 128 to 181 and leaves 0 and 255 in place.
void TProEffectImage::SplitLight(int32_t n) {
  TWork work(bitmap_);
  std::array<uint8_t, 256> curve;
  for (int32_t c = 0; c < 256; ++c) curve[size_t(c)] = uint8_t(c);
  for (int32_t pass = 0; pass < n; ++pass)
    for (uint8_t& c : curve) c = Clamped(RoundEven(255 * std::sin(c / 255.0 * std::numbers::pi / 2)));
  work.ForEachChannel([&curve](uint8_t c) { return curve[c]; });
  work.Finish(bitmap_, true);
}

void TProEffectImage::Tile(int32_t n) {
  TWork work(bitmap_);
  // Tiles smaller than 5 pixels either way are not made; the colours then stay, but alpha is still
  // set to opaque.
  if (n > 0 && work.W / n >= 5 && work.H / n >= 5) {
    const TWork source = work;
    const int32_t tw = work.W / n, th = work.H / n;
    // Source step per tile pixel with 15 fraction bits. For width 100 and n = 10 the step is
    // 324403, so tile column 3 starts at source column 29 with a fraction of about 0.7.
    const int64_t sx = (int64_t(work.W - 1) << 15) / tw, sy = (int64_t(work.H - 1) << 15) / th;
    std::vector<uint8_t> tile(size_t(tw) * size_t(th) * 3);
    // Bilinear reduction of the whole picture in 15-bit fixed point; the
    // second row or column of a tap is held inside the picture.
    for (int32_t j = 0; j < th; ++j) {
      const int64_t y0 = (j * sy) >> 15, fy = (j * sy) & 0x7FFF;
      const int64_t y1 = std::min<int64_t>(y0 + 1, work.H - 1);
      for (int32_t i = 0; i < tw; ++i) {
        const int64_t x0 = (i * sx) >> 15, fx = (i * sx) & 0x7FFF;
        const int64_t x1 = std::min<int64_t>(x0 + 1, work.W - 1);
        // The right and lower weights are subtracted rather than computed anew, so the four add up
        // to exactly 32768 and a flat colour survives unchanged.
        const int64_t wtl = (32768 - fy) - ((fx * (32768 - fy)) >> 15), wtr = (fx * (32768 - fy)) >> 15;
        const int64_t wbl = fy - ((fx * fy) >> 15), wbr = (fx * fy) >> 15;
        const uint8_t* tl = &source.Pixels[size_t(y0 * work.W + x0) * 3];
        const uint8_t* tr = &source.Pixels[size_t(y0 * work.W + x1) * 3];
        const uint8_t* bl = &source.Pixels[size_t(y1 * work.W + x0) * 3];
        const uint8_t* br = &source.Pixels[size_t(y1 * work.W + x1) * 3];
        for (int c = 0; c < 3; ++c)
          tile[(size_t(j) * size_t(tw) + size_t(i)) * 3 + size_t(c)] =
              Clamped(int32_t((tl[c] * wtl + tr[c] * wtr + bl[c] * wbl + br[c] * wbr) >> 15));
      }
    }
    // Columns and rows left over by the division keep the original picture: at width 103 and n =
    // 10 the tiles cover 100 columns.
    for (int32_t ty = 0; ty < n; ++ty)
      for (int32_t tx = 0; tx < n; ++tx)
        for (int32_t j = 0; j < th; ++j)
          std::copy_n(&tile[size_t(j) * size_t(tw) * 3], size_t(tw) * 3, work.At(tx * tw, ty * th + j));
  }
  work.Finish(bitmap_, false);
}

// Darkness writes to the bitmap itself, so the working copy must be made after it.
void TProEffectImage::SpotLight(int32_t amount, const TRect& rect) {
  Darkness(amount);
  TWork work(bitmap_);
  // Pixels whose centre lies inside the ellipse, less its one-pixel
  // outline, keep the darkened image; all others turn black.
  const double cx = (rect.Left + rect.Right) / 2.0, cy = (rect.Top + rect.Bottom) / 2.0;
  const double rx = (rect.Right - rect.Left) / 2.0 - 1, ry = (rect.Bottom - rect.Top) / 2.0 - 1;
  for (int32_t y = 0; y < work.H; ++y)
    for (int32_t x = 0; x < work.W; ++x) {
      // A radius of zero or less yields 2, which fails the test for every pixel and avoids the
      // division; the whole picture then turns black.
      const double u = rx > 0 ? (x + 0.5 - cx) / rx : 2, v = ry > 0 ? (y + 0.5 - cy) / ry : 2;
      if (u * u + v * v > 1) std::fill_n(work.At(x, y), 3, uint8_t{0});
    }
  work.Finish(bitmap_, true);
}

// Blackens pixels where neighbouring palette indices differ. The indices are computed once and
// never updated, so later passes compare the original colours, not the black lines already drawn.
// With n = 0 nothing is drawn.
void TProEffectImage::Trace(int32_t n) {
  TWork work(bitmap_);
  if (work.Empty()) return;
  // Colour indices from a 256-colour copy of the picture.
  TColorPallete palette;
  palette.BuildFromBitmap(bitmap_, 256, kOctreeMaxDepth);
  std::unordered_map<TColor32, int32_t> cache;
  std::vector<int32_t> index(work.Alpha.size());
  const TColor32* in = bitmap_.Bits();
  for (size_t i = 0; i < index.size(); ++i) {
    const TColor32 rgb = in[i] & 0xFFFFFF;
    auto [it, added] = cache.try_emplace(rgb, 0);
    // The palette search runs once per distinct colour; repeats come from the cache.
    if (added) it->second = palette.FindNearest(rgb);
    index[i] = it->second;
  }
  const auto idx = [&](int32_t x, int32_t y) { return index[size_t(y) * size_t(work.W) + size_t(x)]; };
  int32_t remembered = -1;  // unset until the first edge
  const auto edge = [&](int32_t px, int32_t py, int32_t qx, int32_t qy) {
    if (idx(px, py) == idx(qx, qy)) return;
    // The first edge blackens its first pixel and remembers the other's index for all passes.
    // After that a first pixel of the remembered index is spared and its neighbour blackened. With
    // 7 remembered, an edge from 7 to 2 blackens the 2, and one from 2 to 5 blackens the 2 as
    // well.
    if (remembered < 0) {
      std::fill_n(work.At(px, py), 3, uint8_t{0});
      remembered = idx(qx, qy);
    } else if (idx(px, py) == remembered) {
      std::fill_n(work.At(qx, qy), 3, uint8_t{0});
    } else {
      std::fill_n(work.At(px, py), 3, uint8_t{0});
    }
  };
  for (int32_t pass = 0; pass < n; ++pass) {
    for (int32_t y = 0; y <= work.H - 2; ++y)
      for (int32_t x = 0; x <= work.W - 3; ++x) {
        edge(x, y, x + 1, y);
        edge(x, y, x, y + 1);
      }
    // The first pass scans forward only; later ones add a backward scan that compares with the
    // left and upper neighbours.
    if (pass == 0) continue;
    for (int32_t y = work.H - 1; y >= 1; --y)
      for (int32_t x = work.W - 1; x >= 2; --x) {
        edge(x, y, x - 1, y);
        edge(x, y, x, y - 1);
      }
  }
  work.Finish(bitmap_, true);
}

// Averages each pixel with the inverse of the one three columns right and a row down, so flat
// areas turn to 127. That partner has not been overwritten yet, which allows working in place. The
// last row and last three columns stay.
void TProEffectImage::Emboss() {
  TWork work(bitmap_);
  for (int32_t y = 0; y <= work.H - 2; ++y)
    for (int32_t x = 0; x <= work.W - 4; ++x)
      for (int c = 0; c < 3; ++c)
        work.At(x, y)[c] = uint8_t((work.At(x, y)[c] + 255 - work.At(x + 3, y + 1)[c]) >> 1);
  work.Finish(bitmap_, true);
}

// Inverts the pixels whose channel mean lies strictly above the threshold, so 255 changes nothing
// and a negative threshold inverts all.
void TProEffectImage::Solorize(int32_t threshold) {
  TWork work(bitmap_);
  for (size_t i = 0; i < work.Alpha.size(); ++i) {
    uint8_t* p = &work.Pixels[3 * i];
    if ((p[0] + p[1] + p[2]) / 3 > threshold)
      for (int c = 0; c < 3; ++c) p[c] = uint8_t(255 - p[c]);
  }
  work.Finish(bitmap_, true);
}

void TProEffectImage::Posterize(int32_t amount) {
  TWork work(bitmap_);
  // Rounds to the nearest multiple of Amount: with 100, 170 becomes 200, and 255 becomes 300,
  // clamped to 255. The guard keeps zero out of the division.
  if (amount > 0) work.ForEachChannel([amount](uint8_t c) { return Clamped(amount * RoundEven(double(c) / amount)); });
  work.Finish(bitmap_, true);
}

void TProEffectImage::Grayscale() {
  TWork work(bitmap_);
  for (size_t i = 0; i < work.Alpha.size(); ++i) {
    uint8_t* p = &work.Pixels[3 * i];
    // The bytes are stored blue, green, red, so the red weight 0.3 belongs to p[2].
    std::fill_n(p, 3, Clamped(RoundEven(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0])));
  }
  work.Finish(bitmap_, true);
}

void TProEffectImage::Invert() {
  TWork work(bitmap_);
  work.ForEachChannel([](uint8_t c) { return uint8_t(255 - c); });
  work.Finish(bitmap_, true);
}

std::string_view ImageEffectCaption(TImageEffect effect) {
  // Indexed by the enum's value, so the order must match it; a new effect also needs a new count
  // and a case in ApplyImageEffect.
  static constexpr std::string_view kCaptions[kImageEffectCount] = {
      "Smooth",     "Split Blur", "Add Color Noise", "Add Mono Noise", "AntiAlias", "Contrast",  "Fish Eye",
      "Lightness",  "Darkness",   "Saturation",      "Mosaic",         "Twist",     "Splitlight", "Tile",
      "Spot Light", "Trace",      "Emboss",          "Solorize",       "Posterize", "Grayscale", "Invert"};
  return kCaptions[size_t(effect)];
}

void ApplyImageEffect(TBitmap32& bitmap, TImageEffect effect, int32_t position) {
  const int32_t p = std::clamp(position, 0, 255);
  // Built with the default seed on each call, so the same noise position gives the same pattern
  // again.
  TProEffectImage fx(bitmap);
  // For effects without an amount the position is the number of passes; 0 leaves the bitmap alone.
  const auto repeat = [p](auto step) {
    for (int32_t i = 0; i < p; ++i) step();
  };
  switch (effect) {
    case TImageEffect::Smooth: return fx.Smooth(p);
    case TImageEffect::SplitBlur: return fx.SplitBlur(p);
    case TImageEffect::AddColorNoise: return fx.AddColorNoise(3 * p);
    case TImageEffect::AddMonoNoise: return fx.AddMonoNoise(3 * p);
    case TImageEffect::AntiAlias: return repeat([&fx] { fx.AntiAlias(); });
    case TImageEffect::Contrast: return fx.Contrast(3 * p);
    case TImageEffect::FishEye: return fx.FishEye(p / 10 + 1);
    case TImageEffect::Lightness: return fx.Lightness(2 * p);
    case TImageEffect::Darkness: return fx.Darkness(2 * p);
    // Position 0 changes nothing, 100 gives grey, and beyond that the amount turns negative.
    case TImageEffect::Saturation: return fx.Saturation(255 - p * 255 / 100);
    case TImageEffect::Mosaic: return fx.Mosaic(p / 2);
    // Always odd, so it never hits the 0 that Twist ignores; the direction flips between positions
    // 100 and 101.
    case TImageEffect::Twist: return fx.Twist(201 - 2 * p);
    case TImageEffect::SplitLight: return fx.SplitLight(p / 20);
    case TImageEffect::Tile: return fx.Tile(p / 10);
    // The rectangle moves and grows with the position: 50 gives 50 to 150 both ways.
    case TImageEffect::SpotLight: return fx.SpotLight(p, {p, p, 3 * p, 3 * p});
    case TImageEffect::Trace: return fx.Trace(p / 10);
    case TImageEffect::Emboss: return repeat([&fx] { fx.Emboss(); });
    case TImageEffect::Solorize: return fx.Solorize(255 - p * 255 / 100);
    // The added 1 keeps the step positive; a step of 1 at position 0 leaves the colours unchanged.
    case TImageEffect::Posterize: return fx.Posterize(p * 255 / 100 + 1);
    case TImageEffect::Grayscale: return fx.Grayscale();
    case TImageEffect::Invert: return fx.Invert();
  }
}

}  // namespace zn
