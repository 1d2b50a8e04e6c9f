// Set-up, copies, evaluation, proximity and links of the weld segment.
#include "curves/weld/q_segment.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "curves/weld/segment_pool.h"
#include "curves/weld/weld_bounds.h"
#include "curves/weld/work_grid.h"
#include "foundation/assertion.h"
#include "geometry/solvers/root_solver.h"

namespace zn::weld {
namespace {

std::atomic<uint64_t> gNextSerial{0};
// Each thread takes serials from the shared counter in blocks and hands them
// out one by one: creation order within a thread stays the serial order,
// and making a segment costs no atomic operation.
constexpr uint64_t kSerialBlock = 4096;
thread_local uint64_t tNextSerial = 0;
thread_local uint64_t tSerialEnd = 0;

uint64_t NextSerial() {
  if (tNextSerial == tSerialEnd) {
    tNextSerial = gNextSerial.fetch_add(kSerialBlock, std::memory_order_relaxed);
    tSerialEnd = tNextSerial + kSerialBlock;
  }
  return tNextSerial++;
}

// A control point this close to an end (times the tolerance, on both axes)
// makes a line.
constexpr float kCtrlNearEnd = 10.0f;
// Below this the quadratic coefficients count as absent.
constexpr double kNoQuadratic = 1e-10;
// Creation order is placed through a table of slots while the serials of
// the segments span at most this many times their count.
constexpr uint64_t kMaxSerialSpread = 8;

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

TPoint2D FromGrid(const TPoint2D& p, const TRect2D& box, double unit) {
  return {static_cast<float>(box.Left + p.X * unit), static_cast<float>(box.Top + p.Y * unit)};
}

}  // namespace

TQSegment::TQSegment() : serial_(NextSerial()) {}

TQSegment::TQSegment(const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, bool isLine) : TQSegment() {
  IsLine = isLine;
  StartPt = start;
  CtrlPt = ctrl;
  EndPt = end;
  UpdateBounds();
  Degenerate = false;
}

TQSegment::TQSegment(const TPoint2D& start, const TPoint2D& end)
    : StartPt(start), EndPt(end), serial_(NextSerial()), Bounds(FiniteLineBounds(start, end)),
      CtrlPt(LineMiddle(start, end)) {
  Degenerate = BelowTol(Bounds, 1);
}

TQSegment::~TQSegment() = default;

// Two cache lines in the segment pool (see the file comment of the header).
static_assert(sizeof(TQSegment) <= 128);

void* TQSegment::operator new(size_t size) { return TSegmentPool::Allocate(size); }

void TQSegment::operator delete(void* p, size_t size) { TSegmentPool::Free(p, size); }

TQSegmentPtr TQSegment::CreateLine(const TPoint2D& start, float tol, const TPoint2D& end) {
  auto s = std::make_unique<TQSegment>();
  s->SetLine(start, end, tol);
  return s;
}

TQSegmentPtr TQSegment::CreateLineInBox(const TPoint2D& start, float tol, const TPoint2D& end, const TWorkGrid& grid) {
  // The extents SetLine would give before the mapping decide whether the
  // line is degenerate; the mapping then rounds its ends alone (MapToBox
  // rebuilds a line from its ends).
  if (DegenerateLine(start, end, tol)) return nullptr;
  auto s = std::make_unique<TQSegment>();
  if (grid.Maps())
    s->SetLine(grid.Round(start), grid.Round(end), 1);
  else
    s->SetLine(start, end, tol);
  return s;
}

TQSegmentPtr TQSegment::CreateWorkLine(const TPoint2D& start, const TPoint2D& end) {
  return TQSegmentPtr(new TQSegment(start, end));
}

TQSegmentPtr TQSegment::CreateCurve(const TPoint2D& start, float tol, const TPoint2D& ctrl, const TPoint2D& end) {
  auto s = std::make_unique<TQSegment>();
  s->SetCurve(start, ctrl, tol, end);
  return s;
}

bool TQSegment::SetLine(TPoint2D start, TPoint2D end, float tol) {
  IsLine = true;
  StartPt = start;
  EndPt = end;
  CtrlPt = LineMiddle(start, end);
  UpdateBounds();
  Degenerate = BelowTol(Bounds, tol);
  return Degenerate;
}

bool TQSegment::SetCurve(TPoint2D start, TPoint2D ctrl, float tol, TPoint2D end) {
  if (SamePoint(ctrl, start, kCtrlNearEnd * tol) || SamePoint(ctrl, end, kCtrlNearEnd * tol))
    return SetLine(start, end, tol);
  if (tol == 1.0f) {
    if (PtNearLine(start, end, ctrl, kNearDist)) return SetLine(start, end, tol);
  } else {
    const TPoint2D mid = {static_cast<float>((static_cast<double>(start.X) + end.X) / 4 + ctrl.X / 2.0),
                          static_cast<float>((static_cast<double>(start.Y) + end.Y) / 4 + ctrl.Y / 2.0)};
    // A middle in the chord's direction straightens the piece only while its
    // arc stays within kStraightDist tolerance units of the chord: a long,
    // shallow arc can lie far off its chord at that angle.
    if (PtNearLine(start, end, ctrl, kCtrlNearEnd * tol) ||
        (VecSameDirection(VecFromTo(start, mid), VecFromTo(start, end), kSameDirCosSqr) &&
         PtNearLine(start, end, ctrl, 2 * kStraightDist * tol)))
      return SetLine(start, end, tol);
  }
  IsLine = false;
  StartPt = start;
  CtrlPt = ctrl;
  EndPt = end;
  UpdateBounds();
  Degenerate = BelowTol(Bounds, tol);
  return Degenerate;
}

void TQSegment::Rebuild(float tol) {
  if (IsLine)
    SetLine(StartPt, EndPt, tol);
  else
    SetCurve(StartPt, CtrlPt, tol, EndPt);
}

void TQSegment::SetEnd(float x, float y, float factor) {
  const TPoint2D to{x, y};
  if (IsLine || (!MoveKeepsCurve(EndPt, to, factor) && StaysNearLine(StartPt, to)))
    SetLine(StartPt, to, 1);
  else
    SetCurve(StartPt, CtrlPt, 1, to);
}

void TQSegment::SetStart(float x, float y, float factor) {
  const TPoint2D to{x, y};
  if (IsLine || (!MoveKeepsCurve(StartPt, to, factor) && StaysNearLine(to, EndPt)))
    SetLine(to, EndPt, 1);
  else
    SetCurve(to, CtrlPt, 1, EndPt);
}

// Arm and move in the 1-norm: cheap, and the factor only has to tell a small
// nudge from a move that would bend the curve out of shape.
bool TQSegment::MoveKeepsCurve(const TPoint2D& end, const TPoint2D& to, float factor) const {
  const double arm =
      std::fabs(static_cast<double>(end.X) - CtrlPt.X) + std::fabs(static_cast<double>(end.Y) - CtrlPt.Y);
  const double move = std::fabs(static_cast<double>(end.X) - to.X) + std::fabs(static_cast<double>(end.Y) - to.Y);
  return !(factor * move > arm);
}

// The distance from the line is a quadratic in the parameter: its largest
// size on [0, 1] lies at an end or at its turning point.
bool TQSegment::StaysNearLine(const TPoint2D& a, const TPoint2D& b) const {
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  const double length = std::hypot(dx, dy);
  if (length == 0)
    return SamePoint(StartPt, a, kStraightDist) && SamePoint(CtrlPt, a, kStraightDist) &&
           SamePoint(EndPt, a, kStraightDist);
  const TQCoefficients k = Coefficients();
  const double c2 = Cross(dx, dy, k.Ax, k.Ay), c1 = Cross(dx, dy, k.Bx, k.By);
  const double c0 = Cross(dx, dy, k.Cx - a.X, k.Cy - a.Y);
  const auto dist = [&](double t) { return std::fabs((c2 * t + c1) * t + c0) / length; };
  double widest = std::max(dist(0), dist(1));
  if (c2 != 0) {
    const double turn = -c1 / (2 * c2);
    if (turn > 0 && turn < 1) widest = std::max(widest, dist(turn));
  }
  return widest <= kStraightDist;
}

void TQSegment::CollapseToPoint(const TPoint2D& p) { SetLine(p, p, 1); }

void TQSegment::MapToBox(const TRect2D& box) {
  const TWorkGrid grid(box);
  StartPt = grid.Round(StartPt);
  CtrlPt = grid.Round(CtrlPt);
  EndPt = grid.Round(EndPt);
  Rebuild(1);
}

void TQSegment::UnmapFromBox(const TRect2D& box) {
  const double unit = TWorkGrid::Side(box) / kWorkSquare;
  StartPt = FromGrid(StartPt, box, unit);
  CtrlPt = FromGrid(CtrlPt, box, unit);
  EndPt = FromGrid(EndPt, box, unit);
  Rebuild(static_cast<float>(unit));
}

// ---- Copies ----

TQSegmentPtr TQSegment::Copy() const {
  TQSegmentPtr s = IsLine ? CreateLine(StartPt, 1, EndPt) : CreateCurve(StartPt, 1, CtrlPt, EndPt);
  s->Tag = Tag;
  return s;
}

void TQSegment::Remake(bool line, TPoint2D start, TPoint2D ctrl, TPoint2D end, float tol) {
  this->~TQSegment();
  ::new (static_cast<void*>(this)) TQSegment();
  if (line)
    SetLine(start, end, tol);
  else
    SetCurve(start, ctrl, tol, end);
}

void TQSegment::Renew(float tol) { Remake(IsLine, StartPt, CtrlPt, EndPt, tol); }

void TQSegment::RenewLine() {
  if (!IsLine || StartPt.X == 0 || StartPt.Y == 0 || EndPt.X == 0 || EndPt.Y == 0) return Renew(1);
  // A new segment's bookkeeping and serial, set in place around the kept
  // shape: a member ring's move renews every one of its lines.
  cuts_.reset();
  Next = Prev = nullptr;
  Group = -1;
  StartJunction = EndJunction = -1;
  Visited = false;
  WindingClass = WindingDelta = OverlapCount = 0;
  BucketPos = Index = -1;
  Tag = 0;
  SplitParam = 1.0f;
  serial_ = NextSerial();
  Degenerate = RectWidth(Bounds) < 1 && RectHeight(Bounds) < 1;
}

void TQSegment::RenewAsCopy(bool reverse) {
  TakeCopyPoints(reverse);
  Renew(1);
}

void TQSegment::TakeCopyPoints(bool reverse) {
  if (reverse) {
    std::swap(StartPt, EndPt);
    return;
  }
  // Through the same sums as Translated's, which turn a zero's sign.
  const TPoint2D none{0, 0};
  StartPt = VecAdd(StartPt, none);
  CtrlPt = VecAdd(CtrlPt, none);
  EndPt = VecAdd(EndPt, none);
}

TQSegmentPtr TQSegment::Reversed() const {
  return IsLine ? CreateLine(EndPt, 1, StartPt) : CreateCurve(EndPt, 1, CtrlPt, StartPt);
}

TQSegmentPtr TQSegment::Translated(float dx, float dy) const {
  const TPoint2D d{dx, dy};
  return IsLine ? CreateLine(VecAdd(StartPt, d), 1, VecAdd(EndPt, d))
                : CreateCurve(VecAdd(StartPt, d), 1, VecAdd(CtrlPt, d), VecAdd(EndPt, d));
}

TQSegmentPtr TQSegment::SubPiece(float t0, float t1, float tol) const {
  const TPoint2D p0 = PointAt(t0);
  const TPoint2D p1 = PointAt(t1);
  if (IsLine) return CreateLine(p0, tol, p1);
  const TPoint2D m = PointAt((t0 + t1) / 2);
  const TPoint2D ctrl{static_cast<float>(2.0 * m.X - (static_cast<double>(p0.X) + p1.X) / 2),
                      static_cast<float>(2.0 * m.Y - (static_cast<double>(p0.Y) + p1.Y) / 2)};
  return CreateCurve(p0, tol, ctrl, p1);
}

TQSegment TQSegment::ReversedValue(const TQSegment& s) { return TQSegment(s.EndPt, s.CtrlPt, s.StartPt, s.IsLine); }

// ---- Evaluation ----

TPoint2D TQSegment::PointAt(float t) const {
  const double u = t;
  if (IsLine)
    return {static_cast<float>((1 - u) * StartPt.X + u * EndPt.X),
            static_cast<float>((1 - u) * StartPt.Y + u * EndPt.Y)};
  const TQCoefficients k = Coefficients();
  return {static_cast<float>((k.Ax * u + k.Bx) * u + k.Cx), static_cast<float>((k.Ay * u + k.By) * u + k.Cy)};
}

TPoint2D TQSegment::TangentAt(float t) const {
  if (IsLine) return VecFromTo(StartPt, EndPt);
  const double u = t;
  const TQCoefficients k = Coefficients();
  return {static_cast<float>(2 * u * k.Ax + k.Bx), static_cast<float>(2 * u * k.Ay + k.By)};
}

TPoint2D TQSegment::StartTangent() const { return IsLine ? VecFromTo(StartPt, EndPt) : VecFromTo(StartPt, CtrlPt); }

TPoint2D TQSegment::EndTangent() const { return IsLine ? VecFromTo(StartPt, EndPt) : VecFromTo(CtrlPt, EndPt); }

TPoint2D TQSegment::StartTangentPoint() const { return IsLine || CtrlPt == StartPt ? EndPt : CtrlPt; }

TPoint2D TQSegment::EndTangentBase() const { return IsLine || CtrlPt == EndPt ? StartPt : CtrlPt; }

TQCoefficients TQSegment::Coefficients() const {
  return {.Ax = static_cast<float>(static_cast<double>(StartPt.X) - 2.0 * CtrlPt.X + EndPt.X),
          .Bx = static_cast<float>(2.0 * (static_cast<double>(CtrlPt.X) - StartPt.X)),
          .Cx = StartPt.X,
          .Ay = static_cast<float>(static_cast<double>(StartPt.Y) - 2.0 * CtrlPt.Y + EndPt.Y),
          .By = static_cast<float>(2.0 * (static_cast<double>(CtrlPt.Y) - StartPt.Y)),
          .Cy = StartPt.Y};
}

// Two thirds of the control triangle, taken relative to the start so that
// it does not depend on where the piece lies.
double TQSegment::BulgeArea() const {
  if (IsLine) return 0;
  return Cross(static_cast<double>(CtrlPt.X) - StartPt.X, static_cast<double>(CtrlPt.Y) - StartPt.Y,
               static_cast<double>(EndPt.X) - StartPt.X, static_cast<double>(EndPt.Y) - StartPt.Y) /
         3;
}

// Three-point Gauss-Legendre rule on the speed.
float TQSegment::ArcLength(float t) const {
  if (IsLine) return t * VecLength(VecFromTo(StartPt, EndPt));
  auto speed = [this](float u) { return VecLength(TangentAt(u)); };
  return (5 * speed(0.112702f * t) + 8 * speed(0.5f * t) + 5 * speed(0.887298f * t)) * t / 18;
}

// With d = P - C the parabola satisfies cross(A, d) = t cross(A, B) and
// cross(B, d) = -t^2 cross(A, B), so cross(A, d)^2 + cross(A, B) cross(B, d)
// vanishes on it and is negative towards A, the concave side.
double TQSegment::Implicit(const TPoint2D& p) const {
  const double dx = static_cast<double>(p.X) - StartPt.X;
  const double dy = static_cast<double>(p.Y) - StartPt.Y;
  const TQCoefficients k = IsLine ? TQCoefficients{} : Coefficients();
  if (IsLine || (std::fabs(k.Ax) < kNoQuadratic && std::fabs(k.Ay) < kNoQuadratic))
    return Cross(static_cast<double>(EndPt.X) - StartPt.X, static_cast<double>(EndPt.Y) - StartPt.Y, dx, dy);
  const double ad = Cross(k.Ax, k.Ay, dx, dy);
  return ad * ad + Cross(k.Ax, k.Ay, k.Bx, k.By) * Cross(k.Bx, k.By, dx, dy);
}

bool TQSegment::InBulge(const TPoint2D& p) const {
  return !IsLine && PtInRect2D(p, Bounds, 0) && PtInTriangle(StartPt, CtrlPt, EndPt, p) && Implicit(p) < 0;
}

float TQSegment::NearestParam(const TPoint2D& p, float tolSqr) const {
  if (IsLine) {
    const float t = std::clamp(LineProjectParam(StartPt, EndPt, p), 0.0f, 1.0f);
    return PtDistSqr(PointAt(t), p) < tolSqr ? t : -1.0f;
  }
  // |P(t) - P|^2 with P(t) - P = a t^2 + b t + c.
  const TQCoefficients k = Coefficients();
  const double ax = k.Ax, ay = k.Ay, bx = k.Bx, by = k.By;
  const double cx = static_cast<double>(k.Cx) - p.X, cy = static_cast<double>(k.Cy) - p.Y;
  const TPolyCoeffs dist{cx * cx + cy * cy, 2 * (bx * cx + by * cy), bx * bx + by * by + 2 * (ax * cx + ay * cy),
                         2 * (ax * bx + ay * by), ax * ax + ay * ay};
  float result = -1;
  double best = tolSqr;
  auto consider = [&](double t) {
    const double d = PolyEval(dist, 4, t);
    if (d < best) {
      best = d;
      result = static_cast<float>(t);
    }
  };
  consider(0);
  consider(1);
  const TPolyCoeffs slope{dist[1], 2 * dist[2], 3 * dist[3], 4 * dist[4]};
  TPolyRoots roots{};
  int32_t count = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      count = CubicRootsIn01(slope, roots);
      break;
    } catch (const EAssertionFailed&) {
      count = 0;  // a degenerate cubic: the ends stand
    }
  }
  for (int32_t i = 0; i < count; ++i) consider(roots[i]);
  return result;
}

