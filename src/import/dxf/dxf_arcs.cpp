#include "import/dxf/dxf_arcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zn {
namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;
// Samples per full turn for bounds: the chord error stays below 1e-4 of the radius.
constexpr int kBoundsSamplesPerTurn = 256;
// Bulges beyond this are arcs of almost a full turn through two points.
constexpr double kMaxBulge = 1e6;

TPoint2D Point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

TPoint2D TDxfArc::At(double t) const {
  const double c = std::cos(t), s = std::sin(t);
  return Point(Centre.X + c * Major.X + s * Minor.X, Centre.Y + c * Major.Y + s * Minor.Y);
}

void TDxfArc::AppendTo(TVectorPath& path) const {
  path.ContinueTo(At(Start));
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(Sweep) / kQuarterTurn - 1e-9)));
  const double step = Sweep / pieces;
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  for (int i = 0; i < pieces; ++i) {
    const double a = Start + step * i, b = a + step;
    // The tangent at t is -sin t Major + cos t Minor.
    auto tangent = [&](double t) {
      return Point(-std::sin(t) * Major.X + std::cos(t) * Minor.X, -std::sin(t) * Major.Y + std::cos(t) * Minor.Y);
    };
    const TPoint2D p0 = At(a), p3 = At(b), t0 = tangent(a), t3 = tangent(b);
    path.CubicTo(Point(p0.X + k * t0.X, p0.Y + k * t0.Y), Point(p3.X - k * t3.X, p3.Y - k * t3.Y), p3);
  }
}

TRect2D TDxfArc::Include(TRect2D r) const {
  const int samples =
      std::max(2, static_cast<int>(std::ceil(std::fabs(Sweep) / (2 * std::numbers::pi) * kBoundsSamplesPerTurn)) + 1);
  for (int i = 0; i < samples; ++i) r = RectIncludePt(r, At(Start + Sweep * i / (samples - 1)));
  return r;
}

bool DxfBulgeArc(const TPoint2D& from, const TPoint2D& to, double bulge, TDxfArc& arc) {
  const double dx = double(to.X) - from.X, dy = double(to.Y) - from.Y;
  const double chord = std::hypot(dx, dy);
  if (bulge == 0 || !std::isfinite(bulge) || chord == 0) return false;
  // The y axis is turned: the sweep changes sign.
  const double sweep = -4 * std::atan(std::clamp(bulge, -kMaxBulge, kMaxBulge));
  const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
  // The centre lies on the chord's perpendicular, left of the direction of
  // travel for a positive sweep (the angle grows from x towards y).
  const double offset = chord / 2 / std::tan(sweep / 2);
  const double cx = (from.X + double(to.X)) / 2 - dy / chord * offset;
  const double cy = (from.Y + double(to.Y)) / 2 + dx / chord * offset;
  arc.Centre = Point(cx, cy);
  arc.Major = Point(radius, 0);
  arc.Minor = Point(0, radius);
  arc.Start = std::atan2(from.Y - cy, from.X - cx);
  arc.Sweep = sweep;
  return true;
}

}  // namespace zn
