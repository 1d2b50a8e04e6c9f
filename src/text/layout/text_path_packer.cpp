/*
 * Walks the characters of each paragraph along a contour by arc length, giving each one a position
 * and an angle. Pack lets the base class stack the paragraphs from last to first and hands each to
 * PlaceOnPath with its distance from the curve. PlaceOnPath relies on the widths that this
 * stacking has just laid out.
 */
#include "text/layout/text_path_packer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/general_utils.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

namespace {

// The curvature's share in the step to the next character, and its limit.
constexpr float kBendShare = -0.5f;
constexpr float kBendLimit = 1.0f;
constexpr float kBendStep = 0.25f;

// V brought into 0..L.
float Wrap(float v, float l) {
  // fmod keeps the sign of v, so -3 with length 10 gives -3 and then 7.
  const float r = std::fmod(v, l);
  return r < 0 ? r + l : r;
}

}  // namespace

void TPathTextPacker::Pack() {
  if (!Path || Path->GetContourCount() == 0) return;
  StackFromLast([this](TProxyLine& line, float offset) { PlaceOnPath(line, offset); });
}

void TPathTextPacker::PlaceOnPath(TProxyLine& line, float offset) const {
  if (!Path || Path->GetContourCount() == 0) return;
  const float start = std::fmod(StartOffset, 1.0f);
  const TGeoContour& contour = *Path->GetContour(0);
  float length = contour.GetLength();
  // The length is a divisor below.
  if (AlmostZero(length)) length = 1;
  const TRef<IMatrix> map = AffineToIMatrix(Path->GetMatrix());
  const float anchorLength = contour.GetLengthAt(contour.GetStartParam(map.get()));
  // With the anchor at 50, width 20, StartOffset 0.25 and length 100, the text starts at 50 - 10 +
  // 25 = 65.
  float anchor = Wrap(anchorLength - line.Width / 2 + start * length, length);
  for (TProxyChar* p : line.Proxies) {
    const float advance = p->Width + p->SpacingAfter;
    const float centre = Wrap((anchor + advance / 2) / length, 1.0f) * length;
    const float t = std::max(contour.GetParamAtLength(centre), 0.0f);
    TPoint2D point, tangent;
    contour.GetPointAt(t, point, tangent);
    const float angle = std::atan2(tangent.Y, tangent.X);
    // For a path running right the angle is 0 and the normal points to negative y, so a positive
    // offset moves the text up.
    const float normal = angle - std::numbers::pi_v<float> / 2;
    p->Advance = advance;
    p->Angle = angle;
    // The curve is sampled at the character's centre; going back half the advance along the
    // tangent gives its origin.
    p->X = point.X - advance / 2 * std::cos(angle) + offset * std::cos(normal);
    p->Y = point.Y - advance / 2 * std::sin(angle) + offset * std::sin(normal);
    const float bend = std::clamp(kBendShare * contour.GetCurvatureAt(t) * advance, -kBendLimit, kBendLimit);
    // The bend stays within -1..1, so the step is 0.75 to 1.25 times the advance. Curvature 0.02
    // and advance 10 give a bend of -0.1 and a step of 9.75.
    anchor += advance * (1 + bend * kBendStep);
  }
}

}  // namespace zn
