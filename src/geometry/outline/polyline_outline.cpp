#include "geometry/outline/polyline_outline.h"
#include "geometry/outline/grid_units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "geometry/curve/geo_curve.h"
#include "geometry/finite.h"
#include "geometry/segment/corner_joins.h"
#include "geometry/segment/segment_grid.h"

namespace zn {
namespace {

// Below this weight a conic goes into a curve as a line.
constexpr float kMinCurveWeight = 0.01f;
// Crossings of pieces are found as TQRSegment::Intersect finds them: points
// within 128 units are one point; pieces whose ends lie within 10 units of
// each other coincide; crossing parameters count in [0.0001, 1.0001].
constexpr float kOutlineEndDistSqr = 16384;
constexpr float kSameDist = 10;
constexpr double kOutlineMinCrossT = 0.0001;
constexpr double kOutlineMaxCrossT = 1.0001;

bool NearOutlinePoint(const TPoint2D& a, const TPoint2D& b, float tol) {
  return std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol;
}

// Beyond this distance (grid units) from a line's bounding box, or from
// the infinite line, a point is surely not within 128 units of the line,
// rounding of the nearest point (a unit or two in the grid) included.
constexpr float kFar = 256;

// The parameter of the point of the line from A to B nearest P; -1 when
// that is not nearer than 128 units.
float NearestOnLine(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  // Most ends lie far from the other piece: no projection needed.
  if (p.X < std::min(a.X, b.X) - kFar || p.X > std::max(a.X, b.X) + kFar || p.Y < std::min(a.Y, b.Y) - kFar ||
      p.Y > std::max(a.Y, b.Y) + kFar)
    return -1.0f;
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  const double cross = dx * (static_cast<double>(p.Y) - a.Y) - dy * (static_cast<double>(p.X) - a.X);
  if (cross * cross > static_cast<double>(kFar) * kFar * (dx * dx + dy * dy)) return -1.0f;
  const float t = std::clamp(LineProjectParam(a, b, p), 0.0f, 1.0f);
  return PtDistSqr(VecLerp(a, b, t), p) < kOutlineEndDistSqr ? t : -1.0f;
}

// P moved Dist to the right of Dir, as PtOffsetSide moves it, with the
// length of Dir (not zero) known.
TPoint2D OffsetSide(const TPoint2D& p, const TPoint2D& dir, double len, float dist) {
  return {static_cast<float>(p.X + dist * dir.Y / len), static_cast<float>(p.Y - dist * dir.X / len)};
}

}  // namespace

bool TPolylineOutline::Load(const TGeoContour& c, const TRect2D& gridRect) {
  gridRect_ = gridRect;
  points_.clear();
  // Any control point makes it a case for the welder, which reads the
  // contour's segments by the full rules.
  const TCurvePt* pts = c.Curve->GetPoints().data();
  for (int32_t k = c.FirstIndex; k <= c.LastIndex; ++k)
    if (pts[k].IsControl()) return false;
  const TGridMap grid(gridRect);
  auto add = [&](const TPoint2D& world) {
    const TPoint2D p = grid.ToGrid(world);
    if (points_.empty() || p != points_.back()) points_.push_back(p);
  };
  const TPoint2D first = c.Curve->LocalToWorld(pts[c.FirstIndex].Pt());
  TPoint2D last = first;
  for (int32_t k = c.FirstIndex; k <= c.LastIndex; ++k) add(last = c.Curve->LocalToWorld(pts[k].Pt()));
  // The closing line, unless it has no length.
  if (c.IsClosed() && last != first) add(first);
  return true;
}

float TPolylineOutline::GetScale() const { return GridScale(gridRect_); }

bool TPolylineOutline::Stroke(float dist, float tol, const TSegWelder& welder) {
  if (welder.JoinKind != kJoinRound || std::fabs(dist) < tol) return false;
  const size_t count = points_.size() - 1;
  dirs_.resize(count);
  lengths_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    dirs_[i] = VecSub(points_[i + 1], points_[i]);
    lengths_[i] = std::sqrt(static_cast<double>(dirs_[i].X) * dirs_[i].X + static_cast<double>(dirs_[i].Y) * dirs_[i].Y);
  }
  turns_.resize(count - 1);
  for (size_t i = 0; i + 1 < count; ++i) turns_[i] = VecAngleBetween(dirs_[i], dirs_[i + 1]);
  return BuildSide(dist, tol, welder, left_) && BuildSide(-dist, tol, welder, right_);
}

