// Seeded random shapes welded in pairs: whatever the shapes, the union and
// the difference must agree with each other, the weld of a shape with its
// copy is the shape, and no weld may fail or lose a shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include "curves/weld_test_support.h"

namespace zn::weld {
namespace {

struct TBlob {
  std::vector<TPoint2D> Corners;
  bool Curved = false;
};

// Every corner turns by more than this: the welder takes a curve whose
// middle lies within about a quarter of a degree of its chord direction
// for a line, and judges that from the curve's start, so such a curve may
// stay curved one way round and turn straight the other.
constexpr double kMinTurn = 0.05;

bool TurnsAtEveryCorner(const std::vector<TPoint2D>& pts) {
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const TPoint2D& a = pts[(i + n - 1) % n];
    const TPoint2D& b = pts[i];
    const TPoint2D& c = pts[(i + 1) % n];
    if (std::fabs(VecAngleBetween(VecFromTo(a, b), VecFromTo(b, c))) < kMinTurn) return false;
  }
  return true;
}

// A star-shaped ring around Centre, counter-clockwise, its corners on the
// whole-number grid (coarsened to Grid so that corners of different blobs
// often coincide or nearly do).
TBlob RandomBlob(std::mt19937& rng, TPoint2D centre, float radius, float grid) {
  std::uniform_int_distribution<int> count(4, 9);
  std::uniform_real_distribution<float> unit(0, 1);
  TBlob blob;
  blob.Curved = unit(rng) < 0.5f;
  const int n = count(rng);
  do {
    blob.Corners.clear();
    for (int k = 0; k < n; ++k) {
      const double angle = 2 * std::numbers::pi * (k + 0.8 * unit(rng)) / n;
      const double r = radius * (0.4 + 0.6 * unit(rng));
      blob.Corners.push_back({std::round(static_cast<float>(centre.X + r * std::cos(angle)) / grid) * grid,
                              std::round(static_cast<float>(centre.Y + r * std::sin(angle)) / grid) * grid});
    }
  } while (!TurnsAtEveryCorner(blob.Corners));
  return blob;
}

// The blob as a path: a polygon, or quadratic pieces between the midpoints
// of its sides with the corners as control points. Reversed runs clockwise.
std::string BlobPath(const TBlob& blob, bool reversed) {
  std::vector<TPoint2D> pts = blob.Corners;
  if (reversed) std::reverse(pts.begin(), pts.end());
  const size_t n = pts.size();
  std::ostringstream out;
  out.precision(10);
  auto mid = [&](size_t i) {
    const TPoint2D& a = pts[i % n];
    const TPoint2D& b = pts[(i + 1) % n];
    return TPoint2D{std::round((a.X + b.X) / 2), std::round((a.Y + b.Y) / 2)};
  };
  if (!blob.Curved) {
    out << "M " << pts[0].X << ' ' << pts[0].Y;
    for (size_t i = 1; i < n; ++i) out << " L " << pts[i].X << ' ' << pts[i].Y;
    return out.str();
  }
  const TPoint2D start = mid(n - 1);
  out << "M " << start.X << ' ' << start.Y;
  for (size_t i = 0; i < n; ++i) {
    const TPoint2D to = mid(i);
    out << " Q " << pts[i].X << ' ' << pts[i].Y << ' ' << to.X << ' ' << to.Y;
  }
  return out.str();
}


double WeldArea(const std::vector<std::string>& rings, int32_t* outlines = nullptr) {
  const auto result = test::Weld(*test::MakeList(rings), true);
  EXPECT_TRUE(result->IsLinked());
  if (outlines) *outlines = test::OutlineCount(*result);
  return test::OutlineArea(*result);
}

constexpr uint32_t kSeeds = 200;
const TPoint2D kCentre{8e6f, 8e6f};

struct TShapeScale {
  const char* Name;
  float Radius;
  // B's centre lies within Spread of A's on each axis; a shifted pair is
  // one blob and its copy moved by at least 400 units (its edges run
  // alongside, farther apart than the junction tolerance).
  float Spread;
  bool Shifted;
  float Grid;
  // Relative area tolerance: crossings snap onto whole-number junctions
  // within 128 units and cut pieces straighten within about 181 units of
  // their chord, which small shapes feel more.
  double AreaTol;
};

TEST(WeldProperties, UnionEqualsDifferencePlusTheOtherShape) {
  // Shapes filling much of the work square; small shapes on grids whose
  // corners and edges keep meeting; copies running alongside their source.
  const TShapeScale scales[] = {{"large", 3e6f, 2e6f, false, 1, 2e-5},
                                {"coarse", 40000, 30000, false, 2000, 5e-3},
                                {"lattice", 40000, 30000, false, 10000, 5e-3},
                                {"shifted", 3e6f, 3000, true, 1, 1e-4},
                                {"shifted-small", 40000, 1500, true, 1000, 5e-3}};
  for (const TShapeScale& scale : scales) {
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      SCOPED_TRACE(std::string(scale.Name) + " seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      std::uniform_real_distribution<float> offset(-scale.Spread, scale.Spread);
      const TBlob a = RandomBlob(rng, kCentre, scale.Radius, scale.Grid);
      TBlob b = RandomBlob(rng, {kCentre.X + offset(rng), kCentre.Y + offset(rng)}, scale.Radius, scale.Grid);
      if (scale.Shifted) {
        TPoint2D d;
        do d = {std::round(offset(rng)), std::round(offset(rng))};
        while (std::fabs(d.X) < 400 && std::fabs(d.Y) < 400);
        b = a;
        for (TPoint2D& p : b.Corners) p = VecAdd(p, d);
      }
      try {
        const double areaA = WeldArea({BlobPath(a, false)});
        const double areaB = WeldArea({BlobPath(b, false)});
        const double both = WeldArea({BlobPath(a, false), BlobPath(b, false)});
        const double aMinusB = WeldArea({BlobPath(a, false), BlobPath(b, true)});
        const double bMinusA = WeldArea({BlobPath(b, false), BlobPath(a, true)});
        const double tol = scale.AreaTol * both;
        EXPECT_GT(areaA, 0);
        EXPECT_GT(areaB, 0);
        EXPECT_NEAR(both, aMinusB + areaB, tol);
        EXPECT_NEAR(both, bMinusA + areaA, tol);
        EXPECT_LE(both, areaA + areaB + tol);
        EXPECT_GE(both, std::max(areaA, areaB) - tol);
        int32_t outlines = 0;
        EXPECT_NEAR(WeldArea({BlobPath(a, false), BlobPath(a, false)}, &outlines), areaA, 1e-6 * areaA);
        EXPECT_EQ(outlines, 1);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }
}

// Untangling only relinks the pieces of a ring: whatever its crossings, the
// loops together keep its signed area (up to the pieces that straighten
// within about 181 units of their chord: some 120 square units per unit of
// length), and every piece ends up in a loop.
TEST(WeldProperties, UntangledLoopsKeepTheRingsArea) {
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    TBlob blob = RandomBlob(rng, kCentre, 3e6f, 1);
    std::shuffle(blob.Corners.begin(), blob.Corners.end(), rng);  // crossing itself
    auto list = std::make_unique<TCurveList>();
    test::AddRing(*list, BlobPath(blob, false));
    list->MapToBox({0, 0, kWorkSquare, kWorkSquare});
    double area = 0, length = 0;
    for (const auto& s : list->Segments) {
      area += s->AreaTerm();
      length += s->ArcLength(1);
    }
    const size_t pieces = list->Segments.size();
    try {
      const auto result = test::Untangle(std::move(list));
      double loops = 0;
      size_t traced = 0;
      for (auto& c : result->Contours) {
        loops += c->GetArea();
        traced += c->Segments.size();
      }
      EXPECT_NEAR(loops, area, 120 * length);
      EXPECT_EQ(traced, result->Segments.size());
      EXPECT_GE(traced, pieces);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
}  // namespace zn::weld
