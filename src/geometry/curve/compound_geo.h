#pragma once
// TCompoundGeo: a counted, owned list of geometric curves, each with its own
// matrix, colour and fill style: the geometry of a selection, a group, an
// effect or a text block on its way to the welder, the effects, the warps
// and the cutter. Its stamp identifies the geometry version; a clone or a
// quadratic copy gets a new one, a transformed copy keeps it.
//
// The union bounds are kept current by every operation of the compound;
// a caller that changes a curve it got from GetCurve calls InvalidateBounds.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

class TCompoundGeo : public TRefObj {
 public:
  TCompoundGeo();
  static TRef<TCompoundGeo> Create();

  // Takes C (null ignored).
  void Add(TGeoCurvePtr c);
  int32_t GetCount() const { return static_cast<int32_t>(curves_.size()); }
  // Null when Index is out of range.
  TGeoCurve* GetCurve(int32_t index) const;
  // Removes the curve at Index and hands it over; null when out of range.
  TGeoCurvePtr Extract(int32_t index);
  // Union of the curves' world bounds; the empty curve bounds when empty.
  TRect2D GetBounds() const { return bounds_; }
  // Recomputes the bounds after curves were changed from outside.
  void InvalidateBounds();
  // Union of the curves' bounds mapped through M; not kept.
  TRect2D GetTransformedBounds(const TAffineMatrix& m) const;
  // The largest TGeoCurve::HitTest result; 0 when empty.
  int32_t HitTest(const TPoint2D& pt, float scale, float radius) const;

  TRef<TCompoundGeo> Clone() const;
  // World-coordinate quadratic copies (identity matrices) within Tol. With
  // Orient a copy of negative area is replaced by its reversed form.
  TRef<TCompoundGeo> MakeQuadraticCopy(bool orient, float tol) const;
  // Identity-matrix copies mapped through Map (null = identity) and then,
  // with Combine, through each curve's own matrix; keeps the stamp.
  TRef<TCompoundGeo> MakeTransformedCopy(const IMatrix* map, bool combine) const;
  // Moves the contours of every further curve into the first one, keeping
  // their world positions, and frees those curves.
  void MergeIntoFirst();
  void ReverseOrder();
  // Every curve's matrix followed by M.
  void Transform(const TAffineMatrix& m);

  int32_t Stamp;

 protected:
  ~TCompoundGeo() override;

 private:
  std::vector<TGeoCurvePtr> curves_;
  TRect2D bounds_ = kEmptyCurveBounds;
};

}  // namespace zn
