#pragma once
// TWarpChain: the envelope warps an object lies in, applied first to last,
// to single points, to whole curves (the warped curve a fill style caches)
// and, through a TWarpMesh, to images.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/warp/warp_mesh.h"
#include "geometry/warp/warp_obj.h"

namespace zn {

using TWarpList = std::vector<TRef<IWarpObj>>;

class TWarpChain final : public TRefObj {
 public:
  // Null entries of Warps are dropped.
  explicit TWarpChain(TWarpList warps);

  int32_t GetCount() const { return static_cast<int32_t>(Warps.size()); }
  // Q := P, then each warp in order maps Q.
  void MapPointChain(const TPoint2D& p, TPoint2D& q) const;
  // The single warp's mapping; P unchanged when the chain does not hold
  // exactly one warp.
  void MapPointSingle(const TPoint2D& p, TPoint2D& q) const;
  // The identity followed by every warp's transform, in list order.
  TAffineMatrix GetCombinedTransform() const;

  // The bent copy of Curve: its points carry the bending, its matrix is the
  // curve's followed by the warps' combined transform, so that it follows
  // the object and the warps' own placement. Null for a null curve, an empty
  // chain, or when nothing of the curve is left.
  TGeoCurvePtr WarpCurve(const TGeoCurve* curve) const;
  // Replaces Mesh with a new mesh of R placed by M and bent by PointMap.
  void BuildMesh(const TRect2D& r, const TAffineMatrix& m, int32_t divisions);

  const TWarpList Warps;
  // The only warp when the chain holds exactly one, else null.
  const TRef<IWarpObj> SingleWarp;
  // The mapping of curves and meshes: the single warp's when there is one,
  // else the whole chain's.
  const TPointMapFunc PointMap;
  // The last mesh built; may be null.
  TRef<TWarpMesh> Mesh;
};

}  // namespace zn
