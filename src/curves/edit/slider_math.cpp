/*
 * Carries slider fractions from one edge to another by way of absolute lengths, and settles how
 * two sliders share one edge.
 */
#include "curves/edit/slider_math.h"

#include <algorithm>
#include <cmath>

#include "geometry/xform_utils.h"

namespace zn {
namespace {

double Dist(const TPoint2D& a, const TPoint2D& b) { return std::sqrt(static_cast<double>(PtDistSqr(a, b))); }

}  // namespace

float RescaleSlider(const TPoint2D& anchor, const TPoint2D& oldOther, const TPoint2D& newOther, float s) {
  if (s == 0 || s == 1) return s;
  const double newLen = Dist(anchor, newOther);
  const double len = s * Dist(anchor, oldOther);
  // For a non-negative slider this also catches a new edge of length 0 before the division.
  if (len >= newLen) return 1;
  return static_cast<float>(len / newLen);
}

void LimitSliderPair(float& a, float& b) {
  if (a + b <= 1) return;
  a = a / (a + b);
  // Uses the a just scaled: 0.75 and 0.5 become 0.6 and 0.4.
  b = 1 - a;
}

void BalanceSliderPair(float& a, float& b) {
  // Sliders 0.2 and 0.4 leave a gap of 0.4, so each gains 0.2.
  a = (1 - b + a) / 2;
  b = 1 - a;
}

bool FitSlidersToEdge(const TPoint2D& a, const TPoint2D& b, float& s1, float& s2, const TPoint2D& c) {
  if (s1 + s2 >= 0.99f) return false;
  const double ab = Dist(a, b);
  const double len2 = s2 * ab, len1 = s1 * ab;
  // Taking the larger value keeps the new sliders' sum from exceeding 1 when AC is too short.
  const double divisor = std::max(Dist(a, c), len1 + len2);
  if (!IsNonZero(static_cast<float>(divisor))) return false;
  s2 = static_cast<float>(len2 / divisor);
  s1 = static_cast<float>(len1 / divisor);
  return true;
}

float LineProjectParamClamped(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  const float t = LineProjectParam(a, b, p);
  if (t == kNoProjection) return 0;
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace zn
