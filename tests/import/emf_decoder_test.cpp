/*
 * Builds small enhanced metafiles in memory, decodes them and checks the drawing items that come
 * out. Records go into a TEmfWriter, mostly inside a lambda given to MakeEmf; DecodeEmf turns the
 * bytes into a logo whose items are read back through PathItem, PathEnds and CountOps. Item order
 * matters as much as content, since the decoder collects open lines in a pending outline and emits
 * it when something else has to be drawn. Expected sizes rest on two matrices: that of an item
 * maps its coordinates to device pixels, that of the logo maps pixels to millimetres.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "import/model/mfp_image.h"
#include "import_test_util.h"
#include "metafile_test_util.h"

namespace zn::test {
namespace {

using Ends = std::vector<TPoint2D>;

// Compares side by side with EXPECT, so one failure still reports the other sides. The tolerance
// of 1e-4 absorbs float rounding from curves and from scaling to millimetres.
void ExpectEmfRectNear(const TRect2D& r, const TRect2D& e) {
  EXPECT_NEAR(r.Left, e.Left, 1e-4);
  EXPECT_NEAR(r.Top, e.Top, 1e-4);
  EXPECT_NEAR(r.Right, e.Right, 1e-4);
  EXPECT_NEAR(r.Bottom, e.Bottom, 1e-4);
}

// Adds each comparison as 0 or 1, which gives the number of operations of that kind over all
// figures of the path.
int CountOps(const TVectorPath& path, TVectorPath::TOpKind kind) {
  int n = 0;
  for (const TVectorPath::TOp& op : path.Ops()) n += op.Kind == kind;
  return n;
}

// A polyline is appended when its first point equals the current position, not the end of the
// previous line. The position stays at (0, 0) after the first polyline, so the second joins it
// with a new start at (0, 0), while the one from (50, 50) opens a second item.
TEST(EmfDecoderTest, LinesAtTheCurrentPositionCollectIntoOneOutline) {
  const auto logo = DecodeEmf(MakeEmf([](TEmfWriter& w) {
    w.Record(EMR_MOVETOEX, {0, 0});
    w.Poly(EMR_POLYLINE16, {0, 0, 10, 0}, true);
    w.Poly(EMR_POLYLINE, {0, 0, 0, 10}, false);  // starts at the current position again
    w.Poly(EMR_POLYLINE16, {50, 50, 60, 50}, true);  // starts elsewhere
    w.Record(EMR_LINETO, {60, 60});
  }));
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 2);
  const TmfpGeoPath& first = PathItem(*logo, 0);
  EXPECT_EQ(PathEnds(*first.GetPath()), (Ends{{0, 0}, {10, 0}, {0, 0}, {0, 10}}));
  EXPECT_EQ(first.FillColor, kMfpNone);
  EXPECT_EQ(first.PenColor, kMfpBlack);
  EXPECT_EQ(first.PenStyle, kMfpPenSolid);
  EXPECT_FALSE(PathIsClosed(*first.GetPath()));
  // LINETO joins the pending outline; it runs from the current position,
  // which polylines leave where MOVETOEX put it.
  EXPECT_EQ(PathEnds(*PathItem(*logo, 1).GetPath()), (Ends{{50, 50}, {60, 50}, {0, 0}, {60, 60}}));
}

// Six shapes follow the rule that a closed shape takes an item of its own. The rectangle without
// width is dropped, and the pending polyline is emitted before the polygon, so five items remain
// in drawing order.
TEST(EmfDecoderTest, ClosedShapesAreFilledItemsOfTheirOwn) {
  const auto logo = DecodeEmf(MakeEmf([](TEmfWriter& w) {
    w.Poly(EMR_POLYLINE16, {0, 0, 10, 0}, true);
    w.Poly(EMR_POLYGON16, {0, 0, 20, 0, 10, 10}, true);
    w.Record(EMR_RECTANGLE, {0, 0, 10, 5});
    w.Record(EMR_RECTANGLE, {0, 0, 0, 5});  // no width: nothing
    w.Record(EMR_ELLIPSE, {0, 0, 40, 20});
    w.Record(EMR_ROUNDRECT, {0, 0, 40, 20, 10, 10});
  }));
  ASSERT_EQ(logo->GetCount(), 5);
  EXPECT_EQ(PathItem(*logo, 0).FillColor, kMfpNone);  // the polyline, ended by the polygon
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(PathItem(*logo, i).FillColor, kMfpBlack) << i;
    EXPECT_TRUE(PathIsClosed(*PathItem(*logo, i).GetPath())) << i;
  }
  // Four corners without a repeated first point: the outline is shut by a close operation, not by
  // a fifth point.
  EXPECT_EQ(PathEnds(*PathItem(*logo, 2).GetPath()), (Ends{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
  const TVectorPath& ellipse = *PathItem(*logo, 3).GetPath();
  // One cubic for each quarter of the ellipse. The rounded rectangle below also has four, one for
  // each corner, with straight lines between them.
  EXPECT_EQ(CountOps(ellipse, TVectorPath::TOpKind::Cubic), 4);
  ExpectEmfRectNear(ellipse.GetPathBounds(), {0, 0, 40, 20});
  const TVectorPath& round = *PathItem(*logo, 4).GetPath();
  EXPECT_EQ(CountOps(round, TVectorPath::TOpKind::Cubic), 4);
  ExpectEmfRectNear(round.GetPathBounds(), {0, 0, 40, 20});
}

TEST(EmfDecoderTest, PolyPolylinesStayOpenAndPolyPolygonsCloseAndFill) {
  const auto logo = DecodeEmf(MakeEmf([](TEmfWriter& w) {
    // After the four bounds come the number of lines, the total of points and the points of each
    // line. The 16-bit variant packs a point into one field, x in the low half and y in the high
    // half, so 0 | 10 << 16 is (0, 10).
    w.Record(EMR_POLYPOLYLINE16, {0, 0, 0, 0, 2, 4, 2, 2, 0 | 0 << 16, 10 | 0 << 16, 0 | 10 << 16, 10 | 10 << 16});
    // The 32-bit variant spends two fields on a point: 2 polygons, 6 points in all, 3 and 3, then
    // twelve coordinates. Both polygons end up as figures of a single item.
    w.Record(EMR_POLYPOLYGON, {0, 0, 0, 0, 2, 6, 3, 3, 0, 0, 10, 0, 0, 10, 20, 20, 30, 20, 30, 30});
    w.Record(EMR_POLYPOLYGON, {0, 0, 0, 0, 1, 9, 9, 0, 0, 1, 1});  // counts claim more points than there are
  }));
  // The third record adds nothing: it announces 9 points and carries the coordinates of two, so it
  // is dropped whole rather than drawn in part.
  ASSERT_EQ(logo->GetCount(), 2);
  const TVectorPath& lines = *PathItem(*logo, 0).GetPath();
  EXPECT_EQ(lines.FigureCount(), 2);
  EXPECT_EQ(CountOps(lines, TVectorPath::TOpKind::Close), 0);
  EXPECT_EQ(PathItem(*logo, 0).FillColor, kMfpNone);
  const TVectorPath& polygons = *PathItem(*logo, 1).GetPath();
  EXPECT_EQ(polygons.FigureCount(), 2);
  EXPECT_EQ(CountOps(polygons, TVectorPath::TOpKind::Close), 2);
  EXPECT_EQ(PathItem(*logo, 1).FillColor, kMfpBlack);
}

TEST(EmfDecoderTest, BeziersContinueTheOutline) {
  const auto logo = DecodeEmf(MakeEmf([](TEmfWriter& w) {
    // Four points make one cubic: a start, two control points and an end.
    w.Poly(EMR_POLYBEZIER16, {0, 0, 0, 10, 10, 10, 10, 0}, true);
    w.Record(EMR_MOVETOEX, {10, 0});
    // Three points are enough here because the curve starts at the current position, which
    // MOVETOEX has just set to (10, 0). The same three points in a POLYBEZIER record would lack a
    // start, as the last record shows.
    w.Poly(EMR_POLYBEZIERTO16, {10, -10, 20, -10, 20, 0}, true);
    w.Poly(EMR_POLYBEZIER16, {0, 0, 1, 1, 2, 2}, true);  // three points: nothing
  }));
  ASSERT_EQ(logo->GetCount(), 2);
  EXPECT_EQ(CountOps(*PathItem(*logo, 0).GetPath(), TVectorPath::TOpKind::Cubic), 1);
  const TVectorPath& to = *PathItem(*logo, 1).GetPath();
  // PathEnds lists the points the curve passes through at its ends, so the control points (10,
  // -10) and (20, -10) don't appear.
  EXPECT_EQ(PathEnds(to), (Ends{{10, 0}, {20, 0}}));
}

// Arcs run counter-clockwise on the page unless the direction is set.
TEST(EmfDecoderTest, ArcsFollowTheArcDirection) {
  // One row for each arc record: the number of cubics expected and the number of end points that
  // PathEnds should list for them.
  struct Case {
    uint32_t type;
    bool clockwise;
    int cubics;
    bool closed;
    size_t ends;
  };
  // From the right end to the top is a quarter turn counter-clockwise, hence one cubic with 2
  // ends; clockwise it takes the other three quarters, hence 3 cubics with 4 ends. The chord
  // closes straight between its 2 ends, and the pie adds the centre as a third.
  for (const Case& c : {Case{EMR_ARC, false, 1, false, 2}, Case{EMR_ARC, true, 3, false, 4},
                        Case{EMR_CHORD, false, 1, true, 2}, Case{EMR_PIE, false, 1, true, 3}}) {
    const auto logo = DecodeEmf(MakeEmf([&](TEmfWriter& w) {
      if (c.clockwise) w.Record(EMR_SETARCDIRECTION, {2});
      // The ellipse of radius 10 around the origin, from its right end to its top.
      w.Record(c.type, {-10, -10, 10, 10, 20, 0, 0, -20});
    }));
    ASSERT_EQ(logo->GetCount(), 1) << c.type;
    const TmfpGeoPath& item = PathItem(*logo, 0);
    const Ends ends = PathEnds(*item.GetPath());
    EXPECT_EQ(CountOps(*item.GetPath(), TVectorPath::TOpKind::Cubic), c.cubics) << c.type;
    EXPECT_EQ(PathIsClosed(*item.GetPath()), c.closed) << c.type;
    EXPECT_EQ(item.FillColor, c.closed ? kMfpBlack : kMfpNone) << c.type;
    ASSERT_EQ(ends.size(), c.ends) << c.type;
    // Every variant has to finish at the top, (0, -10). For the pie this also means that the
    // centre comes before the arc in the path. The end point in the record, (0, -20), lies outside
    // the ellipse and gives just the direction.
    EXPECT_NEAR(ends.back().X, 0, 1e-4) << c.type;
    EXPECT_NEAR(ends.back().Y, -10, 1e-4) << c.type;
  }
}

TEST(EmfDecoderTest, PensAndBrushesGiveOutlinesAndFills) {
  const auto logo = DecodeEmf(MakeEmf([](TEmfWriter& w) {
    // The first field is the slot in the object table that a later SELECTOBJECT names. Creating an
    // object doesn't select it.
    w.Record(EMR_CREATEPEN, {1, 1, 4, 0, ColorRef(255, 0, 0)});  // dashed, 4 units wide
    w.Record(EMR_SELECTOBJECT, {1});
    w.Record(EMR_CREATEBRUSHINDIRECT, {2, 0, ColorRef(0, 255, 0), 0});
    w.Record(EMR_SELECTOBJECT, {2});
    w.Record(EMR_RECTANGLE, {0, 0, 10, 10});
    // The high bit marks a stock object, which needs no slot in the table.
    w.Record(EMR_SELECTOBJECT, {int32_t(0x80000005)});  // NULL_BRUSH
    w.Record(EMR_SELECTOBJECT, {int32_t(0x80000008)});  // NULL_PEN
    w.Record(EMR_RECTANGLE, {0, 0, 10, 10});
    w.Record(EMR_SELECTOBJECT, {int32_t(0x80000001)});  // LTGRAY_BRUSH
    w.Record(EMR_SELECTOBJECT, {7});           // an empty slot: ignored
    w.Record(EMR_SELECTOBJECT, {99});          // outside the table: ignored
    // Drawn with the light grey brush, because the two ignored selections must leave the current
    // brush as it was.
    w.Poly(EMR_POLYGON16, {0, 0, 5, 0, 5, 5}, true);
  }));
  ASSERT_EQ(logo->GetCount(), 3);
  const TmfpGeoPath& styled = PathItem(*logo, 0);
  EXPECT_EQ(styled.FillColor, MfpRgb(0, 255, 0));
  EXPECT_EQ(styled.PenColor, MfpRgb(255, 0, 0));
  // Pen styles are shifted by one against the metafile: dashed is 1 in the record and 2 in the
  // item, and dotted goes from 2 to 3 in the table of the next test.
  EXPECT_EQ(styled.PenStyle, 2);
  EXPECT_NEAR(styled.PenWidth, 0.4f, 1e-6);  // 4 device pixels of 0.1 mm
  EXPECT_EQ(PathItem(*logo, 1).FillColor, kMfpNone);
  EXPECT_EQ(PathItem(*logo, 1).PenStyle, kMfpPenNone);
  EXPECT_EQ(PathItem(*logo, 1).PenColor, kMfpNone);
  EXPECT_EQ(PathItem(*logo, 2).FillColor, MfpRgb(192, 192, 192));
}

// Pens as modern writers make them: styles with end-cap, join and type
// bits, and extended pens whose colour comes from their brush.
TEST(EmfDecoderTest, StyledAndExtendedPensOutlineWithTheirWidthAndColour) {
  // These bits are combined with the line style, which sits in the lowest bits. The decoder has to
  // mask them off: 0x10000 | 0x200 | 5 must still be recognised as the null style 5.
  constexpr int32_t kGeometric = 0x10000, kFlatCap = 0x200, kMiterJoin = 0x2000;
  // The first half of a row describes the pen record, the second half the pen expected on the
  // item. Widths are in device pixels of 0.1 mm, so 30 becomes 3.0; a pen that draws nothing has
  // width 0 and no colour.
  struct Case {
    const char* name;
    bool extended;
    int32_t style, width, brushStyle;
    int32_t expectStyle;
    float expectWidth;
    int32_t expectColor;
  };
  const Case cases[] = {
      {"geometric solid, flat cap, mitred", true, kGeometric | kFlatCap | kMiterJoin, 30, 0, kMfpPenSolid, 3.0f,
       MfpRgb(200, 10, 20)},
      {"geometric dash", true, kGeometric | 1, 10, 0, 2, 1.0f, MfpRgb(200, 10, 20)},
      {"hatched brush keeps its colour", true, kGeometric, 10, 2, kMfpPenSolid, 1.0f, MfpRgb(200, 10, 20)},
      {"pattern brush outlines in black", true, kGeometric, 10, 5, kMfpPenSolid, 1.0f, kMfpBlack},
      {"hollow brush draws nothing", true, kGeometric, 10, 1, kMfpPenNone, 0, kMfpNone},
      {"null line style with cap bits", true, kGeometric | kFlatCap | 5, 10, 0, kMfpPenNone, 0, kMfpNone},
      {"plain pen with cap and join bits", false, 0x1200, 4, 0, kMfpPenSolid, 0.4f, MfpRgb(200, 10, 20)},
      {"plain dotted pen with a round cap", false, 0x0002, 4, 0, 3, 0.4f, MfpRgb(200, 10, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto logo = DecodeEmf(MakeEmf([&](TEmfWriter& w) {
      // The extended record keeps style, width, brush style and colour after four fields that are
      // zero here, while the plain one has the style right after the slot and a second, unused
      // width value before the colour.
      if (c.extended)
        w.Record(EMR_EXTCREATEPEN, {1, 0, 0, 0, 0, c.style, c.width, c.brushStyle, ColorRef(200, 10, 20), 0, 0});
      else
        w.Record(EMR_CREATEPEN, {1, c.style, c.width, 0, ColorRef(200, 10, 20)});
      w.Record(EMR_SELECTOBJECT, {1});
      w.Poly(EMR_POLYLINE16, {100, 200, 600, 200, 600, 700}, true);
    }));
    ASSERT_EQ(logo->GetCount(), 1);
    const TmfpGeoPath& line = PathItem(*logo, 0);
    EXPECT_EQ(line.PenStyle, c.expectStyle);
    EXPECT_NEAR(line.PenWidth, c.expectWidth, 1e-5);
    EXPECT_EQ(line.PenColor, c.expectColor);
    // The outline lies where it was drawn: device pixels of 0.1 mm.
    const TRect2D bounds = line.GetPath()->GetPathBounds();
    // Both matrices are needed to get from path coordinates to millimetres: the corner (100, 200)
    // comes to (10, 20) and (600, 700) to (60, 70). The pen width must not widen these bounds.
    const TAffineMatrix m = AffineConcat(line.Matrix, logo->Matrix);
    const TPoint2D lo = AffineTransformPt(m, {bounds.Left, bounds.Top});
    const TPoint2D hi = AffineTransformPt(m, {bounds.Right, bounds.Bottom});
    ExpectEmfRectNear({lo.X, lo.Y, hi.X, hi.Y}, {10, 20, 60, 70});
  }
}

// The state is saved before the blue pen is selected, so restoring it brings back the default
// black one. A restore that reaches deeper than the saved states has to leave the current state
// alone.
TEST(EmfDecoderTest, RestoringASavedStateBringsThePenBack) {
  const auto logo = DecodeEmf(MakeEmf([](TEmfWriter& w) {
    w.Record(EMR_CREATEPEN, {1, 0, 0, 0, ColorRef(0, 0, 255)});
    w.Record(EMR_SAVEDC, {});
    w.Record(EMR_SELECTOBJECT, {1});
    w.Record(EMR_RESTOREDC, {-1});
    w.Record(EMR_RESTOREDC, {-5});  // nothing left to restore
    w.Poly(EMR_POLYLINE16, {0, 0, 5, 5}, true);
  }));
  ASSERT_EQ(logo->GetCount(), 1);
  EXPECT_EQ(PathItem(*logo, 0).PenColor, kMfpBlack);
}

// The saved state includes the path under construction. One line is in it at SAVEDC; the second
// line is stroked and then forgotten by the restore, so the final stroke shows just the first.
// Both start at (0, 0), the position before any MOVETOEX.
TEST(EmfDecoderTest, RestoringASavedStateBringsItsPathBack) {
  const auto logo = DecodeEmf(MakeEmf([](TEmfWriter& w) {
    w.Record(EMR_BEGINPATH, {});
    w.Record(EMR_LINETO, {10, 0});
    w.Record(EMR_SAVEDC, {});
    w.Record(EMR_LINETO, {10, 10});
    w.Record(EMR_STROKEPATH, {0, 0, 0, 0});
    w.Record(EMR_RESTOREDC, {-1});
    w.Record(EMR_ENDPATH, {});
    w.Record(EMR_STROKEPATH, {0, 0, 0, 0});
  }));
  ASSERT_EQ(logo->GetCount(), 2);
  EXPECT_EQ(PathEnds(*PathItem(*logo, 0).GetPath()), (Ends{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(PathEnds(*PathItem(*logo, 1).GetPath()), (Ends{{0, 0}, {10, 0}}));
}

TEST(EmfDecoderTest, WindowAndViewportGiveTheItemMatrix) {
  // The expected matrix lists the two offsets first, then M11, M12, M21 and M22.
  struct Case {
    std::vector<std::vector<int32_t>> records;  // type, then fields
    TAffineMatrix expected;
  };
  // The scale is viewport extent over window extent, and the offset is viewport origin minus
  // window origin times scale. In the third row 20 / 10 = 2 and 20 / 20 = 1, so the offsets are 0
  // - 4 * 2 = -8 and 0 - 8 * 1 = -8. Isotropic mode compares magnitudes, 2 against 1, and keeps
  // the sign of each axis. A window width of zero gives kEmfFailedDivision instead of a quotient,
  // while the other axis still gets 1 / 10.
  const std::vector<Case> cases = {
      {{}, {0, 0, 1, 0, 0, 1}},
      {{{EMR_SETWINDOWEXTEX, 100, 100}, {EMR_SETVIEWPORTEXTEX, 50, -50}, {EMR_SETVIEWPORTORGEX, 10, 20}},
       {10, 20, 0.5f, 0, 0, -0.5f}},
      {{{EMR_SETWINDOWORGEX, 4, 8}, {EMR_SETWINDOWEXTEX, 10, 20}, {EMR_SETVIEWPORTEXTEX, 20, 20}},
       {-8, -8, 2, 0, 0, 1}},
      // Isotropic: the smaller scale on both axes.
      {{{EMR_SETMAPMODE, MM_ISOTROPIC}, {EMR_SETWINDOWEXTEX, 10, 20}, {EMR_SETVIEWPORTEXTEX, 20, -20}},
       {0, 0, 1, 0, 0, -1}},
      // 0.1 mm units on a device of 254 pixels per inch, y up.
      {{{EMR_SETMAPMODE, MM_LOMETRIC}, {EMR_SETVIEWPORTORGEX, 0, 500}}, {0, 500, 1, 0, 0, -1}},
      {{{EMR_SETWINDOWEXTEX, 0, 10}}, {0, 0, kEmfFailedDivision, 0, 0, 0.1f}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto logo = DecodeEmf(MakeEmf([&](TEmfWriter& w) {
      for (const auto& r : cases[i].records) {
        if (r.size() == 2)
          w.Record(r[0], {r[1]});  // the map mode: one field
        else
          w.Record(r[0], {r[1], r[2]});
      }
      w.Poly(EMR_POLYLINE16, {0, 0, 1, 1}, true);
    }));
    ASSERT_EQ(logo->GetCount(), 1) << i;
    // The window and viewport mapping is kept on the item; the conversion from pixels to
    // millimetres is in the matrix of the logo and doesn't show here.
    const TAffineMatrix& m = logo->GetItem(0)->Matrix;
    const TAffineMatrix& e = cases[i].expected;
    EXPECT_FLOAT_EQ(m.DX, e.DX) << i;
    EXPECT_FLOAT_EQ(m.DY, e.DY) << i;
    EXPECT_FLOAT_EQ(m.M11, e.M11) << i;
    EXPECT_FLOAT_EQ(m.M22, e.M22) << i;
    EXPECT_EQ(m.M12, 0) << i;
    EXPECT_EQ(m.M21, 0) << i;
  }
}

// Drawing a finished path doesn't use it up: fill, stroke and the two combined each make an item
// from the same bracket. Aborting the second bracket leaves no path at all, so the last fill
// doesn't fall back on the first one.
TEST(EmfDecoderTest, PathBracketsMakeItemsOnlyWhenFilledOrStroked) {
  const auto logo = DecodeEmf(MakeEmf([](TEmfWriter& w) {
    w.Record(EMR_BEGINPATH, {});
    w.Record(EMR_MOVETOEX, {0, 0});
    w.Record(EMR_LINETO, {10, 0});
    w.Record(EMR_LINETO, {10, 10});
    w.Record(EMR_MOVETOEX, {20, 20});
    w.Record(EMR_LINETO, {30, 20});
    w.Record(EMR_ENDPATH, {});
    w.Record(EMR_FILLPATH, {0, 0, 0, 0});
    w.Record(EMR_STROKEPATH, {0, 0, 0, 0});
    w.Record(EMR_STROKEANDFILLPATH, {0, 0, 0, 0});
    w.Record(EMR_BEGINPATH, {});
    w.Record(EMR_LINETO, {5, 5});
    w.Record(EMR_ABORTPATH, {});
    w.Record(EMR_FILLPATH, {0, 0, 0, 0});  // no path any more
  }));
  ASSERT_EQ(logo->GetCount(), 3);
  const TmfpGeoPath& fill = PathItem(*logo, 0);
  EXPECT_EQ(fill.PenStyle, kMfpPenNone);
  EXPECT_EQ(fill.FillColor, kMfpBlack);
  EXPECT_EQ(fill.GetPath()->FigureCount(), 2);
  // Filling closes both figures although the records never close them. It does so on the item's
  // own path, since the stroke made afterwards from the same bracket has no close operation.
  EXPECT_EQ(CountOps(*fill.GetPath(), TVectorPath::TOpKind::Close), 2);
  const TmfpGeoPath& stroke = PathItem(*logo, 1);
  EXPECT_EQ(stroke.FillColor, kMfpNone);
  EXPECT_EQ(stroke.PenStyle, kMfpPenSolid);
  EXPECT_EQ(CountOps(*stroke.GetPath(), TVectorPath::TOpKind::Close), 0);
  EXPECT_EQ(PathItem(*logo, 2).PenStyle, kMfpPenSolid);
  EXPECT_EQ(PathItem(*logo, 2).FillColor, kMfpBlack);
}

TEST(EmfDecoderTest, HeaderGivesTheFrameInMillimetres) {
  TEmfWriter w;
  w.Poly(EMR_POLYLINE16, {0, 0, 1, 1}, true);
  // At 254 pixels per inch a pixel is 25.4 / 254 = 0.1 mm, so the frame of 254 x 127 pixels
  // measures 25.4 x 12.7 mm.
  std::vector<uint8_t> bytes = w.Finish(0, 0, 254, 127, 254, 1);
  auto logo = DecodeEmf(bytes);
  EXPECT_EQ(logo->SourceBounds, (TRect2D{0, 0, 254, 127}));
  EXPECT_NEAR(logo->Bounds.Right, 25.4f, 1e-4);
  EXPECT_NEAR(logo->Bounds.Bottom, 12.7f, 1e-4);
  EXPECT_NEAR(logo->Matrix.M11, 0.1f, 1e-6);
  // Device millimetres of 0 leave no resolution: 96 pixels per inch stand in.
  for (size_t at : {80, 84}) bytes[at] = 0;
  // The device size in millimetres is stored as two little-endian 32-bit values at offsets 80 and
  // 84. Clearing the two low bytes of each makes them zero, as their high bytes are zero for any
  // size below 65536.
  bytes[81] = bytes[85] = 0;
  logo = DecodeEmf(bytes);
  EXPECT_NEAR(logo->Matrix.M11, 25.4f / 96, 1e-6);
}

TEST(EmfDecoderTest, DamagedRecordsAreSkippedOrEndTheFile) {
  // Not a metafile.
  EXPECT_FALSE(DecodeEmf(std::vector<uint8_t>(200, 0)));
  TEmfWriter w;
  w.Poly(EMR_POLYLINE16, {0, 0, 1, 1}, true);
  w.Record(EMR_POLYLINE, {0, 0, 0, 0, 1000, 1, 2});  // the count claims more points than the record holds
  w.Record(EMR_CREATEPEN, {1});                        // too short for its pen
  w.Poly(EMR_POLYGON16, {0, 0, 5, 0, 5, 5}, true);
  std::vector<uint8_t> bytes = w.Finish(0, 0, 10, 10, 96, 4);
  auto logo = DecodeEmf(bytes);
  // The polyline and the polygon survive. The two bad records between them have a correct size
  // field, so the decoder can step over them and go on with the next record.
  ASSERT_EQ(logo->GetCount(), 2);
  // A record claiming more bytes than are left ends the file with what was drawn.
  const size_t polygonAt = bytes.size() - 20 - 40;
  // The size field starts at byte 4 of the record, so this sets its second byte and adds 0x1000:
  // the record now claims 4136 bytes instead of 40.
  bytes[polygonAt + 5] = 0x10;
  logo = DecodeEmf(bytes);
  EXPECT_EQ(logo->GetCount(), 1);
}

TEST(EmfDecoderTest, StretchedBitmapsBecomeImageItems) {
  // A 3 x 3 bitmap of 24 bits, stored bottom row first.
  std::vector<uint8_t> dib;
  // A header of 40 bytes: its own size, width, height, then one plane and 24 bits packed into a
  // single value. The positive height is what makes the rows run bottom up.
  for (uint32_t v : {40u, 3u, 3u, 1u | 24u << 16, 0u, 0u, 0u, 0u, 0u, 0u}) PutU32(dib, v);
  const size_t infoSize = dib.size();
  for (int row = 0; row < 3; ++row) {
    // Blue encodes the column and green the stored row, so a swapped axis, a flipped image or
    // exchanged channels would each change the pixels checked below.
    for (int x = 0; x < 3; ++x) dib.insert(dib.end(), {uint8_t(x * 100), uint8_t(row * 100), 7});  // B, G, R
    dib.insert(dib.end(), {0, 0, 0});                                                          // row padding
  }
  const auto logo = DecodeEmf(MakeEmf([&](TEmfWriter& w) {
    // The bitmap follows the fixed part of the record, which takes 80 bytes: 8 for type and size
    // and 18 fields of 4. The info offset is therefore 80, and the bits start infoSize bytes
    // later.
    w.Record(EMR_STRETCHDIBITS,
             {0, 0, 0, 0, 10, 20, 0, 0, 3, 3, 80, int32_t(infoSize), 80 + int32_t(infoSize),
              int32_t(dib.size() - infoSize), 0, 0xCC0020, 30, 60},
             TEmfBytes(dib.data(), dib.size()));
    // Bits short of the rows the header promises: skipped.
    w.Record(EMR_STRETCHDIBITS, {0, 0, 0, 0, 10, 20, 0, 0, 3, 3, 80, int32_t(infoSize), 80 + int32_t(infoSize), 4, 0,
                                 0xCC0020, 30, 60},
             TEmfBytes(dib.data(), infoSize + 4));
  }));
  // The second record supplies 4 bytes of bits where three padded rows of 12 bytes need 36, so it
  // makes no item.
  ASSERT_EQ(logo->GetCount(), 1);
  const auto& image = dynamic_cast<const TmfpImage&>(*logo->GetItem(0));
  ASSERT_TRUE(image.GetBitmap());
  EXPECT_EQ(image.GetBitmap()->Width(), 3);
  EXPECT_EQ(image.GetBitmap()->Pixel(2, 0), Color32(7, 200, 200));  // top row: stored last
  EXPECT_EQ(image.GetBitmap()->Pixel(1, 2), Color32(7, 0, 100));
  EXPECT_EQ(image.DstRect.X, 10);
  EXPECT_EQ(image.DstRect.Height, 60);
  EXPECT_EQ(image.SrcRect.Width, 3);
}

TEST(EmfDecoderTest, ColourMasksAsWideAsThePixelScaleWithoutOverflow) {
  // A 3 x 3 bitmap of 32 bits whose red channel takes every bit of the pixel.
  std::vector<uint8_t> dib;
  // Compression 3 announces colour masks, which follow the header as three values for red, green
  // and blue. They count as part of the info, so infoSize is 52 here and the bits start after
  // them.
  for (uint32_t v : {40u, 3u, 3u, 1u | 32u << 16, 3u, 0u, 0u, 0u, 0u, 0u}) PutU32(dib, v);
  for (uint32_t mask : {0xFFFFFFFFu, 0u, 0u}) PutU32(dib, mask);
  const size_t infoSize = dib.size();
  for (int i = 0; i < 9; ++i) PutU32(dib, i < 3 ? 0xFFFFFFFFu : 0x80000000u);
  const auto logo = DecodeEmf(MakeEmf([&](TEmfWriter& w) {
    w.Record(EMR_STRETCHDIBITS,
             {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 80, int32_t(infoSize), 80 + int32_t(infoSize),
              int32_t(dib.size() - infoSize), 0, 0xCC0020, 30, 30},
             TEmfBytes(dib.data(), dib.size()));
  }));
  ASSERT_EQ(logo->GetCount(), 1);
  const auto& image = dynamic_cast<const TmfpImage&>(*logo->GetItem(0));
  ASSERT_TRUE(image.GetBitmap());
  EXPECT_EQ(image.GetBitmap()->Pixel(0, 2), Color32(255, 0, 0));  // bottom row: stored first
  // Scaling to 8 bits multiplies before it divides: 0x80000000 * 255 / 0xFFFFFFFF is about 127.5,
  // cut to 127. The product needs more than 32 bits, so narrower arithmetic would give another
  // value.
  EXPECT_EQ(image.GetBitmap()->Pixel(0, 0), Color32(127, 0, 0));
}

// The face must fit into FaceName, because std::copy writes as many characters as it is given. The
// orientation of 900 tenths of a degree is there to be found again on the decoded text.
TLogFontW Font(int32_t height, std::u16string_view face) {
  TLogFontW font;
  font.Height = height;
  font.Orientation = 900;
  std::copy(face.begin(), face.end(), font.FaceName.begin());
  return font;
}

TEST(EmfDecoderTest, TextRunsTakeTheSelectedFontColourAndBaseLine) {
  const auto bytes = MakeEmf([](TEmfWriter& w) {
    w.Font(2, Font(-40, u"Courier New"));
    w.Record(EMR_SELECTOBJECT, {2});
    w.Record(EMR_SETTEXTCOLOR, {ColorRef(200, 10, 20)});
    w.Poly(EMR_POLYLINE16, {0, 0, 10, 0}, true);
    w.TextOut(100, 200, u"Sign");                    // base line at the reference point
    w.Record(EMR_SETTEXTALIGN, {0});
    // The length is passed explicitly, since a string built from the bare literal would already
    // end at the NUL and test nothing.
    w.TextOut(100, 300, std::u16string(u"ab\0cd", 5));  // placed by its top; stops at the NUL
    w.TextOut(0, 0, u"");                              // nothing to show
    w.Record(EMR_EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 5, 5, 1000, 76, 0, 0, 0, 0, 0, 0});  // characters beyond the record
  });
  // The decoder is created by hand here because FontAscent has to be set before Decode runs.
  auto decoder = MakeRef<TEmfDecoder>();
  // Gives the font of height -40 an ascent of 30. Text placed by its top needs this to find its
  // base line: 300 + 30 = 330 for the second run.
  decoder->FontAscent = [](const TLogFontW& font) { return font.Height < 0 ? -0.75f * font.Height : 0.f; };
  const auto logo = decoder->Decode(TEmfBytes(bytes.data(), bytes.size()));
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 3);
  EXPECT_TRUE(dynamic_cast<const TmfpGeoPath*>(logo->GetItem(0))) << "the outline drawn before the text stays below it";
  const auto& first = dynamic_cast<const TmfpTextChunk&>(*logo->GetItem(1));
  EXPECT_EQ(first.Text, u"Sign");
  EXPECT_EQ(first.FillColor, MfpRgb(200, 10, 20));
  EXPECT_EQ(first.PenColor, kMfpNone);
  EXPECT_EQ(first.Font.FaceNameUtf8(), "Courier New");
  EXPECT_EQ(first.Font.Height, -40);
  EXPECT_EQ(first.Font.Orientation, 900);
  EXPECT_EQ(first.Origin, (TPoint2D{100, 200}));
  const auto& second = dynamic_cast<const TmfpTextChunk&>(*logo->GetItem(2));
  EXPECT_EQ(second.Text, u"ab");
  EXPECT_EQ(second.Origin, (TPoint2D{100, 330}));
}

}  // namespace
}  // namespace zn::test
