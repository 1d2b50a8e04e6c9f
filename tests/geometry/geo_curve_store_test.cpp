// Measurements, matrices, hashes, stored headers and copies of geometric
// curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/data_stream_test_support.h"
#include "foundation/stream/checksum.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/geo_curve_test_helpers.h"

namespace zn {
namespace {

using test::CurveOfCircle;
using test::CurveOfRect;
using test::ExpectRectNear;

// Gives 12 points: 0 to 7 are the circle with control points at odd indexes, 8 to 11 the second
// path with its control point at 9. The fields get values unlike their defaults, and the matrix
// has six different entries, so a field lost or swapped in storing or copying shows up.
TGeoCurvePtr MixedCurve() {
  // A closed circle and an open conic-and-line path.
  auto c = CurveOfCircle({0, 0}, 10);
  c->Color = 0x10FF8000;
  c->Tag = 7;
  c->Tag2 = -3;
  c->Filled = false;
  c->BeginUpdate(0.0001f);
  c->AddPoint({20, 0});
  c->AddControlPoint({30, 0}, 2.5f);
  c->AddPoint({30, 10});
  c->AddPoint({40, 10});
  c->EndUpdate();
  c->SetMatrix({5, 6, 2, 0.5f, -0.25f, 1.5f});
  return c;
}

// The header and points of C as a writer stores them.
Bytes StoredBytes(const TGeoCurve& c) {
  TGeoCurveHeader h;
  TCurvePtArray pts;
  c.SaveHeader(h, pts);
  TDataStream out = MemoryDataStream();
  // EXPECT is used because a fatal ASSERT returns without a value and so does not compile in a
  // function that returns one.
  EXPECT_TRUE(WriteGeoCurveData(out, h, pts));
  return WrittenBytes(out);
}

TEST(GeoCurveMeasure, SetMatrixChangesWorldValuesOnly) {
  auto c = CurveOfCircle({0, 0}, 10);
  const TGeoContour& contour = *c->GetContour(0);
  const float area = c->GetArea();
  const float length = contour.GetLength();
  c->SetMatrix(test::ScaleBy(2, 3, 100, 50));
  // x maps to 2x + 100 and y to 3y + 50, so the local range -10 to 10 becomes 80 to 120 across and
  // 20 to 80 down. The area grows by the determinant, 2 * 3 = 6.
  ExpectRectNear(c->GetBounds(), {80, 20, 120, 80}, 1e-4f);
  ExpectRectNear(c->GetHullBounds(), {80, 20, 120, 80}, 1e-4f);
  ExpectRectNear(c->GetLocalBounds(), {-10, -10, 10, 10}, 1e-5f);
  ExpectRectNear(contour.GetBounds(), {80, 20, 120, 80}, 1e-4f);
  EXPECT_NEAR(c->GetArea(), 6 * area, 0.01f);
  EXPECT_FLOAT_EQ(contour.GetLocalArea(), area);
  // Ellipse with semi-axes 20 and 30.
  EXPECT_NEAR(contour.GetLength(), 158.654f, 0.05f);
  EXPECT_FLOAT_EQ(contour.GetLocalSegmentsLength(), length);
  test::ExpectPointNear(c->WorldToLocal(c->LocalToWorld({1, 2})), {1, 2}, 1e-5f);
  EXPECT_EQ(c->GetWorldPoint(0), (TPoint2D{100, 20}));
  EXPECT_FLOAT_EQ(c->WorldToLocalLength(10), 10 * AffineMeanScale(c->GetInvMatrix()));
}

TEST(GeoCurveMeasure, SingularMatrixHasTheIdentityAsInverse) {
  auto c = CurveOfRect({0, 0, 1, 1});
  // The determinant is 1 * 1 - 1 * 1 = 0, so no inverse exists and the identity stands in for it.
  c->SetMatrix({0, 0, 1, 1, 1, 1});
  EXPECT_EQ(c->GetInvMatrix(), TAffineMatrix{});
}

TEST(GeoCurveMeasure, HullBoundsIncludeControlPointsTightBoundsDoNot) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  // With weight 1 the conic is a parabola, and its apex lies at (0 + 2 * 20 + 0) / 4 = 10, half
  // way to the control point. The tight bounds stop there while the hull bounds go on to 20.
  c->AddConic({0, 0}, {10, 20}, {20, 0}, 1);
  c->EndUpdate();
  // The stored weight 1 reads back as 1.0000153, so the apex moves a little.
  ExpectRectNear(c->GetLocalBounds(), {0, 0, 20, 10}, 1e-4f);
  ExpectRectNear(c->GetLocalHullBounds(), {0, 0, 20, 20}, 0);
  ExpectRectNear(c->GetTransformedBounds(test::ScaleBy(1, -1)), {0, -10, 20, 0}, 1e-4f);
}

// Points as a damaged file may hold them: two control points in a row, the
// first starting an open contour far away.
TEST(GeoCurveMeasure, HullBoundsHoldEveryPointAndTheTightBounds) {
  TCurvePtArray pts(3);
  pts[0].SetPt({0, 1e6f});
  pts[0].Flags = kCurvePtStart | kCurvePtControl;
  pts[1].SetPt({-10, -10});
  pts[1].Flags = kCurvePtControl;
  pts[1].SetWeightCode(EncodeConicWeight(1));
  pts[2].SetPt({10, 0});
  TGeoCurveHeader header;
  const TGeoCurvePtr c = TGeoCurve::CreateFromHeader(header, pts);
  const TRect2D tight = c->GetContour(0)->GetBounds();
  // The union with the tight bounds leaves the hull bounds unchanged, which means that the hull
  // bounds contain them.
  EXPECT_EQ(RectUnion(c->GetContour(0)->GetHullBounds(), tight), c->GetContour(0)->GetHullBounds());
  ExpectRectNear(c->GetHullBounds(), {-10, -10, 10, 1e6f}, 0);
}

TEST(GeoCurveMeasure, LengthCountsTheClosingLineOnlyInTheTotal) {
  auto c = CurveOfRect({0, 0, 10, 5});
  const TGeoContour& contour = *c->GetContour(0);
  EXPECT_FLOAT_EQ(contour.GetSegmentsLength(), 25);
  // The sides add up to 10 + 5 + 10 = 25 without the closing line from (0, 5) back to (0, 0),
  // which brings the total to 30.
  EXPECT_FLOAT_EQ(contour.GetLength(), 30);
  EXPECT_FLOAT_EQ(c->GetArea(), 50);
}

// Straight pieces are measured from their points: an open run has no
// closing line, in its length or its area; a closed one of the same points
// adds it (5 long, its edge adding nothing to the area from the origin).
TEST(GeoCurveMeasure, OnlyAClosedRunOfStraightPiecesHasAClosingLine) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed);
    auto c = std::make_unique<TGeoCurve>();
    c->Closed = false;  // the contour's own flag decides
    c->BeginUpdate(0.0001f);
    for (const TPoint2D p : {TPoint2D{0, 0}, TPoint2D{3, 0}, TPoint2D{3, 4}}) c->AddPoint(p);
    // The contour has to be ended with its own flag while the update is still open.
    c->EndContour(closed);
    c->EndUpdate();
    const TGeoContour& contour = *c->GetContour(0);
    EXPECT_FLOAT_EQ(contour.GetSegmentsLength(), 7);
    EXPECT_FLOAT_EQ(contour.GetLength(), closed ? 12 : 7);
    // Half the sum of the cross products is (0 + 3 * 4 - 0 * 3) / 2 = 6. The closing edge ends at
    // the origin, so its product is zero and both runs have the same area.
    EXPECT_FLOAT_EQ(contour.GetArea(), 6);
  }
}

