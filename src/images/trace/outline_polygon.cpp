#include "images/trace/outline_polygon.h"

#include "images/trace/outline_vertex_settle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zn {

namespace {

// Sums of the corners' coordinates and their products over every stretch
// of the path, from running totals relative to the first corner.
struct TMoments {
  double N = 0, X = 0, Y = 0, XX = 0, XY = 0, YY = 0;
};

class TRunningMoments {
 public:
  explicit TRunningMoments(std::span<const TPoint> path) : origin_(path.front()) {
    sums_.reserve(path.size() + 1);
    sums_.emplace_back();
    for (const TPoint& p : path) {
      const double x = p.X - origin_.X, y = p.Y - origin_.Y;
      const TMoments s = sums_.back();
      sums_.push_back({s.N + 1, s.X + x, s.Y + y, s.XX + x * x, s.XY + x * y, s.YY + y * y});
    }
  }

  // Corners First..Last, relative to the first corner of the path.
  TMoments Of(int32_t first, int32_t last) const {
    const TMoments& a = sums_[std::size_t(first)];
    const TMoments& b = sums_[std::size_t(last) + 1];
    return {b.N - a.N, b.X - a.X, b.Y - a.Y, b.XX - a.XX, b.XY - a.XY, b.YY - a.YY};
  }
  double RelX(const TPoint& p) const { return p.X - origin_.X; }
  double RelY(const TPoint& p) const { return p.Y - origin_.Y; }

 private:
  TPoint origin_;
  std::vector<TMoments> sums_;
};

// Corners are compared in sixteenths of a pixel: an edge may pass up to
// thirteen sixteenths of a pixel (in x and in y) from a corner it replaces.
// An edge runs from corner to corner, so along a shallow staircase (runs of
// different lengths, as on the flat part of a large letter's bowl) a
// tighter bound keeps every step; this one lets the polygon cut across
// them, and the vertex adjustment then brings the edges back onto the
// outline. (Five eighths kept a staircase along every shallow curve of
// text 3,000 pixels wide: nearly four times the pieces.)
constexpr int64_t kUnit = 16;
constexpr int64_t kSlack = 13;
// An edge so placed that it leaves any pixel next to the corners it
// replaces on the wrong side shows a step: that stretch is walked again
// with the bound of eleven sixteenths. (Letting edges leave one or two
// such pixels cost text five times the wrong pixels for an eighth fewer
// pieces.)
constexpr int64_t kTightSlack = 11;
constexpr int32_t kVisibleStep = 1;
// An edge that still leaves such a pixel once its vertices have settled
// (on a ragged edge, where no line within the bounds above clears the
// pixels beside every step) is walked once more within half a pixel.
constexpr int64_t kRefitSlack = 8;

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

uint8_t StepBit(const TPoint& a, const TPoint& b) {
  if (b.X > a.X) return 1;
  if (b.X < a.X) return 2;
  return b.Y > a.Y ? 4 : 8;
}

// Directions (in sixteenths of a pixel) bounding the edges that may leave a corner.
struct TCone {
  int64_t Slack = kSlack;
  int64_t LoX = 0, LoY = 0, HiX = 0, HiY = 0;
  bool Set = false;

