/*
 * Cuts outline edges to the vertical strip between Slab.Left and Slab.Right and turns the pieces
 * kept into closed polygons. AddClipped appends to Lines in call order, and Close depends on that
 * order: it walks Lines, joins the end of each piece to the start of the next one with the same
 * tag, and closes the run when the tag changes. AddEdge receives these joins as well as the pieces
 * themselves, and subdivides those that lie along a slab edge.
 */
#include "effects/logo3d/clip_poly.h"

#include <algorithm>
#include <cmath>

namespace zn {
namespace {

// How near a point must lie to a slab edge to count as lying on it.
constexpr double kEdgeTol = 1e-7;

bool OnEdge(float x, float edge) { return std::fabs(static_cast<double>(x) - edge) <= kEdgeTol; }

TPoint2D PointAt(const TPoint2D& a, const TPoint2D& b, double t) {
  return {static_cast<float>(a.X + t * (static_cast<double>(b.X) - a.X)),
          static_cast<float>(a.Y + t * (static_cast<double>(b.Y) - a.Y))};
}

// The heights where pieces meet the edge at X: repeats next to each other
// dropped, then sorted ascending.
std::vector<float> EdgeHeights(const std::vector<TClipLine>& lines, float x) {
  std::vector<float> ys;
  for (const TClipLine& line : lines) {
    if (OnEdge(line.Start.X, x)) ys.push_back(line.Start.Y);
    if (OnEdge(line.Finish.X, x)) ys.push_back(line.Finish.Y);
  }
  // Repeats that are not neighbours survive: 0.2, 0.5, 0.2 becomes 0.2, 0.2, 0.5.
  // AddSplitAlongEdge skips the second 0.2 because it compares strictly with the last height
  // reached.
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::sort(ys.begin(), ys.end());
  return ys;
}

// Adds P -> Q to Target as pieces that end at every height of Ys strictly
// between P.y and Q.y.
void AddSplitAlongEdge(std::vector<TClipLine>& target, const TPoint2D& p, const TPoint2D& q, int32_t tag,
                       const std::vector<float>& ys) {
  TPoint2D at = p;
  const auto step = [&](float y) {
    const TPoint2D next{p.X, y};
    target.push_back({at, next, {0, 0}, tag});
    at = next;
  };
  if (q.Y > p.Y) {
    for (float y : ys)
      if (y > at.Y && y < q.Y) step(y);
  } else {
    for (auto it = ys.rbegin(); it != ys.rend(); ++it)
      if (*it < at.Y && *it > q.Y) step(*it);
  }
  target.push_back({at, q, {0, 0}, tag});
}

}  // namespace

void TClipPoly::AddClipped(const TPoint2D& a, const TPoint2D& b, int32_t value) {
  const double l = Slab.Left, r = Slab.Right;
  const double ax = a.X, bx = b.X;
  const double dx = bx - ax;
  double t0 = 0, t1 = 1;
  // A vertical edge is kept or dropped whole, and is handled apart because the divisions below
  // need a non-zero dx.
  if (dx == 0) {
    if (ax < l || ax > r) return;
  } else {
    const double tL = (l - ax) / dx;
    const double tR = (r - ax) / dx;
    // With a slab from 0 to 0.5 and an edge from x = -0.5 to 1.5, dx is 2, so t0 is 0.25 and t1 is
    // 0.5. An edge running the other way enters at the right side, so there tR gives the start.
    if (dx > 0) {
      if (bx <= l || ax >= r) return;
      if (ax < l) t0 = tL;
      if (bx > r) t1 = tR;
    } else {
      if (ax <= l || bx >= r) return;
      if (ax > r) t0 = tR;
      if (bx < l) t1 = tL;
    }
  }
  TClipLine line{a, b, {b.X - a.X, b.Y - a.Y}, value};
  if (t0 != 0) line.Start = PointAt(a, b, t0);
  if (t1 != 1) line.Finish = PointAt(a, b, t1);
  Lines.push_back(line);
}

const TClipLine* TClipPoly::GetLine(int32_t index) const {
  return index >= 0 && index < GetCount() ? &Lines[static_cast<size_t>(index)] : nullptr;
}

void TClipPoly::AddEdge(const TPoint2D& p, const TPoint2D& q, int32_t tag, const std::vector<float>& leftY,
                        const std::vector<float>& rightY) {
  // Joins between pieces that already share a point have no length and vanish here.
  if (DistSqrXY(p.X, p.Y, q.X, q.Y) == 0) return;
  if (OnEdge(p.X, Slab.Left) && OnEdge(q.X, Slab.Left))
    AddSplitAlongEdge(Lines, p, q, tag, leftY);
  else if (OnEdge(p.X, Slab.Right) && OnEdge(q.X, Slab.Right))
    AddSplitAlongEdge(Lines, p, q, tag, rightY);
  else
    Lines.push_back({p, q, {0, 0}, tag});
}

std::unique_ptr<TClipPoly> TClipPoly::Close() const {
  auto closed = std::make_unique<TClipPoly>(Slab);
  const std::vector<float> leftY = EdgeHeights(Lines, Slab.Left);
  const std::vector<float> rightY = EdgeHeights(Lines, Slab.Right);
  // -1 means that no run is open, so tags are expected to be zero or greater.
  int32_t tag = -1;
  TPoint2D runStart{}, prevEnd{};
  for (const TClipLine& line : Lines) {
    if (line.Value == tag) {
      closed->AddEdge(prevEnd, line.Start, tag, leftY, rightY);
    } else {
      if (tag >= 0) closed->AddEdge(prevEnd, runStart, tag, leftY, rightY);
      tag = line.Value;
      runStart = line.Start;
    }
    closed->AddEdge(line.Start, line.Finish, tag, leftY, rightY);
    prevEnd = line.Finish;
  }
  if (tag >= 0) closed->AddEdge(prevEnd, runStart, tag, leftY, rightY);
  return closed;
}

}  // namespace zn
