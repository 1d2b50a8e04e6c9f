// T3DLogo: outline set-up, projection, bending, lighting, placement and the
// inverse mappings of the rotate and light handles. The builders of the
// faces are in logo_extrude_build.cpp.
#include "effects/logo3d/logo_extrude.h"

#include <algorithm>
#include <cmath>

#include "curves/weld/geo_welder.h"
#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// Turns an outline into normalised polylines and supplies the projection and light that the face
// builders use. SetOutline comes first, then BuildOutlines, which reads the Source and Placement
// it left. A point is bent if asked, turned about y, turned about x and divided by its distance
// from the eye; the handle inversions run the turns and the projection backwards from a document
// point. Shading reads EffectiveLight, so UpdateLight has to follow a change of light or rotation.
// SetPlacement moves finished faces without rebuilding them.
constexpr TVec3 kViewDirection{0, 0, -1};

// The pair (A, B) turned by Angle: (a cos - b sin, a sin + b cos).
void RotateExtrudePair(float& a, float& b, float angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both results are computed before either argument is overwritten, since each needs the old a
  // and b.
  const double na = a * c - b * s, nb = a * s + b * c;
  a = static_cast<float>(na);
  b = static_cast<float>(nb);
}

// Matrix M as a map for the curve copies.
TRef<IMatrix> MapOf(const TAffineMatrix& m) { return AffineToIMatrix(m); }

}  // namespace

// EffectiveLight can copy Light here because Light is declared first in the class.
T3DLogo::T3DLogo() : Light(Vec3Normalize({1, 1, -1})), EffectiveLight(Light), Bounds(kEmptyCurveBounds) {}

// ---- Outline -------------------------------------------------------------------

void T3DLogo::SetOutline(const TCompoundGeo* geo) {
  Polylines.Reset();
  Welded.reset();
  if (!geo) return;
  const TRect2D r = geo->GetBounds();
  const float w = RectWidth(r), h = RectHeight(r);
  const float size = std::max(w, h);
  const float tol = size / 200;
  const float s = SafeDivide(1, size);
  // An outline without extent keeps the identity placement.
  Placement = TAffineMatrix{};
  if (size > 0 && std::isfinite(size)) {
    TAffineMatrix toNormal;
    // Maps the bounds to a box centred on the origin whose longer side runs from -1 to 1. For 200
    // by 100, s is 0.005 and the box is (-1, -0.5) to (1, 0.5). Placement is the way back, still
    // with y down; BuildOutlines adds the flip.
    AffineRectToRect(r, {-s * w, -s * h, s * w, s * h}, toNormal);
    Placement = AffineInvert(toNormal);
  }
  Source = TCompoundGeo::Create();
  for (int32_t i = 0; i < geo->GetCount(); ++i) {
    const TGeoCurve* curve = geo->GetCurve(i);
    TGeoCurvePtr copy = curve->MakeQuadraticCopy(MapOf(curve->GetMatrix()).get(), tol);
    copy->Color = curve->Color;
    Source->Add(std::move(copy));
  }
  Spans.reset();
  FrontSlabs.clear();
  SideSlabs.clear();
}

// Must run while Placement is still the fit made by SetOutline, because its inverse does the
// normalising. Without a Source both results stay empty.
void T3DLogo::BuildOutlines() {
  Polylines.Reset();
  Welded.reset();
  if (!Source) return;
  // Document space to the normalised plane, y up.
  const TAffineMatrix toNormal = AffineConcat(AffineInvert(Placement), TAffineMatrix{0, 0, 1, 0, 0, -1});
  try {
    weld::TGeoWelder welder;
    if (const TGeoCurvePtr joined = welder.WeldGroup(Source.get(), 0))
      Welded = joined->MakePolylineCopy(MapOf(AffineConcat(joined->GetMatrix(), toNormal)).get(), AngleTolerance);
  } catch (const EAssertionFailed&) {
    // An outline the welder cannot join has no side walls.
    Welded.reset();
  }
  // Made even when welding failed, so the front can still be built while the walls and the shadow,
  // which need Welded, are left out.
  Polylines = TCompoundGeo::Create();
  for (int32_t i = 0; i < Source->GetCount(); ++i) {
    const TGeoCurve* curve = Source->GetCurve(i);
    TGeoCurvePtr copy =
        curve->MakePolylineCopy(MapOf(AffineConcat(curve->GetMatrix(), toNormal)).get(), AngleTolerance);
    copy->Color = curve->Color;
    Polylines->Add(std::move(copy));
  }
}

// ---- Projection ------------------------------------------------------------------

