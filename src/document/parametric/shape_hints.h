#pragma once
// The hint texts of shape handles that several shapes share: the handle's
// label, its value in the user's unit (through the global workspace) and
// two blanks.
#include <string>
#include <string_view>

#include "geometry/affine_matrix.h"

namespace zn {

// "Center Point | x, y  ".
std::string CentreHint(const TPoint2D& centre);
// "Radius | rx, ry  ": the lengths of the placement's axes.
std::string RadiusHint(const TAffineMatrix& placement);
// Label + " | " + the fraction in percent with two decimals + " %  ".
std::string PercentHint(std::string_view label, float fraction);

}  // namespace zn