bool TQSegment::NearSegment(const TPoint2D& p, float dist) const {
  if (IsLine) {
    const float t = std::clamp(LineProjectParam(StartPt, EndPt, p), 0.0f, 1.0f);
    return PtDistSqr(PointAt(t), p) < dist * dist;
  }
  // Slab between the normals through the ends, each pushed Dist outwards.
  const TPoint2D ts = VecSetLength(StartTangent(), dist);
  const TPoint2D te = VecSetLength(EndTangent(), dist);
  const TPoint2D s0 = VecSub(StartPt, ts), n0 = VecPerp(ts);
  const TPoint2D e0 = VecAdd(EndPt, te), n1 = VecPerp(te);
  const double i0 = Implicit(VecAdd(StartPt, n0));
  const double i1 = Implicit(VecAdd(EndPt, n1));
  int32_t flags = (LineSide(s0, VecAdd(s0, n0), p) < 0 ? 1 : 0) + (LineSide(e0, VecAdd(e0, n1), p) < 0 ? 2 : 0);
  bool slab = flags == 1;
  // A piece that turns past its vertex: split the slab at the vertex normal.
  const TQCoefficients k = Coefficients();
  const double den = 2 * (static_cast<double>(k.Ax) * k.Ax + static_cast<double>(k.Ay) * k.Ay);
  if (den >= 1e-20) {
    const double v = -(static_cast<double>(k.Ax) * k.Bx + static_cast<double>(k.Ay) * k.By) / den;
    if (v >= 0 && v <= 1) {
      const TPoint2D pv = PointAt(static_cast<float>(v));
      if (LineSide(pv, VecAdd(pv, VecPerp(TangentAt(static_cast<float>(v)))), p) < 0) flags += 4;
      slab = (flags & 4) ? !(flags & 2) : (flags & 1) != 0;
    }
  }
  return slab && std::fabs(Implicit(p)) <= std::max(std::fabs(i0), std::fabs(i1));
}