void T3DLogo::SetPerspective(float p) {
  // The lower limit keeps the division finite and puts the eye at 300 at the farthest; 0.5 gives
  // 6.
  Perspective = std::max(p, 0.01f);
  Eye = 3 / Perspective;
}

TSegVertex T3DLogo::Project(float x, float y, float z) const {
  // The y turn comes first and the x turn works on its result. UpdateLight repeats this order and
  // PointToLightVector reverses it, so all three must agree.
  RotateExtrudePair(x, z, RotationY);
  RotateExtrudePair(z, y, RotationX);
  // Points in the plane z = 0 keep their size and farther ones shrink: with Eye 6 and no rotation,
  // (1, 1, 0) lands on (1, -1) and (1, 1, 2) on (0.75, -0.75).
  return {x, y, z, SafeDivide(Eye * x, Eye + z), SafeDivide(-Eye * y, Eye + z)};
}

TPoint2D T3DLogo::ProjectScreen(float x, float y, float z) const { return Project(x, y, z).Screen(); }

void T3DLogo::BendPoint(float& x, float& z) const {
  if (Bend == 0) return;
  const double r = 1.0 / Bend;
  // For a positive Bend this stops the depth at 95% of the radius, so rr stays above zero and the
  // back cannot reach or cross the cylinder's axis.
  const double e = std::min(static_cast<double>(z), 0.95 * r);
  const double rr = r - e;
  const double angle = static_cast<double>(Bend) * x;
  // x becomes arc length along the cylinder. With Bend 0.5, x = 1 and z = 0 the radius is 2 and
  // the angle 0.5, giving x of about 0.959 and z of about 0.245.
  x = static_cast<float>(std::sin(angle) * rr);
  z = static_cast<float>(e + rr * (1 - std::cos(angle)));
}

TSegVertex T3DLogo::ProjectBent(float x, float y, float z) const {
  BendPoint(x, z);
  return Project(x, y, z);
}

// ---- Lighting --------------------------------------------------------------------

void T3DLogo::UpdateLight() {
  TVec3 l = kViewDirection;
  if (LightMode == 1) {
    l = Light;
  } else if (LightMode != 0) {
    l = Light;
    RotateExtrudePair(l.X, l.Z, RotationY);
    RotateExtrudePair(l.Z, l.Y, RotationX);
  }
  EffectiveLight = Vec3Normalize(l);
}

float T3DLogo::Shade(const TVec3& n) const {
  const TVec3 half = Vec3Half(EffectiveLight, kViewDirection);
  const float diffuse = std::max(0.0f, Vec3Dot(EffectiveLight, n));
  // Negative products are cut to 0, so a face turned from the light gets no light rather than a
  // negative amount. The highlight weighs twice the diffuse part: 0.5 for both gives 0.5.
  const float gloss = std::max(0.0f, Vec3Dot(half, n));
  return std::min(1.0f, (2 * gloss + diffuse) / 3);
}

uint32_t T3DLogo::ShadeColor(uint32_t colour, float factor) const {
  if (ShadeMode >= 2) return colour;
  // The factor 1.2 lets well-lit faces exceed their own colour until a channel reaches its cap.
  // With Brightness 1 and LightMix 1, factor 0.5 gives f = 0.6 and a channel of 128 becomes 77.
  float f = std::clamp(factor, 0.0f, 1.0f) * 1.2f * Brightness;
  if (ShadeMode == 1) f = f < 0.66f ? 0.66f : 1.0f;
  uint32_t result = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const float c = static_cast<float>((colour >> shift) & 0xFF) / 255;
    const float lit = std::min(1.0f, LightMix * f * c + (1 - LightMix) * c);
    result |= static_cast<uint32_t>(std::lround(std::max(0.0f, lit) * 255)) << shift;
  }
  return result;
}

// ---- Placement and bounds ----------------------------------------------------------

void T3DLogo::SetPlacement(const TAffineMatrix& m) {
  Placement = m;
  Bounds = kEmptyCurveBounds;
  for (TCompoundGeo* geo : {FrontGeo.get(), SideGeo.get(), ShadowGeo.get()}) {
    if (!geo) continue;
    for (int32_t i = 0; i < geo->GetCount(); ++i) {
      TGeoCurve* curve = geo->GetCurve(i);
      // The points stay in normalised screen space, so a new matrix is enough to move a face.
      curve->SetMatrix(m);
      if (geo != ShadowGeo.get()) Bounds = RectUnion(Bounds, curve->GetLocalBounds());
    }
    // The curves were changed behind the compound's back; GetFaceBounds and GetFullBounds ask the
    // compound for its bounds afterwards.
    geo->InvalidateBounds();
  }
}

