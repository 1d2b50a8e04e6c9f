/*
 * Turns a line across a picture into a row of colours, and that row into a gradient with few
 * nodes. SampleLine fills Samples from the picture and the line, and MakeGradient reads only
 * Samples, so SampleLine has to run after a change to either. Nodes holds ascending indexes into
 * Samples, not positions or colours. HitLine and AlignedEnd use no model state, just the points
 * passed in.
 */
#include "controls/gradient/grad_maker_model.h"

#include <algorithm>
#include <cmath>

namespace zn {
namespace {

double Channel(uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); }

double DistanceSq(const TPoint2D& a, const TPoint2D& b) {
  const double dx = static_cast<double>(a.X) - b.X;
  const double dy = static_cast<double>(a.Y) - b.Y;
  return dx * dx + dy * dy;
}

// The nearest point to Q of the segment A-B.
TPoint2D NearestOnSegment(const TPoint2D& q, const TPoint2D& a, const TPoint2D& b) {
  const double dx = static_cast<double>(b.X) - a.X;
  const double dy = static_cast<double>(b.Y) - a.Y;
  const double len = dx * dx + dy * dy;
  if (len == 0) return a;
  // The projection of Q along the segment, held to its ends. For A (0, 0), B (10, 0) and Q (14, 3)
  // it is 1.4, held to 1, which gives B.
  const double t = std::clamp(((q.X - a.X) * dx + (q.Y - a.Y) * dy) / len, 0.0, 1.0);
  return {static_cast<float>(a.X + t * dx), static_cast<float>(a.Y + t * dy)};
}

struct TWorst {
  double Error = 0;
  int32_t Sample = -1;
  size_t After = 0;  // the node after which the sample goes
};

TWorst WorstSample(const std::vector<uint32_t>& samples, const std::vector<int32_t>& nodes) {
  TWorst worst;
  for (size_t k = 0; k + 1 < nodes.size(); ++k) {
    const int32_t a = nodes[k];
    const int32_t b = nodes[k + 1];
    for (int32_t j = a; j <= b; ++j) {
      // Neighbouring segments share a node, but at either end the blend equals the sample, so the
      // error is 0 and an existing node is not picked again.
      const double t = b == a ? 0.0 : static_cast<double>(j - a) / (b - a);
      const double e = BlendError(samples[j], samples[a], samples[b], t);
      if (e > worst.Error) worst = {e, j, k};
    }
  }
  return worst;
}

}  // namespace

// Alpha takes no part. A grey sample of 100 halfway between black and white is compared with
// 127.5, which gives 756.25 a channel and 2268.75 in all.
double BlendError(uint32_t sample, uint32_t a, uint32_t b, double t) {
  double sum = 0;
  for (int shift : {16, 8, 0}) {
    // A + t (B - A) is exact where both nodes agree, so a flat run has no error.
    const double d = Channel(sample, shift) - (Channel(a, shift) + t * (Channel(b, shift) - Channel(a, shift)));
    sum += d * d;
  }
  return sum;
}

void TGradMakerModel::SetLoadedPicture(const TBitmap32& picture) {
  Picture = picture;
  const int32_t w = Picture.Width();
  const int32_t h = Picture.Height();
  P0 = {static_cast<float>(w / 2), static_cast<float>(h - 1)};
  P1 = {static_cast<float>(w / 2), 0.0f};
  LineState = 2;
  SampleLine();
}

void TGradMakerModel::SetPastedPicture(const TBitmap32& picture) {
  Picture = picture;
  LineState = 0;
  SampleLine();
}

uint32_t TGradMakerModel::FilteredPixel(float x, float y) const {
  const int32_t w = Picture.Width();
  const int32_t h = Picture.Height();
  if (w <= 0 || h <= 0) return 0;
  // Floor rounds down below zero too, so the weights stay within 0..1: x = -0.5 gives pixel -1 and
  // weight 0.5, and the clamp in at() then repeats the edge pixel.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const double tx = x - fx;
  const double ty = y - fy;
  auto at = [&](int32_t px, int32_t py) {
    return Picture.Pixel(std::clamp(px, 0, w - 1), std::clamp(py, 0, h - 1));
  };
  const int32_t ix = static_cast<int32_t>(fx);
  const int32_t iy = static_cast<int32_t>(fy);
  const uint32_t c00 = at(ix, iy), c10 = at(ix + 1, iy), c01 = at(ix, iy + 1), c11 = at(ix + 1, iy + 1);
  uint32_t out = 0;
  for (int shift : {24, 16, 8, 0}) {
    const double top = (1 - tx) * Channel(c00, shift) + tx * Channel(c10, shift);
    const double bottom = (1 - tx) * Channel(c01, shift) + tx * Channel(c11, shift);
    const auto v = static_cast<uint32_t>(std::lround((1 - ty) * top + ty * bottom));
    out |= std::min<uint32_t>(v, 255) << shift;
  }
  return out;
}