  // Narrows the cone to the rays that pass through the square of half-width
  // Slack round (X, Y); false once no ray is left. A square round the
  // start itself narrows nothing.
  bool Narrow(int64_t x, int64_t y) {
    const int64_t r = Slack;
    if (std::abs(x) <= r && std::abs(y) <= r) return true;
    // The square's corners that bound it clockwise (L) and counter-clockwise
    // (H) as seen from the start, picked by where the square lies.
    const int64_t lx = x + (y > r || (x < -r && y >= -r) ? r : -r);
    const int64_t ly = y + (x < -r || (x <= r && y < -r) ? r : -r);
    const int64_t hx = x + (y < -r || (x < -r && y <= r) ? r : -r);
    const int64_t hy = y + (x > r || (x >= -r && y < -r) ? r : -r);
    if (!Set) {
      LoX = lx, LoY = ly, HiX = hx, HiY = hy, Set = true;
    } else {
      if (Cross(LoX, LoY, lx, ly) > 0) LoX = lx, LoY = ly;
      if (Cross(HiX, HiY, hx, hy) < 0) HiX = hx, HiY = hy;
    }
    return Cross(LoX, LoY, HiX, HiY) >= 0;
  }
};

// RunEnd[K]: the last corner of the straight run that leaves corner K.
std::vector<int32_t> RunEnds(std::span<const TPoint> path) {
  const int32_t n = int32_t(path.size());
  std::vector<int32_t> ends(std::size_t(n), n - 1);
  for (int32_t k = n - 3; k >= 0; --k)
    ends[std::size_t(k)] = StepBit(path[std::size_t(k)], path[std::size_t(k) + 1]) ==
                                   StepBit(path[std::size_t(k) + 1], path[std::size_t(k) + 2])
                               ? ends[std::size_t(k) + 1]
                               : k + 1;
  return ends;
}

// Reach[I]: the farthest corner an edge from corner I may run to, every
// nearer one allowed as well; never less than the next corner, and never
// decreasing along the path.
//
// The walk goes from run to run. An edge that passes the squares round
// both ends of a straight run passes all the squares between, so the cone
// is narrowed only at the ends of runs, and the farthest corner within a
// run is where the edge's direction leaves the cone.
std::vector<int32_t> EdgeReach(std::span<const TPoint> path, int32_t maxSteps, int64_t slack) {
  const int32_t n = int32_t(path.size());
  const std::vector<int32_t> runEnds = RunEnds(path);
  std::vector<int32_t> reach(std::size_t(n), n - 1);
  for (int32_t i = 0; i + 1 < n; ++i) {
    int32_t& far = reach[std::size_t(i)];
    far = i + 1;
    TCone cone{slack};
    uint8_t directions = 0;
    const TPoint& from = path[std::size_t(i)];
    const int32_t last = int32_t(std::min<int64_t>(n - 1, int64_t(i) + maxSteps));
    int32_t k = i;
    while (k < last) {
      const TPoint& a = path[std::size_t(k)];
      const TPoint& next = path[std::size_t(k) + 1];
      directions |= StepBit(a, next);
      if (directions == 15) break;
      const int32_t end = std::min(runEnds[std::size_t(k)], last);
      // Corner k + t for t = 1 .. end - k lies at C + t D.
      const int64_t cx = kUnit * (a.X - from.X), cy = kUnit * (a.Y - from.Y);
      const int64_t dx = kUnit * (next.X - a.X), dy = kUnit * (next.Y - a.Y);
      int64_t steps = end - k;
      if (cone.Set) {
        if (const int64_t lo = Cross(cone.LoX, cone.LoY, dx, dy); lo < 0)
          steps = std::min(steps, Cross(cone.LoX, cone.LoY, cx, cy) / -lo);
        if (const int64_t hi = Cross(cone.HiX, cone.HiY, dx, dy); hi > 0)
          steps = std::min(steps, -Cross(cone.HiX, cone.HiY, cx, cy) / hi);
      }
      far = std::max(far, k + int32_t(steps));
      if (k + steps < end || !cone.Narrow(cx + (end - k) * dx, cy + (end - k) * dy)) break;
      k = end;
    }
  }
  for (int32_t i = n - 2; i >= 0; --i) reach[std::size_t(i)] = std::min(reach[std::size_t(i)], reach[std::size_t(i) + 1]);
  return reach;
}

// Length of the edge First-Last times the root-mean-square distance of the
// corners between from it.
double EdgePenalty(std::span<const TPoint> path, const TRunningMoments& sums, int32_t first, int32_t last) {
  const TPoint& a = path[std::size_t(first)];
  const TPoint& b = path[std::size_t(last)];
  const double dx = b.X - a.X, dy = b.Y - a.Y, length = std::sqrt(dx * dx + dy * dy);
  const double nx = -dy / length, ny = dx / length;
  const double c = nx * (sums.RelX(a) + sums.RelX(b)) / 2 + ny * (sums.RelY(a) + sums.RelY(b)) / 2;
  const TMoments m = sums.Of(first, last);
  const double squares =
      nx * nx * m.XX + 2 * nx * ny * m.XY + ny * ny * m.YY - 2 * c * (nx * m.X + ny * m.Y) + m.N * c * c;
  return length * std::sqrt(std::max(squares, 0.0) / m.N);
}

// Corner indices of the fewest-edges, least-penalty polygon from the first
// corner to the last.
std::vector<int32_t> BestVertices(std::span<const TPoint> path, const TRunningMoments& sums, int32_t maxSteps,
                                  int64_t slack) {
  const int32_t n = int32_t(path.size());
  const std::vector<int32_t> reach = EdgeReach(path, maxSteps, slack);
  std::vector<int32_t> edges(std::size_t(n), 0), previous(std::size_t(n), 0);
  std::vector<double> penalty(std::size_t(n), 0);
  int32_t lo = 0;
  for (int32_t j = 1; j < n; ++j) {
    while (reach[std::size_t(lo)] < j) ++lo;
    // Fewest edges to J come through the first corner that reaches it (the
    // counts never decrease); the least penalty among its equals.
    const int32_t fewest = edges[std::size_t(lo)];
    double best = std::numeric_limits<double>::infinity();
    for (int32_t i = lo; i < j && edges[std::size_t(i)] == fewest; ++i) {
      const double p = penalty[std::size_t(i)] + EdgePenalty(path, sums, i, j);
      if (p < best) best = p, previous[std::size_t(j)] = i;
    }
    edges[std::size_t(j)] = fewest + 1;
    penalty[std::size_t(j)] = best;
  }
  std::vector<int32_t> vertices{n - 1};
  while (vertices.back() != 0) vertices.push_back(previous[std::size_t(vertices.back())]);
  std::reverse(vertices.begin(), vertices.end());
  return vertices;
}

TPoint2D CornerPoint(const TPoint& corner) { return {float(corner.X), float(corner.Y)}; }

// Corners with every edge First-Last for which Misplaces holds replaced by
// BestVertices of its stretch within Slack.
template <typename TMisplaces>
std::vector<int32_t> Refitted(std::span<const TPoint> path, std::span<const int32_t> corners, int32_t maxSteps,
                              int64_t slack, const TMisplaces& misplaces) {
  std::vector<int32_t> vertices{corners.front()};
  for (std::size_t e = 0; e + 1 < corners.size(); ++e) {
    const int32_t first = corners[e], last = corners[e + 1];
    if (last - first > 1 && misplaces(e)) {
      const std::span<const TPoint> stretch = path.subspan(std::size_t(first), std::size_t(last - first) + 1);
      const std::vector<int32_t> tight = BestVertices(stretch, TRunningMoments(stretch), maxSteps, slack);
      for (std::size_t k = 1; k + 1 < tight.size(); ++k) vertices.push_back(first + tight[k]);
    }
    vertices.push_back(last);
  }
  return vertices;
}

// BestVertices with the wide bound, each edge that shows a step replaced by
// the tight bound's vertices between its ends.
std::vector<int32_t> FittedVertices(std::span<const TPoint> path, const TRunningMoments& sums, int32_t maxSteps) {
  const std::vector<int32_t> wide = BestVertices(path, sums, maxSteps, kSlack);
  return Refitted(path, wide, maxSteps, kTightSlack, [&](std::size_t e) {
    const TPoint2D a = CornerPoint(path[std::size_t(wide[e])]), b = CornerPoint(path[std::size_t(wide[e + 1])]);
    return PlacePixels(path, wide[e], wide[e + 1], a, b).Wrong >= kVisibleStep;
  });
}

// The least-squares line of corners First..Last: a unit normal and the
// normal's offset, relative to the path's first corner.
struct TFitLine {
  double NX = 0, NY = 0, Offset = 0;
};

TFitLine FitLine(const TRunningMoments& sums, int32_t first, int32_t last) {
  const TMoments m = sums.Of(first, last);
  const double cx = m.X / m.N, cy = m.Y / m.N;
  const double sxx = m.XX / m.N - cx * cx, sxy = m.XY / m.N - cx * cy, syy = m.YY / m.N - cy * cy;
  // The direction of the larger spread (exact for lines along x or y).
  double dx = 1, dy = 0;
  if (sxy != 0) {
    const double larger = (sxx + syy) / 2 + std::hypot((sxx - syy) / 2, sxy);
    if (larger - sxx > larger - syy) dx = sxy, dy = larger - sxx;
    else dx = larger - syy, dy = sxy;
    const double length = std::hypot(dx, dy);
    dx /= length, dy /= length;
  } else if (syy > sxx) {
    dx = 0, dy = 1;
  }
  return {-dy, dx, -dy * cx + dx * cy};
}

// The point within half a pixel of Corner nearest (least squares) to both
// lines.
TPoint2D AdjustVertex(const TRunningMoments& sums, const TPoint& corner, const TFitLine& a, const TFitLine& b) {
  // Q(d) = d'Ad - 2b'd + const for the move d from the corner.
  const double px = sums.RelX(corner), py = sums.RelY(corner);
  const double ea = a.Offset - a.NX * px - a.NY * py, eb = b.Offset - b.NX * px - b.NY * py;
  const double a00 = a.NX * a.NX + b.NX * b.NX, a01 = a.NX * a.NY + b.NX * b.NY, a11 = a.NY * a.NY + b.NY * b.NY;
  const double b0 = ea * a.NX + eb * b.NX, b1 = ea * a.NY + eb * b.NY;
  auto q = [&](double x, double y) { return a00 * x * x + 2 * a01 * x * y + a11 * y * y - 2 * b0 * x - 2 * b1 * y; };
  constexpr double kHalf = 0.5;
  double bestX = 0, bestY = 0, best = std::numeric_limits<double>::infinity();
  auto consider = [&](double x, double y) {
    if (std::abs(x) > kHalf || std::abs(y) > kHalf) return;
    if (const double v = q(x, y); v < best) best = v, bestX = x, bestY = y;
  };
  const double det = a00 * a11 - a01 * a01;
  if (det > 1e-9) consider((b0 * a11 - b1 * a01) / det, (b1 * a00 - b0 * a01) / det);
  else consider(b0 / (a00 + a11), b1 / (a00 + a11));  // parallel lines: halfway between them
  if (best == std::numeric_limits<double>::infinity()) {
    for (const double side : {-kHalf, kHalf}) {
      consider(side, a11 > 0 ? std::clamp((b1 - a01 * side) / a11, -kHalf, kHalf) : 0);
      consider(a00 > 0 ? std::clamp((b0 - a01 * side) / a00, -kHalf, kHalf) : 0, side);
    }
  }
  return {float(corner.X + bestX), float(corner.Y + bestY)};
}


// Places the Fresh vertices of the polygon at Corners (one a corner, but
// for the closed polygon's last corner, which is its first): each moved to
// where the least-squares lines of its two edges meet, then settled, an
// open path's ends staying on their corners. The others keep their place in
// Vertices. Returns how the edges at fresh vertices place their pixels.
std::vector<TPlacement> PlaceVertices(std::span<const TPoint> path, const TRunningMoments& sums,
                                      std::span<const int32_t> corners, bool closed, const std::vector<bool>& fresh,
                                      std::vector<TPoint2D>& vertices) {
  const std::size_t edges = corners.size() - 1;
  vertices.resize(fresh.size());
  auto line = [&](std::size_t e) { return FitLine(sums, corners[e], corners[e + 1]); };
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    if (!fresh[v]) continue;
    const TPoint& corner = path[std::size_t(corners[v])];
    if (!closed && (v == 0 || v == edges)) vertices[v] = {float(corner.X), float(corner.Y)};
    else vertices[v] = AdjustVertex(sums, corner, line(v == 0 ? edges - 1 : v - 1), line(v));
  }
  return SettleVertices(path, corners, vertices, closed, fresh);
}

