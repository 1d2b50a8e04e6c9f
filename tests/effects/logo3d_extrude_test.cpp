// The extrusion of a 3-D logo: normalising, projecting, side walls, front
// faces, slabs, lighting, shadows and the inverse mappings of the handles.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/logo3d/geo_logo.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

constexpr uint32_t kRed = 0xFFFF0000;

// Builds one closed curve with its corners in the order left-top, right-top, right-bottom,
// left-bottom. The order matters to code that tells a wall's front from its back by the direction
// of the contour.
TRef<TCompoundGeo> Rectangle(const TRect2D& r, uint32_t colour = kRed) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->Color = colour;
  curve->BeginUpdate(0.0001f);
  for (TPoint2D p : {TPoint2D{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}})
    curve->AddPoint(p);
  curve->EndContour(true);
  curve->EndUpdate();
  TRef<TCompoundGeo> geo = TCompoundGeo::Create();
  geo->Add(std::move(curve));
  return geo;
}

constexpr TRect2D kOutline{10, 20, 30, 60};

void ExpectRectNear(const TRect2D& a, const TRect2D& b, float tol) {
  EXPECT_NEAR(a.Left, b.Left, tol);
  EXPECT_NEAR(a.Top, b.Top, tol);
  EXPECT_NEAR(a.Right, b.Right, tol);
  EXPECT_NEAR(a.Bottom, b.Bottom, tol);
}

// Every test gets a fresh engine holding the 20 by 40 outline, so parameters set in one test do
// not reach another. Tests change Params first and then call Apply.
class LogoExtrusion : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetOutline(Rectangle(kOutline).get());
    engine.Params->SetInt(kLogoShadowMode, 0);
  }
  T3DLogo& Logo() { return *engine.Logo; }
  TGeoLogo engine;
};

TEST_F(LogoExtrusion, TheOutlineIsNormalisedOntoItsLongerSide) {
  const TRect2D welded = Logo().Welded->GetBounds();
  // The outline's centre is (20,40) and half its longer side is 20, so the left side becomes (10 -
  // 20) / 20 = -0.5 and the top (20 - 40) / 20 = -1. Placement undoes this: -0.5 * 20 + 20 is 10
  // again.
  ExpectRectNear(welded, {-0.5f, -1, 0.5f, 1}, 1e-5f);
  ExpectRectNear(BoundsRect(AffineTransformRect(Logo().Placement, {-0.5f, -1, 0.5f, 1})), kOutline, 1e-4f);
}

TEST_F(LogoExtrusion, UnturnedLogoShowsItsFrontWhereTheOutlineWasAndNoSides) {
  engine.Params->SetFloat(kLogoRotationX, 0);
  engine.Params->SetFloat(kLogoRotationY, 0);
  ASSERT_TRUE(engine.Apply());
  // The logo still has depth here, so the span list exists but is empty. Without depth there is no
  // list at all.
  ASSERT_TRUE(Logo().Spans);
  EXPECT_EQ(Logo().Spans->GetCount(), 0);
  ASSERT_TRUE(Logo().FrontGeo);
  ExpectRectNear(Logo().FrontGeo->GetBounds(), kOutline, 1e-3f);
  ExpectRectNear(engine.GetBounds(), kOutline, 1e-3f);
  EXPECT_EQ(engine.GetRebuilt(), 1);
  // Light from the viewer on a face turned to it.
  EXPECT_EQ(Logo().FrontGeo->GetCurve(0)->Color, kRed);
}

TEST_F(LogoExtrusion, TurnedLogoShowsShadedSideWallsInPaintingOrder) {
  ASSERT_TRUE(engine.Apply());
  ASSERT_TRUE(Logo().Spans && Logo().SideGeo);
  EXPECT_GT(Logo().Spans->GetCount(), 0);
  // The side colour is silver by default; each wall is lit by its own normal.
  int32_t faces = 0;
  // The counter runs on across the spans, so the curves of SideGeo must follow the faces span by
  // span. A change of order in only one of the two lists shows up as a wrong colour, as the two
  // visible walls have different normals.
  for (const auto& span : Logo().Spans->Spans)
    for (const T3DSegPtr& f : span->Faces) {
      EXPECT_LT(ScreenArea(*f), 0) << "only faces turned to the viewer are kept";
      // Asserted before the lookup, so that GetCurve is not asked for a curve past the end.
      ASSERT_LT(faces, Logo().SideGeo->GetCount());
      EXPECT_EQ(Logo().SideGeo->GetCurve(faces++)->Color, Logo().ShadeColor(0xFFC0C0C0, f->Factor));
    }
  EXPECT_EQ(faces, Logo().SideGeo->GetCount());
  // A rectangle turned about both axes shows two of its walls.
  EXPECT_EQ(faces, 2);
  EXPECT_TRUE(RectIsValid(engine.GetBounds()));
  // Matrix carries the logo's own origin to the place where it is shown. A point on the logo
  // answers 2 and a miss answers 0.
  EXPECT_EQ(engine.HitTest(AffineTransformPt(engine.Matrix, {0, 0})), 2);
  EXPECT_EQ(engine.HitTest({1000, 1000}), 0);
}

