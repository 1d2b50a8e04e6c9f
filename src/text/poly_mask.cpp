/*
 * Turns outlines into sorted crossings per pixel row and derives from them filled bitmaps, row
 * extents, centroids and the spacing between two shapes. Curves are halved into chords, and a
 * chord leaves one crossing in each row whose centre it passes. Fills and coverage then walk a row
 * with a running direction sum. Edges may come in any order, since insertion keeps the rows
 * sorted, but contours must be closed before reading: a sum that does not return to 0 yields no
 * span.
 */
#include "text/poly_mask.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr int32_t kMaxBezierDepth = 20;

// Static, so that the reference handed out for a row outside the mask stays valid.
const std::vector<TMaskCrossing>& NoCrossings() {
  static const std::vector<TMaskCrossing> none;
  return none;
}

// The pixel index of V, kept within Lo..Hi first, so that huge or NaN
// values cannot overflow the conversion. Rounding down (not toward zero)
// keeps the pixel-centre rule at the left edge too: a run ending within
// half a pixel right of 0 covers no pixel centre.
int32_t FloorClamped(float v, int32_t lo, int32_t hi) {
  // Negated so that NaN, which fails every ordered comparison, ends up at Lo too.
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int32_t>(std::floor(v));
}

}  // namespace

// Sizes below 1 count as 1, so there is at least one row. The starting row range, INT_MAX to -1,
// is empty, and loops over it do nothing.
TPolyMask::TPolyMask(int32_t width, int32_t height)
    : maxXf_(static_cast<float>(std::max(width, 1) - 1)),
      maxYf_(static_cast<float>(std::max(height, 1) - 1)),
      maxX_(std::max(width, 1) - 1),
      maxY_(std::max(height, 1) - 1),
      minRow_(INT_MAX),
      rows_(static_cast<size_t>(std::max(height, 1))) {}

const std::vector<TMaskCrossing>& TPolyMask::Crossings(int32_t row) const {
  return row >= 0 && row <= maxY_ ? rows_[static_cast<size_t>(row)] : NoCrossings();
}

void TPolyMask::AddEdge(float x1, float y1, float x2, float y2) {
  if (std::max(y1, y2) <= 0 || std::min(y1, y2) >= maxYf_ || y2 - y1 == 0) return;
  // A NaN can pass the test above and std::clamp, and converting it to an integer is undefined.
  if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2)) return;
  // A row takes part when its centre lies between the ends: from y 1.2 to 3.7 gives r1 = 1, r2 = 4
  // and the rows 1 to 3. An edge ending at y 2.5 still takes row 2 and one going on down from
  // there starts at row 3, so a shared vertex is counted once.
  const int32_t r1 = static_cast<int32_t>(std::clamp(y1, 0.0f, maxYf_) + 0.5f);
  const int32_t r2 = static_cast<int32_t>(std::clamp(y2, 0.0f, maxYf_) + 0.5f);
  const bool down = y2 > y1;
  const int32_t first = down ? r1 : r2;
  const int32_t last = down ? r2 - 1 : r1 - 1;
  // The edge lies between two row centres; leaving here also keeps it out of the row range below.
  if (first > last) return;
  // Multiplied before dividing, so that crossings of grid edges at pixel
  // centres come out exact.
  for (int32_t m = first; m <= last; ++m)
    AddCrossing(m, down ? 1 : -1, x1 + (x2 - x1) * (static_cast<float>(m) + 0.5f - y1) / (y2 - y1));
  // RowExtent and FillMap look only at rows within this range, so it has to grow with the
  // crossings just added.
  minRow_ = std::min(minRow_, first);
  maxRow_ = std::max(maxRow_, last);
}

void TPolyMask::AddCrossing(int32_t row, int32_t direction, float x) {
  if (row < 0 || row > maxY_) return;
  auto& list = rows_[static_cast<size_t>(row)];
  const auto at = std::lower_bound(list.begin(), list.end(), x,
                                   [](const TMaskCrossing& c, float v) { return c.X < v; });
  list.insert(at, {x, direction});
}