TPoint2D TQSegment::OffsetPoint(float t, float dist) const {
  const TPoint2D tan = TangentAt(t);
  const double len = VecLength(tan);
  const TPoint2D p = PointAt(t);
  if (len == 0) return p;
  return {static_cast<float>(p.X + dist * tan.Y / len), static_cast<float>(p.Y - dist * tan.X / len)};
}

// ---- Links ----

void TQSegment::Unlink() {
  if (Prev) Prev->Next = Next;
  if (Next) Next->Prev = Prev;
  Next = nullptr;
  Prev = nullptr;
}

void TQSegment::SwapNext(TQSegment* a, TQSegment* b) {
  ZN_ASSERT(a && b && a->Next && b->Next);
  TQSegment* an = a->Next;
  TQSegment* bn = b->Next;
  a->Next = bn;
  bn->Prev = a;
  b->Next = an;
  an->Prev = b;
}

TQSegment* TQSegment::SolidForward(TQSegment* s) {
  for (TQSegment* x = s; x; x = x->Next) {
    if (!x->Degenerate) return x;
    if (x->Next == s) break;
  }
  return nullptr;
}

TQSegment* TQSegment::SolidBackward(TQSegment* s) {
  for (TQSegment* x = s; x; x = x->Prev) {
    if (!x->Degenerate) return x;
    if (x->Prev == s) break;
  }
  return nullptr;
}

