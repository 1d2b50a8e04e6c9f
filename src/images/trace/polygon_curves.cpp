#include "images/trace/polygon_curves.h"

#include <algorithm>
#include <cmath>

#include "geometry/conic/qr_reducer.h"

namespace zn {

namespace {

// Arcs of a smaller weight are raised to it so that gentle bends stay round.
constexpr float kLeastWeight = 0.7f;
constexpr float kCornerGrace = 0.05f;

TPoint2D Middle(const TPoint2D& a, const TPoint2D& b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

TQRSpline Line(const TPoint2D& a, const TPoint2D& b) { return {a, Middle(a, b), b, 0.0f}; }

// The arc round Vertex from Start to End, or the corner's two lines. A
// corner that follows a corner continues its line: both halves of the edge
// between them are one line.
void AddVertexArc(const TPoint2D& start, const TPoint2D& vertex, const TPoint2D& end, float cornerCosine,
                  float cornerReach, TQRSplineList& out) {
  const TPoint2D mid = Middle(start, end);
  // The shoulder (the arc's point at t = 1/2) lies at 1 / (1 + W) of the way
  // from the vertex to Mid; half a pixel in x or y puts it on the square.
  const float reach = std::max(std::abs(mid.X - vertex.X), std::abs(mid.Y - vertex.Y));
  const float weight = 2 * reach - 1;
  const TPoint2D in = VecSub(vertex, start), out2 = VecSub(end, vertex);
  const float lengths = std::sqrt(VecDot(in, in) * VecDot(out2, out2));
  const bool sharp = lengths > 0 && VecDot(in, out2) <= cornerCosine * lengths;
  if (reach <= cornerReach && !sharp) {
    out.emplace_back(start, vertex, end, std::max(weight, kLeastWeight));
    return;
  }
  if (!out.empty() && out.back().IsLine && out.back().EndPt == start) out.back() = Line(out.back().StartPt, vertex);
  else out.push_back(Line(start, vertex));
  out.push_back(Line(vertex, end));
}

}  // namespace

TQRSplineList PolygonCurves(std::span<const TPoint2D> vertices, bool closed, const TPolygonCurveStyle& style) {
  // A vertex whose turn leaves an angle of at most CornerAngle between its
  // edges is sharp (with a few degrees' grace for moved vertices).
  const float cornerCosine = -std::cos(style.CornerAngle) + kCornerGrace;
  const std::size_t n = vertices.size();
  TQRSplineList arcs;
  if (n < 2) return arcs;
  if (!closed && n == 2) {
    arcs.push_back(Line(vertices[0], vertices[1]));
    return arcs;
  }
  arcs.reserve(n + n / 4);
  const std::size_t first = closed ? 0 : 1, last = closed ? n - 1 : n - 2;
  for (std::size_t i = first; i <= last; ++i) {
    const TPoint2D& before = vertices[(i + n - 1) % n];
    const TPoint2D& after = vertices[(i + 1) % n];
    const TPoint2D start = !closed && i == 1 ? before : Middle(before, vertices[i]);
    const TPoint2D end = !closed && i == n - 2 ? after : Middle(vertices[i], after);
    AddVertexArc(start, vertices[i], end, cornerCosine, style.CornerReach, arcs);
  }
  // A loop that ends and starts with halves of one edge.
  if (closed && arcs.size() > 2 && arcs.back().IsLine && arcs.front().IsLine &&
      arcs.back().EndPt == arcs.front().StartPt) {
    arcs.front() = Line(arcs.back().StartPt, arcs.front().EndPt);
    arcs.pop_back();
  }
  if (style.Tolerance <= 0) return arcs;
  TQRReducer reducer;
  return reducer.Reduce(arcs, style.Tolerance);
}

}  // namespace zn
