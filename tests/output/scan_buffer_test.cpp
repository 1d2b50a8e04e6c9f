/*
 * Checks how outlines are turned into horizontal spans and how those spans are then picked in
 * travel order. Edges and curves are added to a buffer that records where they cross each row's
 * sample line, SortRows puts the crossings in order, and GetRowSpans pairs them up by the even-odd
 * rule. Sorting has to come after the last edge and before the spans are read. The results are
 * compared with hand-worked shapes, a true circle and an independent point-in-polygon test.
 */
#include "output/render/scan_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace zn {
namespace {

// The index wraps round, so the last point is joined to the first and the outline is closed.
void AddPolygon(TScanBuffer& buffer, const std::vector<TPoint2D>& pts) {
  for (size_t k = 0; k < pts.size(); ++k) buffer.AddEdge(pts[k], pts[(k + 1) % pts.size()]);
}

void AddSquare(TScanBuffer& buffer, float a, float b) { AddPolygon(buffer, {{a, a}, {b, a}, {b, b}, {a, b}}); }

TEST(ScanBuffer, SquareGivesOneSpanPerSampledRow) {
  TScanBuffer buffer(10);
  AddSquare(buffer, 1.2f, 4.8f);
  buffer.SortRows();
  for (int32_t row = 0; row < 10; ++row) {
    const TSpanList spans = buffer.GetRowSpans(row);
    if (row < 1 || row > 4) {
      EXPECT_TRUE(spans.Empty()) << row;
      continue;
    }
    ASSERT_EQ(spans.Count(), 1) << row;
    const TScanSpan& s = *spans.GetSpan(0);
    EXPECT_EQ(s.Row, row);
    EXPECT_FLOAT_EQ(s.X2, 1.2f);  // left
    EXPECT_FLOAT_EQ(s.X1, 4.8f);  // right
    EXPECT_EQ(s.Direction, 1);
    EXPECT_EQ(spans.GetFirstStart(), row);
  }
}

TEST(ScanBuffer, EdgeCases) {
  TScanBuffer buffer(10);
  buffer.AddEdge({0, 3}, {9, 3});       // horizontal
  buffer.AddEdge({0, -5}, {4, -0.1f});  // above row 0
  buffer.AddEdge({0, 10}, {4, 20});     // below the last row
  buffer.AddEdge({0, 0}, {1, NAN});
  // A row that no edge crosses holds nothing at all. A horizontal edge, edges wholly outside and
  // one with a coordinate that is not a number must not leave a crossing.
  for (int32_t row = 0; row < 10; ++row) EXPECT_EQ(buffer.GetRow(row), nullptr) << row;

  AddSquare(buffer, 1, 9);
  AddSquare(buffer, 3, 6);  // a hole: even-odd
  buffer.AddEdge({7.5f, 0}, {7.5f, 10});  // one more crossing per row
  buffer.SortRows();
  // Row 4 is crossed at 1, 3, 6, 7.5 and 9. Taken in pairs, these give 1 to 3 and 6 to 7.5, and 9
  // is left over.
  const TSpanList spans = buffer.GetRowSpans(4);
  ASSERT_EQ(spans.Count(), 2);  // the fifth crossing pairs with nothing
  EXPECT_EQ(spans.GetSpan(0)->X2, 1);
  EXPECT_EQ(spans.GetSpan(0)->X1, 3);
  EXPECT_EQ(spans.GetSpan(1)->X2, 6);
  EXPECT_EQ(spans.GetSpan(1)->X1, 7.5f);
  EXPECT_EQ(spans.GetSpan(2), nullptr);
  EXPECT_EQ(buffer.RowToList(4).size(), 5u);
  EXPECT_TRUE(buffer.GetRowSpans(-1).Empty());
  EXPECT_TRUE(buffer.GetRowSpans(10).Empty());
  EXPECT_EQ(buffer.GetRow(10), nullptr);
}

TEST(ScanBuffer, SharedVertexIsCountedOnce) {
  // A diamond whose side vertices lie exactly on the sample line of row 2.
  TScanBuffer buffer(5);
  AddPolygon(buffer, {{2, 0.5f}, {4, 2.5f}, {2, 4.5f}, {0, 2.5f}});
  buffer.SortRows();
  // An edge counts at its lower end but not at its upper one. On row 2 the two upper edges end and
  // the two lower ones begin, so there are two crossings rather than four, which keeps the pairing
  // intact.
  EXPECT_EQ(buffer.RowToList(2).size(), 2u);
  EXPECT_EQ(buffer.RowToList(0).size(), 0u);  // the top vertex lies on row 0's line
  EXPECT_EQ(buffer.RowToList(4).size(), 2u);  // the bottom one ends its edges
}

TEST(ScanBuffer, CurveFollowsTheCircleWithinTolerance) {
  // A circle of radius 40 from four quarter conics of weight sqrt(1/2).
  TScanBuffer buffer(100);
  // With this weight and the corner of the surrounding square as control point, a conic is an
  // exact quarter circle, so any deviation comes from flattening it.
  const float w = std::sqrt(0.5f);
  const TPoint2D c{50, 50};
  const TPoint2D pts[4] = {{90, 50}, {50, 90}, {10, 50}, {50, 10}};
  const TPoint2D ctl[4] = {{90, 90}, {10, 90}, {10, 10}, {90, 10}};
  for (int k = 0; k < 4; ++k) buffer.AddCurve(pts[k], ctl[k], pts[(k + 1) % 4], 0.25f, w);
  buffer.SortRows();
  for (int32_t row = 10; row < 90; ++row) {
    const TSpanList spans = buffer.GetRowSpans(row);
    ASSERT_EQ(spans.Count(), 1) << row;
    const double dy = row + 0.5 - c.Y;
    const double half = std::sqrt(40.0 * 40.0 - dy * dy);
    // The margin is wider than the 0.25 passed to AddCurve: near the top and bottom the outline is
    // almost level, and a small error in height moves the crossing much further sideways.
    EXPECT_NEAR(spans.GetSpan(0)->X2, c.X - half, 0.55) << row;
    EXPECT_NEAR(spans.GetSpan(0)->X1, c.X + half, 0.55) << row;
  }
}

// Even-odd test of a point against a polygon, written the classic way.
bool Inside(const std::vector<TPoint2D>& poly, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TPoint2D& a = poly[i];
    const TPoint2D& b = poly[j];
    // The first condition is false for horizontal edges, so the division by the height difference
    // never meets zero.
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

TEST(ScanBuffer, SpansMatchPointInPolygonOverSeededShapes) {
  constexpr int32_t kSize = 24;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    const bool grid = seed % 2 == 0;  // integer points that coincide and touch
    // The points reach 2 units past the buffer on all sides, so edges that are cut at the first
    // and last row are tested as well. Whole-number points never lie on a sample line, which is at
    // a half.
    std::uniform_int_distribution<int> gridCoord(-2, kSize + 2);
    std::uniform_real_distribution<float> realCoord(-2, kSize + 2);
    std::vector<TPoint2D> poly(3 + rng() % 8);
    for (TPoint2D& p : poly) {
      p = grid ? TPoint2D{float(gridCoord(rng)), float(gridCoord(rng))} : TPoint2D{realCoord(rng), realCoord(rng)};
    }
    TScanBuffer buffer(kSize);
    AddPolygon(buffer, poly);
    buffer.SortRows();
    for (int32_t row = 0; row < kSize; ++row) {
      const TSpanList spans = buffer.GetRowSpans(row);
      for (int32_t col = 0; col < kSize; ++col) {
        const double x = col + 0.5;
        bool covered = false, onEnd = false;
        for (const TScanSpan& s : spans.Spans()) {
          covered |= s.X2 <= x && x < s.X1;
          onEnd |= std::fabs(s.X1 - x) < 1e-3 || std::fabs(s.X2 - x) < 1e-3;
        }
        // So close to a span's end, rounding decides between inside and outside, and the two
        // methods may rightly differ.
        if (onEnd) continue;
        ASSERT_EQ(covered, Inside(poly, x, row + 0.5)) << "seed " << seed << " row " << row << " col " << col;
      }
    }
  }
}

// The fields are row, direction, X1 and X2, so right comes before left: a span with direction 1 is
// entered at X2 on the left and left at X1 on the right.
TScanSpan Span(int32_t row, float left, float right) { return {row, 1, right, left}; }

TEST(ScanSpan, OperationsOfPathPlanning) {
  TScanSpan s = Span(0, 2, 8);
  EXPECT_EQ(s.GetMinX(), 2);
  EXPECT_EQ(s.GetMaxX(), 8);
  // Reversing swaps the two ends and the sign of the direction; the smallest and largest x stay
  // the same.
  s.Reverse();
  EXPECT_EQ(s.Direction, -1);
  EXPECT_EQ(s.X1, 2);
  EXPECT_EQ(s.GetMaxX(), 8);
  // Spans that merely touch, here at 8, count as overlapping.
  EXPECT_TRUE(s.Overlaps(Span(1, 8, 9)));
  EXPECT_FALSE(s.Overlaps(Span(1, 8.5f, 9)));

  // Entering from the right: the span turns so that its start is there.
  TScanSpan next = Span(1, 0, 10);
  const TScanSpan previous = Span(0, 5, 9);  // exit at x 9
  // The ends of this span, 0 and 10, lie 9 and 1 away from the exit at 9, so it is turned to begin
  // at 10. Without a previous span it stays as it is.
  next.OrientFrom(&previous);
  EXPECT_EQ(next.X2, 10);
  EXPECT_EQ(next.DistanceTo(previous), 1);
  next.OrientFrom(nullptr);
  EXPECT_EQ(next.X2, 10);
}

TEST(ScanSpan, TakeNextOverlappingSpan) {
  const TScanSpan previous = Span(3, 4, 6);
  // Only the row directly after the previous one qualifies: row 5 does not follow row 3, although
  // the x ranges are the same.
  TSpanList far({Span(5, 4, 6)});
  EXPECT_FALSE(TakeNextOverlappingSpan(far, previous));
  TSpanList empty;
  EXPECT_FALSE(TakeNextOverlappingSpan(empty, previous));

  TSpanList row({Span(4, 0, 1), Span(4, 2, 4.5f), Span(4, 5, 7), Span(4, 9, 12)});
  // Two of the four spans overlap 4 to 6. The one from 2 to 4.5 comes no nearer to the exit than
  // 1.5, while the one from 5 to 7 comes within 1 and is taken out of the list.
  const auto taken = TakeNextOverlappingSpan(row, previous);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->X2, 5);  // right end 7 lies 1 from the exit at 6
  EXPECT_EQ(row.Count(), 3);
  TSpanList none({Span(4, 0, 1)});
  EXPECT_FALSE(TakeNextOverlappingSpan(none, previous));
}

TEST(ScanSpan, TakeNearestSpan) {
  TSpanList list({Span(2, 0, 1), Span(2, 10, 11), Span(2, 20, 21)});
  EXPECT_EQ(TakeNearestSpan(list, nullptr)->X2, 0);
  const TScanSpan previous = Span(1, 0, 19);
  // The first span has already been taken. From the exit at 19, the start at 20 is nearer than
  // anything in 10 to 11.
  EXPECT_EQ(TakeNearestSpan(list, &previous)->X2, 20);
  EXPECT_EQ(list.Count(), 1);
  TSpanList empty;
  EXPECT_FALSE(TakeNearestSpan(empty, &previous));
}

}  // namespace
}  // namespace zn