TEST_F(LogoExtrusion, NoDepthGivesNoWalls) {
  engine.Params->SetFloat(kLogoDepth, 0);
  ASSERT_TRUE(engine.Apply());
  // With no depth both side results are null, not empty, so callers have to test the pointers
  // before using them.
  EXPECT_FALSE(Logo().Spans);
  EXPECT_FALSE(Logo().SideGeo);
  EXPECT_TRUE(Logo().FrontGeo);
}

TEST_F(LogoExtrusion, ABendCutsOneSlabPerStartedDegree) {
  // 0.0523 radians is about 2.997 degrees, which starts a third degree and so gives three slabs. A
  // value just above 0.05236 would start a fourth.
  engine.Params->SetFloat(kLogoBend, 0.0523f);
  ASSERT_TRUE(engine.Apply());
  ASSERT_EQ(Logo().FrontSlabs.size(), 3u);
  ASSERT_EQ(Logo().SideSlabs.size(), 3u);
  // The inner cuts divide -1 to 1 into three parts of 2/3 each. The outermost bounds go out to -2
  // and 2, past the normalised outline, so no point of it lies beyond the first or last slab.
  const float edges[] = {-2, -1.0f / 3, 1.0f / 3, 2};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(Logo().FrontSlabs[i]->Slab.Left, edges[i], 1e-6f);
    EXPECT_NEAR(Logo().FrontSlabs[i]->Slab.Right, edges[i + 1], 1e-6f);
  }
  ASSERT_TRUE(Logo().FrontGeo);
  EXPECT_GT(Logo().FrontGeo->GetCount(), 0);
  EXPECT_TRUE(Logo().SideGeo);
  // A damaged angle asks for no more slabs than a few full turns.
  engine.Params->SetFloat(kLogoBend, 1e30f);
  engine.Apply();
  // At one slab per degree, 3600 slabs are ten full turns. The result of Apply is left unchecked,
  // as only the limit on the slab count matters here.
  EXPECT_LE(Logo().FrontSlabs.size(), 3600u);
}

TEST_F(LogoExtrusion, ASmallBendBendsTheWallsButKeepsTheFrontFlat) {
  // 0.005 radians is about 0.29 degrees, less than one degree, so the walls get a single slab.
  engine.Params->SetFloat(kLogoBend, 0.005f);
  ASSERT_TRUE(engine.Apply());
  EXPECT_EQ(Logo().SideSlabs.size(), 1u);
  ASSERT_TRUE(Logo().FrontGeo);
  EXPECT_EQ(Logo().FrontGeo->GetCount(), 1) << "one flat curve per outline curve";
}

TEST(LogoShading, ViewerLightAndTwoStepShading) {
  T3DLogo logo;
  logo.LightMode = 0;
  logo.UpdateLight();
  // The viewer looks along positive z, so a normal with z = -1 points at the light and gets the
  // full factor 1. The opposite normal gets 0.
  EXPECT_FLOAT_EQ(logo.Shade({0, 0, -1}), 1);
  EXPECT_FLOAT_EQ(logo.Shade({0, 0, 1}), 0);
  logo.ShadeMode = 1;
  // Each factor has to give one of two colours, with nothing between them. The alpha 0x40 of the
  // input becomes 0xFF in both. The factor at which the step happens is not fixed here.
  for (float factor : {0.0f, 0.3f, 0.5f, 0.6f, 1.0f}) {
    const uint32_t c = logo.ShadeColor(0x40808080, factor);
    EXPECT_TRUE(c == 0xFF545454 || c == 0xFF808080) << factor << " gives " << std::hex << c;
  }
  logo.ShadeMode = 2;
  // Shade mode 2 returns the colour untouched whatever the factor, and so keeps its alpha of 0x40
  // as well.
  EXPECT_EQ(logo.ShadeColor(0x40808080, 0.1f), 0x40808080u);
}

