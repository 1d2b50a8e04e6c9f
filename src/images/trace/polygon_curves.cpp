#include "images/trace/polygon_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/conic/qr_reducer.h"

namespace zn {

namespace {

// Arcs of a smaller weight are raised to it so that gentle bends stay round
// (a parabola).
constexpr float kLeastWeight = 1.0f;
constexpr float kCornerGrace = 0.05f;
// The shoulder's distance (in x or y) from the vertex: a little inside the
// vertex's half-pixel square, so that the arc keeps close to its corner.
constexpr float kShoulderReach = 0.4f;
// Pixel centres this far (in x and in y) round a vertex are kept on the
// side of the arc where the polygon has them, by weights up to kMostWeight
// (an arc that nearly meets its vertex: a vertex an eighth of a pixel from
// a centre needs about five).
constexpr float kKeptReach = 2.0f;
constexpr float kMostWeight = 8.0f;
// A fifth more than the weight that lays the arc through a centre keeps
// the centre clear of it.
constexpr float kKeptMargin = 1.2f;

TPoint2D Middle(const TPoint2D& a, const TPoint2D& b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

TQRSpline Line(const TPoint2D& a, const TPoint2D& b) { return {a, Middle(a, b), b, 0.0f}; }

float Cross(const TPoint2D& a, const TPoint2D& b) { return a.X * b.Y - a.Y * b.X; }

// Weight raised so far that no pixel centre near the vertex lies between
// the arc from Start round Vertex to End and the vertex: there the polygon
// has the centre inside the corner and the arc would put it outside. In
// the barycentric coordinates (s, v, e) of the triangle of the three points
// the arc is v^2 = 4 w^2 s e, and a centre lies on the vertex's side of it
// while v^2 > 4 w^2 s e.
float WeightKeepingCentres(const TPoint2D& start, const TPoint2D& vertex, const TPoint2D& end, float weight) {
  const float area = Cross(VecSub(vertex, start), VecSub(end, start));
  if (std::abs(area) < 1e-6f) return weight;
  const float left = std::floor(vertex.X - kKeptReach) + 0.5f, top = std::floor(vertex.Y - kKeptReach) + 0.5f;
  for (float y = top; y <= vertex.Y + kKeptReach; y += 1)
    for (float x = left; x <= vertex.X + kKeptReach; x += 1) {
      const TPoint2D q{x, y};
      const float s = Cross(VecSub(vertex, q), VecSub(end, q)) / area;
      const float v = Cross(VecSub(end, q), VecSub(start, q)) / area;
      const float e = Cross(VecSub(start, q), VecSub(vertex, q)) / area;
      if (s > 0 && v > 0 && e > 0)
        weight = std::max(weight, std::min(kMostWeight, kKeptMargin * v / (2 * std::sqrt(s * e))));
    }
  return weight;
}

// The arc round Vertex from Start to End, or the corner's two lines. A
// corner that follows a corner continues its line: both halves of the edge
// between them are one line.
void AddVertexArc(const TPoint2D& start, const TPoint2D& vertex, const TPoint2D& end, float cornerCosine,
                  float cornerReach, TQRSplineList& out) {
  const TPoint2D mid = Middle(start, end);
  // The shoulder (the arc's point at t = 1/2) lies at 1 / (1 + W) of the way
  // from the vertex to Mid.
  const float reach = std::max(std::abs(mid.X - vertex.X), std::abs(mid.Y - vertex.Y));
  const float weight = reach / kShoulderReach - 1;
  const TPoint2D in = VecSub(vertex, start), out2 = VecSub(end, vertex);
  const float lengths = std::sqrt(VecDot(in, in) * VecDot(out2, out2));
  const bool sharp = lengths > 0 && VecDot(in, out2) <= cornerCosine * lengths;
  if (reach <= cornerReach && !sharp) {
    out.emplace_back(start, vertex, end, WeightKeepingCentres(start, vertex, end, std::max(weight, kLeastWeight)));
    return;
  }
  if (!out.empty() && out.back().IsLine && out.back().EndPt == start) out.back() = Line(out.back().StartPt, vertex);
  else out.push_back(Line(start, vertex));
  out.push_back(Line(vertex, end));
}

// Conics are flattened to find the pixel centres between two curves: a
// line for every half pixel of their chord, within these bounds.
constexpr int32_t kFewestFlatSteps = 2;
constexpr int32_t kMostFlatSteps = 16;

void AppendFlattened(const TQRSpline& piece, bool reverse, std::vector<TPoint2D>& loop) {
  const int32_t steps = piece.IsLine ? 1
                                     : std::clamp(int32_t(std::ceil(2 * VecLength(VecSub(piece.EndPt, piece.StartPt)))),
                                                  kFewestFlatSteps, kMostFlatSteps);
  for (int32_t k = 0; k < steps; ++k) {
    const float t = float(k) / float(steps);
    loop.push_back(piece.PointAt(reverse ? 1 - t : t));
  }
}

// Checks of merged conics against the arcs they replace, so that merging
// moves no pixel centre to the other side of the outline. The arcs of one
// list are flattened once for all merges, and where their lines cross the
// rows and columns of pixel centres is found once too: a merge of arcs
// First..Last only adds the crossings of the lines that close its loop.
class TCentreKeeper {
 public:
  explicit TCentreKeeper(const TQRSplineList& arcs) {
    firstPoint_.reserve(arcs.size() + 1);
    for (const TQRSpline& arc : arcs) {
      firstPoint_.push_back(flat_.size());
      AppendFlattened(arc, false, flat_);
    }
    firstPoint_.push_back(flat_.size());
    for (const bool columns : {false, true}) {
      TArcCrossings& found = arcCrossings_[columns];
      found.InnerStart.reserve(arcs.size());
      found.BridgeStart.reserve(arcs.size());
      for (std::size_t i = 0; i < arcs.size(); ++i) {
        const std::size_t lastPoint = firstPoint_[i + 1] - 1;
        found.InnerStart.push_back(found.Crossings.size());
        for (std::size_t k = firstPoint_[i]; k < lastPoint; ++k)
          AddCrossings(columns, flat_[k], flat_[k + 1], false, found.Crossings);
        found.BridgeStart.push_back(found.Crossings.size());
        if (lastPoint + 1 < flat_.size())
          AddCrossings(columns, flat_[lastPoint], flat_[lastPoint + 1], false, found.Crossings);
      }
    }
  }

  // The arcs First..Last and the chord of Merged enclose a region that lies
  // in Merged's control triangle, as every conic with its end points and
  // control point does. In the triangle's barycentric coordinates (s, v, e)
  // a conic of weight W encloses a point while v^2 < 4 W^2 s e: a centre
  // the arcs enclose needs W above v / (2 sqrt(s e)), one they leave out
  // needs W below it. Only centres near the arcs can bind a conic that
  // passes near them: those next to where the arcs cross a row or a column
  // of centres, whose side is the parity of the crossings before them.
  // The search stops once no weight is left between the bounds.
  TQRReducer::TWeightBounds WeightsKeepingCentres(const TQRSpline& merged, int32_t first, int32_t last) {
    const TPoint2D closing[] = {merged.EndPt, flat_[firstPoint_[std::size_t(first)]]};
    TQRReducer::TWeightBounds bounds;
    const float area = Cross(VecSub(merged.CtrlPt, merged.StartPt), VecSub(merged.EndPt, merged.StartPt));
    const bool flat = std::abs(area) < 1e-6f;
    auto bind = [&](const TPoint2D& q, bool enclosed) {
      const float s = flat ? 0 : Cross(VecSub(merged.CtrlPt, q), VecSub(merged.EndPt, q)) / area;
      const float v = flat ? 0 : Cross(VecSub(merged.EndPt, q), VecSub(merged.StartPt, q)) / area;
      const float e = flat ? 0 : Cross(VecSub(merged.StartPt, q), VecSub(merged.CtrlPt, q)) / area;
      // Arcs that bulge out of the triangle (a flat arc may turn the other
      // way) can enclose a centre no conic in it can.
      if (!(s > 0 && v > 0 && e > 0)) {
        if (enclosed) bounds.Lowest = std::numeric_limits<float>::infinity();
        return;
      }
      const float w = v / (2 * std::sqrt(s * e));
      if (enclosed) bounds.Lowest = std::max(bounds.Lowest, w);
      else bounds.Highest = std::min(bounds.Highest, w);
    };
    for (const bool columns : {false, true}) {
      CollectCrossings(columns, first, last, closing, 1);
      for (std::size_t from = 0; from < crossings_.size();) {
        std::size_t to = from;
        while (to < crossings_.size() && crossings_[to].Line == crossings_[from].Line) ++to;
        const float line = float(crossings_[from].Line) + 0.5f;
        for (std::size_t k = from; k < to; ++k) {
          if (crossings_[k].Closing) continue;
          const float nearest = std::floor(crossings_[k].At - 0.5f) + 0.5f;
          for (const float at : {nearest, nearest + 1}) {
            std::size_t before = 0;
            for (std::size_t j = from; j < to; ++j) before += crossings_[j].At <= at;
            bind(columns ? TPoint2D{line, at} : TPoint2D{at, line}, before % 2 == 1);
          }
        }
        if (!(bounds.Lowest < bounds.Highest)) return bounds;
        from = to;
      }
    }
    return bounds;
  }

  // No pixel centre lies between Merged and the arcs First..Last it would
  // replace, both flattened as they are drawn: the loop of the arcs and
  // Merged back is filled even-odd at the pixel centres of its rows.
  bool KeepsPixelCentres(const TQRSpline& merged, int32_t first, int32_t last) {
    closing_.clear();
    AppendFlattened(merged, true, closing_);
    closing_.push_back(flat_[firstPoint_[std::size_t(first)]]);
    CollectCrossings(false, first, last, closing_, closing_.size());
    for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2)
      if (std::floor(crossings_[k].At - 0.5f) + 1.5f < crossings_[k + 1].At) return false;
    return true;
  }

 private:
  struct TCrossing {
    int32_t Line;
    float At;
    bool Closing;
    bool operator<(const TCrossing& o) const { return Line != o.Line ? Line < o.Line : At < o.At; }
  };
  // Crossings of the lines between the flattened points of every arc
  // (InnerStart[I] on) and of the line from its last point to the next
  // arc's first (BridgeStart[I] on).
  struct TArcCrossings {
    std::vector<TCrossing> Crossings;
    std::vector<std::size_t> InnerStart;
    std::vector<std::size_t> BridgeStart;
  };

  // Where the line from A to B crosses the rows (or columns) of pixel centres.
  static void AddCrossings(bool columns, const TPoint2D& a, const TPoint2D& b, bool closing,
                           std::vector<TCrossing>& out) {
    auto across = [columns](const TPoint2D& p) { return columns ? p.X : p.Y; };
    auto along = [columns](const TPoint2D& p) { return columns ? p.Y : p.X; };
    const float a0 = across(a), b0 = across(b);
    const auto [low, high] = std::minmax(a0, b0);
    for (float line = std::ceil(low - 0.5f) + 0.5f; line < high; line += 1)
      if ((a0 <= line) != (b0 <= line))
        out.push_back({int32_t(std::floor(line)), along(a) + (along(b) - along(a)) * (line - a0) / (b0 - a0), closing});
  }

  // The crossings of the loop that runs along the flattened arcs
  // First..Last and on through the points Closing (the last of which is the
  // loop's start), sorted by row (or column) and place. The lines from
  // Closing[MarkedFrom - 1] on are marked as closing the loop.
  void CollectCrossings(bool columns, int32_t first, int32_t last, std::span<const TPoint2D> closing,
                        std::size_t markedFrom) {
    const TArcCrossings& found = arcCrossings_[columns];
    crossings_.assign(found.Crossings.begin() + std::ptrdiff_t(found.InnerStart[std::size_t(first)]),
                      found.Crossings.begin() + std::ptrdiff_t(found.BridgeStart[std::size_t(last)]));
    const TPoint2D* from = &flat_[firstPoint_[std::size_t(last) + 1] - 1];
    for (std::size_t k = 0; k < closing.size(); ++k) {
      AddCrossings(columns, *from, closing[k], k >= markedFrom, crossings_);
      from = &closing[k];
    }
    SortCrossings();
  }

  // A loop crosses every row (column) of its span at least twice, so the
  // rows are counted out and the few crossings of a row sorted in place.
  void SortCrossings() {
    if (crossings_.empty()) return;
    const auto [lowest, highest] = std::minmax_element(
        crossings_.begin(), crossings_.end(), [](const TCrossing& a, const TCrossing& b) { return a.Line < b.Line; });
    const int32_t low = lowest->Line;
    lineStart_.assign(std::size_t(highest->Line - low) + 2, 0);
    for (const TCrossing& c : crossings_) ++lineStart_[std::size_t(c.Line - low) + 1];
    for (std::size_t k = 1; k < lineStart_.size(); ++k) lineStart_[k] += lineStart_[k - 1];
    sorted_.resize(crossings_.size());
    for (const TCrossing& c : crossings_) sorted_[lineStart_[std::size_t(c.Line - low)]++] = c;
    for (std::size_t k = 1; k < sorted_.size(); ++k)
      for (std::size_t j = k; j > 0 && sorted_[j] < sorted_[j - 1]; --j) std::swap(sorted_[j], sorted_[j - 1]);
    crossings_.swap(sorted_);
  }

  std::vector<TPoint2D> flat_;
  std::vector<std::size_t> firstPoint_;
  TArcCrossings arcCrossings_[2];
  std::vector<TPoint2D> closing_;
  std::vector<TCrossing> crossings_;
  std::vector<TCrossing> sorted_;
  std::vector<std::size_t> lineStart_;
};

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
  TCentreKeeper keeper(arcs);
  reducer.MergeWeights = [&keeper](const TQRSpline& merged, const TQRSplineList&, int32_t first, int32_t last) {
    return keeper.WeightsKeepingCentres(merged, first, last);
  };
  reducer.AcceptMerge = [&keeper](const TQRSpline& merged, const TQRSplineList&, int32_t first, int32_t last) {
    return keeper.KeepsPixelCentres(merged, first, last);
  };
  return reducer.Reduce(arcs, style.Tolerance);
}

}  // namespace zn
