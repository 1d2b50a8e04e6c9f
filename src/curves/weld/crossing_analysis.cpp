// How two rings meet at a junction: whether they really cross there, and
// the winding change each ring's departing piece takes from the other.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "curves/weld/curve_list.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// Winding changes: a proper crossing moves a ring in or out of the other's
// area (2 per turn); the start or end of a shared stretch is half of that.
constexpr int32_t kCrossDelta = 2;
constexpr int32_t kHalfDelta = 1;

void AddDeltas(TQSegment* d1, TQSegment* d2, int32_t x, int32_t y) {
  d1->WindingDelta += x;
  d2->WindingDelta += y;
}

void MarkOverlapped(std::initializer_list<TQSegment*> segs) {
  for (TQSegment* s : segs) s->OverlapCount = 1;
}

// Ways that leave a junction closer in direction than this are told apart
// by their curvature (the rules of the segment ordering); further apart,
// their directions alone decide.
constexpr double kNearDirection = 0.0872665;  // 5 degrees
constexpr double kFullTurn = 2 * std::numbers::pi;

// Direction of the way from J towards P.
double WayAngle(const TPoint2D& j, const TPoint2D& p) {
  return std::atan2(static_cast<double>(p.Y) - j.Y, static_cast<double>(p.X) - j.X);
}

// The counter-clockwise turn from direction A to direction B, in [0, 2 pi).
double Sweep(double a, double b) {
  const double d = std::fmod(b - a, kFullTurn);
  return d < 0 ? d + kFullTurn : d;
}

// A way from a junction: its direction as a vector and an angle, and
// whether it is straight.
struct TWay {
  TPoint2D Vector;
  double Angle;
  bool Straight;
};

TWay MakeWay(const TPoint2D& j, const TPoint2D& p, bool straight) {
  return {VecFromTo(j, p), WayAngle(j, p), straight};
}

// Two straight ways leave in one direction only when they run along each
// other; their directions, whole work units apart, are compared exactly.
// A curved way can still part from a way close to its direction.
bool WaysNear(const TWay& a, const TWay& b) {
  if (a.Straight && b.Straight) {
    const double cross = static_cast<double>(a.Vector.X) * b.Vector.Y - static_cast<double>(a.Vector.Y) * b.Vector.X;
    const double dot = static_cast<double>(a.Vector.X) * b.Vector.X + static_cast<double>(a.Vector.Y) * b.Vector.Y;
    return cross == 0 && dot > 0;
  }
  const double d = Sweep(a.Angle, b.Angle);
  return std::min(d, kFullTurn - d) <= kNearDirection;
}

bool WaysApart(const TWay (&ways)[4]) {
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      if (WaysNear(ways[a], ways[b])) return false;
  return true;
}

// 1 when the way in direction V leaves on the left of a ring that comes in
// from direction In and goes on in direction Out, 0 on its right: the left
// is the counter-clockwise sweep from Out to In, where the ring's winding
// is one higher.
int32_t OnLeft(double in, double out, double v) { return Sweep(out, v) < Sweep(out, in) ? 1 : 0; }

}  // namespace