TEST(GeoCurveMeasure, TransformPointsMapsLocalPointsAndKeepsContours) {
  auto c = CurveOfRect({0, 0, 10, 5});
  const uint32_t hash = c->GetPointsHash();
  c->TransformPoints(test::ScaleBy(2, 2));
  EXPECT_EQ(c->GetContourCount(), 1);
  ExpectRectNear(c->GetLocalBounds(), {0, 0, 20, 10}, 0);
  // The points themselves are doubled in both directions, so the area goes from 50 to 4 * 50 and
  // the hash, which reads the points, changes with them.
  EXPECT_FLOAT_EQ(c->GetArea(), 200);
  EXPECT_NE(c->GetPointsHash(), hash);
}

// FNV-1a over the stored bytes of C's points.
uint32_t StoredPointsFnv(const TGeoCurve& c) {
  // Works the hash out apart from the curve's own code. The points are first written in their
  // stored form, since the hash is defined over those bytes and not over the structures in memory.
  std::vector<uint8_t> bytes(c.GetPointCount() * kCurvePtSize);
  StoreCurvePoints(c.GetPoints().data(), c.GetPoints().size(), bytes.data());
  uint32_t hash;
  FnvStart(hash);
  FnvAddBuffer(hash, bytes.data(), bytes.size());
  return hash;
}