TRect2D T3DLogo::GetFaceBounds() const {
  TRect2D r = kEmptyCurveBounds;
  for (const TCompoundGeo* geo : {FrontGeo.get(), SideGeo.get()})
    if (geo) r = RectUnion(r, geo->GetBounds());
  return r;
}

TRect2D T3DLogo::GetFullBounds() const {
  const TRect2D r = GetFaceBounds();
  return ShadowGeo ? RectUnion(r, ShadowGeo->GetBounds()) : r;
}

// ---- Handle inversions -------------------------------------------------------------

TPoint2D T3DLogo::ScreenPlanePoint(const TPoint2D& p) const {
  const TPoint2D q = AffineUntransformPt(Placement, p);
  return {q.X, -q.Y};
}

bool T3DLogo::PointToRotation(const TPoint2D& p, float& angleX, float& angleY) const {
  TPoint2D q = ScreenPlanePoint(p);
  const double r = std::hypot(q.X, q.Y);
  const double m = static_cast<double>(Eye) * Eye;
  // Just inside the outline of the unit sphere as seen from the eye.
  const double t = 0.99 / std::sqrt(1 - 1 / m);
  double v = r * r;
  if (r > t) {
    // Pulls points outside the sphere's outline back to just within it, keeping their direction,
    // so the ray below still hits. With Eye 6 the limit is about 1.004.
    q = {static_cast<float>(q.X * t / r), static_cast<float>(q.Y * t / r)};
    v = static_cast<double>(q.X) * q.X + static_cast<double>(q.Y) * q.Y;
  }
  const double d = v - m * (v - 1);
  double c = 1;
  // Solves for where the ray from the eye through q first meets the unit sphere; the minus sign
  // picks the nearer hit. For q = 0 and Eye 6, c is 5/6 and the point is (0, 0, -1).
  if (d >= 0 && !AlmostZero(static_cast<float>(m + v))) c = (m - std::sqrt(d)) / (m + v);
  TVec3 x = Vec3Normalize({static_cast<float>(c * q.X), static_cast<float>(c * q.Y),
                           static_cast<float>(Eye * c - Eye)});
  // The literal rounds to 1 as a float, so this trims only rounding overshoot, for which asin
  // would return NaN.
  if (x.X > 0.99999999f) x.X = 1;
  if (x.X < -0.99999999f) x.X = -1;
  const float ay = std::asin(x.X);
  // Project takes (0, 0, -1) to x = sin(ay) and y = -cos(ay) sin(ax); these two lines solve that
  // for the angles.
  const float ax = std::asin(std::clamp(SafeDivide(x.Y, -std::cos(ay)), -1.0f, 1.0f));
  // A perspective too strong for the sphere's outline has no answer.
  if (!std::isfinite(ax) || !std::isfinite(ay)) return false;
  angleX = ax;
  angleY = ay;
  return true;
}

bool T3DLogo::PointToLightVector(const TPoint2D& p, TVec3& v) const {
  TPoint2D q = ScreenPlanePoint(p);
  double r = std::hypot(q.X, q.Y);
  const double m = static_cast<double>(Eye) * Eye;
  const double o = 3.999 / std::sqrt(4 - 4 / m);
  if (r > o) {
    q = {static_cast<float>(q.X * o / r), static_cast<float>(q.Y * o / r)};
    r = std::hypot(q.X, q.Y);
  }
  const double r2 = r * r;
  const double u = 4 * r2 - (r2 - 4) * m;
  double w = 1;
  // The same ray test as in PointToRotation, against a sphere of radius 2. For the centre and Eye
  // 6, w is 2/3, z is -2, and normalising gives (0, 0, -1).
  if (u >= 0 && !AlmostZero(static_cast<float>(r2 + m))) w = (m - std::sqrt(u)) / (r2 + m);
  TVec3 result{static_cast<float>(w * q.X), static_cast<float>(w * q.Y), static_cast<float>(Eye * w - Eye)};
  if (LightMode > 1) {
    // Undoes the turns of UpdateLight in reverse order, x before y, so the result is in the logo's
    // own space like Light.
    RotateExtrudePair(result.Z, result.Y, -RotationX);
    RotateExtrudePair(result.X, result.Z, -RotationY);
  }
  result = Vec3Normalize(result);
  if (!std::isfinite(result.X) || !std::isfinite(result.Y) || !std::isfinite(result.Z)) return false;
  // Written only on success, so the caller's vector survives a false return.
  v = result;
  return true;
}

}  // namespace zn
