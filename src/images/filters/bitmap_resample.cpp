/*
 * Resizes a 32-bit bitmap, either by picking single pixels or by a weighted average under a chosen
 * filter curve. Filtering treats the axes separately: the source positions and weights for each
 * output column and row are worked out once, then applied across the rows and after that down the
 * columns. The caller gets a new bitmap, or null for an empty size or when memory runs out.
 */
#include "images/filters/bitmap_resample.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

namespace zn {
namespace {

// Width is the reach to one side of the centre, in source pixels before any stretching; beyond it
// Weight returns 0.
struct TKernel {
  double Width;
  double (*Weight)(double);
};

double Box(double x) { return std::abs(x) <= 0.5 ? 1 : 0; }
double Triangle(double x) { return std::max(0.0, 1 - std::abs(x)); }
double Cosine(double x) { return std::abs(x) < 1 ? (std::cos(std::numbers::pi * x) + 1) / 2 : 0; }
// The weights at distances 0 and 1 are 2/3 and 1/6, so this filter softens a picture even at
// unchanged size.
double BSpline(double x) {
  x = std::abs(x);
  if (x < 1) return 2.0 / 3 - x * x + x * x * x / 2;
  if (x < 2) return (2 - x) * (2 - x) * (2 - x) / 6;
  return 0;
}
double Sinc(double x) { return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }
// Goes below 0 between distances 1 and 2, which sharpens edges but can push a sum outside the byte
// range.
double Lanczos3(double x) { return std::abs(x) < 3 ? Sinc(x) * Sinc(x / 3) : 0; }
// Mitchell and Netravali's cubic with B = C = 1/3.
double Mitchell(double x) {
  x = std::abs(x);
  if (x < 1) return (7 * x * x * x - 12 * x * x + 16.0 / 3) / 6;
  if (x < 2) return (-7.0 / 3 * x * x * x + 12 * x * x - 20 * x + 32.0 / 3) / 6;
  return 0;
}

// Draft averages when shrinking and interpolates otherwise; an unchanged size counts as not
// shrinking.
TKernel KernelOf(TStretchFilter filter, bool shrinking) {
  switch (filter) {
    case TStretchFilter::Draft: return shrinking ? TKernel{0.5, Box} : TKernel{1, Triangle};
    case TStretchFilter::Linear: return {1, Triangle};
    case TStretchFilter::Cosine: return {1, Cosine};
    case TStretchFilter::Spline: return {2, BSpline};
    case TStretchFilter::Lanczos: return {3, Lanczos3};
    case TStretchFilter::Mitchell:
    case TStretchFilter::Nearest: break;
  }
  return {2, Mitchell};
}

// The source taps and weights of every output position along one axis.
struct TTaps {
  std::vector<int32_t> First;   // per output: index into Index/Weight
  std::vector<int32_t> Index;   // source position, held inside the source
  std::vector<float> Weight;
};

TTaps BuildTaps(int32_t sourceSize, int32_t targetSize, TStretchFilter filter) {
  const double scale = double(sourceSize) / targetSize;
  const bool shrinking = scale > 1;
  const TKernel kernel = KernelOf(filter, shrinking);
  // When shrinking, the kernel is widened by the scale so that source pixels between two output
  // centres still count instead of being skipped.
  const double stretch = shrinking ? scale : 1;
  const double support = kernel.Width * stretch;
  TTaps taps;
  taps.First.reserve(size_t(targetSize) + 1);
  for (int32_t x = 0; x < targetSize; ++x) {
    taps.First.push_back(int32_t(taps.Index.size()));
    // Lines up pixel centres, not corners. Going from 4 pixels to 2, output 0 is centred at 0.5,
    // midway between sources 0 and 1, and the box filter gives each of them half.
    const double centre = (x + 0.5) * scale - 0.5;
    const auto lo = int32_t(std::floor(centre - support)), hi = int32_t(std::ceil(centre + support));
    const size_t start = taps.Weight.size();
    double sum = 0;
    for (int32_t i = lo; i <= hi; ++i) {
      const double w = kernel.Weight((i - centre) / stretch);
      if (w == 0) continue;
      // Positions beyond the border take the edge pixel, which then appears several times with
      // separate weights.
      taps.Index.push_back(std::clamp(i, 0, sourceSize - 1));
      taps.Weight.push_back(float(w));
      sum += w;
    }
    if (sum == 0) {  // a kernel that missed every tap: the nearest pixel
      taps.Index.push_back(std::clamp(int32_t(std::lround(centre)), 0, sourceSize - 1));
      taps.Weight.push_back(1);
      continue;
    }
    // Weights are made to add up to 1, so an area of one colour keeps it, at the borders too.
    for (size_t k = start; k < taps.Weight.size(); ++k) taps.Weight[k] = float(taps.Weight[k] / sum);
  }
  // One closing entry, so that the taps of output x always run from First[x] to First[x + 1].
  taps.First.push_back(int32_t(taps.Index.size()));
  return taps;
}

// Out := the weighted sum of the pixels In[Index * Stride], per channel.
TColor32 Mix(const TTaps& taps, int32_t x, const TColor32* in, size_t stride) {
  float sum[4] = {};
  for (int32_t k = taps.First[size_t(x)]; k < taps.First[size_t(x) + 1]; ++k) {
    const TColor32 c = in[size_t(taps.Index[size_t(k)]) * stride];
    const float w = taps.Weight[size_t(k)];
    // Each byte, alpha included, is averaged on its own.
    for (int lane = 0; lane < 4; ++lane) sum[lane] += w * float((c >> (8 * lane)) & 0xFF);
  }
  TColor32 out = 0;
  // Filters with negative weights can overshoot at hard edges; without the clamp, a sum of 260
  // would spill into the next channel.
  for (int lane = 0; lane < 4; ++lane) out |= TColor32(std::clamp(std::lround(sum[lane]), 0L, 255L)) << (8 * lane);
  return out;
}

void StretchNearest(const TBitmap32& source, TBitmap32& target) {
  const int32_t sw = source.Width(), sh = source.Height(), tw = target.Width(), th = target.Height();
  // Rounds down, so 5 columns shrunk to 3 take sources 0, 1 and 3. The product is formed in 64
  // bits, as it could overflow 32.
  std::vector<int32_t> columns(static_cast<size_t>(tw));
  for (int32_t x = 0; x < tw; ++x) columns[size_t(x)] = int32_t(int64_t(x) * sw / tw);
  for (int32_t y = 0; y < th; ++y) {
    const TColor32* in = source.ScanLine(int32_t(int64_t(y) * sh / th));
    TColor32* out = target.ScanLine(y);
    for (int32_t x = 0; x < tw; ++x) out[x] = in[columns[size_t(x)]];
  }
}

}  // namespace

std::string_view StretchFilterCaption(TStretchFilter filter) {
  static constexpr std::string_view kCaptions[kStretchFilterCount] = {
      "Nearest Neighbor", "Draft Filter",   "Bilinear Filter", "Cosine Filter",
      "Cubic B-Spline",   "Lanczos Filter", "Mitchell Filter"};
  // Indexed by the enum's number, so the captions must keep the enum's order.
  return kCaptions[size_t(filter)];
}

std::unique_ptr<TBitmap32> StretchBitmap(const TBitmap32& source, int32_t width, int32_t height,
                                         TStretchFilter filter) {
  if (width <= 0 || height <= 0 || source.Width() <= 0 || source.Height() <= 0) return nullptr;
  try {
    auto target = std::make_unique<TBitmap32>(width, height);
    if (filter == TStretchFilter::Nearest) {
      StretchNearest(source, *target);
      return target;
    }
    const TTaps columns = BuildTaps(source.Width(), width, filter);
    const TTaps rows = BuildTaps(source.Height(), height, filter);
    // Rows first into a bitmap of the new width and the old height.
    TBitmap32 wide(width, source.Height());
    for (int32_t y = 0; y < source.Height(); ++y) {
      const TColor32* in = source.ScanLine(y);
      TColor32* out = wide.ScanLine(y);
      for (int32_t x = 0; x < width; ++x) out[x] = Mix(columns, x, in, 1);
    }
    for (int32_t y = 0; y < height; ++y) {
      TColor32* out = target->ScanLine(y);
      // Starts at column x of the top row and steps down by one row width per source index, which
      // relies on the rows lying without gaps in memory.
      for (int32_t x = 0; x < width; ++x) out[x] = Mix(rows, y, wide.Bits() + x, size_t(width));
    }
    return target;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace zn
