#pragma once
// IGeoSource: a document object's outline as geometric curves, for cutting,
// welding, conversion to curves, masks and text on a path. Every curve
// handed out is new and the caller's, in world geometry with its own matrix.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

inline constexpr char kIGeoSourceGUID[] = "{DC7BB20A-B2E8-4871-8B84-C88B30A258FC}";

using TGeoCurveList = std::vector<TGeoCurvePtr>;

class IGeoSource : public virtual IInterface {
 public:
  // The object's curves; empty when it has none.
  virtual TGeoCurveList GetCurves() = 0;
  // GetCurves when every bit of Mask is among GetCurveCaps, else empty.
  virtual TGeoCurveList GetCurvesIf(uint32_t mask) = 0;
  // Capability bits of the curves the object offers.
  virtual uint32_t GetCurveCaps() = 0;
  // Changes whenever the curves change.
  virtual uint32_t GetGeometryCRC() = 0;
};

}  // namespace zn