TEST(LogoShadow, AFloorShadowNeedsLightFromAbove) {
  TGeoLogo engine;
  engine.SetOutline(Rectangle(kOutline).get());
  engine.Params->SetFloat(kLogoRotationX, 0);
  engine.Params->SetFloat(kLogoRotationY, 0);
  engine.Params->SetInt(kLogoShadowMode, 2);
  engine.Params->SetFloat(kLogoLightElevation, 0);  // level light: no floor shadow
  ASSERT_TRUE(engine.Apply());
  ASSERT_TRUE(engine.Logo->ShadowGeo);
  // ShadowGeo is still made under level light, but it then covers just the outline instead of
  // falling to the floor.
  ExpectRectNear(engine.Logo->ShadowGeo->GetBounds(), kOutline, 1e-3f);
  engine.Params->SetFloat(kLogoLightElevation, 0.7f);
  ASSERT_TRUE(engine.Apply());
  const TRect2D shadow = engine.Logo->ShadowGeo->GetBounds();
  // Y grows downwards, so a larger Bottom is lower on screen. The shadow must reach below 60.5 and
  // its top must lie below 30, while the logo itself spans 20 to 60.
  EXPECT_GT(shadow.Bottom, kOutline.Bottom + 0.5f) << "the shadow falls below the logo";
  EXPECT_GT(shadow.Top, kOutline.Top + 10) << "and lies flat on the floor";
  EXPECT_EQ(engine.Logo->ShadowGeo->GetCurve(0)->Color, kLogoShadowColour);
}

TEST(LogoHandles, HandlePositionsMapBackToTheirAngles) {
  TGeoLogo engine;
  engine.SetOutline(Rectangle(kOutline).get());
  engine.Params->SetInt(kLogoLightMode, 2);
  engine.Params->SetFloat(kLogoLightAzimuth, 0.3f);
  engine.Params->SetFloat(kLogoLightElevation, 0.2f);
  ASSERT_TRUE(engine.Apply());
  float ax = 0, ay = 0;
  // No rotation is set in this test, so the angles that come back, -0.3 and 0.5, are the
  // parameters' defaults. HandlePos and PointToRotation have to stay exact inverses, or a handle
  // would jump when it is grabbed.
  ASSERT_TRUE(engine.Logo->PointToRotation(engine.HandlePos(kLogoRotateHandle, false), ax, ay));
  EXPECT_NEAR(ax, -0.3f, 1e-4f);
  EXPECT_NEAR(ay, 0.5f, 1e-4f);
  TVec3 v;
  ASSERT_TRUE(engine.Logo->PointToLightVector(engine.HandlePos(kLogoLightHandle, false), v));
  float azimuth = 0, elevation = 0;
  // The way back takes two steps, from the point to a light vector and from the vector to the
  // angles. Both steps can fail, so each is asserted before its result is used.
  ASSERT_TRUE(TGeoLogo::LightAngles(v, azimuth, elevation));
  EXPECT_NEAR(azimuth, 0.3f, 1e-3f);
  EXPECT_NEAR(elevation, 0.2f, 1e-3f);
  // Both handles can be hit in light mode 2; far away none.
  EXPECT_EQ(engine.HitHandle(engine.HandlePos(kLogoLightHandle, false), 0.01f), kLogoLightHandle);
  EXPECT_EQ(engine.HitHandle(engine.HandlePos(kLogoRotateHandle, false), 0.01f), kLogoRotateHandle);
  EXPECT_EQ(engine.HitHandle({-1000, -1000}, 0.01f), -1);
}

TEST(LogoProperties, ShadowPropertiesBelongToALitUnbentLogo) {
  TGeoLogo engine;
  TDataList list;
  engine.PublishProps(list);
  EXPECT_FALSE(list.Contains(kPropLogoShadowMode)) << "light from the viewer";
  EXPECT_TRUE(list.Contains(kPropLogoDepth));
  // Only the light mode changes between the two lists, so it alone brings the shadow properties
  // in.
  TDataInt mode(kPropLogoLightMode, 1);
  ASSERT_TRUE(engine.ApplyProp(mode));
  TDataList lit;
  engine.PublishProps(lit);
  EXPECT_TRUE(lit.Contains(kPropLogoShadowMode));
  EXPECT_TRUE(lit.Contains(kPropLogoShadowDistance));
  EXPECT_FALSE(engine.ApplyProp(TDataInt(kPropLogoUnused, 1)));
  EXPECT_TRUE(TGeoLogo::HandlesProp(kPropLogoUnused)) << "handled, though it applies nothing";
  // Gradients are refused for the side colour.
  engine.ApplyProp(TDataInt(kPropLogoSideFillRef, 0x40000001));
  // A refused reference leaves the default side colour in place.
  EXPECT_EQ(engine.GetFillRef(), 0x10C0C0C0);
  engine.ApplyProp(TDataInt(kPropLogoSideFillRef, 0x10123456));
  // Resolving keeps the lower 24 bits and makes the colour opaque, so 0x10123456 becomes
  // 0xFF123456.
  EXPECT_EQ(engine.ResolveColour(engine.GetFillRef()), 0xFF123456u);
}

}  // namespace
}  // namespace zn