TEST(GeoCurveMeasure, PointsHashIsFnvOverTheStoredBytes) {
  auto c = MixedCurve();
  const uint32_t expected = StoredPointsFnv(*c);
  EXPECT_EQ(c->GetPointsHash(), expected);

  // Changed in place: the hash follows once the cache is refreshed.
  c->GetPointEntry(0)->X += 1;
  // A write through GetPointEntry goes straight into the point, so the cached values have to be
  // dropped by hand before the next request.
  c->InvalidateCache();
  EXPECT_NE(c->GetPointsHash(), expected);
}

// The hash is worked out on request: every change of the points after a
// request must still show in the next one.
TEST(GeoCurveMeasure, PointsHashFollowsEveryChangeAfterARequest) {
  const TGeoCurvePtr other = CurveOfRect({50, 50, 60, 60});
  struct TCase {
    const char* Name;
    void (*Change)(TGeoCurve& c, const TGeoCurve& other);
  };
  const TCase cases[] = {
      {"building on", [](TGeoCurve& c, const TGeoCurve&) {
         c.BeginUpdate(0.0001f);
         c.AddPoint({-5, -5});
         c.AddPoint({-5, 5});
         c.EndUpdate();
       }},
      {"appending points", [](TGeoCurve& c, const TGeoCurve& o) { c.AppendPoints(o, nullptr); }},
      {"mapping the points", [](TGeoCurve& c, const TGeoCurve&) { c.TransformPoints(test::ScaleBy(2, 2)); }},
      {"a change in place", [](TGeoCurve& c, const TGeoCurve&) {
         c.GetPointEntry(1)->Y -= 1;
         c.InvalidateCache();
       }},
  };
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.Name);
    auto c = MixedCurve();
    // This request comes before the change so that a hash has already been worked out; a change
    // that failed to discard it would return the old value below.
    const uint32_t before = c->GetPointsHash();
    EXPECT_EQ(before, StoredPointsFnv(*c));
    tc.Change(*c, *other);
    EXPECT_NE(c->GetPointsHash(), before);
    EXPECT_EQ(c->GetPointsHash(), StoredPointsFnv(*c));
    EXPECT_EQ(c->Clone()->GetPointsHash(), StoredPointsFnv(*c));
  }
}

// A conic whose control point lies inside the bounds of the other points
// cannot widen them; one that reaches outside widens them to its apex.
TEST(GeoCurveMeasure, TightBoundsHoldEverySampledPointOfTheConics) {
  struct TCase {
    const char* Name;
    TPoint2D Control;
    float Weight;
  };
  const TCase cases[] = {
      {"control inside", {5, 5}, 0.7f},
      {"heavy, control inside", {9, 1}, 6},
      {"control on the border", {10, 4}, 2},
      {"control outside", {5, 30}, 0.7f},
      {"heavy, control outside", {-8, 12}, 6},
  };
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.Name);
    auto c = TGeoCurve::Create();
    c->Closed = false;
    c->BeginUpdate(0.0001f);
    c->AddPoint({0, 10});
    c->AddPoint({10, 10});
    c->AddPoint({10, 0});
    // The conic starts on the last point added, which is merged with it, so the control point gets
    // index 3. With control (5, 30) and weight 0.7 the middle of the conic lies at y = 0.35 * 30 /
    // 0.85 = 12.35, beyond the square's edge at 10.
    c->AddConic({10, 0}, tc.Control, {0, 0}, tc.Weight);
    c->EndUpdate();
    const TRect2D bounds = c->GetBounds();
    // The weight is read back from the stored point because its encoding rounds it; sampling with
    // the requested weight would follow a slightly different conic.
    const TCurvePt& ctrl = *c->GetPointEntry(3);
    ASSERT_TRUE(ctrl.IsControl());
    TRect2D sampled = RectFromPts({0, 0}, {10, 10});
    for (int i = 0; i <= 1000; ++i)
      sampled = RectIncludePt(sampled, ConicPoint({10, 0}, ctrl.Pt(), {0, 0}, i / 1000.0f, ctrl.GetWeight()));
    ExpectRectNear(bounds, sampled, 1e-3f);
  }
}