void TGradMakerModel::SampleLine() {
  Samples.clear();
  Nodes.clear();
  const int32_t w = Picture.Width();
  const int32_t h = Picture.Height();
  if (LineState < 2 || w <= 0 || h <= 0) return;
  TPoint2D a = P0;
  TPoint2D b = P1;
  // Clips copies, so P0 and P1 keep the ends as dragged even where they lie outside the picture.
  if (!ClipSegmentToRect({0, 0, static_cast<float>(w - 1), static_cast<float>(h - 1)}, a, b)) return;
  const auto ax = static_cast<int32_t>(std::lround(a.X)), ay = static_cast<int32_t>(std::lround(a.Y));
  const auto bx = static_cast<int32_t>(std::lround(b.X)), by = static_cast<int32_t>(std::lround(b.Y));
  // About one sample for each pixel of length. The steps i / n stop short of the second end: a
  // line from row 49 to row 0 gives n = 49 and samples rows 49 down to 1.
  const auto n = static_cast<int32_t>(std::lround(std::hypot(double(bx - ax), double(by - ay))));
  if (n < 2) return;
  const double x0 = std::clamp(ax, 0, w - 1), y0 = std::clamp(ay, 0, h - 1);
  const double x1 = std::clamp(bx, 0, w - 1), y1 = std::clamp(by, 0, h - 1);
  Samples.reserve(n);
  for (int32_t i = 0; i < n; ++i) {
    const double x = x0 + (x1 - x0) * i / n;
    const double y = y0 + (y1 - y0) * i / n;
    uint32_t colour = FilteredPixel(static_cast<float>(x), static_cast<float>(y));
    // A blend that comes out as 0, transparent black, is replaced by the pixel nearest to the
    // point.
    if (colour == 0)
      colour = Picture.Pixel(std::clamp(static_cast<int32_t>(std::lround(x)), 0, w - 1),
                             std::clamp(static_cast<int32_t>(std::lround(y)), 0, h - 1));
    Samples.push_back(colour);
  }
  Nodes = {0, n - 1};
}

TRef<TGradRange> TGradMakerModel::MakeGradient(int32_t limit) {
  if (Samples.size() < 3) return nullptr;
  const auto last = static_cast<int32_t>(Samples.size()) - 1;
  Nodes = {0, last};
  const size_t maxNodes = static_cast<size_t>(std::max(limit, 0)) + 2;
  TWorst worst = WorstSample(Samples, Nodes);
  while (worst.Sample >= 0 && Nodes.size() < maxNodes) {
    // The sample lies between nodes After and After + 1, so inserting it there keeps Nodes
    // ascending, as WorstSample needs.
    Nodes.insert(Nodes.begin() + static_cast<std::ptrdiff_t>(worst.After) + 1, worst.Sample);
    worst = WorstSample(Samples, Nodes);
    // The error is a sum of squares, so below 1.0 no channel is off by a whole step.
    if (worst.Error < 1.0) break;
  }
  auto gradient = MakeRef<TGradRange>();
  for (int32_t node : Nodes) gradient->AddStop(Samples[node], static_cast<float>(node) / static_cast<float>(last));
  return gradient;
}

TGradLineTarget HitLine(const TPoint2D& q, const TPoint2D& e0, const TPoint2D& e1, bool twoEnds) {
  constexpr double kGrab = 64;  // 8 pixels, squared
  // The cap makes 8 pixels the reach of the tests below: a point 10 pixels from the line has dl =
  // 100 against d0 = 64 and grabs nothing.
  const double d0 = std::min(DistanceSq(q, e0), kGrab);
  const TGradLineTarget first = d0 < kGrab ? glStart : glNone;
  if (!twoEnds) return first;
  const double d1 = DistanceSq(q, e1);
  const double dl = DistanceSq(q, NearestOnSegment(q, e0, e1));
  if (d1 < d0) return dl >= d1 ? glEnd : glWhole;
  return dl >= d0 ? first : glWhole;
}

TPoint2D AlignedEnd(const TPoint2D& end, const TPoint2D& other) {
  if (std::fabs(end.X - other.X) >= std::fabs(end.Y - other.Y)) return {end.X, other.Y};
  return {other.X, end.Y};
}

}  // namespace zn