void SortInCreationOrder(std::vector<TQSegment*>& segs) {
  if (segs.size() < 2) return;
  std::vector<uint64_t> serials;
  serials.reserve(segs.size());
  for (const TQSegment* s : segs) serials.push_back(s->Serial());
  SortInCreationOrder(segs, serials);
}

void SortInCreationOrder(std::vector<TQSegment*>& segs, const std::vector<uint64_t>& serials) {
  if (segs.size() < 2) return;
  // Lists mostly hold their segments in creation order already.
  if (std::is_sorted(serials.begin(), serials.end())) return;
  // Serials are unique and those of one weld lie close together: each
  // segment then goes straight to its slot in a table over their range, in
  // time linear in the count where a sort would not be.
  const auto [low, high] = std::minmax_element(serials.begin(), serials.end());
  const uint64_t first = *low, range = *high - first + 1;
  if (range <= kMaxSerialSpread * segs.size()) {
    std::vector<TQSegment*> slots(range, nullptr);
    for (size_t k = 0; k < segs.size(); ++k) slots[serials[k] - first] = segs[k];
    std::copy_if(slots.begin(), slots.end(), segs.begin(), [](const TQSegment* s) { return s != nullptr; });
    return;
  }
  std::vector<std::pair<uint64_t, TQSegment*>> keyed;
  keyed.reserve(segs.size());
  for (size_t k = 0; k < segs.size(); ++k) keyed.emplace_back(serials[k], segs[k]);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t k = 0; k < segs.size(); ++k) segs[k] = keyed[k].second;
}

}  // namespace zn::weld
