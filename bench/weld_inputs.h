#pragma once
// Inputs of the welder benchmarks: overlapping circles of quadratic pieces
// on a jittered grid, and lines of text-like glyph outlines of straight
// pieces; and a digest of a weld's result, so that the tests hold the
// welder to the results the benchmarks time.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/curve/geo_curve.h"

namespace zn::weld::bench {

using zn::TPoint2D;

// Circles: grid spacing, radius (neighbours overlap, diagonal ones barely
// miss) and jitter of the centres.
constexpr float kSpacing = 10;
constexpr float kRadius = 7;
constexpr float kJitter = 1.5f;
// Quadratic pieces per circle.
constexpr int kCirclePieces = 8;

// A circle of quadratic pieces whose control points lie where the tangents
// at their ends meet.
inline zn::TGeoCurvePtr Circle(TPoint2D c, float r) {
  auto curve = zn::TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  const double half = std::numbers::pi / kCirclePieces;
  const double reach = r / std::cos(half);
  auto at = [&](double angle, double dist) {
    return TPoint2D{static_cast<float>(c.X + dist * std::cos(angle)), static_cast<float>(c.Y + dist * std::sin(angle))};
  };
  for (int k = 0; k < kCirclePieces; ++k) {
    const double a = 2 * half * k;
    curve->AddConic(at(a, r), at(a + half, reach), at(a + 2 * half, r), 1);
  }
  curve->EndContour(true);
  curve->EndUpdate();
  return curve;
}

struct TCircleGrid {
  std::vector<TPoint2D> Centres;
  int Side = 0;
};

inline TCircleGrid JitteredGrid(int count) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
  TCircleGrid grid;
  grid.Side = static_cast<int>(std::ceil(std::sqrt(count)));
  for (int i = 0; i < count; ++i)
    grid.Centres.push_back({(i % grid.Side) * kSpacing + jitter(rng), (i / grid.Side) * kSpacing + jitter(rng)});
  return grid;
}

// Crossings of the circles: two for every pair closer than two radii. Only
// grid neighbours can be that close.
inline int64_t CircleCrossings(const TCircleGrid& grid) {
  const auto n = static_cast<int>(grid.Centres.size());
  int64_t crossings = 0;
  for (int i = 0; i < n; ++i) {
    for (const int d : {1, grid.Side - 1, grid.Side, grid.Side + 1}) {
      const int j = i + d;
      if (j >= n || std::abs(j % grid.Side - i % grid.Side) > 1) continue;
      if (zn::VecLength(zn::VecFromTo(grid.Centres[static_cast<size_t>(i)], grid.Centres[static_cast<size_t>(j)])) <
          2 * kRadius)
        crossings += 2;
    }
  }
  return crossings;
}

// Glyph-like outlines in lines of text: an "O" (a ring with a hole), an "L"
// and a "T", 6 wide and 10 high on a pitch of 7, so that neighbours stay
// apart; every fifth glyph is pulled onto its left neighbour, overlapping it
// as tight kerning does (two crossings per overlap, four for a ring).
struct TText {
  zn::TGeoCurvePtr Curve;
  int64_t Segments = 0;
  int64_t Crossings = 0;
};

inline TText TextOutlines(int glyphs) {
  constexpr int kPerLine = 100;
  constexpr float kPitch = 7, kLineHeight = 14;
  TText text;
  text.Curve = zn::TGeoCurve::Create();
  zn::TGeoCurve& c = *text.Curve;
  c.BeginUpdate(0.0001f);
  auto polygon = [&](std::initializer_list<TPoint2D> pts, float x, float y) {
    for (const TPoint2D& p : pts) c.AddPoint({x + p.X, y + p.Y});
    c.EndContour(true);
    text.Segments += static_cast<int64_t>(pts.size());
  };
  for (int g = 0; g < glyphs; ++g) {
    const bool kerned = g % 5 == 4 && g % kPerLine != 0;
    const float x = (g % kPerLine) * kPitch - (kerned ? 2.0f : 0.0f);
    const float y = static_cast<float>(g / kPerLine) * kLineHeight;
    switch (g % 3) {
      case 0:  // O: outline and hole, the hole turning the other way
        polygon({{0, 0}, {6, 0}, {6, 10}, {0, 10}}, x, y);
        polygon({{2, 2}, {2, 8}, {4, 8}, {4, 2}}, x, y);
        break;
      case 1:  // L
        polygon({{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 10}, {0, 10}}, x, y);
        break;
      default:  // T
        polygon({{2, 0}, {4, 0}, {4, 8}, {6, 8}, {6, 10}, {0, 10}, {0, 8}, {2, 8}}, x, y);
        break;
    }
    if (kerned) text.Crossings += 2;
  }
  c.EndUpdate();
  return text;
}

// FNV-1a over every point of a weld result (coordinates bit for bit, flags,
// weight code) and the contours' point ranges: a change to the welder that
// is meant to leave its results alone must leave these digests alone.
inline uint64_t ResultDigest(const zn::TGeoCurve& curve) {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
  };
  for (const zn::TCurvePt& p : curve.GetPoints()) {
    mix(&p.X, sizeof p.X);
    mix(&p.Y, sizeof p.Y);
    mix(&p.Flags, sizeof p.Flags);
    mix(p.Weight, sizeof p.Weight);
  }
  for (int32_t i = 0; i < curve.GetContourCount(); ++i) {
    const zn::TGeoContour* contour = curve.GetContour(i);
    mix(&contour->FirstIndex, sizeof contour->FirstIndex);
    mix(&contour->LastIndex, sizeof contour->LastIndex);
  }
  return hash;
}

}  // namespace zn::weld::bench