// Which vertices of the polygon at Fitted, a refit of the one at Corners,
// have other edges than there, or are new.
std::vector<bool> ChangedVertices(std::span<const int32_t> corners, std::span<const int32_t> fitted, bool closed) {
  const std::size_t edges = corners.size() - 1, fittedEdges = fitted.size() - 1;
  std::vector<bool> changed(closed ? fittedEdges : fitted.size(), true);
  for (std::size_t k = 0, j = 0; k < changed.size(); ++k) {
    while (corners[j] < fitted[k]) ++j;
    if (corners[j] != fitted[k]) continue;
    const bool sameBefore = k == 0 ? !closed || fitted[fittedEdges - 1] == corners[edges - 1]
                                   : j > 0 && fitted[k - 1] == corners[j - 1];
    const bool sameAfter = k == fittedEdges || fitted[k + 1] == corners[j + 1];
    changed[k] = !(sameBefore && sameAfter);
  }
  return changed;
}

}  // namespace

std::vector<TPoint2D> OutlinePolygon(std::span<const TPoint> path, bool closed) {
  if (path.size() < (closed ? 4u : 2u)) return {};
  std::vector<TPoint> walk;
  int32_t maxSteps = int32_t(path.size());
  if (closed) {
    // From the topmost-leftmost corner round and back to it; an edge spans
    // less than half the loop, so no loop thins to two edges.
    const auto start = std::min_element(path.begin(), path.end(), [](const TPoint& a, const TPoint& b) {
      return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
    });
    walk.assign(start, path.end());
    walk.insert(walk.end(), path.begin(), start + 1);
    maxSteps = std::max<int32_t>(1, (int32_t(path.size()) - 1) / 2);
    path = walk;
  } else if (path.front() == path.back()) {
    maxSteps = std::max<int32_t>(1, (int32_t(path.size()) - 1) / 2);  // a loop with a fixed end
  }
  const TRunningMoments sums(path);
  std::vector<int32_t> corners = FittedVertices(path, sums, maxSteps);
  std::vector<TPoint2D> vertices;
  const std::vector<TPlacement> placed =
      PlaceVertices(path, sums, corners, closed, std::vector<bool>(corners.size() - (closed ? 1 : 0), true), vertices);
  auto misplaces = [&](std::size_t e) { return placed[e].Wrong > 0; };
  if (std::any_of(placed.begin(), placed.end(), [](const TPlacement& p) { return p.Wrong > 0; })) {
    const std::vector<int32_t> fitted = Refitted(path, corners, maxSteps, kRefitSlack, misplaces);
    const std::vector<bool> changed = ChangedVertices(corners, fitted, closed);
    // The vertices whose edges stay keep their place.
    std::vector<TPoint2D> kept(changed.size());
    for (std::size_t k = 0, j = 0; k < changed.size(); ++k) {
      while (corners[j] < fitted[k]) ++j;
      if (!changed[k]) kept[k] = vertices[j];
    }
    corners = fitted;
    vertices.swap(kept);
    PlaceVertices(path, sums, corners, closed, changed, vertices);
  }
  return vertices;
}

}  // namespace zn