TEST(GeoCurveBuild, WorldPointsUnderTheIdentityAreStoredAsTheFullMappingStoresThem) {
  // Negative zeros come out positive from the mapping, and so must they
  // from the identity's shortcut: the hash reads the stored bytes.
  const TPoint2D world[] = {{-0.0f, 3}, {1.5f, -0.0f}, {-0.0f, -0.0f}, {1e30f, -2e-38f}};
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(0);
  for (const TPoint2D& p : world) c->AddWorldPoint(p);
  c->EndUpdate();
  ASSERT_EQ(c->GetPointCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    // Adding the matrix's positive zero offset turns a negative zero into a positive one. Equality
    // treats the two zeros as the same, so the signs are compared on their own.
    const TPoint2D mapped = AffineTransformPt(c->GetInvMatrix(), world[i]);
    const TPoint2D stored = c->GetPointEntry(i)->Pt();
    EXPECT_EQ(std::signbit(stored.X), std::signbit(mapped.X)) << i;
    EXPECT_EQ(std::signbit(stored.Y), std::signbit(mapped.Y)) << i;
    EXPECT_EQ(stored, mapped);
    const TPoint2D back = c->LocalToWorld(stored);
    EXPECT_EQ(std::signbit(back.X), std::signbit(AffineTransformPt(c->GetMatrix(), stored).X)) << i;
  }
}

// ---- Stored form ----------------------------------------------------------------

