/*
 * Builds hint texts from a label, a value and trailing blanks. Points and radii are formatted by
 * the work space with its unit suffix, while percentages are formatted without it.
 */
#include "document/parametric/shape_hints.h"

#include <cmath>

#include "foundation/text/float_text.h"
#include "foundation/text/work_space.h"

namespace zn {

std::string CentreHint(const TPoint2D& centre, const TWorkSpace& units) {
  return "Center Point | " + units.FormatPoint(centre.X, centre.Y, kFormatAddSuffix) + "  ";
}

std::string RadiusHint(const TAffineMatrix& m, const TWorkSpace& units) {
  // Each matrix row is the image of a unit axis, so its length is the radius even when rotated:
  // (3, 4) gives 5.
  return "Radius | " + units.FormatPoint(std::hypot(m.M11, m.M12), std::hypot(m.M21, m.M22), kFormatAddSuffix) +
         "  ";
}

std::string PlacedHandleHint(int32_t index, const TPlacedParamObj& p, const TWorkSpace& units) {
  if (index == 1) return CentreHint(p.GetOrigin(), units);
  if (index != 2) return {};
  TAffineMatrix m;
  p.GetPlacement(m);
  return RadiusHint(m, units);
}

std::string PercentHint(std::string_view label, float fraction) {
  return std::string(label) + " | " + FloatToFixedText(fraction * 100.0, 2, 8) + " %  ";
}

}  // namespace zn