bool TPolylineOutline::BuildSide(float dist, float tol, const TSegWelder& welder, std::vector<TPiece>& side) {
  side.clear();
  const size_t count = dirs_.size();
  for (size_t i = 0; i < count; ++i) {
    TPiece line;
    line.Start = OffsetSide(points_[i], dirs_[i], lengths_[i], dist);
    line.End = OffsetSide(points_[i + 1], dirs_[i], lengths_[i], dist);
    line.After = i + 1 < count ? TSegList::ClassifyJoint(turns_[i], dist, tol, welder.MinJoinAngle) : kJointChainEnd;
    if (IsTiny(line)) return false;
    side.push_back(line);
    if (line.After == kJointBuildJoin && !AddJoin(i, dist, side)) return false;
  }
  // The joints in chain order, as the welder repairs them.
  for (size_t i = 0; i + 1 < side.size(); ++i)
    if (!ResolveJoint(side, i)) return false;
  // A bridge between two inner pieces goes when the pieces, repaired at
  // their other ends meanwhile, now cross.
  for (size_t i = 1; i + 2 < side.size(); ++i) {
    if (!side[i].BridgeAfter) continue;
    const TTrim trim = TrimAtCrossing(side[i], side[i + 1]);
    if (trim == TTrim::Other) return false;
    side[i].BridgeAfter = trim == TTrim::None;
  }
  return true;
}

bool TPolylineOutline::AddJoin(size_t corner, float dist, std::vector<TPiece>& side) const {
  const TPoint2D& t1 = dirs_[corner];
  // The arc starts in the direction of the incoming offset normal, at the
  // end of the incoming offset, and ends at the start of the outgoing one.
  const TPoint2D from = side.back().End;
  const TPoint2D to = OffsetSide(points_[corner + 1], dirs_[corner + 1], lengths_[corner + 1], dist);
  bool plain = true;
  ForEachArcPiece(
      points_[corner + 1], turns_[corner], ArcDirOfNormal(t1), dist,
      [&](const TArcPiece& a) {
        TPiece p{a.Start, a.Ctrl, a.End, a.Weight, false, -1, false, a.Length};
        plain = plain && !IsFlatConic(p.Start, p.Ctrl, p.End, kGridTol, p.Weight) && !IsTiny(p);
        side.push_back(p);
      },
      &from, &to);
  side.back().After = kJointBuildJoin;
  return plain;
}

bool TPolylineOutline::ResolveJoint(std::vector<TPiece>& side, size_t i) {
  TPiece& s = side[i];
  TPiece& n = side[i + 1];
  if (s.After == kJointSmallGap) return MoveEnds(s, n, TSegList::GapMeetingPoint(s.Start, s.End, n.Start, n.End));
  if (s.After == kJointOverlap) {
    // The pieces at the ends of the chain are bridged, never trimmed; so
    // are pieces that do not cross.
    const TTrim trim = i == 0 || i + 2 == side.size() ? TTrim::None : TrimAtCrossing(s, n);
    s.BridgeAfter = trim == TTrim::None;
    return trim != TTrim::Other;
  }
  if (s.End == n.Start) return true;
  return MoveEnds(s, n, Mid(s.End, n.Start));
}

TPolylineOutline::TTrim TPolylineOutline::TrimAtCrossing(TPiece& s, TPiece& n) {
  // Coincident pieces do not cross.
  if (NearOutlinePoint(s.Start, n.Start, kSameDist) && NearOutlinePoint(s.End, n.End, kSameDist)) return TTrim::None;
  // An end near the other piece is a crossing at that end, for the welder.
  if (NearestOnLine(s.Start, s.End, n.Start) > -1 || NearestOnLine(s.Start, s.End, n.End) > -1 ||
      NearestOnLine(n.Start, n.End, s.Start) > -1 || NearestOnLine(n.Start, n.End, s.End) > -1)
    return TTrim::Other;
  double t, u;
  if (!SegmentsIntersectParams(s.Start, s.End, n.Start, n.End, t, u) || t < kOutlineMinCrossT || t > kOutlineMaxCrossT)
    return TTrim::None;
  // The crossing counts away from the four ends, at the point of N nearest
  // to it.
  const TPoint2D onS = VecLerp(s.Start, s.End, t > 1 ? 1.0f : static_cast<float>(t));
  for (const TPoint2D& end : {s.Start, s.End, n.Start, n.End})
    if (PtDistSqr(onS, end) < kOutlineEndDistSqr) return TTrim::None;
  const float tn = NearestOnLine(n.Start, n.End, onS);
  if (tn < 0) return TTrim::None;
  return MoveEnds(s, n, Mid(onS, VecLerp(n.Start, n.End, tn))) ? TTrim::Done : TTrim::Other;
}

