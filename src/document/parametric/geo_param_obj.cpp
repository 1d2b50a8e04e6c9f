/*
 * Reads the placement slots of a block as a matrix and writes a matrix back into them. A property
 * edit takes the same round trip: slots to matrix, edit, then back, so the slots stay the only
 * store of the placement.
 */
#include "document/parametric/geo_param_obj.h"

#include "document/parametric/placement_props.h"
#include "geometry/finite.h"

namespace zn {

std::unique_ptr<TGeoParamObj> TGeoParamObj::CloneBlock() const {
  return std::unique_ptr<TGeoParamObj>(static_cast<TGeoParamObj*>(Clone().release()));
}

void TPlacedParamObj::GetPlacement(TAffineMatrix& m) const {
  const int32_t s = PlacementSlot();
  // The slots begin with angle and skew, but AffineBuild takes them last, after scales and origin.
  AffineBuild(m, GetFloat(s + 2), GetFloat(s + 3), GetFloat(s + 4), GetFloat(s + 5), GetFloat(s),
              GetFloat(s + 1));
}

void TPlacedParamObj::SetPlacement(const TAffineMatrix& m) {
  const int32_t s = PlacementSlot();
  TAffineParams p;
  AffineDecompose(m, p);
  SetFloat(s + 2, static_cast<float>(p.ScaleX));
  SetFloat(s + 3, static_cast<float>(p.ScaleY));
  SetFloat(s, static_cast<float>(p.Angle));
  SetFloat(s + 1, static_cast<float>(p.Skew));
  // The origin comes straight from M; the decomposition supplies only scales, angle and skew.
  SetFloat(s + 4, m.DX);
  SetFloat(s + 5, m.DY);
}

bool TPlacedParamObj::PlacementIsFinite() const {
  TAffineMatrix m;
  GetPlacement(m);
  return AffineIsFinite(m);
}

TPoint2D TPlacedParamObj::GetOrigin() const {
  const int32_t s = PlacementSlot();
  return {GetFloat(s + 4), GetFloat(s + 5)};
}

void TPlacedParamObj::PublishPlacement(TDataList& list, bool onlyExisting) const {
  TAffineMatrix m;
  GetPlacement(m);
  PublishPlacementProps(list, m, onlyExisting, BaseWidth(), BaseHeight());
}

bool TPlacedParamObj::ApplyPlacement(const TData& data) {
  TAffineMatrix m;
  GetPlacement(m);
  float w = BaseWidth(), h = BaseHeight();
  bool changed = false;
  // True with Changed unset means the ID was taken but the slots stay untouched.
  if (!ApplyPlacementPropEdit(data, m, w, h, ScalesBase(), changed)) return false;
  if (changed) {
    SetPlacement(m);
    if (ScalesBase()) {
      // Slots 0 and 1 hold the base size here, so such a block's placement slots must start later.
      SetFloat(0, w);
      SetFloat(1, h);
    }
  }
  return true;
}

}  // namespace zn
