/*
 * Runs points, curves and images through a list of warps and compares the results with the warps
 * applied by hand. A chain turns its list into one point map, which is then used to bend curves
 * and to place the grid of a mesh; the mesh in turn draws a bitmap cell by cell. The affine part
 * of the warps is also reported as a combined transform, apart from the bending. The local warp
 * classes keep these two parts easy to compute, so the expected positions can be derived in the
 * tests.
 */
#include "geometry/warp/warp_chain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/geo_curve_test_helpers.h"
#include "geometry/warp/warp_mesh.h"

namespace zn {
namespace {

using test::CurveOfRect;
using test::ExpectRectNear;
using test::ScaleBy;
using test::Translation;

// A warp that maps points through an affine map and reports it as its
// transform, or bends them along a parabola.
class TTestWarp final : public TInterfacedObj, public IWarpObj {
 public:
  explicit TTestWarp(const TAffineMatrix& m, float bend = 0) : m_(m), bend_(bend) {}

  void MapPoint(const TPoint2D& p, TPoint2D& q) const override {
    q = AffineTransformPt(m_, p);
    // The bend uses the X that the affine map has already produced: with a bend of 0.01, X = 10
    // moves the point by 1 in Y.
    q.Y += bend_ * q.X * q.X;
  }
  // The bend is left out of the reported transform, so the combined transform of a chain describes
  // the affine maps alone.
  void GetTransform(TAffineMatrix& m) const override { m = m_; }
  void GetBounds(TRect2D& r) const override { r = {0, 0, 100, 100}; }