void TPolyMask::AddBezier(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                          float tolerance) {
  const float p[8] = {x0, y0, x1, y1, x2, y2, x3, y3};
  FlattenBezier(p, tolerance, 0);
}

// De Casteljau halving until the midpoint lies within Tolerance of the
// chord (measured against the chord's longer axis), always at least once.
void TPolyMask::FlattenBezier(const float* p, float tolerance, int32_t depth) {
  auto mid = [](float a, float b) { return (a + b) * 0.5f; };
  const float x01 = mid(p[0], p[2]), y01 = mid(p[1], p[3]);
  const float x12 = mid(p[2], p[4]), y12 = mid(p[3], p[5]);
  const float x23 = mid(p[4], p[6]), y23 = mid(p[5], p[7]);
  const float xa = mid(x01, x12), ya = mid(y01, y12);
  const float xb = mid(x12, x23), yb = mid(y12, y23);
  const float mx = mid(xa, xb), my = mid(ya, yb);
  const float dx = p[6] - p[0], dy = p[7] - p[1];
  const float longer = std::fabs(dx) > std::fabs(dy) ? dx : dy;
  // The first split is unconditional because a symmetric S curve has its midpoint right on the
  // chord and would otherwise become a straight line. Comparing products instead of dividing copes
  // with a chord of zero length.
  const bool split = depth == 0 || (depth <= kMaxBezierDepth &&
                                    std::fabs(dy * (mx - p[0]) - dx * (my - p[1])) > std::fabs(tolerance * longer));
  if (!split) {
    AddEdge(p[0], p[1], p[6], p[7]);
    return;
  }
  const float left[8] = {p[0], p[1], x01, y01, xa, ya, mx, my};
  const float right[8] = {mx, my, xb, yb, x23, y23, p[6], p[7]};
  FlattenBezier(left, tolerance, depth + 1);
  FlattenBezier(right, tolerance, depth + 1);
}

// A span opens when the sum leaves 0 downward and closes when it is back at 0, so overlapping
// contours merge: directions -1, -1, +1, +1 at X 2, 4, 6, 9 give sums -1, -2, -1, 0 and the single
// span 2 to 9.
template <class F>
void TPolyMask::ForEachSpan(int32_t row, F&& span) const {
  int32_t sum = 0;
  float start = 0;
  for (const TMaskCrossing& c : Crossings(row)) {
    const int32_t before = sum;
    sum += c.Direction;
    if (before == 0 && sum < 0) start = c.X;
    else if (before < 0 && sum == 0) span(start, c.X);
  }
}

void TPolyMask::FillRow(int32_t row, TByteMap& map) const {
  if (row < 0 || row > maxY_ || row >= map.Height()) return;
  const int32_t last = std::min(maxX_, map.Width() - 1);
  uint8_t* line = map.ScanLine(row);
  ForEachSpan(row, [&](float start, float end) {
    // Pixels whose centres lie in the span are set: 2.3 to 5.6 gives 2 to 5, and 2.7 to 5.4 gives
    // 3 to 4. The limits last + 1 and -1 let a span wholly off one side come out empty.
    const int32_t from = FloorClamped(start + 0.5f, 0, last + 1);
    const int32_t to = FloorClamped(end - 0.5f, -1, last);
    for (int32_t x = from; x <= to; ++x) line[x] = 255;
  });
}

void TPolyMask::FillMap(TByteMap& map, const bool* abort) const {
  for (int32_t row = std::max(minRow_, 0); row <= std::min(maxRow_, maxY_); ++row) {
    // Tested before each row, so a stopped fill leaves whole rows done and the rest untouched.
    if (abort && *abort) return;
    FillRow(row, map);
  }
}

