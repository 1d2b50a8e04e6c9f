#pragma once
// IWarpObj: what an envelope warp offers the objects inside it. The warp
// groups of the effects library implement it; warp chains (warp_chain.h)
// apply several of them in turn.
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

class IWarpObj : public virtual IInterface {
 public:
  // P (page coordinates) bent by the warp.
  virtual void MapPoint(const TPoint2D& p, TPoint2D& q) const = 0;
  // The warp's own transform.
  virtual void GetTransform(TAffineMatrix& m) const = 0;
  virtual void GetBounds(TRect2D& r) const = 0;
};

}  // namespace zn
