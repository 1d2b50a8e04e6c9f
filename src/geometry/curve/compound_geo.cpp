/*
 * Keeps a list of curves and the union of their world bounds in step. Adding a curve only widens
 * the kept bounds, while removing, merging or moving curves rebuilds them from the curves in the
 * list. The copying methods leave this compound as it is and fill a new one through Add, so the
 * order of the curves carries over and the bounds build up on the way. Matrices compose left to
 * right: the first argument of AffineConcat applies first.
 */
#include "geometry/curve/compound_geo.h"

#include <algorithm>

#include "geometry/curve/geo_stamp.h"

namespace zn {

TCompoundGeo::TCompoundGeo() : Stamp(NewGeoStamp()) {}

TCompoundGeo::~TCompoundGeo() {
  while (!curves_.empty()) curves_.pop_back();
}

TRef<TCompoundGeo> TCompoundGeo::Create() { return MakeRef<TCompoundGeo>(); }

void TCompoundGeo::Add(TGeoCurvePtr c) {
  if (!c) return;
  bounds_ = RectUnion(bounds_, c->GetBounds());
  curves_.push_back(std::move(c));
}

TGeoCurve* TCompoundGeo::GetCurve(int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return curves_[static_cast<size_t>(index)].get();
}

TGeoCurvePtr TCompoundGeo::Extract(int32_t index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  // The slot left empty by the move is erased before the bounds are rebuilt, because
  // InvalidateBounds reads through every pointer in the list.
  TGeoCurvePtr c = std::move(curves_[static_cast<size_t>(index)]);
  curves_.erase(curves_.begin() + index);
  InvalidateBounds();
  return c;
}

void TCompoundGeo::InvalidateBounds() {
  bounds_ = kEmptyCurveBounds;
  for (const TGeoCurvePtr& c : curves_) bounds_ = RectUnion(bounds_, c->GetBounds());
}

TRect2D TCompoundGeo::GetTransformedBounds(const TAffineMatrix& m) const {
  TRect2D r = kEmptyCurveBounds;
  for (const TGeoCurvePtr& c : curves_) r = RectUnion(r, c->GetTransformedBounds(m));
  return r;
}

int32_t TCompoundGeo::HitTest(const TPoint2D& pt, float scale, float radius) const {
  int32_t best = 0;
  for (const TGeoCurvePtr& c : curves_) best = std::max(best, c->HitTest(pt, scale, radius));
  return best;
}

TRef<TCompoundGeo> TCompoundGeo::Clone() const {
  auto copy = Create();
  for (const TGeoCurvePtr& c : curves_) copy->Add(c->Clone());
  return copy;
}

TRef<TCompoundGeo> TCompoundGeo::MakeQuadraticCopy(bool orient, float tol) const {
  auto copy = Create();
  for (const TGeoCurvePtr& c : curves_) {
    const TRef<IMatrix> placement = AffineToIMatrix(c->GetMatrix());
    TGeoCurvePtr q = c->MakeQuadraticCopy(placement.get(), tol);
    // The area is that of the world-coordinate copy, so a mirroring placement counts in its sign.
    if (orient && q->GetArea() < 0) q = q->MakeReversedCopy();
    copy->Add(std::move(q));
  }
  return copy;
}

TRef<TCompoundGeo> TCompoundGeo::MakeTransformedCopy(const IMatrix* map, bool combine) const {
  auto copy = Create();
  copy->Stamp = Stamp;
  const TAffineMatrix mapMatrix = map ? IMatrixToAffine(*map) : TAffineMatrix{};
  for (const TGeoCurvePtr& c : curves_) {
    if (!combine) {
      copy->Add(TGeoCurve::CreateTransformed(*c, map));
      continue;
    }
    const TRef<IMatrix> both = AffineToIMatrix(AffineConcat(mapMatrix, c->GetMatrix()));
    copy->Add(TGeoCurve::CreateTransformed(*c, both.get()));
  }
  return copy;
}

void TCompoundGeo::MergeIntoFirst() {
  if (curves_.size() < 2) return;
  TGeoCurve& first = *curves_.front();
  first.BeginUpdate(0.0001f);
  for (size_t i = 1; i < curves_.size(); ++i) {
    const TGeoCurve& c = *curves_[i];
    // Into world space with C's placement, back out with the first one's.
    const TRef<IMatrix> map = AffineToIMatrix(AffineConcat(c.GetMatrix(), first.GetInvMatrix()));
    // With C moved by 10 in x and the first curve by 4, a local x of 1 becomes 11 in the world and
    // 7 for the first curve, whose own matrix puts it back at 11.
    first.AddCurve(&c, map.get());
  }
  first.EndUpdate();
  while (curves_.size() > 1) curves_.pop_back();
  InvalidateBounds();
}

// A union does not depend on order, so the bounds stay valid.
void TCompoundGeo::ReverseOrder() { std::reverse(curves_.begin(), curves_.end()); }

void TCompoundGeo::Transform(const TAffineMatrix& m) {
  for (const TGeoCurvePtr& c : curves_) c->SetMatrix(AffineConcat(c->GetMatrix(), m));
  // The curves moved, so the kept bounds must follow.
  InvalidateBounds();
}

}  // namespace zn
