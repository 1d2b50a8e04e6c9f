#include "effects/vector/block_transform.h"

#include <cmath>
#include <vector>

#include "effects/engine/geo_effect.h"
#include "effects/vector/effect_curves.h"
#include "foundation/general_utils.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/solvers/root_solver.h"

namespace zn {
namespace {

constexpr double kParamMargin = 1e-6;
// Quadrilaterals of a smaller area keep the previous side.
constexpr float kSideDecisionArea = 0.1f;

struct TVecD {
  double X, Y;
};

double Cross(const TVecD& u, const TVecD& v) { return u.X * v.Y - u.Y * v.X; }

bool SamePoint(const TPoint2D& a, const TPoint2D& b) {
  const float dx = a.X - b.X, dy = a.Y - b.Y;
  return AlmostZero(dx * dx + dy * dy);
}

}  // namespace

TRect2D TBlockTransform::MapRect(const TRect2D& r) const {
  const TPoint2D a = Map({r.Left, r.Top}), b = Map({r.Right, r.Bottom});
  return {a.X, a.Y, b.X, b.Y};
}

TBlockTransform GetBlockTransform(const TRect2D& r, const TPoint2D& offset, float scale) {
  const float z = ComputeSizeRef(r);
  const float cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  return {scale, cx + offset.X * z - cx * scale, cy + offset.Y * z - cy * scale};
}

float SilhouetteParam(const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, float weight,
                      const TBlockTransform& t) {
  if (SamePoint(start, end)) return -1;
  const double w = weight;
  // Cross product of the tangent with the displacement, times the square
  // of the conic's denominator: a quadratic in u, fitted through three
  // samples.
  auto f = [&](double u) {
    const double a = (1 - u) * (1 - u), b = 2 * w * u * (1 - u), c = u * u;
    const TVecD n{start.X * a + ctrl.X * b + end.X * c, start.Y * a + ctrl.Y * b + end.Y * c};
    const double da = -2 * (1 - u), db = 2 * w * (1 - 2 * u), dc = 2 * u;
    const TVecD dn{start.X * da + ctrl.X * db + end.X * dc, start.Y * da + ctrl.Y * db + end.Y * dc};
    const double d = a + b + c, dd = da + db + dc;
    const TVecD tangent{dn.X * d - n.X * dd, dn.Y * d - n.Y * dd};
    return (t.S - 1) * Cross(dn, n) + Cross(tangent, {t.TX, t.TY});
  };
  const double f0 = f(0), fm = f(0.5), f1 = f(1);
  TPolyCoeffs coeffs{};
  coeffs[2] = 2 * f1 - 4 * fm + 2 * f0;
  coeffs[1] = f1 - f0 - coeffs[2];
  coeffs[0] = f0;
  double t1 = -1, t2 = -1;
  QuadRootsInRange(coeffs, t1, t2, 0);
  auto inside = [](double v) { return v > kParamMargin && v < 1 - kParamMargin; };
  if (inside(t1)) return static_cast<float>(t1);
  if (inside(t2)) return static_cast<float>(t2);
  return -1;
}

TGeoCurvePtr SweepCurve(const TGeoCurve& curve, const TBlockTransform& t) {
  auto out = TGeoCurve::Create();
  out->Color = curve.Color;
  out->Closed = true;
  out->BeginUpdate(kEffectMergeTol);
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    std::vector<TQRSpline> pieces;
    for (const TQRSpline& s : curve.GetContour(c)->GetSplineList()) {
      if (SamePoint(s.StartPt, s.EndPt)) continue;
      const float at = SilhouetteParam(s.StartPt, s.CtrlPt, s.EndPt, s.Weight, t);
      if (at < 0) {
        pieces.push_back(s.Clone());
        continue;
      }
      TPoint2D a0, a1, a2, b0, b1, b2;
      float wa = 0, wb = 0;
      ConicSplit(s.StartPt, s.CtrlPt, s.EndPt, at, s.Weight, a0, a1, a2, b0, b1, b2, wa, wb);
      pieces.emplace_back(a0, a1, a2, wa);
      pieces.emplace_back(b0, b1, b2, wb);
    }
    bool useImage = false;
    bool any = false;
    for (const TQRSpline& p : pieces) {
      const TQRSpline image(t.Map(p.StartPt), t.Map(p.CtrlPt), t.Map(p.EndPt), p.Weight);
      const float g = EdgeArea(p.StartPt, p.EndPt) + EdgeArea(p.EndPt, image.EndPt) +
                      EdgeArea(image.EndPt, image.StartPt) + EdgeArea(image.StartPt, p.StartPt);
      if (AlmostZero(g)) continue;
      if (std::fabs(g) > kSideDecisionArea) useImage = g < 0;
      out->AddSpline(useImage ? &image : &p);
      any = true;
    }
    if (any) out->EndContour(true);
  }
  out->EndUpdate();
  if (out->GetContourCount() == 0) return nullptr;
  return out;
}

}  // namespace zn
