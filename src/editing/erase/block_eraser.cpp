#include "editing/erase/block_eraser.h"

#include <cmath>

namespace zn {
namespace {

// Corners of the square around a point: 1 (+h, +h), 2 (+h, -h), 3 (-h, -h),
// 4 (-h, +h); corner 0 is the point itself.
TPoint2D Corner(const TPoint2D& p, int corner, float h) {
  switch (corner) {
    case 1:
      return {p.X + h, p.Y + h};
    case 2:
      return {p.X + h, p.Y - h};
    case 3:
      return {p.X - h, p.Y - h};
    case 4:
      return {p.X - h, p.Y + h};
    default:
      return p;
  }
}

// The quadrant of a direction: 0 for none, 1 right-down, 2 right-up (or
// right along the axis), 4 left-down (or straight down), 3 otherwise.
int Quadrant(const TPoint2D& d) {
  if (d.X == 0 && d.Y == 0) return 0;
  if (d.X > 0) return d.Y > 0 ? 1 : 2;
  return d.Y > 0 ? 4 : 3;
}

int PrevCorner(int q) { return q == 0 ? 0 : (q == 1 ? 4 : q - 1); }
int NextCorner(int q) { return q == 0 ? 0 : (q == 4 ? 1 : q + 1); }

// The corner between two opposite leading corners on the outer side of a
// turn; the A side turns one way round the square, the B side the other.
// Neighbouring corners need none between them (0).
int CornerBetweenA(int from, int to) {
  if (from == 4 && to == 2) return 1;
  if (from == 1 && to == 3) return 2;
  if (from == 2 && to == 4) return 3;
  if (from == 3 && to == 1) return 4;
  return 0;
}
int CornerBetweenB(int from, int to) {
  if (from == 4 && to == 2) return 3;
  if (from == 1 && to == 3) return 4;
  if (from == 2 && to == 4) return 1;
  if (from == 3 && to == 1) return 2;
  return 0;
}

// The crossing of the segments A1-A2 and B1-B2 within both, if any.
bool SegmentsCross(const TPoint2D& a1, const TPoint2D& a2, const TPoint2D& b1, const TPoint2D& b2, TPoint2D& at) {
  const double rx = a2.X - a1.X, ry = a2.Y - a1.Y;
  const double sx = b2.X - b1.X, sy = b2.Y - b1.Y;
  const double denom = rx * sy - ry * sx;
  if (denom == 0) return false;
  const double qx = b1.X - a1.X, qy = b1.Y - a1.Y;
  const double t = (qx * sy - qy * sx) / denom;
  const double u = (qx * ry - qy * rx) / denom;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  at = {static_cast<float>(a1.X + t * rx), static_cast<float>(a1.Y + t * ry)};
  return true;
}

void Append(std::vector<TPoint2D>& chain, const TPoint2D& p) {
  if (chain.empty() || chain.back().X != p.X || chain.back().Y != p.Y) chain.push_back(p);
}

float SignedAngle(const TPoint2D& a, const TPoint2D& b) {
  return std::atan2(a.X * b.Y - a.Y * b.X, a.X * b.X + a.Y * b.Y);
}

}  // namespace

std::vector<TPoint2D> TBlockEraser::BuildOutline(std::span<const TPoint2D> p) const {
  const size_t count = p.size();
  if (count < 2) return {};
  const float h = HalfSize;
  std::vector<TPoint2D> a, b;

  // Start cap: the corner opposite the motion is shared by both sides.
  {
    const TPoint2D d = VecSub(p[1], p[0]);
    int cornerA, cornerB;
    TPoint2D start;
    if (d.Y == 0 && d.X != 0) {
      cornerA = d.X > 0 ? 4 : 2;
      cornerB = d.X > 0 ? 3 : 1;
      start = Corner(p[0], cornerA, h);
    } else if (d.X == 0 && d.Y != 0) {
      cornerA = d.Y > 0 ? 3 : 1;
      cornerB = d.Y > 0 ? 2 : 4;
      start = Corner(p[0], cornerA, h);
    } else {
      const int q = Quadrant(d);
      constexpr int kOpposite[] = {0, 3, 4, 1, 2};
      start = Corner(p[0], kOpposite[q], h);
      cornerA = PrevCorner(q);
      cornerB = NextCorner(q);
    }
    Append(a, start);
    Append(a, Corner(p[0], cornerA, h));
    Append(b, start);
    Append(b, Corner(p[0], cornerB, h));
  }

  // Joins at the inner points.
  for (size_t i = 1; i + 1 < count; ++i) {
    const TPoint2D in = VecSub(p[i], p[i - 1]);
    const TPoint2D out = VecSub(p[i + 1], p[i]);
    const int f = Quadrant(in), l = Quadrant(out);
    const int g = PrevCorner(f), k = NextCorner(f);
    const int m = PrevCorner(l), o = NextCorner(l);
    const float s = SignedAngle(in, out);
    TPoint2D aFirst = Corner(p[i], g, h), aMid = aFirst, aLast = Corner(p[i], m, h);
    TPoint2D bFirst = Corner(p[i], k, h), bMid = bFirst, bLast = Corner(p[i], o, h);
    TPoint2D cross;
    if (g != m) {
      if (s >= 0 && SegmentsCross(a.back(), aFirst, aLast, Corner(p[i + 1], m, h), cross))
        aFirst = aMid = aLast = cross;
      if (s < 0 && CornerBetweenA(g, m) != 0) aMid = Corner(p[i], CornerBetweenA(g, m), h);
    }
    if (k != o) {
      if (s > 0 && CornerBetweenB(k, o) != 0) bMid = Corner(p[i], CornerBetweenB(k, o), h);
      if (s <= 0 && SegmentsCross(b.back(), bFirst, bLast, Corner(p[i + 1], o, h), cross))
        bFirst = bMid = bLast = cross;
    }
    for (const TPoint2D& q : {aFirst, aMid, aLast}) Append(a, q);
    for (const TPoint2D& q : {bFirst, bMid, bLast}) Append(b, q);
  }

  // End cap: the corner in the direction of motion is shared by both sides.
  {
    const TPoint2D& last = p[count - 1];
    const TPoint2D d = VecSub(last, p[count - 2]);
    int cornerA, cornerB;
    TPoint2D end;
    if (d.Y == 0 && d.X != 0) {
      cornerA = d.X > 0 ? 1 : 3;
      cornerB = d.X > 0 ? 2 : 4;
      end = Corner(last, cornerA, h);
    } else if (d.X == 0 && d.Y != 0) {
      cornerA = d.Y > 0 ? 4 : 2;
      cornerB = d.Y > 0 ? 1 : 3;
      end = Corner(last, cornerA, h);
    } else {
      const int q = Quadrant(d);
      end = Corner(last, q, h);
      cornerA = PrevCorner(q);
      cornerB = NextCorner(q);
    }
    Append(a, Corner(last, cornerA, h));
    Append(a, end);
    Append(b, Corner(last, cornerB, h));
    Append(b, end);
  }

  // B forwards, then A backwards without its last point (the shared end).
  std::vector<TPoint2D> outline = std::move(b);
  for (size_t i = a.size() - 1; i-- > 0;) Append(outline, a[i]);
  return outline;
}

}  // namespace zn
