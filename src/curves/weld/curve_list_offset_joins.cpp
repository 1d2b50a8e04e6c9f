// Corner joins of the contour offset: which corners get a join shape, and
// the pieces of each join style.
#include <cmath>

#include "curves/weld/curve_list.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// Turns below this (radians) are smooth continuations.
constexpr float kSmoothTurn = 0.01f;

// Pieces of one join, each starting where the previous one ended.
class TJoinPath {
 public:
  explicit TJoinPath(const TPoint2D& from) : at_(from) {}

  TJoinPath& LineTo(const TPoint2D& to) {
    pieces_.push_back(TQSegment::CreateLine(at_, 1, to));
    at_ = to;
    return *this;
  }
  TJoinPath& CurveTo(const TPoint2D& ctrl, const TPoint2D& to) {
    pieces_.push_back(TQSegment::CreateCurve(at_, 1, ctrl, to));
    at_ = to;
    return *this;
  }
  std::vector<TQSegmentPtr> Take() { return std::move(pieces_); }

 private:
  TPoint2D at_;
  std::vector<TQSegmentPtr> pieces_;
};

TPoint2D Along(const TPoint2D& p, const TPoint2D& unit, float k) {
  return {static_cast<float>(p.X + static_cast<double>(k) * unit.X),
          static_cast<float>(p.Y + static_cast<double>(k) * unit.Y)};
}

TPoint2D Mid(const TPoint2D& a, const TPoint2D& b) { return VecMix(a, b, 0.5f); }

bool WithinTol(const TPoint2D& a, const TPoint2D& b, float tolerance) {
  return PtDistSqr(a, b) < tolerance * tolerance;
}

}  // namespace

int32_t TCurveList::JoinCode(float turn, float distance, float tolerance, float joinAngle) {
  if (std::fabs(turn) < kSmoothTurn) return kJoinSmooth;
  const float f = turn * distance;
  if (f < 0) return kJoinInward;
  return std::fabs(turn) >= joinAngle && std::fabs(f) >= tolerance ? kJoinShaped : kJoinSlight;
}

std::vector<TQSegmentPtr> TCurveList::MakeJoin(const TPoint2D& c, const TPoint2D& a, const TPoint2D& b, TPoint2D te,
                                               TPoint2D tf, float turn, float distance, float tolerance,
                                               uint8_t joinStyle, float miterLimit, float cornerLimit) {
  ZN_ASSERT(!PtIsZero(te) && !PtIsZero(tf));
  te = VecSetLength(te, 1);
  tf = VecSetLength(tf, 1);
  const float r = distance;
  // The points K out along the arriving direction from A and K back along
  // the leaving direction from B.
  auto out = [&](float k) { return Along(a, te, k); };
  auto in = [&](float k) { return Along(b, tf, -k); };
  TJoinPath path(a);
  switch (joinStyle) {
    case 3: {  // round
      // The arc's ends, worked out from its angles, can miss A and B by a
      // unit; pinned to them, the neighbours keep their own ends, so that an
      // edge shared by contours whose corners turn differently is offset to
      // the very same piece in each, not to near copies.
      std::vector<TQSegmentPtr> arc = TQSegment::ArcPieces(c, r, std::atan2(-te.X, te.Y), turn, tolerance, true);
      if (!arc.empty()) {
        arc.front()->SetStart(a.X, a.Y, 0);
        arc.back()->SetEnd(b.X, b.Y, 0);
      }
      return arc;
    }
    case 2: {  // cut by three lines
      const float k = TQSegment::ControlDist(r, turn);
      return path.LineTo(out(k)).LineTo(in(k)).LineTo(b).Take();
    }
    case 4: {  // miter, cut off at MiterLimit
      const float k = TQSegment::MiterExtension(miterLimit, r, turn);
      const TPoint2D p3 = out(k), p4 = in(k);
      if (WithinTol(p3, p4, tolerance)) return path.LineTo(Mid(p3, p4)).LineTo(b).Take();
      return path.LineTo(p3).LineTo(p4).LineTo(b).Take();
    }
    case 5: {  // straight legs into a rounded tip
      const float k1 = TQSegment::ControlDist(r, turn);
      const TPoint2D f1 = out(k1), g1 = in(k1);
      const float k2 = TQSegment::MiterExtension(2 * miterLimit, r, turn);
      const TPoint2D h2 = out(k2), l2 = in(k2);
      if (WithinTol(h2, l2, tolerance)) return path.LineTo(f1).CurveTo(Mid(h2, l2), g1).LineTo(b).Take();
      const float k3 = TQSegment::MiterExtension(miterLimit, r, turn);
      const TPoint2D h3 = out(k3), l3 = in(k3);
      return path.LineTo(f1).CurveTo(h3, Mid(h3, l3)).CurveTo(l3, g1).LineTo(b).Take();
    }
    default: {  // miter; corners too sharp for it get a rounded tip
      const float k1 = TQSegment::MiterExtension(miterLimit, r, turn);
      const TPoint2D g = out(k1), h = in(k1);
      if (WithinTol(g, h, tolerance)) return path.LineTo(Mid(g, h)).LineTo(b).Take();
      const float k2 = TQSegment::MiterExtension(miterLimit + 2 * (cornerLimit - miterLimit), r, turn);
      const TPoint2D l2 = out(k2), m2 = in(k2);
      if (WithinTol(l2, m2, tolerance)) return path.LineTo(g).CurveTo(Mid(l2, m2), h).LineTo(b).Take();
      const float k3 = TQSegment::MiterExtension(cornerLimit, r, turn);
      const TPoint2D l3 = out(k3), m3 = in(k3);
      return path.LineTo(g).CurveTo(l3, Mid(l3, m3)).CurveTo(m3, h).LineTo(b).Take();
    }
  }
}

}  // namespace zn::weld
