// Seeded random groups welded by the front end, checked against an
// independent point-in-polygon test: sampled on a grid, a point lies in the
// union exactly when it lies in one of the inputs (each filled even-odd, so
// that self-crossing inputs test the normalisation too), and the union's
// area agrees with the sampled area.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "curves/weld/geo_welder.h"

namespace zn::weld {
namespace {

// Contours as polygons, with their bounds for a quick rejection.
struct TPolygons {
  std::vector<std::vector<TPoint2D>> Rings;
  TRect2D Bounds = kEmptyCurveBounds;
};

// Grid samples per side.
constexpr int kSamples = 120;
// Samples this close to an input's outline are left out: the welder rounds
// points to its work square and straightens pieces within about 128 work
// units of their chord (some 0.02 drawing units here).
constexpr float kBoundaryMargin = 0.5f;

// A closed ring around Centre: a polygon of random corners, in order
// (simple) or shuffled (crossing itself), turning either way; or a ring of
// quadratic pieces through the midpoints of such corners.
TGeoCurvePtr RandomShape(std::mt19937& rng, TPoint2D centre, float radius) {
  std::uniform_real_distribution<float> unit(0, 1);
  std::uniform_int_distribution<int> count(3, 9);
  const int n = count(rng);
  std::vector<TPoint2D> corners;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * std::numbers::pi * (k + 0.8 * unit(rng)) / n;
    const double r = radius * (0.3 + 0.7 * unit(rng));
    corners.push_back(
        {static_cast<float>(centre.X + r * std::cos(angle)), static_cast<float>(centre.Y + r * std::sin(angle))});
  }
  if (unit(rng) < 0.5f) std::reverse(corners.begin(), corners.end());
  const float kind = unit(rng);
  if (kind < 0.25f) std::shuffle(corners.begin(), corners.end(), rng);
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  if (kind < 0.6f) {
    for (const TPoint2D& p : corners) c->AddPoint(p);
  } else {
    for (int k = 0; k < n; ++k) {
      const TPoint2D& a = corners[static_cast<size_t>(k)];
      const TPoint2D& b = corners[static_cast<size_t>((k + 1) % n)];
      const TPoint2D& d = corners[static_cast<size_t>((k + 2) % n)];
      c->AddConic(VecLerp(a, b, 0.5f), b, VecLerp(b, d, 0.5f), 1);
    }
  }
  c->EndContour(true);
  c->EndUpdate();
  return c;
}

// The contours of C as fine polygons (its quadratic pieces flattened).
TPolygons Flattened(const TGeoCurve& c) {
  const TGeoCurvePtr flat = c.MakePolylineCopy(nullptr, 0.05f);
  TPolygons polygons;
  for (int32_t i = 0; i < flat->GetContourCount(); ++i) {
    const TGeoContour* contour = flat->GetContour(i);
    std::vector<TPoint2D>& pts = polygons.Rings.emplace_back();
    for (int32_t k = contour->FirstIndex; k <= contour->LastIndex; ++k) pts.push_back(flat->GetWorldPoint(k));
  }
  polygons.Bounds = flat->GetBounds();
  return polygons;
}

// Winding number of the polygons around P.
int32_t Winding(const TPolygons& polygons, const TPoint2D& p) {
  if (!PtInRect2D(p, polygons.Bounds, 0)) return 0;
  int32_t quarterTurns = 0;
  for (const auto& pts : polygons.Rings) quarterTurns += PolygonQuarterTurns(pts, p.X, p.Y);
  return quarterTurns / 4;
}

bool NearOutline(const TPolygons& polygons, const TPoint2D& p) {
  for (const auto& pts : polygons.Rings)
    for (size_t k = 0; k < pts.size(); ++k)
      if (SegmentDist(pts[k], pts[(k + 1) % pts.size()], p) < kBoundaryMargin) return true;
  return false;
}

double Perimeter(const TPolygons& polygons) {
  double length = 0;
  for (const auto& pts : polygons.Rings)
    for (size_t k = 0; k < pts.size(); ++k) length += VecLength(VecFromTo(pts[k], pts[(k + 1) % pts.size()]));
  return length;
}

TEST(WeldUnionProperty, UnionAgreesWithSampledPointInPolygon) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> place(0, 600);
    std::uniform_int_distribution<int> members(2, 6);
    TRef<TCompoundGeo> group = TCompoundGeo::Create();
    std::vector<TPolygons> inputs;
    const int count = members(rng);
    for (int m = 0; m < count; ++m) {
      TGeoCurvePtr shape = RandomShape(rng, {200 + place(rng) / 2, 200 + place(rng) / 2}, 80 + place(rng) / 3);
      inputs.push_back(Flattened(*shape));
      group->Add(std::move(shape));
    }
    TGeoWelder welder;
    TGeoCurvePtr united;
    try {
      united = welder.WeldGroup(group.get(), 0);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_NE(united, nullptr);
    const TPolygons result = Flattened(*united);

    const TRect2D box = group->GetBounds();
    const float step = std::max(RectWidth(box), RectHeight(box)) / kSamples;
    int64_t insideSamples = 0, mismatches = 0;
    double perimeter = 0;
    for (const TPolygons& input : inputs) perimeter += Perimeter(input);
    for (int i = 0; i < kSamples; ++i) {
      for (int j = 0; j < kSamples; ++j) {
        const TPoint2D p{box.Left + (i + 0.5f) * step, box.Top + (j + 0.5f) * step};
        bool inUnion = false;
        for (const TPolygons& input : inputs) inUnion = inUnion || Winding(input, p) % 2 != 0;
        insideSamples += inUnion;
        const bool inResult = Winding(result, p) != 0;
        if (inResult == inUnion) continue;
        bool near = false;
        for (const TPolygons& input : inputs) near = near || NearOutline(input, p);
        mismatches += !near;
      }
    }
    EXPECT_EQ(mismatches, 0);
    // Each sample stands for one cell; only cells on an outline can err,
    // and their errors mostly cancel.
    const double sampled = static_cast<double>(insideSamples) * step * step;
    EXPECT_NEAR(united->GetArea(), sampled, perimeter * step / 10);
  }
}

}  // namespace
}  // namespace zn::weld
