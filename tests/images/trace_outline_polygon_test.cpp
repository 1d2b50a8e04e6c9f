// The whole-pixel outline builder: the polygon over a staircase of pixel
// corners, and the conic pieces laid through it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "images/trace/outline_polygon.h"
#include "images/trace/polygon_curves.h"

namespace zn {
namespace {

// A four-connected path through the given corners, one unit step at a time
// (each leg runs along x or along y).
std::vector<TPoint> OutlinePolygonPath(const std::vector<TPoint>& turns) {
  std::vector<TPoint> path{turns.front()};
  for (std::size_t k = 1; k < turns.size(); ++k)
    while (path.back() != turns[k]) {
      TPoint p = path.back();
      p.X += (turns[k].X > p.X) - (turns[k].X < p.X);
      p.Y += (turns[k].Y > p.Y) - (turns[k].Y < p.Y);
      path.push_back(p);
    }
  return path;
}

// An open staircase of Steps unit steps east then south each.
std::vector<TPoint> OutlinePolygonStaircase(int32_t steps) {
  std::vector<TPoint> turns{{0, 0}};
  for (int32_t k = 1; k <= steps; ++k) {
    turns.push_back({k, k - 1});
    turns.push_back({k, k});
  }
  return OutlinePolygonPath(turns);
}

TEST(OutlinePolygon, SmallGridShapes) {
  struct TCase {
    const char* Name;
    std::vector<TPoint> Path;
    bool Closed;
    std::vector<TPoint2D> Want;
  };
  std::vector<TPoint> rectangle = OutlinePolygonPath({{2, 1}, {7, 1}, {7, 4}, {2, 4}, {2, 1}});
  rectangle.pop_back();
  std::vector<TPoint> pixel = OutlinePolygonPath({{5, 5}, {6, 5}, {6, 6}, {5, 6}, {5, 5}});
  pixel.pop_back();
  // A rectangle walked from its bottom left corner starts again at the top left.
  std::vector<TPoint> fromBottom = OutlinePolygonPath({{0, 3}, {0, 0}, {4, 0}, {4, 3}, {0, 3}});
  fromBottom.pop_back();
  const TCase cases[] = {
      {"rectangle", rectangle, true, {{2, 1}, {7, 1}, {7, 4}, {2, 4}}},
      {"one pixel", pixel, true, {{5, 5}, {6, 5}, {6, 6}, {5, 6}}},
      {"started elsewhere", fromBottom, true, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
      {"staircase keeps only its ends", OutlinePolygonStaircase(12), false, {{0, 0}, {12, 12}}},
      {"open corner", OutlinePolygonPath({{0, 0}, {9, 0}, {9, 6}}), false, {{0, 0}, {9, 0}, {9, 6}}},
      {"too short", {{3, 3}}, false, {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(OutlinePolygon(c.Path, c.Closed), c.Want) << c.Name;
}

TEST(OutlinePolygon, OpenEndsStayPutAndVerticesStayNearTheOutline) {
  // A shallow slope with a bump: ends on the corners, every vertex within
  // half a pixel of a corner of the path.
  const std::vector<TPoint> path =
      OutlinePolygonPath({{0, 0}, {5, 0}, {5, 1}, {11, 1}, {11, 3}, {14, 3}, {14, 2}, {20, 2}, {20, 4}, {30, 4}});
  const std::vector<TPoint2D> polygon = OutlinePolygon(path, false);
  ASSERT_GE(polygon.size(), 3u);
  EXPECT_EQ(polygon.front(), (TPoint2D{0, 0}));
  EXPECT_EQ(polygon.back(), (TPoint2D{30, 4}));
  for (const TPoint2D& v : polygon) {
    float nearest = 1e9f;
    for (const TPoint& p : path) nearest = std::min(nearest, std::max(std::abs(v.X - p.X), std::abs(v.Y - p.Y)));
    EXPECT_LE(nearest, 0.5f) << v.X << "," << v.Y;
  }
}

TEST(PolygonCurves, CornersAreSharpAndBendsRound) {
  // A square's right angles give four lines that meet at its corners.
  const std::vector<TPoint2D> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const TQRSplineList lines = PolygonCurves(square, true, {});
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(lines[k].IsLine);
    EXPECT_EQ(lines[k].EndPt, lines[(k + 1) % 4].StartPt);
  }
  // A regular 16-gon of radius 20 (turns of 22.5 degrees) becomes a round
  // loop near its circle, closed, with no sharp corner left.
  std::vector<TPoint2D> polygon;
  for (int32_t k = 0; k < 16; ++k)
    polygon.push_back({20 * std::cos(float(k) * 0.3926991f), 20 * std::sin(float(k) * 0.3926991f)});
  const TQRSplineList round = PolygonCurves(polygon, true, {});
  ASSERT_FALSE(round.empty());
  EXPECT_LE(round.size(), 16u);
  for (std::size_t k = 0; k < round.size(); ++k) {
    EXPECT_FALSE(round[k].IsLine);
    EXPECT_EQ(round[k].EndPt, round[(k + 1) % round.size()].StartPt);
    for (float t = 0; t <= 1; t += 0.25f) EXPECT_NEAR(std::hypot(round[k].PointAt(t).X, round[k].PointAt(t).Y), 19.8f, 0.35f);
  }
  // An open polygon starts and ends exactly on its end vertices.
  const std::vector<TPoint2D> open{{0, 0}, {6, 1}, {12, 0}};
  const TQRSplineList arc = PolygonCurves(open, false, {});
  ASSERT_EQ(arc.size(), 1u);
  EXPECT_EQ(arc.front().StartPt, open.front());
  EXPECT_EQ(arc.back().EndPt, open.back());
}

// The pixel outline, walked clockwise from its top left corner, of the
// pixels whose centres lie inside the circle of Radius round (CX, CY); with
// Ragged, each end of a row moves by up to that many pixels either way, as
// a scanned edge does.
std::vector<TPoint> OutlinePolygonDisc(float cx, float cy, float radius, std::vector<std::pair<int32_t, int32_t>>& spans,
                                       int32_t& top, float ragged = 0) {
  top = int32_t(std::floor(cy - radius));
  spans.clear();
  for (int32_t y = top; y <= int32_t(std::ceil(cy + radius)); ++y) {
    const float dy = float(y) + 0.5f - cy;
    if (dy * dy >= radius * radius) {
      if (spans.empty()) ++top;
      continue;
    }
    const float half = std::sqrt(radius * radius - dy * dy);
    // Repeatable offsets in [-Ragged, Ragged) for the row's two ends.
    const float left = ragged * (float((y * 7919 + 13) % 101) / 50.5f - 1);
    const float right = ragged * (float((y * 4111 + 57) % 97) / 48.5f - 1);
    spans.emplace_back(int32_t(std::ceil(cx - half + left - 0.5f)), int32_t(std::floor(cx + half + right - 0.5f)) + 1);
  }
  std::vector<TPoint> turns{{spans.front().first, top}};
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const int32_t y = top + int32_t(k);
    turns.push_back({spans[k].second, y});
    turns.push_back({spans[k].second, y + 1});
  }
  for (std::size_t k = spans.size(); k-- > 0;) {
    const int32_t y = top + int32_t(k);
    turns.push_back({spans[k].first, y + 1});
    turns.push_back({spans[k].first, y});
  }
  std::vector<TPoint> path = OutlinePolygonPath(turns);
  path.pop_back();
  return path;
}

// Points along Curves, Steps to a piece.
std::vector<TPoint2D> OutlinePolygonFlattened(const TQRSplineList& curves, int32_t steps) {
  std::vector<TPoint2D> outline;
  for (const TQRSpline& c : curves)
    for (int32_t k = 0; k < steps; ++k) outline.push_back(c.PointAt(float(k) / float(steps)));
  return outline;
}

// Whether the closed Outline holds (PX, PY), even-odd.
bool OutlinePolygonHolds(const std::vector<TPoint2D>& outline, float px, float py) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    if ((outline[i].Y > py) != (outline[j].Y > py) &&
        px < outline[j].X + (py - outline[j].Y) * (outline[i].X - outline[j].X) / (outline[i].Y - outline[j].Y))
      inside = !inside;
  return inside;
}

TEST(PolygonCurves, DiscsOfManySizesFillTheirPixelCentres) {
  // The curves of discs of many sizes, off the grid, filled even-odd at
  // pixel centres give back their pixels but for a few: an edge that would
  // leave even one pixel beside its corners on the wrong side is fitted
  // again within the tighter bound (when only edges leaving three did, 42
  // pixels were wrong).
  int32_t wrongInAll = 0;
  for (float radius = 6.1f; radius < 60; radius += 3.9f) {
    std::vector<std::pair<int32_t, int32_t>> spans;
    int32_t top = 0;
    const std::vector<TPoint> path = OutlinePolygonDisc(64.3f, 64.6f, radius, spans, top);
    // (Rows whose span holds no centre at the top or bottom make no outline.)
    if (spans.front().first == spans.front().second || spans.back().first == spans.back().second) continue;
    const std::vector<TPoint2D> outline = OutlinePolygonFlattened(PolygonCurves(OutlinePolygon(path, true), true, {}), 16);
    const int32_t left = int32_t(64.3f - radius) - 2, right = int32_t(64.3f + radius) + 2;
    for (int32_t y = top - 1; y < top + int32_t(spans.size()) + 1; ++y)
      for (int32_t x = left; x <= right; ++x) {
        const std::size_t row = std::size_t(y - top);
        const bool pixel = y >= top && row < spans.size() && x >= spans[row].first && x < spans[row].second;
        wrongInAll += OutlinePolygonHolds(outline, float(x) + 0.5f, float(y) + 0.5f) != pixel;
      }
  }
  EXPECT_LE(wrongInAll, 20);
}

TEST(PolygonCurves, RoundOutlinesFillTheirPixelCentres) {
  // Discs of several sizes, off the grid: the curves through the outline
  // polygon, filled even-odd at pixel centres, give back their pixels but
  // for a few centres within a hair of the outline (arcs that cut their
  // corners by half a pixel got 17 wrong in all, the polygon alone 1).
  int32_t wrongInAll = 0;
  for (const float radius : {3.3f, 5.7f, 8.2f, 12.6f, 19.4f}) {
    std::vector<std::pair<int32_t, int32_t>> spans;
    int32_t top = 0;
    const std::vector<TPoint> path = OutlinePolygonDisc(40.3f, 40.6f, radius, spans, top);
    const TQRSplineList curves = PolygonCurves(OutlinePolygon(path, true), true, {});
    const std::vector<TPoint2D> outline = OutlinePolygonFlattened(curves, 32);
    int32_t wrong = 0;
    for (int32_t y = top - 2; y < top + int32_t(spans.size()) + 2; ++y)
      for (int32_t x = 0; x < 80; ++x) {
        const bool inside = OutlinePolygonHolds(outline, float(x) + 0.5f, float(y) + 0.5f);
        const std::size_t row = std::size_t(y - top);
        const bool pixel = y >= top && row < spans.size() && x >= spans[row].first && x < spans[row].second;
        wrong += inside != pixel;
      }
    EXPECT_LE(wrong, 3) << "radius " << radius;
    wrongInAll += wrong;
  }
  EXPECT_LE(wrongInAll, 10);
}

// Arcs are merged into longer conics only where the merged conic leaves
// every pixel centre on the side where the arcs have it: the merged
// outline fills the same centres as the arcs of every vertex.
TEST(PolygonCurves, MergingMovesNoPixelCentreAcrossTheOutline) {
  int32_t mergedAway = 0;
  for (const float radius : {8.2f, 19.4f, 27.9f, 36.3f}) {
    std::vector<std::pair<int32_t, int32_t>> spans;
    int32_t top = 0;
    const std::vector<TPoint2D> polygon = OutlinePolygon(OutlinePolygonDisc(40.3f, 40.6f, radius, spans, top), true);
    const TQRSplineList arcs = PolygonCurves(polygon, true, {.Tolerance = 0});
    const TQRSplineList merged = PolygonCurves(polygon, true, {});
    mergedAway += int32_t(arcs.size() - merged.size());
    const std::vector<TPoint2D> arcOutline = OutlinePolygonFlattened(arcs, 16);
    const std::vector<TPoint2D> mergedOutline = OutlinePolygonFlattened(merged, 16);
    int32_t moved = 0;
    for (int32_t y = top - 2; y < top + int32_t(spans.size()) + 2; ++y)
      for (int32_t x = 0; x < 82; ++x)
        moved += OutlinePolygonHolds(arcOutline, float(x) + 0.5f, float(y) + 0.5f) !=
                 OutlinePolygonHolds(mergedOutline, float(x) + 0.5f, float(y) + 0.5f);
    EXPECT_EQ(moved, 0) << "radius " << radius;
  }
  EXPECT_GT(mergedAway, 20) << "hardly anything was merged";
}

TEST(PolygonCurves, ArcsKeepCentresNextToTheirVertex) {
  // An outline whose top edge turns down through 45 degrees at a vertex
  // just above the centre (0.5, 0.5), which the polygon holds: the arc
  // round the vertex holds it too, however near the vertex lies (at an
  // eighth of a pixel it needs a weight of about five; four lost it).
  for (const float above : {0.25f, 0.125f}) {
    const float top = 0.5f - above;
    const std::vector<TPoint2D> polygon{{-4, top}, {0.5f, top}, {4, top + 3.5f}, {4, 10}, {-4, 10}};
    for (const float tolerance : {0.0f, 0.5f}) {
      const std::vector<TPoint2D> outline =
          OutlinePolygonFlattened(PolygonCurves(polygon, true, {.Tolerance = tolerance}), 64);
      EXPECT_TRUE(OutlinePolygonHolds(outline, 0.5f, 0.5f)) << "vertex " << above << " above, tolerance " << tolerance;
    }
  }
}

TEST(OutlinePolygon, RaggedEdgesKeepTheirPixelCentres) {
  // Discs whose rows end up to a pixel and a half off the circle: where
  // the least-squares vertices leave a pixel beside an edge's steps on the
  // wrong side, they move within their half pixel to where their edges
  // leave the fewest, and an edge that still leaves one is fitted again
  // within half a pixel (the least-squares vertices alone got 33 pixel
  // centres wrong, the polygon and its curves alike; moved, 14; fitted
  // again, 2).
  int32_t polygonWrong = 0, curvesWrong = 0;
  for (const float radius : {9.3f, 17.8f, 26.4f, 35.1f}) {
    std::vector<std::pair<int32_t, int32_t>> spans;
    int32_t top = 0;
    const std::vector<TPoint2D> polygon =
        OutlinePolygon(OutlinePolygonDisc(40.3f, 40.6f, radius, spans, top, 1.5f), true);
    const std::vector<TPoint2D> curves = OutlinePolygonFlattened(PolygonCurves(polygon, true, {}), 16);
    for (int32_t y = top - 2; y < top + int32_t(spans.size()) + 2; ++y)
      for (int32_t x = 0; x < 82; ++x) {
        const std::size_t row = std::size_t(y - top);
        const bool pixel = y >= top && row < spans.size() && x >= spans[row].first && x < spans[row].second;
        polygonWrong += OutlinePolygonHolds(polygon, float(x) + 0.5f, float(y) + 0.5f) != pixel;
        curvesWrong += OutlinePolygonHolds(curves, float(x) + 0.5f, float(y) + 0.5f) != pixel;
      }
  }
  EXPECT_LE(polygonWrong, 4);
  EXPECT_LE(curvesWrong, 4);
}

TEST(OutlinePolygon, ShallowCurveCutsAcrossItsSteps) {
  // The flat top of a large bowl: one-pixel steps between runs that shorten
  // from 22 pixels to 3. Edges must cut across the steps, or the polygon
  // keeps the staircase (18 vertices); where an edge would leave a pixel
  // beside its steps on the wrong side, the tighter fit adds a vertex or
  // two.
  std::vector<TPoint> turns{{0, 1}, {0, 0}};
  int32_t x = 0, y = 0;
  for (const int32_t run : {22, 8, 6, 4, 4, 3, 3, 3}) {
    turns.push_back({x += run, y});
    turns.push_back({x, ++y});
  }
  const std::vector<TPoint2D> polygon = OutlinePolygon(OutlinePolygonPath(turns), false);
  EXPECT_LE(polygon.size(), 10u);
  EXPECT_EQ(polygon.back(), (TPoint2D{53, 8}));
}

}  // namespace
}  // namespace zn