 private:
  TAffineMatrix m_;
  float bend_;
};

TRef<IWarpObj> Warp(const TAffineMatrix& m, float bend = 0) { return TRef<IWarpObj>(MakeRef<TTestWarp>(m, bend)); }

TRef<TWarpChain> Chain(TWarpList warps) { return MakeRef<TWarpChain>(std::move(warps)); }

TPoint2D Mapped(const TPointMapFunc& map, TPoint2D p) {
  TPoint2D q;
  map(p, q);
  return q;
}

TEST(WarpChain, AnEmptyChainLeavesPointsAndGivesNoWarpedCurve) {
  const TRef<TWarpChain> chain = Chain({});
  EXPECT_EQ(chain->GetCount(), 0);
  EXPECT_FALSE(chain->SingleWarp);
  EXPECT_EQ(Mapped(chain->PointMap, {3, 4}), (TPoint2D{3, 4}));
  EXPECT_EQ(chain->GetCombinedTransform(), TAffineMatrix{});
  // Null means that there is no warped curve, so callers must be ready for it; a missing source
  // gives the same answer even when there is a warp.
  EXPECT_EQ(chain->WarpCurve(CurveOfRect({0, 0, 10, 10}).get()), nullptr);
  EXPECT_EQ(Chain({Warp(ScaleBy(2, 2))})->WarpCurve(nullptr), nullptr);
}

TEST(WarpChain, OneWarpMapsExactlyAsThatWarp) {
  const TRef<IWarpObj> warp = Warp(ScaleBy(2, 3, 1, 1), 0.01f);
  // The null entry is dropped from the list. The count is then 1 and the chain qualifies for its
  // single-warp form.
  const TRef<TWarpChain> chain = Chain({warp, nullptr});
  EXPECT_EQ(chain->GetCount(), 1);
  EXPECT_EQ(chain->SingleWarp, warp);
  for (TPoint2D p : {TPoint2D{0, 0}, TPoint2D{5, -7}, TPoint2D{12.5f, 3}}) {
    TPoint2D expected;
    warp->MapPoint(p, expected);
    EXPECT_EQ(Mapped(chain->PointMap, p), expected);
    TPoint2D q;
    chain->MapPointSingle(p, q);
    // The direct method and the stored point map must agree exactly, as no tolerance is given.
    EXPECT_EQ(q, expected);
  }
}

TEST(WarpChain, WarpsApplyInListOrder) {
  // Doubling then moving differs from moving then doubling.
  const TRef<TWarpChain> chain = Chain({Warp(ScaleBy(2, 2)), Warp(Translation(10, 0))});
  EXPECT_EQ(chain->GetCount(), 2);
  EXPECT_FALSE(chain->SingleWarp);
  // (1, 1) is doubled to (2, 2) and then moved to (12, 2). The reverse order would give (22, 2).
  EXPECT_EQ(Mapped(chain->PointMap, {1, 1}), (TPoint2D{12, 2}));
  TPoint2D q;
  chain->MapPointChain({1, 1}, q);
  EXPECT_EQ(q, (TPoint2D{12, 2}));
  EXPECT_EQ(chain->GetCombinedTransform(), ScaleBy(2, 2, 10, 0));
}

TEST(WarpChain, AWarpedCurveCarriesTheBendInItsPointsAndThePlacementInItsMatrix) {
  const TAffineMatrix placement = ScaleBy(2, 2, 5, 5);
  const TGeoCurvePtr source = CurveOfRect({0, 0, 20, 10}, &placement);
  source->Tag = 7;
  const TRef<TWarpChain> chain = Chain({Warp(Translation(1, 2), 0.002f), Warp(ScaleBy(1, 1, 0, 3))});
  const TGeoCurvePtr warped = chain->WarpCurve(source.get());
  ASSERT_TRUE(warped);
  EXPECT_EQ(warped->Tag, 7);
  // The placement comes first, then the transforms of the warps. The bend can't appear in this
  // matrix and shows up in the points alone.
  EXPECT_EQ(warped->GetMatrix(), AffineConcat(placement, chain->GetCombinedTransform()));
  // The bent corners lie on the warped outline, within the refit tolerance.
  for (TPoint2D corner : {TPoint2D{0, 0}, TPoint2D{20, 0}, TPoint2D{20, 10}, TPoint2D{0, 10}}) {
    // The expected corner goes through the placement before the warps, because the warps work on
    // page coordinates.
    const TPoint2D bent = Mapped(chain->PointMap, AffineTransformPt(placement, corner));
    float param = -1, best = 1e10f, x = 0, y = 0;
    warped->FindNearest(bent, param, best, x, y);
    EXPECT_LT(best, 0.01f) << corner.X << "," << corner.Y;
  }
  // The top edge (y = 5 on the page) is bent into a parabola.
  const TPoint2D middle = Mapped(chain->PointMap, {25, 5});
  float yMin = 0, yMax = 0;
  ASSERT_TRUE(warped->GetYRangeAtX(middle.X, yMin, yMax));
  EXPECT_NEAR(yMin, middle.Y, 0.5f);
}

TEST(WarpMesh, TheGridHoldsTheRectanglePlacedAndBent) {
  const TAffineMatrix placement = ScaleBy(2, 3, 10, 20);
  const TRef<TWarpChain> chain = Chain({Warp(Translation(1, 1), 0.001f)});
  chain->BuildMesh({0, 0, 40, 30}, placement, 20);
  // This reference keeps the first mesh alive after the chain replaces it, so comparing the two
  // pointers further down is meaningful.
  const TRef<TWarpMesh> mesh = chain->Mesh;
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->Divisions, 20);
  EXPECT_EQ(mesh->Stride, 21);
  // Twenty cells need 21 grid points in each direction, and 21 * 21 = 441.
  EXPECT_EQ(mesh->Points.size(), 441u);
  const auto corner = [&](float x, float y) { return Mapped(chain->PointMap, AffineTransformPt(placement, {x, y})); };
  EXPECT_EQ(mesh->GetGridPoint(0, 0), corner(0, 0));
  // The column comes first and the row second. Index 20 is the far edge, since the grid has one
  // more point than cells.
  EXPECT_EQ(mesh->GetGridPoint(20, 0), corner(40, 0));
  EXPECT_EQ(mesh->GetGridPoint(0, 20), corner(0, 30));
  test::ExpectPointNear(mesh->GetGridPoint(20, 20), corner(40, 30), 1e-3f);
  // A new mesh replaces the old one.
  chain->BuildMesh({0, 0, 40, 30}, placement, 4);
  EXPECT_NE(chain->Mesh, mesh);
  EXPECT_EQ(chain->Mesh->Points.size(), 25u);
}

TEST(WarpMesh, AnIdentityWarpGivesTheMappedRectangleAndItsEdgeLengths) {
  // Turned by 30 degrees and scaled: the bounds are those of the turned
  // rectangle, the widths those of its edges.
  TAffineMatrix placement;
  AffineBuild(placement, 2, 3, 10, 20, 0.5235988f, 0);
  const TRect2D source{0, 0, 40, 30};
  const TRef<TWarpChain> chain = Chain({Warp({})});
  chain->BuildMesh(source, placement, 8);
  const TRef<TWarpMesh> mesh = chain->Mesh;
  ExpectRectNear(mesh->WarpedBounds, AffineToIMatrix(placement)->TransformRect(source), 1e-3f);
  // The sizes are measured along the edges, so turning doesn't change them: 40 * 2 = 80 and 30 * 3
  // = 90. The bounds are axis-parallel and do depend on the angle.
  EXPECT_NEAR(mesh->MaxWidth, 80, 1e-3f);
  EXPECT_NEAR(mesh->MaxHeight, 90, 1e-3f);
  EXPECT_EQ(mesh->SourceRect, source);
  EXPECT_EQ(mesh->Matrix, placement);
}

TEST(WarpMesh, TheLongerOfOppositeBentEdgesGivesTheSize) {
  // Bending downwards grows with x: the right edge and the bottom edge are
  // the same length as the left and top ones, the top and bottom edges
  // longer than straight.
  const TRef<TWarpChain> chain = Chain({Warp({}, 0.01f)});
  chain->BuildMesh({0, 0, 100, 10}, {}, 10);
  // The bend lowers the right end by 0.01 * 100 * 100 = 100, so even the straight distance between
  // the ends is about 141.
  EXPECT_GT(chain->Mesh->MaxWidth, 100.5f);
  EXPECT_NEAR(chain->Mesh->MaxHeight, 10, 1e-4f);
}

TEST(WarpMesh, WithoutCellsTheMeshIsEmptyAndDrawsNothing) {
  // Zero, negative and too large division counts are all reduced to a mesh without cells, which
  // reports 0 divisions whatever was asked for.
  for (int32_t divisions : {0, -3, TWarpMesh::kMaxDivisions + 1}) {
    const TRef<TWarpMesh> mesh = MakeRef<TWarpMesh>(TRect2D{0, 0, 8, 8}, TAffineMatrix{}, TPointMapFunc{}, divisions);
    EXPECT_EQ(mesh->Divisions, 0);
    EXPECT_TRUE(mesh->Points.empty());
    EXPECT_EQ(mesh->WarpedBounds, kEmptyCurveBounds);
    EXPECT_EQ(mesh->MaxWidth, 0);
    TBitmap32 source(8, 8), target(8, 8);
    source.Clear(0xFFFF0000);
    target.Clear(0xFF00FF00);
    // Drawing with an empty mesh leaves the target's background as it was.
    mesh->DrawImage(&source, &target, nullptr);
    EXPECT_EQ(target.Pixel(4, 4), 0xFF00FF00u);
  }
}

// Encodes the position of each pixel in its colour, so a misplaced pixel can be recognised. The
// factor 16 keeps positions distinct up to 16 pixels per direction; beyond that the byte wraps
// round.
TBitmap32 PositionImage(int32_t w, int32_t h) {
  TBitmap32 b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.SetPixel(x, y, Color32(uint8_t(x * 16), uint8_t(y * 16), 7));
  return b;
}

TEST(WarpMesh, AnUnbentMeshDrawsTheImageWhereTheTransformPutsIt) {
  const TBitmap32 source = PositionImage(8, 8);
  // An empty point map is accepted and leaves the points unbent.
  const TRef<TWarpMesh> mesh = MakeRef<TWarpMesh>(TRect2D{0, 0, 8, 8}, TAffineMatrix{}, TPointMapFunc{}, 4);
  TBitmap32 target(16, 16);
  target.Clear(0xFF00FF00);
  // The temporary matrix lives until the call has returned, so passing its raw pointer is valid
  // here.
  mesh->DrawImage(&source, &target, AffineToIMatrix(Translation(4, 4)).get());
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
      ASSERT_EQ(target.Pixel(x, y), inside ? source.Pixel(x - 4, y - 4) : 0xFF00FF00u) << x << "," << y;
    }
  // Either bitmap missing: nothing.
  mesh->DrawImage(nullptr, &target, nullptr);
  mesh->DrawImage(&source, nullptr, nullptr);
}

