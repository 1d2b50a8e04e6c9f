// Slab clipping of the bent 3-D logo on integer-grid outlines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "effects/logo3d/clip_poly.h"

namespace zn {
namespace {

// The slab 0 <= x <= 2, as the logo builds them (y from -2 to 2 carried).
constexpr TRect2D kSlab{0, -2, 2, 2};

// Each piece prints in stored order and from Start to Finish, so a match also fixes the order and
// direction of the pieces. An empty poly gives an empty string.
std::string Pieces(const TClipPoly& poly) {
  std::ostringstream out;
  for (const TClipLine& l : poly.Lines)
    out << "(" << l.Start.X << "," << l.Start.Y << ")-(" << l.Finish.X << "," << l.Finish.Y << ")#" << l.Value << " ";
  return out.str();
}

// Adds the closed contour through Points, from its last point round.
void AddContour(TClipPoly& poly, const std::vector<TPoint2D>& points, int32_t tag) {
  // Starting from the last point makes the closing edge the first one added. Points must not be
  // empty, since back() needs an element.
  TPoint2D p = points.back();
  for (const TPoint2D& q : points) {
    poly.AddClipped(p, q, tag);
    p = q;
  }
}

TEST(LogoSlabClip, EdgesAreClippedToTheSlabWithBoundsInclusive) {
  struct TCase {
    const char* What;
    TPoint2D A, B;
    const char* Expected;
  };
  // The spanning case runs on y = x + 1, so it meets x = 0 at y = 1 and x = 2 at y = 3.
  const TCase cases[] = {
      {"vertical on the left bound", {0, 0}, {0, 3}, "(0,0)-(0,3)#7 "},
      {"vertical on the right bound", {2, 3}, {2, -1}, "(2,3)-(2,-1)#7 "},
      {"vertical outside", {3, 0}, {3, 1}, ""},
      {"ends on the left bound from outside", {-1, 0}, {0, 0}, ""},
      {"starts on the right bound going out", {2, 0}, {3, 0}, ""},
      {"leaves through the left bound", {0, 1}, {-1, 1}, ""},
      {"spans both bounds", {-1, 0}, {3, 4}, "(0,1)-(2,3)#7 "},
      {"spans both bounds backwards", {3, 4}, {-1, 0}, "(2,3)-(0,1)#7 "},
      {"from inside across the right bound", {1, 1}, {3, 1}, "(1,1)-(2,1)#7 "},
      {"along the whole width", {0, 1}, {2, 1}, "(0,1)-(2,1)#7 "},
      {"a repeated point", {1, 1}, {1, 1}, "(1,1)-(1,1)#7 "},
  };
  for (const TCase& c : cases) {
    TClipPoly poly(kSlab);
    poly.AddClipped(c.A, c.B, 7);
    EXPECT_EQ(Pieces(poly), c.Expected) << c.What;
    // Direction keeps the whole edge, not the clipped piece: (-1,0) to (3,4) gives (4,4), though
    // the piece covers only (2,2).
    if (const TClipLine* line = poly.GetLine(0)) {
      EXPECT_EQ(line->Direction.X, c.B.X - c.A.X) << c.What;
      EXPECT_EQ(line->Direction.Y, c.B.Y - c.A.Y) << c.What;
    }
  }
  TClipPoly poly(kSlab);
  EXPECT_EQ(poly.GetLine(0), nullptr);
  EXPECT_EQ(poly.GetLine(-1), nullptr);
}

TEST(LogoSlabClip, AContourCrossingTheSlabIsClosedAlongBothEdges) {
  TClipPoly poly(kSlab);
  AddContour(poly, {{-1, 0}, {3, 0}, {3, 2}, {-1, 2}}, 0);
  ASSERT_EQ(Pieces(poly), "(0,0)-(2,0)#0 (2,2)-(0,2)#0 ");
  const std::unique_ptr<TClipPoly> closed = poly.Close();
  // Each run's finish is joined to the next start on the same edge: (2,0) to (2,2) on the right,
  // (0,2) to (0,0) on the left. Close also leaves every Direction zero, on the clipped pieces too.
  EXPECT_EQ(Pieces(*closed), "(0,0)-(2,0)#0 (2,0)-(2,2)#0 (2,2)-(0,2)#0 (0,2)-(0,0)#0 ");
  for (const TClipLine& l : closed->Lines) EXPECT_TRUE(l.Direction.X == 0 && l.Direction.Y == 0);
  EXPECT_EQ(closed->Slab, kSlab);
  EXPECT_EQ(poly.GetCount(), 2) << "the closed poly is a new one";
}

TEST(LogoSlabClip, ClosingPiecesAreSplitWhereOtherRunsMeetTheEdge) {
  TClipPoly poly(kSlab);
  AddContour(poly, {{-1, 0}, {3, 0}, {3, 4}, {-1, 4}}, 0);
  // A hole that crosses the left edge only, with a repeated corner.
  AddContour(poly, {{-1, 1}, {1, 1}, {1, 1}, {1, 3}, {-1, 3}}, 1);
  const std::unique_ptr<TClipPoly> closed = poly.Close();
  // The outer closing run from (0,4) to (0,0) is cut at y = 3 and y = 1, where the hole's runs
  // end. The zero-length piece from the repeated corner (1,1) is gone after Close.
  EXPECT_EQ(Pieces(*closed),
            "(0,0)-(2,0)#0 (2,0)-(2,4)#0 (2,4)-(0,4)#0 (0,4)-(0,3)#0 (0,3)-(0,1)#0 (0,1)-(0,0)#0 "
            "(0,1)-(1,1)#1 (1,1)-(1,3)#1 (1,3)-(0,3)#1 (0,3)-(0,1)#1 ");
}

TEST(LogoSlabClip, TouchingAVertexFromOutsideLeavesNothing) {
  TClipPoly poly(kSlab);
  // One edge ends on x = 0 from outside and the next starts there going out, so neither leaves a
  // piece. Close still returns a poly, empty but with the same slab.
  AddContour(poly, {{-2, 0}, {0, 1}, {-2, 2}}, 0);
  EXPECT_EQ(poly.GetCount(), 0);
  const std::unique_ptr<TClipPoly> closed = poly.Close();
  EXPECT_EQ(closed->GetCount(), 0);
  EXPECT_EQ(closed->Slab, kSlab);
}

}  // namespace
}  // namespace zn