bool TCurveList::CrossingAnalysis(TQSegment* s1, TQSegment* s2) {
  TQSegment* a1 = TQSegment::SolidBackward(s1);
  TQSegment* a2 = TQSegment::SolidBackward(s2);
  TQSegment* d1 = s1->Next ? TQSegment::SolidForward(s1->Next) : nullptr;
  TQSegment* d2 = s2->Next ? TQSegment::SolidForward(s2->Next) : nullptr;
  if (!a1 || !a2 || !d1 || !d2) return false;

  const TPoint2D j = a1->EndPt;
  const TPoint2D in1 = a1->EndTangentBase();
  const TPoint2D out1 = d1->StartTangentPoint();
  const TPoint2D in2 = a2->EndTangentBase();
  const TPoint2D out2 = d2->StartTangentPoint();
  const bool arrDiff = TQSegment::Differs(a1, a2);
  const bool depDiff = TQSegment::Differs(d1, d2);
  if (TQSegment::IsRetrace(a1, d1) || TQSegment::IsRetrace(a2, d2)) return false;
  auto deltas = [&](int32_t x, int32_t y) {
    AddDeltas(d1, d2, x, y);
    return true;
  };

  if (!arrDiff && !depDiff) {
    MarkOverlapped({a1, a2, d1, d2});
    return false;
  }
  if (!arrDiff) {  // a shared stretch ends at J
    MarkOverlapped({a1, a2});
    return TQSegment::WiderAtStart(d1, d2, false, j, in1) != d1 ? deltas(kHalfDelta, -kHalfDelta)
                                                                 : deltas(-kHalfDelta, kHalfDelta);
  }
  if (!depDiff) {  // a shared stretch begins at J
    MarkOverlapped({d1, d2});
    return TQSegment::WiderAtEnd(a1, a2, false, out1, j) == a1 ? deltas(kHalfDelta, -kHalfDelta)
                                                                : deltas(-kHalfDelta, kHalfDelta);
  }
  if (TQSegment::IsRetrace(a1, d2)) {  // ring 2 leaves back along ring 1's arrival
    MarkOverlapped({a1, d2});
    if (TQSegment::IsRetrace(a2, d1)) {
      MarkOverlapped({a2, d1});
      return false;
    }
    const bool wider = TQSegment::WiderAtStart(d1, a2, true, j, in1) == d1;
    return wider ? deltas(kHalfDelta, -kHalfDelta) : deltas(-kHalfDelta, kHalfDelta);
  }
  if (TQSegment::IsRetrace(a2, d1)) {
    MarkOverlapped({a2, d1});
    const bool wider = TQSegment::WiderAtStart(d2, a1, true, j, in2) == d2;
    return wider ? deltas(-kHalfDelta, kHalfDelta) : deltas(kHalfDelta, -kHalfDelta);
  }

  // Four different pieces: do the rings cross, or only touch? Where the
  // four ways leave in clearly different directions, ring 2 crosses ring 1
  // exactly when ring 1's two ways separate its two, and its departing
  // piece gains (or loses) a turn of ring 1 as it goes to ring 1's left
  // (right) side; and the same the other way round.
  const TWay ways[4] = {MakeWay(j, in1, a1->IsLine), MakeWay(j, out1, d1->IsLine), MakeWay(j, in2, a2->IsLine),
                        MakeWay(j, out2, d2->IsLine)};
  const double angles[4] = {ways[0].Angle, ways[1].Angle, ways[2].Angle, ways[3].Angle};
  if (WaysApart(ways)) {
    const int32_t enter2 = OnLeft(angles[0], angles[1], angles[3]) - OnLeft(angles[0], angles[1], angles[2]);
    const int32_t enter1 = OnLeft(angles[2], angles[3], angles[1]) - OnLeft(angles[2], angles[3], angles[0]);
    if (enter1 == 0 && enter2 == 0) return false;
    return deltas(kCrossDelta * enter1, kCrossDelta * enter2);
  }
  const TPoint2D a = VecFromTo(in1, j);
  const float h = VecCosAngle(a, VecFromTo(j, in2));
  const float l = VecCosAngle(a, VecFromTo(j, out2));
  auto decide = [&](bool first, bool second, bool outward) {
    if (first == second) return false;
    return outward ? deltas(-kCrossDelta, kCrossDelta) : deltas(kCrossDelta, -kCrossDelta);
  };
  if (VecCosAngle(a, VecFromTo(j, out1)) >= 0) {  // ring 1 turns by at most 90 degrees
    if (h >= 0) {
      const bool m = TQSegment::WiderAtStart(d1, a2, true, j, in1) == d1;
      if (l >= 0) return decide(TQSegment::WiderAtStart(d1, d2, false, j, in1) == d1, m, !m);
      const bool o = TQSegment::RightOfEndAndStart(a1, d2) == a1;
      return decide(o, m, o);
    }
    const bool m = TQSegment::RightAtEnd(a1, a2) == a1;
    if (l < 0) return decide(TQSegment::RightOfEndAndStart(a1, d2) == a1, m, !m);
    return decide(TQSegment::RightAtStart(d1, d2) == d1, m, !m);
  }
  // Ring 1 turns back by more than 90 degrees.
  const bool fl = l >= 0;
  if (h >= 0) {
    if (!fl && TQSegment::RightOfEndAndStart(a1, d2) == a1 && TQSegment::RightAtStart(d1, d2) == d1)
      return deltas(-kCrossDelta, kCrossDelta);
    return false;
  }
  const bool lr = TQSegment::RightAtEnd(a1, a2) == a1 && TQSegment::RightOfEndAndStart(a2, d1) == a2;
  if (fl) {
    // Ring 2 runs on through J; ring 1 crosses it when ring 2's arrival
    // lies inside ring 1's turn, from its right to its left (lr) or from
    // its left to its right, as when ring 1 leaves a sliver along ring 2.
    if (lr) return deltas(kCrossDelta, -kCrossDelta);
    const bool rl = TQSegment::RightAtEnd(a1, a2) == a2 && TQSegment::RightOfEndAndStart(a2, d1) == d1;
    return rl ? deltas(-kCrossDelta, kCrossDelta) : false;
  }
  const bool m = TQSegment::RightOfEndAndStart(a1, d2) == a1 && TQSegment::RightAtStart(d1, d2) == d1;
  return decide(lr, m, !lr);
}

bool TCurveList::CrossingDeltas(const TCrossingPairList& pairs, const TJunctionPtList& junctionPts) {
  ZN_ASSERT(PairsValid(junctionPts, pairs));
  ZN_ASSERT(JunctionPtsSorted(junctionPts));
  bool crossed = false;
  std::vector<TQSegment*> pieces;
  for (size_t i = 0; i < junctionPts.size();) {
    const int32_t id = junctionPts[i].Group;
    pieces.clear();
    for (; i < junctionPts.size() && junctionPts[i].Group == id; ++i) {
      const TCrossingPair& pair = pairs[static_cast<size_t>(junctionPts[i].Index)];
      for (TQSegment* p : {pair.SegA, pair.SegB})
        if (p && std::find(pieces.begin(), pieces.end(), p) == pieces.end()) pieces.push_back(p);
    }
    for (size_t a = 0; a < pieces.size(); ++a) {
      for (size_t b = a + 1; b < pieces.size(); ++b) {
        ZN_ASSERT(!pieces[a]->Degenerate && !pieces[b]->Degenerate);
        crossed = CrossingAnalysis(pieces[a], pieces[b]) || crossed;
      }
    }
  }
  return crossed;
}

}  // namespace zn::weld