TEST(WarpMesh, LaterColumnsAndLowerRowsAreDrawnOverEarlierOnes) {
  // Folding the mesh in half lays the right (or lower) half over the left
  // (or upper) half mirrored; the half drawn last shows.
  class TFoldWarp final : public TInterfacedObj, public IWarpObj {
   public:
    explicit TFoldWarp(bool foldX) : foldX_(foldX) {}
    void MapPoint(const TPoint2D& p, TPoint2D& q) const override {
      q = p;
      float& v = foldX_ ? q.X : q.Y;
      // Values up to 4 stay and larger ones are mirrored back: 6 becomes 2 and 8 becomes 0.
      v = 4 - std::fabs(v - 4);
    }
    void GetTransform(TAffineMatrix& m) const override { m = {}; }
    void GetBounds(TRect2D& r) const override { r = {0, 0, 8, 8}; }

   private:
    bool foldX_;
  };
  const TBitmap32 source = PositionImage(8, 8);
  for (bool foldX : {true, false}) {
    const TRef<TWarpChain> chain = Chain({TRef<IWarpObj>(MakeRef<TFoldWarp>(foldX))});
    // Four divisions give cells of 2, so a grid line falls exactly on the fold at 4 and no cell is
    // bent inside.
    chain->BuildMesh({0, 0, 8, 8}, {}, 4);
    TBitmap32 target(8, 8);
    target.Clear(0xFF00FF00);
    chain->Mesh->DrawImage(&source, &target, nullptr);
    // Target pixel 0 of the folded axis shows source pixel 7 of it.
    EXPECT_EQ(target.Pixel(0, 0), foldX ? source.Pixel(7, 0) : source.Pixel(0, 7)) << foldX;
    // The folded image covers just the first four pixels of the axis, so pixel 5 still shows the
    // background.
    EXPECT_EQ(target.Pixel(foldX ? 5 : 0, foldX ? 0 : 5), 0xFF00FF00u) << foldX;
  }
}

}  // namespace
}  // namespace zn
