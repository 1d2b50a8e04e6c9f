// Shape helpers of the offset's corner joins: arcs of quadratic pieces, the
// leg lengths of miter and rounded joins, and the control point that keeps a
// curve's shape when one of its ends moves.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "curves/weld/q_segment.h"
#include "geometry/spline/bezier_utils.h"

namespace zn::weld {
namespace {

constexpr int32_t kMaxArcPieces = 32;
// Turns below this are no turn at all.
constexpr double kNoTurn = 1e-10;
// Below these the fitting problem has no usable solution.
constexpr double kNoLength = 1e-20;
constexpr double kNoNormal = 1e-10;

struct D2 {
  double X, Y;
};

D2 Sub(const TPoint2D& a, const TPoint2D& b) {
  return {static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y};
}
double Dot(const D2& a, const D2& b) { return a.X * b.X + a.Y * b.Y; }

TPoint2D OnCircle(const TPoint2D& c, double r, double angle) {
  return {static_cast<float>(c.X + r * std::cos(angle)), static_cast<float>(c.Y + r * std::sin(angle))};
}

}  // namespace

std::vector<TQSegmentPtr> TQSegment::ArcPieces(const TPoint2D& c, float r, float start, float sweep, float tol,
                                               bool onGrid) {
  std::vector<TQSegmentPtr> pieces;
  if (std::fabs(sweep) < kNoTurn) return pieces;
  // A quadratic piece over the angle S strays about 2 |R| sec(S/2) (S/4)^4
  // from the circle.
  auto error = [&](double s) { return 2 * std::fabs(r) / std::cos(s / 2) * std::pow(s / 4, 4); };
  const double from = start, to = static_cast<double>(start) + sweep;
  std::vector<double> angles{from};
  if (onGrid) {
    // The pieces end on a fixed grid of angles around the centre (a whole
    // number of steps per quarter turn), so that arcs around one corner, as
    // the offsets of contours meeting there make, share their pieces
    // exactly where they overlap instead of running almost together.
    int32_t perQuarter = 1;
    while (perQuarter < kMaxArcPieces && error(std::numbers::pi / 2 / perQuarter) >= std::fabs(tol)) ++perQuarter;
    const double low = std::min(from, to), high = std::max(from, to);
    // A coarser grid where the arc would take more pieces than allowed.
    for (; perQuarter >= 1; --perQuarter) {
      const double step = std::numbers::pi / 2 / perQuarter;
      // Grid angles closer than this to an end of the arc are left out, so
      // that no piece is much shorter than the others, nor so flat that it
      // would be taken for a line (its control point within the near
      // distance of its chord).
      const double margin =
          std::min(step / 4, std::max(step / 16, 2 * std::sqrt(static_cast<double>(kNearDist) / std::fabs(r))));
      const auto first = static_cast<int64_t>(std::ceil((low + margin) / step));
      const auto last = static_cast<int64_t>(std::floor((high - margin) / step));
      if (last - first + 2 > kMaxArcPieces && perQuarter > 1) continue;
      for (int64_t k = first; k <= last; ++k) angles.push_back(static_cast<double>(k) * step);
      if (sweep < 0) std::reverse(angles.begin() + 1, angles.end());
      break;
    }
  } else {
    int32_t n = std::fabs(sweep) <= std::numbers::pi / 2 ? 1 : 2;
    while (n < kMaxArcPieces && error(static_cast<double>(sweep) / n) >= std::fabs(tol)) ++n;
    for (int32_t i = 1; i < n; ++i) angles.push_back(from + i * (static_cast<double>(sweep) / n));
  }
  angles.push_back(to);
  TPoint2D p = OnCircle(c, r, from);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const double s = angles[i + 1] - angles[i];
    const TPoint2D q = OnCircle(c, r, angles[i + 1]);
    pieces.push_back(CreateCurve(p, 1, OnCircle(c, r / std::cos(s / 2), angles[i] + s / 2), q));
    p = q;
  }
  return pieces;
}

float TQSegment::ControlDist(float r, float turn) {
  const double half = turn / 2.0;
  const double cosHalf = std::fabs(std::cos(half));
  if (cosHalf < 0.001) return static_cast<float>(std::copysign(std::fabs(r), half));
  if (cosHalf <= 0.999) return static_cast<float>(std::fabs(r) * std::tan(std::fabs(turn) / 4.0));
  return 0;
}

float TQSegment::MiterExtension(float k, float r, float turn) {
  if (std::fabs(turn) < kNoTurn) return 0;
  const double half = turn / 2.0;
  const double cosHalf = std::cos(half);
  if (cosHalf < 1 / (k + 1.0)) return static_cast<float>(r * (k + 1.0 - cosHalf) / std::sin(half));
  return static_cast<float>(std::fabs(r) * std::tan(std::fabs(half)));
}

// The new piece S, S + k (Ctl - S), T is compared at the parameter where
// the old piece's middle should fall after stretching by |E - T|; k comes
// from the least-squares normal equation.
TPoint2D TQSegment::FitControl(const TPoint2D& s, const TPoint2D& ctl, const TPoint2D& t, const TPoint2D& e) {
  const TPoint2D mid{static_cast<float>((static_cast<double>(s.X) + 2.0 * ctl.X + e.X) / 4),
                     static_cast<float>((static_cast<double>(s.Y) + 2.0 * ctl.Y + e.Y) / 4)};
  const double length = ParabolaLengthThrough(s, mid, e);
  const double moved = VecLength(VecFromTo(e, t));
  if (length + moved <= kNoLength) return ctl;
  const double lambda = length / (2 * (length + moved));
  const double weight = 2 * lambda * (1 - lambda);
  const D2 arm = Sub(ctl, s);
  const double factor = 2 * weight * weight * Dot(arm, arm);
  if (factor < kNoNormal) return ctl;
  // Residual of the new piece at Lambda without the control term.
  const double lambda2 = lambda * lambda;
  const D2 rest{s.X * (1 - lambda2) + lambda2 * t.X - mid.X, s.Y * (1 - lambda2) + lambda2 * t.Y - mid.Y};
  const double k = -2 * weight * Dot(rest, arm) / factor;
  return {static_cast<float>(s.X + k * arm.X), static_cast<float>(s.Y + k * arm.Y)};
}

}  // namespace zn::weld
