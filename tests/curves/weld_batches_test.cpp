// Large welds in batches: which contours go together, and that the weld in
// batches gives the same outlines as one weld of the whole curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "curves/weld/geo_welder.h"

namespace zn::weld {
namespace {

// Clusters of random rectangles and triangles (counter-clockwise), or with
// Crossing of random polygons that may cross themselves, on a small
// integer grid, so that corners and edges meet and repeat, one cluster per
// cell of a wider grid; every Joined-th cluster reaches into its left
// neighbour as kerned glyphs do.
std::vector<std::vector<TPoint2D>> ClusterShapes(int count, uint32_t seed, int joined, bool crossing = false) {
  std::mt19937 rng(seed);
  auto coord = [&rng](int n) { return static_cast<float>(std::uniform_int_distribution<int>(0, n)(rng)); };
  std::vector<std::vector<TPoint2D>> shapes;
  constexpr int kPerRow = 40;
  constexpr float kPitch = 30;
  for (int c = 0; c < count; ++c) {
    float x0 = (c % kPerRow) * kPitch;
    const float y0 = (c / kPerRow) * kPitch;
    if (joined > 0 && c % joined == 0 && c % kPerRow != 0) x0 -= 18;
    const int inCluster = 1 + static_cast<int>(coord(3));
    for (int p = 0; p < inCluster; ++p) {
      if (crossing) {
        std::vector<TPoint2D>& polygon = shapes.emplace_back();
        for (int k = 3 + static_cast<int>(coord(5)); k > 0; --k) polygon.push_back({x0 + coord(16), y0 + coord(16)});
        continue;
      }
      const float left = x0 + coord(12), top = y0 + coord(12);
      const float right = left + 1 + coord(6), bottom = top + 1 + coord(6);
      if (coord(1) == 0)
        shapes.push_back({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
      else
        shapes.push_back({{left, top}, {right, bottom}, {left, bottom}});
    }
  }
  return shapes;
}

TGeoCurvePtr CurveOf(const std::vector<std::vector<TPoint2D>>& shapes) {
  auto curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  for (const auto& shape : shapes) {
    for (const TPoint2D& p : shape) curve->AddPoint(p);
    curve->EndContour(true);
  }
  curve->EndUpdate();
  return curve;
}

TGeoCurvePtr Clusters(int count, uint32_t seed, int joined) { return CurveOf(ClusterShapes(count, seed, joined)); }

// The result's contours, each from its smallest rotation, sorted: the same
// outlines whatever point each contour starts at and in whatever order.
std::multiset<std::string> Outlines(const TGeoCurve& curve) {
  std::multiset<std::string> outlines;
  for (int32_t i = 0; i < curve.GetContourCount(); ++i) {
    const TGeoContour* contour = curve.GetContour(i);
    std::vector<std::string> points;
    for (int32_t k = contour->FirstIndex; k <= contour->LastIndex; ++k) {
      const TCurvePt* p = curve.GetPointEntry(k);
      std::ostringstream out;
      out << (p->IsControl() ? 'c' : 'p') << p->Pt().X << ',' << p->Pt().Y << ' ';
      points.push_back(out.str());
    }
    std::string smallest;
    for (size_t r = 0; r < points.size(); ++r) {
      std::string rotation;
      for (size_t k = 0; k < points.size(); ++k) rotation += points[(r + k) % points.size()];
      if (r == 0 || rotation < smallest) smallest = rotation;
    }
    outlines.insert(smallest);
  }
  return outlines;
}

TEST(WeldBatches, GroupsThatMayMeetStayInOneBatch) {
  const TGeoCurvePtr curve = Clusters(1200, 3, 5);
  TGeoWelder welder;
  welder.FitBounds(curve->GetHullBounds());
  const std::vector<std::vector<int32_t>> batches = welder.WeldBatches(*curve);
  ASSERT_GE(batches.size(), 2u);
  ASSERT_LE(batches.size(), 16u);
  std::vector<int32_t> batchOf(static_cast<size_t>(curve->GetContourCount()), -1);
  for (size_t b = 0; b < batches.size(); ++b) {
    EXPECT_TRUE(std::is_sorted(batches[b].begin(), batches[b].end()));
    for (const int32_t i : batches[b]) {
      EXPECT_EQ(batchOf[static_cast<size_t>(i)], -1) << "contour " << i << " in two batches";
      batchOf[static_cast<size_t>(i)] = static_cast<int32_t>(b);
    }
  }
  EXPECT_EQ(std::count(batchOf.begin(), batchOf.end(), -1), 0);
  // Contours whose hulls touch (a kerned pair's, a cluster's own) share a
  // batch.
  for (int32_t i = 0; i < curve->GetContourCount(); ++i)
    for (int32_t j = i + 1; j < curve->GetContourCount(); ++j)
      if (RectsOverlap(curve->GetContour(i)->GetHullBounds(), curve->GetContour(j)->GetHullBounds(), 0)) {
        EXPECT_EQ(batchOf[static_cast<size_t>(i)], batchOf[static_cast<size_t>(j)]) << i << " and " << j;
      }
}

TEST(WeldBatches, SmallCurvesAndSingleGroupsAreNotSplit) {
  TGeoWelder welder;
  const TGeoCurvePtr small = Clusters(40, 5, 0);
  welder.FitBounds(small->GetHullBounds());
  EXPECT_TRUE(welder.WeldBatches(*small).empty());
  // Large, but every cluster reaches its neighbour: one group.
  auto chain = TGeoCurve::Create();
  chain->BeginUpdate(0.0001f);
  for (int k = 0; k < 2000; ++k) chain->AddRect({k * 10.0f, 0, k * 10.0f + 12, 10});
  chain->EndUpdate();
  welder.FitBounds(chain->GetHullBounds());
  EXPECT_TRUE(welder.WeldBatches(*chain).empty());
}

TEST(WeldBatches, WeldInBatchesGivesTheOutlinesOfOneWeld) {
  for (const uint32_t seed : {1u, 2u, 7u}) {
    SCOPED_TRACE(seed);
    const TGeoCurvePtr curve = Clusters(1200, seed, 3);
    TGeoWelder whole;
    whole.WeldInBatches = false;
    TGeoWelder batched;
    const TGeoCurvePtr one = whole.WeldCurve(curve.get());
    const TGeoCurvePtr parts = batched.WeldCurve(curve.get());
    ASSERT_TRUE(one && parts);
    ASSERT_FALSE(batched.WeldBatches(*curve).empty());
    EXPECT_GT(one->GetContourCount(), 1000);
    EXPECT_EQ(Outlines(*parts), Outlines(*one));
    EXPECT_NEAR(parts->GetArea(), one->GetArea(), 1e-5 * std::abs(one->GetArea()));
    EXPECT_EQ(parts->GetBounds(), one->GetBounds());
  }
}

// Members are normalised on their own before they are welded, so members
// that cross themselves weld alike in batches too.
TEST(WeldBatches, GroupWeldInBatchesGivesTheOutlinesOfOneWeld) {
  const std::vector<std::vector<TPoint2D>> shapes = ClusterShapes(1200, 11, 4, true);
  TRef<TCompoundGeo> group = TCompoundGeo::Create();
  for (const auto& shape : shapes) group->Add(CurveOf({shape}));
  TGeoWelder whole;
  whole.WeldInBatches = false;
  TGeoWelder batched;
  const TGeoCurvePtr one = whole.WeldGroup(group.get(), 0);
  const TGeoCurvePtr parts = batched.WeldGroup(group.get(), 0);
  ASSERT_TRUE(one && parts);
  EXPECT_GE(batched.MemberBatches(*group).size(), 2u);
  EXPECT_GT(one->GetContourCount(), 1000);
  EXPECT_EQ(Outlines(*parts), Outlines(*one));
}

}  // namespace
}  // namespace zn::weld
