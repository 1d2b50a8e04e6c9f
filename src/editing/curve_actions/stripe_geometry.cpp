#include "editing/curve_actions/stripe_geometry.h"

#include <cmath>
#include <numbers>

namespace zn {
namespace {

// The fill reference of masks: the stripe object is cut out, never shown.
constexpr uint32_t kMaskFillRef = 0xC0000000;
constexpr float kStripeCurveTolerance = 0.0001f;
// Lengths at or below this count as no extent.
constexpr double kMinExtent = 1e-6;
// The stripes stand 1 unit past the objects, so that cuts leave no slivers.
constexpr float kStripeOverhang = 1;

}  // namespace

bool IsVerticalStripes(TStripeMethod method) { return static_cast<int32_t>(method) > 3; }

bool IsGradedStripes(TStripeMethod method) {
  switch (method) {
    case TStripeMethod::BottomToTop:
    case TStripeMethod::TopToBottom:
    case TStripeMethod::LeftToRight:
    case TStripeMethod::RightToLeft:
      return true;
    default:
      return false;
  }
}

std::vector<TRect2D> ComputeStripes(TStripeMethod method, int32_t count, float width, const TRect2D& bounds) {
  if (!RectIsValid(bounds) || count < 1) return {};
  const TRect2D band = RectInflate(bounds, kStripeOverhang);
  const bool vertical = IsVerticalStripes(method);
  const bool graded = IsGradedStripes(method);
  const bool mirrored = method == TStripeMethod::BottomToTop || method == TStripeMethod::LeftToRight;
  const double length = vertical ? RectWidth(bounds) : RectHeight(bounds);
  if (!(length > kMinExtent)) return {};
  // Stripe centres lie on T; a graded band maps T onto the length through
  // a quarter cosine, which flattens towards its far end.
  const double span = graded ? std::numbers::pi * length / 2 : length;
  int32_t n = count;
  const double gap = span / (2.0 * n);
  double w = width > 0 ? width : gap;
  if (2 * gap <= w) {
    n = 1;
    w = span / 2;
  }
  std::vector<TRect2D> stripes;
  stripes.reserve(n);
  for (int32_t i = 0; i < n; ++i) {
    const double centre = (2.0 * i + 1) * span / (2.0 * n);
    double a = centre - w / 2;
    double b = centre + w / 2;
    if (graded) {
      a = length * std::cos(a / length);
      b = length * std::cos(b / length);
    }
    if (mirrored) {
      const double from = length - b;
      b = length - a;
      a = from;
    }
    TRect2D r = band;
    if (vertical) {
      r.Left = static_cast<float>(band.Left + a);
      r.Right = static_cast<float>(band.Left + b);
    } else {
      r.Top = static_cast<float>(band.Top + a);
      r.Bottom = static_cast<float>(band.Top + b);
    }
    stripes.push_back(RectNormalize(r));
  }
  return stripes;
}

TGeoCurvePtr StripeCurve(const std::vector<TRect2D>& stripes) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(kStripeCurveTolerance);
  bool any = false;
  for (const TRect2D& r : stripes) {
    if (!RectIsValid(r)) continue;
    curve->AddRect(r);
    any = true;
  }
  curve->EndUpdate();
  if (!any) return nullptr;
  curve->Color = kMaskFillRef;
  return curve;
}

}  // namespace zn