bool TPolyMask::RowExtent(int32_t row, float& minX, float& maxX) const {
  minX = static_cast<float>(maxX_);
  maxX = 0;
  if (row < minRow_ || row > maxRow_) return false;
  const auto& list = Crossings(row);
  if (list.empty()) return false;
  minX = list.front().X;
  maxX = list.back().X;
  return maxX > 0;
}

bool TPolyMask::RowCoverage(int32_t row, float& centre, float& length) const {
  float moment = 0;
  length = 0;
  ForEachSpan(row, [&](float start, float end) {
    const float len = end - start;
    length += len;
    // Each run weighs its middle by its length: runs 0 to 2 and 6 to 10 give 2 * 1 + 4 * 8 = 34
    // over a length of 6, so the centre is about 5.67.
    moment += len * (start + end) * 0.5f;
  });
  centre = length != 0 ? moment / length : 0;
  return length != 0;
}

bool TPolyMask::MaskStats(float& minX, float& maxX, float& centroid) const {
  minX = static_cast<float>(maxX_);
  maxX = 0;
  centroid = static_cast<float>(maxX_) / 2;
  float moment = 0, area = 0;
  for (int32_t row = 0; row <= maxY_; ++row) {
    float lo, hi;
    if (RowExtent(row, lo, hi)) {
      minX = std::min(minX, lo);
      maxX = std::max(maxX, hi);
    }
    // Asked separately from the extent, because a row can have crossings without any inside. Rows
    // are one unit high, so a row's length is also its area.
    float centre, length;
    if (RowCoverage(row, centre, length)) {
      moment += length * centre;
      area += length;
    }
  }
  if (area == 0) return false;
  centroid = moment / area;
  return true;
}

float MaxOverlap(const TPolyMask* a, const TPolyMask* b) {
  if (!a || !b) return 0;
  // The lowest starting value, kept when no row holds both shapes and the centroid tests give
  // nothing larger.
  float d = -static_cast<float>(a->MaxX());
  for (int32_t row = 0; row <= std::min(a->MaxY(), b->MaxY()); ++row) {
    float aMin, aMax, bMin, bMax;
    if (a->RowExtent(row, aMin, aMax) && b->RowExtent(row, bMin, bMax)) d = std::max(d, aMax - bMin);
  }
  float aMinX, aMaxX, aCentroid, bMinX, bMaxX, bCentroid;
  // Shapes that share no row, such as a quote mark and a full stop, would otherwise slide through
  // each other. B's left edge may not pass A's centroid, nor B's centroid A's right edge.
  if (a->MaskStats(aMinX, aMaxX, aCentroid) && b->MaskStats(bMinX, bMaxX, bCentroid))
    d = std::max({d, aCentroid - bMinX, aMaxX - bCentroid});
  return d;
}

float OpticalSpacing(const TPolyMask* a, const TPolyMask* b, float offset, float amount) {
  float aMinX, aMaxX, aCentroid, bMinX, bMaxX, bCentroid;
  if (!a || !b || !a->MaskStats(aMinX, aMaxX, aCentroid) || !b->MaskStats(bMinX, bMaxX, bCentroid)) return 0;
  aMaxX -= offset;
  aCentroid -= offset;
  bMinX -= offset;
  const float w = aMaxX - bMinX;
  const float o = MaxOverlap(a, b);
  // Where B's left edge lands after moving by o: 0 at A's centroid, 1 at A's right edge.
  float d = ((o + bMinX) - aCentroid) / (aMaxX - aCentroid);
  // Zero over zero gives NaN, which std::clamp would let through; infinities are clamped to 0 or
  // 1.
  d = std::isnan(d) ? 0.0f : std::clamp(d, 0.0f, 1.0f);
  // Falls from 5 at d = 0 through 3 at d = 0.25 to 1 at d = 1.
  float f = (1.0f - std::sqrt(d)) * 4.0f + 1.0f;
  if (!AlmostZero(w)) f += o / w;
  return o + 0.7f * f * amount;
}

}  // namespace zn
