#pragma once
// IGeoSource: an object that can hand out its outlines as curves (each with
// the object's placement as its matrix): groups gather them for their mask
// clipping, cutting and contouring take them for output.
#include <cstdint>

#include "foundation/release_obj.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

class IGeoSource : public virtual IInterface {
 public:
  // New curves of the object, the caller's; null when it has none.
  virtual TRef<TCompoundGeo> GetCurves() = 0;
  // The curves that Flag selects (the object's own choice of kinds).
  virtual TRef<TCompoundGeo> GetCurvesIf(int32_t flag) = 0;
  // The set of curve capabilities the object offers.
  virtual uint32_t GetCurveCaps() = 0;
  // A checksum of the geometry that changes whenever the curves do.
  virtual uint32_t GetGeometryCRC() = 0;
};

}  // namespace zn