TEST(GeoCurveStore, HeaderFieldsSitAtTheirOffsets) {
  auto c = MixedCurve();
  TGeoCurveHeader h;
  TCurvePtArray pts;
  c->SaveHeader(h, pts);
  const auto b = h.ToBytes();
  ASSERT_EQ(b.size(), 76u);
  EXPECT_EQ(b[0], 0);  // not filled
  EXPECT_EQ(b[1], 1);  // closed
  // The bytes are put together lowest first. The top byte is 0x10, so the shift by 24 leaves the
  // sign bit clear and the int compares equal to the constant.
  EXPECT_EQ(b[4] | b[5] << 8 | b[6] << 16 | b[7] << 24, 0x10FF8000);
  EXPECT_EQ(b[8], 7);
  // Tag2 is -3, which is 0xFFFFFFFD in two's complement, so its lowest byte comes first as 0xFD.
  EXPECT_EQ(b[12], 0xFD);
  EXPECT_EQ(b[16], 0);  // DX = 5.0f = 0x40A00000
  EXPECT_EQ(b[19], 0x40);
  EXPECT_EQ(b[40], 12);  // point count
  for (int i = 44; i < 76; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(TGeoCurveHeader::FromBytes(b), h);
  EXPECT_EQ(pts, c->GetPoints());
}

TEST(GeoCurveStore, HeaderAndPointsRoundTripByteExact) {
  auto c = MixedCurve();
  const Bytes written = StoredBytes(*c);
  ASSERT_EQ(written.size(), 76u + 12u * 12u);

  TDataStream in = MemoryDataStream(written);
  TGeoCurveHeader h2;
  TCurvePtArray pts2;
  ASSERT_TRUE(ReadGeoCurveData(in, h2, pts2));
  auto loaded = TGeoCurve::CreateFromHeader(h2, pts2);
  EXPECT_FALSE(loaded->Filled);
  EXPECT_EQ(loaded->Color, c->Color);
  EXPECT_EQ(loaded->GetMatrix(), c->GetMatrix());
  // The stored bytes hold a 76 byte header and 12 points, with no list of contours, so both
  // contours have to be found again from the points.
  EXPECT_EQ(loaded->GetContourCount(), 2);
  EXPECT_EQ(loaded->GetBounds(), c->GetBounds());
  EXPECT_EQ(loaded->GetPointsHash(), c->GetPointsHash());
  EXPECT_EQ(StoredBytes(*loaded), written);
}

TEST(GeoCurveStore, LoadedSmoothFlagsStayAsStored) {
  auto c = CurveOfRect({0, 0, 1, 1});
  TGeoCurveHeader h;
  TCurvePtArray pts;
  c->SaveHeader(h, pts);
  // The flag is set on a square corner, where the shape itself is not smooth, so it survives only
  // if loading takes the flags as they are.
  pts[1].Flags |= kCurvePtSmooth;
  auto loaded = TGeoCurve::CreateFromHeader(h, pts);
  EXPECT_TRUE(loaded->GetPointEntry(1)->Flags & kCurvePtSmooth);
}

TEST(GeoCurveStore, DamagedDataIsRefusedAndLeavesTheOutputs) {
  auto c = MixedCurve();
  const Bytes good = StoredBytes(*c);

  auto withCount = [&](int32_t n) {
    TGeoCurveHeader bad;
    TCurvePtArray pts;
    c->SaveHeader(bad, pts);
    bad.PointCount = n;
    const auto head = bad.ToBytes();
    Bytes b = good;
    // Only the header is replaced. The bytes of the 12 points still follow it, so the count alone
    // is at odds with the data.
    std::copy(head.begin(), head.end(), b.begin());
    return b;
  };
  const Bytes cases[] = {
      Bytes(good.begin(), good.begin() + 50),  // header cut short
      Bytes(good.begin(), good.end() - 1),     // last point cut short
      withCount(-1),
      withCount(0x7FFFFFFF),
  };
  for (const Bytes& bytes : cases) {
    TDataStream in = MemoryDataStream(bytes);
    TGeoCurveHeader hh;
    // The marker 99 and the single point show whether a failed read has touched either output,
    // even when the header itself could be read in full.
    hh.Tag = 99;
    TCurvePtArray pp(1);
    EXPECT_FALSE(ReadGeoCurveData(in, hh, pp));
    EXPECT_EQ(hh.Tag, 99);
    EXPECT_EQ(pp.size(), 1u);
  }
}

// ---- Copies -----------------------------------------------------------------------

TEST(GeoCurveCopy, CloneKeepsEverythingButDoubledBack) {
  auto c = MixedCurve();
  c->DoubledBack = true;
  auto copy = c->Clone();
  EXPECT_EQ(copy->GetPoints(), c->GetPoints());
  EXPECT_EQ(copy->GetMatrix(), c->GetMatrix());
  EXPECT_EQ(copy->Color, c->Color);
  EXPECT_EQ(copy->Tag2, c->Tag2);
  EXPECT_FALSE(copy->Filled);
  EXPECT_FALSE(copy->DoubledBack);
  EXPECT_EQ(copy->GetBounds(), c->GetBounds());
  // Each contour points back to its curve, so a copied contour must refer to the copy; otherwise
  // it would read the original's points and could outlive them.
  EXPECT_EQ(copy->GetContour(1)->Curve, copy.get());
  EXPECT_EQ(copy->GetContour(1)->GetLength(), c->GetContour(1)->GetLength());
}

TEST(GeoCurveCopy, WorldAndTransformedCopiesHaveIdentityMatrices) {
  auto c = MixedCurve();
  auto world = c->MakeWorldCopy();
  EXPECT_EQ(world->GetMatrix(), TAffineMatrix{});
  ExpectRectNear(world->GetBounds(), c->GetBounds(), 1e-4f);
  EXPECT_EQ(world->Tag, 0);  // tags and colour are not copied
  EXPECT_FALSE(world->Filled);

  const TRef<IMatrix> shift = AffineToIMatrix(test::Translation(1, 2));
  // The given matrix is applied to the local points and the source's own matrix is left out, which
  // is why the expected bounds are the local ones shifted by (1, 2).
  auto moved = TGeoCurve::CreateTransformed(*c, shift.get());
  EXPECT_EQ(moved->GetMatrix(), TAffineMatrix{});
  ExpectRectNear(moved->GetBounds(), RectOffset(c->GetLocalBounds(), 1, 2), 1e-5f);
  EXPECT_EQ(moved->Tag2, c->Tag2);
  // Point 5 is one of the circle's control points. An affine map moves control points but leaves a
  // conic's weights as they are, so the encoded weight must match exactly.
  EXPECT_EQ(moved->GetPointEntry(5)->GetWeightCode(), c->GetPointEntry(5)->GetWeightCode());
}

}  // namespace
}  // namespace zn
