/*
 * Bends points through a fixed list of warps and hands that mapping, as PointMap, to the curve and
 * mesh builders. The constructor chooses the direct call or the loop once, so neither builder
 * depends on the count. PointMap is bound to this chain and must not be called once the chain is
 * gone.
 */
#include "geometry/warp/warp_chain.h"

#include <algorithm>
#include <utility>

namespace zn {
namespace {

// Warped curves are refitted within half a unit of the bent points.
constexpr float kWarpTolerance = 0.5f;

TWarpList WithoutNulls(TWarpList warps) {
  std::erase(warps, nullptr);
  return warps;
}

}  // namespace

// The initialisers rely on declaration order: SingleWarp reads the filtered Warps, and PointMap
// reads SingleWarp.
TWarpChain::TWarpChain(TWarpList warps)
    : Warps(WithoutNulls(std::move(warps))),
      SingleWarp(Warps.size() == 1 ? Warps.front() : nullptr),
      PointMap(SingleWarp ? TPointMapFunc::Bind<&TWarpChain::MapPointSingle>(this)
                          : TPointMapFunc::Bind<&TWarpChain::MapPointChain>(this)) {}

void TWarpChain::MapPointChain(const TPoint2D& p, TPoint2D& q) const {
  q = p;
  for (const TRef<IWarpObj>& warp : Warps) {
    const TPoint2D from = q;
    warp->MapPoint(from, q);
  }
}

void TWarpChain::MapPointSingle(const TPoint2D& p, TPoint2D& q) const {
  if (SingleWarp)
    SingleWarp->MapPoint(p, q);
  else
    q = p;
}

TAffineMatrix TWarpChain::GetCombinedTransform() const {
  TAffineMatrix combined;
  for (const TRef<IWarpObj>& warp : Warps) {
    TAffineMatrix m;
    warp->GetTransform(m);
    combined = AffineConcat(combined, m);
  }
  return combined;
}

TGeoCurvePtr TWarpChain::WarpCurve(const TGeoCurve* curve) const {
  if (!curve || Warps.empty()) return nullptr;
  const TAffineMatrix m = curve->GetMatrix();
  const TGeoCurvePtr bent = curve->MakeMappedCopy(AffineToIMatrix(m).get(), kWarpTolerance, PointMap);
  if (!bent || bent->GetContourCount() == 0) return nullptr;
  const TAffineMatrix placement = AffineConcat(m, GetCombinedTransform());
  // Taking placement out of the bent points lets SetMatrix put it back: with a shift of 10, a bent
  // x of 25 is stored as 15 and lands at 25 again.
  TGeoCurvePtr result = TGeoCurve::CreateTransformed(*bent, AffineToIMatrix(AffineInvert(placement)).get());
  result->SetMatrix(placement);
  return result;
}

void TWarpChain::BuildMesh(const TRect2D& r, const TAffineMatrix& m, int32_t divisions) {
  Mesh.Reset();
  Mesh = MakeRef<TWarpMesh>(r, m, PointMap, divisions);
}

}  // namespace zn
