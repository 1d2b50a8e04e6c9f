// Compound curves and shared curves.
#include "geometry/curve/compound_geo.h"

#include <gtest/gtest.h>

#include "geometry/curve/geo_stamp.h"
#include "geometry/curve/shared_geo.h"
#include "geometry/geo_curve_test_helpers.h"

namespace zn {
namespace {

using test::CurveOfCircle;
using test::CurveOfRect;
using test::ExpectRectNear;

TEST(GeoStamp, IncreasesWithEveryCall) {
  // Stamps may have been drawn before this test runs, so the first one only has a lower bound.
  // Nothing may draw a stamp between the two calls, or the step of one fails.
  const int32_t a = NewGeoStamp();
  EXPECT_GE(a, 1);
  EXPECT_EQ(NewGeoStamp(), a + 1);
}

TEST(CompoundGeo, EmptyCompoundHasEmptyBoundsAndNoHits) {
  auto g = TCompoundGeo::Create();
  EXPECT_EQ(g->GetCount(), 0);
  EXPECT_EQ(g->GetBounds(), kEmptyCurveBounds);
  EXPECT_EQ(g->HitTest({0, 0}, 1, 1), 0);
  EXPECT_EQ(g->GetCurve(0), nullptr);
  // A null curve is ignored and takes no slot in the list.
  g->Add(nullptr);
  EXPECT_EQ(g->GetCount(), 0);
}

TEST(CompoundGeo, BoundsAndHitsOverAllCurves) {
  auto g = TCompoundGeo::Create();
  g->Add(CurveOfRect({0, 0, 10, 10}));
  const TAffineMatrix m = test::Translation(100, 0);
  g->Add(CurveOfCircle({0, 0}, 5, &m));
  // The circle spans x 95 to 105 and y -5 to 5 once moved, so it sets the top and right edges and
  // the square sets the other two.
  ExpectRectNear(g->GetBounds(), {0, -5, 105, 10}, 1e-5f);
  ExpectRectNear(g->GetTransformedBounds(test::ScaleBy(2, 1)), {0, -5, 210, 10}, 1e-4f);
  // The circle's centre gives 2, while (10, 5), a point on the square's right edge, gives 3.
  EXPECT_EQ(g->HitTest({100, 0}, 1, 0), 2);
  EXPECT_EQ(g->HitTest({10, 5}, 1, 1), 3);
  EXPECT_EQ(g->GetCurve(2), nullptr);
  EXPECT_EQ(g->GetCurve(-1), nullptr);
}

TEST(CompoundGeo, TransformMovesTheCurvesAndTheirBounds) {
  auto g = TCompoundGeo::Create();
  g->Add(CurveOfRect({0, 0, 10, 10}));
  // Doubling and then shifting by 5 takes x from 0..10 to 5..25.
  g->Transform(test::ScaleBy(2, 2, 5, 0));
  // The bounds follow the curves without an explicit invalidation.
  ExpectRectNear(g->GetBounds(), {5, 0, 25, 20}, 1e-5f);
  // This changes the curve behind the compound's back, so the bounds read above must be
  // invalidated before they are read again.
  g->GetCurve(0)->SetMatrix({});
  g->InvalidateBounds();
  ExpectRectNear(g->GetBounds(), {0, 0, 10, 10}, 0);
}

TEST(CompoundGeo, MergeIntoFirstKeepsWorldPositions) {
  auto g = TCompoundGeo::Create();
  const TAffineMatrix first = test::ScaleBy(2, 2, 100, 0);
  g->Add(CurveOfRect({0, 0, 1, 1}, &first));
  g->Add(CurveOfRect({0, 0, 10, 10}));
  const TAffineMatrix third = test::Translation(0, 50);
  auto open = test::CurveOfPolyline({{0, 0}, {5, 0}});
  open->SetMatrix(third);
  g->Add(std::move(open));
  g->GetCurve(0)->Color = 0x1234;
  // The result has a single matrix, the first curve's, so the other curves' points must be
  // re-expressed under it. The second square's corner (10, 10) becomes (-45, 5), since 2 * -45 +
  // 100 = 10 and 2 * 5 = 10.
  g->MergeIntoFirst();
  ASSERT_EQ(g->GetCount(), 1);
  const TGeoCurve& merged = *g->GetCurve(0);
  EXPECT_EQ(merged.GetMatrix(), first);
  EXPECT_EQ(merged.Color, 0x1234u);
  ASSERT_EQ(merged.GetContourCount(), 3);
  ExpectRectNear(merged.GetContour(0)->GetBounds(), {100, 0, 102, 2}, 1e-5f);
  ExpectRectNear(merged.GetContour(1)->GetBounds(), {0, 0, 10, 10}, 1e-4f);
  ExpectRectNear(merged.GetContour(2)->GetBounds(), {0, 50, 5, 50}, 1e-4f);
  // Being open or closed is kept for each contour, so the polyline stays open beside the closed
  // squares.
  EXPECT_TRUE(merged.GetContour(1)->Closed);
  EXPECT_FALSE(merged.GetContour(2)->Closed);
  ExpectRectNear(g->GetBounds(), {0, 0, 102, 50}, 1e-4f);
}

TEST(CompoundGeo, QuadraticCopyIsInWorldCoordinatesAndOrientedOnRequest) {
  auto g = TCompoundGeo::Create();
  const TAffineMatrix m = test::Translation(50, 0);
  g->Add(CurveOfCircle({0, 0}, 10, &m));
  g->Add(CurveOfRect({0, 0, 10, 10})->MakeReversedCopy());  // negative area
  g->Add(test::CurveOfPolyline({{0, 0}, {10, 0}}));         // zero area
  auto plain = g->MakeQuadraticCopy(false, 0.1f);
  auto oriented = g->MakeQuadraticCopy(true, 0.1f);
  EXPECT_NE(plain->Stamp, g->Stamp);
  ASSERT_EQ(oriented->GetCount(), 3);
  // The placement is worked into the points, leaving an identity matrix: a circle of radius 10
  // around x = 50 spans 40 to 60.
  EXPECT_EQ(oriented->GetCurve(0)->GetMatrix(), TAffineMatrix{});
  ExpectRectNear(oriented->GetCurve(0)->GetBounds(), {40, -10, 60, 10}, 1e-3f);
  // Without the request the reversed square keeps its negative area; with it the square is turned
  // round to +100. The flat polyline has no orientation to correct and stays at 0.
  EXPECT_LT(plain->GetCurve(1)->GetArea(), 0);
  EXPECT_FLOAT_EQ(oriented->GetCurve(1)->GetArea(), 100);
  EXPECT_EQ(oriented->GetCurve(2)->GetArea(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_GE(oriented->GetCurve(i)->GetArea(), 0) << i;
}

TEST(CompoundGeo, TransformedCopyKeepsTheStampAndCombinesOnRequest) {
  auto g = TCompoundGeo::Create();
  const TAffineMatrix m = test::Translation(50, 0);
  g->Add(CurveOfRect({0, 0, 10, 10}, &m));
  const TRef<IMatrix> twice = AffineToIMatrix(test::ScaleBy(2, 2));
  // The flag decides whether the curve's own placement is included. With it, x = 10 goes to 10 * 2
  // + 50 = 70; without it, to 20. Placing first and scaling second would give 120.
  auto combined = g->MakeTransformedCopy(twice.get(), true);
  auto alone = g->MakeTransformedCopy(twice.get(), false);
  EXPECT_EQ(combined->Stamp, g->Stamp);
  // Map acts on the local points first, the placement after it.
  ExpectRectNear(combined->GetBounds(), {50, 0, 70, 20}, 1e-5f);
  ExpectRectNear(alone->GetBounds(), {0, 0, 20, 20}, 1e-5f);
  EXPECT_EQ(combined->GetCurve(0)->GetMatrix(), TAffineMatrix{});

  auto clone = g->Clone();
  // A clone draws a new stamp, unlike the transformed copies above. Its curves are separate
  // objects with equal points.
  EXPECT_NE(clone->Stamp, g->Stamp);
  EXPECT_EQ(clone->GetCurve(0)->GetPoints(), g->GetCurve(0)->GetPoints());
  EXPECT_NE(clone->GetCurve(0), g->GetCurve(0));
}

TEST(CompoundGeo, ReverseOrderTurnsTheListAround) {
  auto g = TCompoundGeo::Create();
  for (int32_t i = 0; i < 3; ++i) {
    auto c = CurveOfRect({0, 0, 1, 1});
    // The tag records the insertion position and has to be set before the curve is moved into the
    // compound.
    c->Tag = i;
    g->Add(std::move(c));
  }
  g->ReverseOrder();
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(g->GetCurve(i)->Tag, 2 - i);
}

TEST(SharedGeo, HoldersShareOneCurveUntilOneMakesItUnique) {
  // Ownership goes to the first holder on the next line. The raw pointer stays only for comparison
  // and must not be deleted here.
  TGeoCurve* curve = CurveOfCircle({0, 0}, 1).release();
  auto a = std::make_unique<TSharedGeo>(curve);
  auto b = TSharedGeo::CreateShared(a.get());
  EXPECT_EQ(curve->GetShareCount(), 2);
  EXPECT_EQ(b->GetCurve(), curve);
  EXPECT_EQ(b->Stamp, a->Stamp);

  const int32_t before = a->Stamp;
  // With two holders, this gives the caller its own copy under a newer stamp and drops its share
  // of the old curve, which the other holder keeps unchanged.
  a->MakeUnique();
  EXPECT_NE(a->GetCurve(), curve);
  EXPECT_GT(a->Stamp, before);
  EXPECT_EQ(a->GetCurve()->GetShareCount(), 1);
  EXPECT_EQ(curve->GetShareCount(), 1);
  EXPECT_EQ(b->GetCurve(), curve);
  EXPECT_EQ(a->GetCurve()->GetPoints(), curve->GetPoints());

  // A sole holder changes its curve in place.
  const TGeoCurve* own = a->GetCurve();
  const int32_t stamp = a->Stamp;
  // The share count is 1 by now, so no copy is made and the stamp stays as it was.
  EXPECT_EQ(a->GetUniqueCurve(), own);
  EXPECT_EQ(a->Stamp, stamp);
  // Both curves are freed once each as the holders go (checked by the
  // sanitizer build).
  a.reset();
  b.reset();
}

TEST(SharedGeo, EmptyHoldersAndClones) {
  auto empty = TSharedGeo::CreateShared(nullptr);
  EXPECT_EQ(empty->GetCurve(), nullptr);
  // 0 lies below the stamps drawn for real curves, which start at 1.
  EXPECT_EQ(empty->Stamp, 0);
  empty->MakeUnique();
  EXPECT_EQ(empty->GetCurve(), nullptr);

  TSharedGeo holder(CurveOfRect({0, 0, 1, 1}));
  EXPECT_GT(holder.Stamp, 0);
  auto clone = holder.Clone();
  // Cloning a holder adds a share to the same curve, whereas cloning a compound copies its curves.
  EXPECT_EQ(clone->GetCurve(), holder.GetCurve());
  EXPECT_EQ(holder.GetCurve()->GetShareCount(), 2);
  // Dropping the clone gives back one share and leaves the curve alive for the remaining holder.
  clone.reset();
  EXPECT_EQ(holder.GetCurve()->GetShareCount(), 1);
}

}  // namespace
}  // namespace zn
