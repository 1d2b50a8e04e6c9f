#include "geometry/corner_rounder.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {
namespace {

// Above this half angle (0.49 pi) a corner is almost straight and the tangent
// rule would give an unbounded cut, so the radius is taken as the cut.
constexpr double kAlmostStraight = 1.5393804002589987;
// Below this half angle the corner is a spike too sharp to round.
constexpr double kSpike = 0.1;

// The point at distance Cut from Pt toward Other, never beyond Other.
TPoint2D CutPointToward(const TRoundPt& p, const TRoundPt* other) {
  if (other == nullptr || p.Cut == 0) return p.Pt;
  const float d = VecLength(VecFromTo(p.Pt, other->Pt));
  if (AlmostZero(d)) return p.Pt;
  return VecLerp(p.Pt, other->Pt, std::min(p.Cut / d, 1.0f));
}

}  // namespace

void TRoundPt::CalcHalfAngle() {
  if (Next == nullptr || Prev == nullptr) {
    HalfAngle = 0;
    return;
  }
  HalfAngle = VecAngleBetween(VecFromTo(Pt, Next->Pt), VecFromTo(Pt, Prev->Pt)) / 2;
}

void TRoundPt::CalcCut() {
  Cut = Radius;
  const double a = std::fabs(static_cast<double>(HalfAngle));
  if (a > kAlmostStraight) return;
  if (a < kSpike)
    Cut = 0;
  else
    Cut = static_cast<float>(std::fabs(Radius / std::tan(a)));
}

void TRoundPt::CalcSinFactor() {
  const bool rounded = Cut != 0 && Next != nullptr && Prev != nullptr;
  SinFactor = rounded ? static_cast<float>(std::sin(std::fabs(static_cast<double>(HalfAngle)))) : 0.0f;
}

TPoint2D TRoundPt::GetCutPointPrev() const { return CutPointToward(*this, Prev); }

TPoint2D TRoundPt::GetCutPointNext() const { return CutPointToward(*this, Next); }

void TCornerRounder::AddPoint(const TPoint2D& pt, float radius) {
  points_.push_back(std::make_unique<TRoundPt>(pt, radius));
  TRoundPt* p = points_.back().get();
  if (last_ == nullptr) {
    first_ = p;
  } else {
    last_->Next = p;
    p->Prev = last_;
  }
  last_ = p;
}

void TCornerRounder::Close() {
  if (first_ == nullptr) return;
  last_->Next = first_;
  first_->Prev = last_;
}

bool TCornerRounder::LimitEdgeCuts(TRoundPt* a, TRoundPt* b) {
  if (a == nullptr || b == nullptr) return false;
  const float d = VecLength(VecFromTo(a->Pt, b->Pt));
  if (AlmostZero(d)) {
    a->Cut = 0;
    b->Cut = 0;
    return false;
  }
  const float h = d / 2;
  bool reduced = false;
  if (a->Cut > h) {
    a->Cut = h;
    reduced = true;
  }
  if (b->Cut > h) {
    b->Cut = h;
    reduced = true;
  }
  return reduced;
}

bool TCornerRounder::LimitCuts() {
  bool reduced = false;
  for (const auto& p : points_) reduced = LimitEdgeCuts(p.get(), p->Next) || reduced;
  return reduced;
}

void TCornerRounder::Calculate() {
  for (const auto& p : points_) p->CalcHalfAngle();
  if (!FixedCut)
    for (const auto& p : points_) p->CalcCut();
  while (LimitCuts()) {
  }
  for (const auto& p : points_) p->CalcSinFactor();
}

}  // namespace zn
