/*
 * Converts between a placement matrix and single property values. Scales, angle and skew go
 * through a decomposition of the matrix and a rebuild, while the position is read and written
 * directly as DX and DY. A size is not stored as such: it is the base size times the scale of its
 * axis, so a size edit changes either the scale or the base, whichever the caller asks for.
 */
#include "document/parametric/placement_props.h"

#include <cmath>

#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

// A scale this small cannot carry a size: the edit would divide by it.
constexpr double kAlmostZeroScale = 1e-6;

// Only scales, angle and skew come from P; the position stays that of M.
void Rebuild(TAffineMatrix& m, const TAffineParams& p) {
  AffineBuild(m, static_cast<float>(p.ScaleX), static_cast<float>(p.ScaleY), m.DX, m.DY,
              static_cast<float>(p.Angle), static_cast<float>(p.Skew));
}

// A width (X) or height edit to V.
bool ApplySize(float v, bool x, TAffineMatrix& m, float& base, bool scaleBase) {
  if (std::fabs(v) < 1) return false;
  TAffineParams p;
  AffineDecompose(m, p);
  double& scale = x ? p.ScaleX : p.ScaleY;
  if (!std::isfinite(scale) || std::fabs(scale) < kAlmostZeroScale) return false;
  // The matrix stays as it is here: with a scale of 2, an edit to 50 makes the base 25.
  if (scaleBase) {
    const float newBase = SafeDivide(v, static_cast<float>(scale));
    if (newBase == base) return false;
    base = newBase;
    return true;
  }
  // Here the base stays: with a base of 50, an edit to 100 makes the scale 2, and a negative value
  // mirrors the axis.
  scale = v / base;
  const TAffineMatrix old = m;
  Rebuild(m, p);
  return !(m == old);
}

}  // namespace

bool IsPlacementPropId(int32_t id) {
  return id == kPropWidth || id == kPropHeight || (id >= kPropPosX && id <= kPropSkew);
}

void PublishPlacementProps(TDataList& list, const TAffineMatrix& m, bool onlyExisting, float baseW,
                           float baseH) {
  TAffineParams p;
  AffineDecompose(m, p);
  list.SetFloat(kPropWidth, static_cast<float>(baseW * p.ScaleX), onlyExisting);
  list.SetFloat(kPropHeight, static_cast<float>(baseH * p.ScaleY), onlyExisting);
  list.SetFloat(kPropPosX, m.DX, onlyExisting);
  list.SetFloat(kPropPosY, m.DY, onlyExisting);
  list.SetFloat(kPropAngle, static_cast<float>(p.Angle), onlyExisting);
  list.SetFloat(kPropSkew, static_cast<float>(p.Skew), onlyExisting);
}

bool ApplyPlacementPropEdit(const TData& data, TAffineMatrix& m, float& baseW, float& baseH, bool scaleBase,
                            bool& changed) {
  changed = false;
  if (!IsPlacementPropId(data.ID)) return false;
  float v = 0;
  // The ID is ours even if the data yields no float, so the edit counts as handled with nothing
  // changed.
  if (!data.GetFloat(v)) return true;
  const TAffineMatrix old = m;
  switch (data.ID) {
    case kPropWidth:
      changed = ApplySize(v, true, m, baseW, scaleBase);
      return true;
    case kPropHeight:
      changed = ApplySize(v, false, m, baseH, scaleBase);
      return true;
    case kPropPosX:
      m.DX = v;
      break;
    case kPropPosY:
      m.DY = v;
      break;
    // Only angle and skew can get here, since other IDs were turned away above.
    default: {
      TAffineParams p;
      AffineDecompose(m, p);
      (data.ID == kPropAngle ? p.Angle : p.Skew) = v;
      Rebuild(m, p);
    }
  }
  changed = !(m == old);
  return true;
}

}  // namespace zn