bool TPolylineOutline::MoveEnds(TPiece& s, TPiece& n, const TPoint2D& at) {
  s.End = at;
  n.Start = at;
  s.ArcLength = n.ArcLength = 0;
  for (const TPiece* p : {&s, &n})
    if ((!p->IsLine && IsFlatConic(p->Start, p->Ctrl, p->End, kGridTol, p->Weight)) || IsTiny(*p))
      return false;
  return true;
}

bool TPolylineOutline::IsTiny(const TPiece& p) {
  // The extent of the piece's control hull in each direction.
  auto extent = [&p](float TPoint2D::*c) {
    if (p.IsLine) return std::fabs(p.End.*c - p.Start.*c);
    return std::max({p.Start.*c, p.Ctrl.*c, p.End.*c}) - std::min({p.Start.*c, p.Ctrl.*c, p.End.*c});
  };
  return extent(&TPoint2D::X) < kGridTol && extent(&TPoint2D::Y) < kGridTol;
}

bool TPolylineOutline::ToWorld(TPiece& p, const TGridMap& grid) {
  p.Start = grid.FromGrid(p.Start);
  p.End = grid.FromGrid(p.End);
  if (!p.IsLine) {
    p.Ctrl = grid.FromGrid(p.Ctrl);
    // The grid maps onto the world by a scale and a shift.
    p.ArcLength /= grid.GetScale();
    p.IsLine = IsFlatConic(p.Start, p.Ctrl, p.End, grid.GetStep(), p.Weight) || p.Weight < kMinCurveWeight;
    if (!PtIsFinite(p.Ctrl) || !std::isfinite(p.Weight)) return false;
  }
  return PtIsFinite(p.Start) && PtIsFinite(p.End);
}

void TPolylineOutline::AddPiece(TGeoCurve& result, const TPiece& p, bool reversed) {
  const TPoint2D& from = reversed ? p.End : p.Start;
  const TPoint2D& to = reversed ? p.Start : p.End;
  if (p.IsLine) {
    result.AddWorldPoint(from);
    result.AddWorldPoint(to);
  } else if (p.ArcLength > 0) {
    result.AddWorldConic(from, p.Ctrl, to, p.Weight, p.ArcLength);
  } else {
    result.AddWorldConic(from, p.Ctrl, to, p.Weight);
  }
}

bool TPolylineOutline::AddTo(TGeoCurve& result) {
  const TGridMap grid(gridRect_);
  size_t points = 2;
  for (std::vector<TPiece>* side : {&left_, &right_})
    for (TPiece& p : *side) {
      if (!ToWorld(p, grid)) return false;
      // Past the start it shares with the end before it, a piece adds at
      // most two points and a bridge two more.
      points += p.BridgeAfter ? 4 : 2;
    }
  result.ReservePoints(points);
  // A bridging line runs from a piece's end to the next one's start; the
  // lines across the ends come from the contour's ends meeting and closing.
  auto bridge = [&result](const TPoint2D& from, const TPoint2D& to) {
    result.AddWorldPoint(from);
    result.AddWorldPoint(to);
  };
  result.EndContour(false);
  for (size_t i = 0; i < left_.size(); ++i) {
    AddPiece(result, left_[i], false);
    if (left_[i].BridgeAfter) bridge(left_[i].End, left_[i + 1].Start);
  }
  for (size_t i = right_.size(); i-- > 0;) {
    if (right_[i].BridgeAfter) bridge(right_[i + 1].Start, right_[i].End);
    AddPiece(result, right_[i], true);
  }
  result.EndContour(true);
  return true;
}

}  // namespace zn
