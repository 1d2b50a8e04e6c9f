#pragma once
// The hint texts of shape handles that several shapes share: the handle's
// label, its value in the units handed in and two blanks.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/parametric/geo_param_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TWorkSpace;

// "Center Point | x, y  ".
std::string CentreHint(const TPoint2D& centre, const TWorkSpace& units);
// "Radius | rx, ry  ": the lengths of the placement's axes.
std::string RadiusHint(const TAffineMatrix& placement, const TWorkSpace& units);
// The hints of the handles that every figure placed on the unit circle
// has: 1 the centre (the placement's origin), 2 the radius (the lengths of
// its axes); empty for other handles.
std::string PlacedHandleHint(int32_t index, const TPlacedParamObj& p, const TWorkSpace& units);
// Label + " | " + the fraction in percent with two decimals + " %  ".
std::string PercentHint(std::string_view label, float fraction);

}  // namespace zn
