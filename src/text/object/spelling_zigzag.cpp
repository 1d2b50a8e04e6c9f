#include "text/object/spelling_zigzag.h"

#include <cmath>

namespace zn {
namespace {

// How near two ends must be, squared pixels, to count as one run.
constexpr float kJoinReach = 0.5f;
constexpr float kZigzagStep = 2.0f;
constexpr float kZigzagHeight = 2.0f;

float Dist2(const TPoint2D& a, const TPoint2D& b) { return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y); }

// Squared distance of P from the line through A and B (from A when they
// coincide).
float LineDist2(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b) {
  const float dx = b.X - a.X, dy = b.Y - a.Y;
  const float length2 = dx * dx + dy * dy;
  if (length2 == 0) return Dist2(p, a);
  const float cross = (p.X - a.X) * dy - (p.Y - a.Y) * dx;
  return cross * cross / length2;
}

}  // namespace

std::vector<TUnderlineRun> JoinUnderlineRuns(const std::vector<TUnderlineRun>& segments) {
  std::vector<TUnderlineRun> runs;
  for (const TUnderlineRun& s : segments) {
    if (!runs.empty() && Dist2(s.Start, runs.back().End) < kJoinReach &&
        LineDist2(runs.back().Start, s.Start, s.End) < kJoinReach)
      runs.back().End = s.End;
    else
      runs.push_back(s);
  }
  return runs;
}

std::vector<TPoint2D> ZigzagPoints(const TUnderlineRun& run) {
  const float dx = run.End.X - run.Start.X, dy = run.End.Y - run.Start.Y;
  const float length = std::hypot(dx, dy);
  if (length < 1) return {};
  const TPoint2D u{dx / length * kZigzagStep, dy / length * kZigzagStep};
  const TPoint2D side{-dy / length * kZigzagHeight, dx / length * kZigzagHeight};
  const int32_t n = static_cast<int32_t>(std::lround(length / kZigzagStep));
  std::vector<TPoint2D> points;
  points.reserve(n + 1);
  for (int32_t i = 0; i <= n; ++i) {
    // The last point ends with the run, whatever the step left over.
    TPoint2D p = i == n ? run.End : TPoint2D{run.Start.X + u.X * i, run.Start.Y + u.Y * i};
    if (i % 2 == 1) p = {p.X + side.X, p.Y + side.Y};
    points.push_back(p);
  }
  return points;
}

}  // namespace zn
