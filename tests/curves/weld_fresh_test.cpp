// A list read afresh for the weld is welded as it is, without renewing its
// segments: the result must be the weld of its renewal, contour for contour
// and point for point, also where a degenerate piece, a ring of one piece or
// marks left by another step make the weld renew it after all.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "curves/weld/geo_welder.h"
#include "curves/weld/work_grid.h"
#include "curves/weld_test_support.h"

namespace zn::weld {
namespace {

using test::AddRing;
using test::Box;
using test::DescribeContours;

// The rings as the welder's front end reads them from a curve: pieces
// rebuilt in the work square with tolerance 1, each ring a contour, no marks.
std::unique_ptr<TCurveList> FreshWeldList(const std::vector<std::string>& rings) {
  auto list = std::make_unique<TCurveList>();
  for (const std::string& ring : rings) AddRing(*list, ring);
  list->BuildContours();
  list->MapToBox({0, 0, kWorkSquare, kWorkSquare});
  return list;
}

std::string FreshWeldOutline(std::unique_ptr<TCurveList> list, bool fresh) {
  TCurveWelder welder;
  welder.Cleanup = true;
  const auto result = fresh ? welder.WeldFresh(std::move(list)) : welder.WeldInPlace(std::move(list));
  return result ? DescribeContours(*result) : "none";
}

TEST(WeldFreshList, WeldsAsItsRenewalWelds) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Rings;
    bool Marked;
  };
  const std::string crossing = Box(5000, 5000, 15000, 15000);
  const TCase cases[] = {
      {"crossing boxes", {Box(0, 0, 10000, 10000), crossing}, false},
      {"a curved ring across a box", {"M 0 0 Q 8000 -6000 16000 0 L 16000 9000 L 0 9000", crossing}, false},
      {"a piece under a work unit", {"M 0 0 L 10000 0 L 10000 0.4 L 10000 10000 L 0 10000", crossing}, false},
      {"a ring of a single piece", {"M 6000 6000 Q 9000 20000 6000 6000", crossing}, false},
      {"pieces marked by another step", {Box(0, 0, 10000, 10000), crossing}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto fresh = FreshWeldList(c.Rings);
    if (c.Marked)
      for (auto& s : fresh->Segments) s->StartJunction = s->EndJunction = 0;
    EXPECT_EQ(FreshWeldOutline(std::move(fresh), true), FreshWeldOutline(FreshWeldList(c.Rings), false));
  }
}

// A segment's kind and points, bit for bit.
std::string ShapeOf(const TQSegment& s) {
  std::ostringstream text;
  const auto bits = [&text](const char* name, std::initializer_list<float> values) {
    text << ' ' << name;
    for (const float v : values) text << ' ' << std::bit_cast<uint32_t>(v);
  };
  text << s.IsLine << s.Degenerate;
  bits("start", {s.StartPt.X, s.StartPt.Y});
  bits("control", {s.CtrlPt.X, s.CtrlPt.Y});
  bits("end", {s.EndPt.X, s.EndPt.Y});
  bits("bounds", {s.Bounds.Left, s.Bounds.Top, s.Bounds.Right, s.Bounds.Bottom});
  return text.str();
}

// Everything a segment carries that a renewal sets.
std::string Described(const TQSegment& s) {
  std::ostringstream text;
  text << ShapeOf(s) << " marks " << s.Group << ',' << s.StartJunction << ',' << s.EndJunction << ',' << s.Visited
       << ',' << s.WindingClass << ',' << s.WindingDelta << ',' << s.OverlapCount << ',' << s.BucketPos << ','
       << s.Index << ',' << s.Tag << ',' << s.SplitParam;
  return text.str();
}

// Each segment of List described, with its ring neighbours by list
// position and whether it was made after the one before it, and then the
// contours by the positions of their segments.
std::vector<std::string> ListDescribed(const TCurveList& list) {
  std::vector<std::string> lines;
  const auto at = [&](const TQSegment* s) {
    const auto it = std::find_if(list.Segments.begin(), list.Segments.end(),
                                 [&](const TQSegmentPtr& p) { return p.get() == s; });
    return std::to_string(it - list.Segments.begin());
  };
  for (size_t k = 0; k < list.Segments.size(); ++k) {
    const TQSegment& s = *list.Segments[k];
    lines.push_back(Described(s) + " links " + at(s.Prev) + ',' + at(s.Next) +
                    (k > 0 && list.Segments[k - 1]->Serial() > s.Serial() ? " made early" : ""));
  }
  for (const auto& contour : list.Contours) {
    std::string ring = "contour " + std::to_string(contour->Index) + ':';
    for (const TQSegment* s : contour->Segments) ring += ' ' + at(s);
    lines.push_back(ring);
  }
  return lines;
}

// A line renewed keeping its shape is what its full renewal makes of it,
// its ends exchanged or not, also where an end's zero could change sign.
TEST(WeldFreshList, ALineRenewedKeepingItsShapeIsItsRenewal) {
  const struct {
    TPoint2D Start, End;
  } lines[] = {{{10, 20}, {30, 5}}, {{-0.0f, 5}, {0, 8}}, {{-0.0f, 5}, {3, 5}}, {{7, 0}, {7, -0.0f}}, {{4, 4}, {4, 4}}};
  for (const auto& l : lines) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(std::to_string(l.Start.X) + " " + std::to_string(reverse));
      TQSegmentPtr kept = TQSegment::CreateLine(l.Start, 1, l.End), full = TQSegment::CreateLine(l.Start, 1, l.End);
      for (TQSegment* s : {kept.get(), full.get()}) {
        s->Group = 3;
        s->OverlapCount = 2;
        s->TakeCopyPoints(reverse);
      }
      const uint64_t before = full->Serial();
      kept->RenewLine();
      full->Renew(1);
      EXPECT_EQ(Described(*kept), Described(*full));
      EXPECT_GT(kept->Serial(), before);
    }
  }
}

// Straight holds what Moved holds, segment for segment and contour for
// contour, its segments made in their order.
void ExpectMovedAlike(const TCurveList& straight, const TCurveList& moved) {
  ASSERT_EQ(straight.Segments.size(), moved.Segments.size());
  ASSERT_EQ(straight.Contours.size(), moved.Contours.size());
  for (size_t k = 0; k < moved.Segments.size(); ++k) {
    EXPECT_EQ(Described(*straight.Segments[k]), Described(*moved.Segments[k])) << k;
    if (k > 0) {
      EXPECT_GT(straight.Segments[k]->Serial(), straight.Segments[k - 1]->Serial());
    }
  }
}

// Corner K of a 40-gon around (60000, 60000) of radius R, as path text.
std::string Corner40(int k, double r) {
  const double a = 2 * std::numbers::pi * k / 40;
  return std::to_string(std::lround(60000 + r * std::cos(a))) + ' ' +
         std::to_string(std::lround(60000 + r * std::sin(a)));
}

// The emission of a fresh lone ring found in one walk is what the check of
// its freshness, the proof that it never comes near itself and the walk of
// its emission find one after the other, also where the list holds the ring
// out of ring order or marks that leave it to the span table.
TEST(WeldFreshList, AFreshLoneRingIsEmittedInOneWalkAsInThree) {
  std::string round, turned;
  for (int k = 0; k < 40; ++k) {
    round += (k == 0 ? "M " : " L ") + Corner40(k, 50000);
    turned = (k == 39 ? "M " : " L ") + Corner40(k, 50000) + turned;
  }
  const auto exchange = [](TCurveList& list) { std::swap(list.Segments[19], list.Segments[20]); };
  const auto tag = [](TCurveList& list) { list.Segments[12]->Tag = 1; };
  const auto overlap = [](TCurveList& list) {
    for (auto& s : list.Segments) s->OverlapCount = 1;
  };
  const auto flatten = [](TCurveList& list) { list.Segments[5]->Degenerate = true; };
  const struct {
    const char* Name;
    std::vector<std::string> Rings;
    void (*Change)(TCurveList&);
    bool Lone;
  } cases[] = {
      {"round", {round}, nullptr, true},
      {"turning the other way", {turned}, nullptr, true},
      {"listed out of ring order", {round}, exchange, true},
      {"a tagged piece", {round}, tag, false},
      {"every piece overlapped", {round}, overlap, false},
      {"a degenerate piece", {round}, flatten, false},
      {"two rings", {round, Box(0, 0, 5000, 5000)}, nullptr, false},
      {"too short", {Box(0, 0, 5000, 5000)}, nullptr, false},
  };
  for (const auto& c : cases) {
    for (const bool cleanup : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (cleanup ? " cleaned up" : ""));
      auto list = FreshWeldList(c.Rings);
      if (c.Change) c.Change(*list);
      bool reverse = false, stepReverse = false;
      const std::vector<TQSegment*> walked = list->FreshLoneRingEmission(cleanup, reverse);
      std::vector<TQSegment*> stepped;
      if (TQSegment* first = list->ComesBackFresh() ? list->LoneRingStart() : nullptr)
        stepped = list->SimpleRingEmission(cleanup, stepReverse, first);
      EXPECT_EQ(!walked.empty(), c.Lone);
      EXPECT_EQ(walked, stepped);
      EXPECT_EQ(reverse, stepReverse);
      if (walked.empty()) continue;
      // From the segment the junction search's left-edge sort lists first.
      auto searched = FreshWeldList(c.Rings);
      if (c.Change) c.Change(*searched);
      TCrossingPairList pairs;
      TJunctionPtList pts;
      searched->FindJunctions(pairs, pts);
      const TQSegment* start = reverse ? walked.back() : walked.front();
      EXPECT_EQ(start->StartPt, searched->Segments.front()->StartPt);
      EXPECT_EQ(start->EndPt, searched->Segments.front()->EndPt);
    }
  }
}

// A member ring that never comes near itself goes into the weld list
// straight from its own list: the same segments, in the same order and
// creation order, as its normalisation moved into the list makes.
TEST(WeldFreshList, ALoneRingMovesAsItsNormalisationMoves) {
  const auto corner = Corner40;
  std::string round, turned, curved;
  for (int k = 0; k < 40; ++k) {
    round += (k == 0 ? "M " : " L ") + corner(k, 50000);
    turned = (k == 39 ? "M " : " L ") + corner(k, 50000) + turned;
    // Every other piece bulging out.
    curved += k == 0 ? "M " + corner(k, 50000) : k % 2 ? " Q " + corner(k, 52000) : " " + corner(k, 50000);
  }
  curved += " " + corner(0, 50000);
  const struct {
    const char* Name;
    std::string Ring;
    bool Lone;
  } cases[] = {
      {"round", round, true},
      {"turning the other way", turned, true},
      {"with curves", curved, true},
      {"crossing itself", "M 0 0 L 40000 40000 L 40000 0 L 0 40000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TCurveList straight, moved;
    TCurveWelder welder;
    welder.Cleanup = true;
    auto list = FreshWeldList({c.Ring});
    ASSERT_EQ(welder.NormalizeLoneRingInto(straight, *list), c.Lone);
    if (!c.Lone) {
      EXPECT_TRUE(straight.Segments.empty());
      EXPECT_FALSE(list->Segments.empty());
      continue;
    }
    TGeoWelder::MoveContours(moved, welder.NormalizeFreshToRenew(FreshWeldList({c.Ring})));
    ExpectMovedAlike(straight, moved);
  }
}

// The reader tells whether the list it made comes back fresh while it
// makes the pieces: what the check of every segment and ring would find,
// read forwards and reversed, of all contours or some.
TEST(WeldFreshList, TheReaderTellsWhatTheFreshnessCheckFinds) {
  // Pieces and rings in drawing units; the work box over them puts about
  // 30,000 work units into one drawing unit.
  const auto polygon = [](TGeoCurve& c, std::vector<TPoint2D> points) {
    for (const TPoint2D& p : points) c.AddPoint(p);
    c.EndContour(true);
  };
  const auto square = [&](TGeoCurve& c) { polygon(c, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}); };
  const auto tinyLine = [&](TGeoCurve& c) { polygon(c, {{0, 0}, {100, 0}, {100, 0.000001f}, {100, 100}}); };
  const auto tinyCurve = [](TGeoCurve& c) {
    c.AddConic({0, 0}, {0.000001f, 0.000002f}, {0.000002f, 0}, 1);
    c.AddConic({0.000002f, 0}, {10, 30}, {0, 0}, 1);
    c.EndContour(true);
  };
  const auto onePiece = [](TGeoCurve& c) {
    c.AddConic({20, 20}, {40, 90}, {20, 20}, 1);
    c.EndContour(true);
  };
  const auto open = [](TGeoCurve& c) {
    c.AddPoint({10, 10});
    c.AddPoint({30, 10});
    c.AddPoint({30, 30});
    c.EndContour(false);
  };
  using TMake = std::function<void(TGeoCurve&)>;
  const struct {
    const char* Name;
    std::vector<TMake> Contours;
    // Only the first contour read, when set.
    bool FirstOnly;
    bool Fresh;
  } cases[] = {
      {"a square", {square}, false, true},
      {"a square and an open path", {square, open}, false, true},
      {"a line below one work unit", {square, tinyLine}, false, false},
      {"a curve below one work unit", {square, tinyCurve}, false, false},
      {"a ring of one piece", {square, onePiece}, false, false},
      {"a ring of one piece left unread", {square, onePiece}, true, true},
  };
  for (const auto& c : cases) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (reverse ? " reversed" : ""));
      auto curve = TGeoCurve::Create();
      // Points a millionth apart stay apart.
      curve->BeginUpdate(1e-9f);
      for (const TMake& make : c.Contours) make(*curve);
      curve->EndUpdate();
      TGeoWelder welder;
      welder.FitBounds(curve->GetHullBounds());
      const std::vector<int32_t> first{0};
      bool fresh = !c.Fresh;
      const auto list = welder.CurveToList(*curve, reverse, c.FirstOnly ? &first : nullptr, &fresh);
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(fresh, c.Fresh);
      EXPECT_EQ(list->ComesBackFresh(), c.Fresh);
    }
  }
}

// A curve of one closed contour of lines, read as the ends of its lines,
// goes into the weld list as the list read from it goes there
// (NormalizeLoneRingInto): the same lines in the same order and creation
// order, each bit for bit; and where that list would not go straight in,
// neither do the lines. Its lines are the list's segments, point for point.
TEST(WeldFreshList, ARingOfLinesMovesStraightFromItsEnds) {
  // Corners of a 40-gon on the grid of work units (2^-22 over a box of
  // side 4), the first the leftmost; Extra goes in after corner 23, whose Y
  // lies where singles step by 2^-25, an eighth of a unit.
  constexpr float kUnit = 1.0f / 4194304;
  const auto polygon = [&](std::vector<TPoint2D> extra = {}) {
    std::vector<TPoint2D> points;
    for (int k = 0; k < 40; ++k) {
      const double a = 2 * std::numbers::pi * k / 40;
      points.push_back({std::round(static_cast<float>(0.5 - 0.45 * std::cos(a)) / kUnit) * kUnit,
                        std::round(static_cast<float>(0.5 + 0.45 * std::sin(a)) / kUnit) * kUnit});
    }
    points.insert(points.begin() + 24, extra.begin(), extra.end());
    return points;
  };
  const std::vector<TPoint2D> round = polygon();
  const TPoint2D corner = round[23];
  // The leftmost corner maps onto X = -0, a quarter unit left of the box.
  const TRect2D box{round[0].X + kUnit / 4, 0, round[0].X + 4, 4};
  const std::vector<TPoint2D> turned(round.rbegin(), round.rend());
  std::vector<TPoint2D> closed = round, pinched = round;
  closed.push_back(round.front());
  pinched[10] = {round[30].X + 8 * kUnit, round[30].Y};
  const TAffineMatrix placed{.DX = 0.25f, .DY = 0.5f, .M11 = 0.5f, .M22 = 0.75f};
  struct TCase {
    const char* Name;
    std::vector<std::vector<TPoint2D>> Contours;
    bool Read, Lone;
    const TAffineMatrix* Matrix = nullptr;
    bool Open = false;
    bool Conic = false;
  };
  const TCase cases[] = {
      {"round", {round}, true, true},
      {"turning the other way", {turned}, true, true},
      {"closing on its start", {closed}, true, true},
      {"placed by a matrix", {round}, true, true, &placed},
      {"a piece below the drawing tolerance", {polygon({{corner.X, corner.Y + kUnit / 8}})}, true, true},
      {"a piece within a work unit", {polygon({{corner.X, corner.Y + 3 * kUnit / 8}})}, true, false},
      {"coming near itself", {pinched}, true, false},
      {"too short", {{{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}}}, true, false},
      {"two contours", {round, {{1.5f, 1.5f}, {1.9f, 1.5f}, {1.9f, 1.9f}}}, false, false},
      {"open", {round}, false, false, nullptr, true},
      {"with a conic", {round}, false, false, nullptr, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto curve = TGeoCurve::Create(c.Matrix);
    curve->Closed = !c.Open;
    curve->BeginUpdate(0);
    for (const auto& contour : c.Contours) {
      for (const TPoint2D& p : contour) curve->AddPoint(p);
      if (c.Conic) curve->AddConic(contour.back(), {0.02f, 0.5f}, contour.front(), 1);
      curve->EndContour(!c.Open);
    }
    curve->EndUpdate();
    TGeoWelder welder;
    welder.SetBounds(box);
    std::vector<TLineEnds> lines;
    ASSERT_EQ(welder.LoneContourLines(*curve, lines), c.Read);
    if (!c.Read) continue;
    std::unique_ptr<TCurveList> list = welder.CurveToList(*curve, false);
    ASSERT_TRUE(list);
    ASSERT_EQ(lines.size(), list->Segments.size());
    const auto bits = [](const TPoint2D& p) { return std::bit_cast<uint64_t>(p); };
    for (size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(bits(lines[k].Start), bits(list->Segments[k]->StartPt)) << k;
      EXPECT_EQ(bits(lines[k].End), bits(list->Segments[k]->EndPt)) << k;
    }
    TCurveWelder welderOfLines, welderOfList;
    welderOfLines.Cleanup = welderOfList.Cleanup = true;
    TCurveList straight, fromList;
    ASSERT_EQ(welderOfLines.NormalizeLoneLinesInto(straight, lines), c.Lone);
    ASSERT_EQ(welderOfList.NormalizeLoneRingInto(fromList, *list), c.Lone);
    ExpectMovedAlike(straight, fromList);
  }
}

// A contour of corner points alone is read straight from its points: the
// same lines, bit for bit and in the same order, as the walk along its
// spline pieces gives, forwards and reversed, through a matrix or not, also
// where it closes on its start, a piece lies below the drawing tolerance or
// a zero comes with either sign.
TEST(WeldFreshList, ACornerContourIsReadAsItsPiecesWalk) {
  const TAffineMatrix turned{.DX = 8.5f, .DY = 7.75f, .M11 = 0, .M12 = 1, .M21 = -1, .M22 = 0};
  // Zeros keep their sign into the work square over a box from the origin.
  const TRect2D box{0, 0, 16, 16};
  const struct {
    const char* Name;
    std::vector<TPoint2D> Points;
    const TAffineMatrix* Matrix;
  } cases[] = {
      {"a triangle", {{0, 0}, {4, 0}, {2, 3}}, nullptr},
      {"closing on its start", {{0, 0}, {4, 0}, {2, 3}, {0, 0}}, nullptr},
      {"zeros of both signs", {{-0.0f, 1}, {3, -0.0f}, {3, 2}, {0, 2}}, nullptr},
      {"a piece below the drawing tolerance", {{0, 0}, {1e-8f, 0}, {4, 0}, {2, 3}}, nullptr},
      {"two points", {{1, 1}, {3, 1}}, nullptr},
      {"through a matrix", {{-0.0f, 0}, {4, 0}, {2, 3}}, &turned},
  };
  for (const auto& c : cases) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (reverse ? " reversed" : ""));
      auto curve = TGeoCurve::Create(c.Matrix);
      curve->BeginUpdate(0);
      for (const TPoint2D& p : c.Points) curve->AddPoint(p);
      curve->EndContour(true);
      curve->EndUpdate();
      TGeoWelder welder;
      welder.SetBounds(box);
      const std::unique_ptr<TCurveList> list = welder.CurveToList(*curve, reverse);
      ASSERT_EQ(curve->GetContourCount(), 1);
      std::vector<TContourSegment> pieces;
      curve->GetContour(0)->ForEachSegment(&curve->GetMatrix(), true, [&](const TContourSegment& seg) {
        if (!seg.IsClosingLine || seg.P0 != seg.P2) pieces.push_back(seg);
      });
      if (reverse) std::reverse(pieces.begin(), pieces.end());
      std::vector<std::string> expected, read;
      for (const TContourSegment& piece : pieces) {
        const TQSegmentPtr line = reverse ? TQSegment::CreateLineInBox(piece.P2, kDrawingTol, piece.P0, TWorkGrid(box))
                                          : TQSegment::CreateLineInBox(piece.P0, kDrawingTol, piece.P2, TWorkGrid(box));
        if (line) expected.push_back(ShapeOf(*line));
      }
      if (list)
        for (const auto& s : list->Segments) read.push_back(ShapeOf(*s));
      EXPECT_EQ(read, expected);
    }
  }
}

// Curves of corner contours go into the weld list as the lines of each
// ring added one at a time in drawing coordinates, mapped and closed into
// a contour would: every segment with the same shape, marks and number,
// linked round the same ring, in the same contour and made in the same
// order, also around rings left out (open, or of lines all below the
// drawing tolerance) and lines that collapse in the work square.
TEST(WeldFreshList, CornerContoursAreReadAsTheirLinesAddedOneByOne) {
  const TAffineMatrix turned{.DX = 8.5f, .DY = 7.75f, .M11 = 0, .M12 = 1, .M21 = -1, .M22 = 0};
  // One work unit is 2^-20 drawing units over this box.
  const TRect2D box{0, 0, 16, 16};
  constexpr float kUnit = 16.0f / kWorkSquare;
  struct TContour {
    std::vector<TPoint2D> Points;
    bool Closed = true;
  };
  const TContour triangle{{{0, 0}, {4, 0}, {2, 3}}};
  const TContour square{{{5, 5}, {9, 5}, {9, 9}, {5, 9}, {5, 5}}};
  const TContour vanishing{{{1e-9f, 1e-9f}, {3e-8f, 1e-9f}, {1e-9f, 3e-8f}}};
  const TContour open{{{10, 10}, {12, 10}, {12, 12}}, false};
  const TContour collapsing{{{3, 3}, {7, 3}, {7, 3 + kUnit / 4}, {7, 7}}};
  const TContour signedZeros{{{-0.0f, 1}, {3, -0.0f}, {3, 2}, {0, 2}}};
  const TContour twoPoints{{{1, 12}, {3, 12}}};
  const struct {
    const char* Name;
    std::vector<TContour> Contours;
    const TAffineMatrix* Matrix;
  } cases[] = {
      {"rings around left-out ones", {triangle, vanishing, square, open, triangle}, nullptr},
      {"a line collapsing in the work square", {square, collapsing}, nullptr},
      {"zeros of both signs and a ring of two points", {signedZeros, twoPoints}, nullptr},
      {"through a matrix", {signedZeros, square}, &turned},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto curve = TGeoCurve::Create(c.Matrix);
    curve->BeginUpdate(0);
    for (const TContour& contour : c.Contours) {
      for (const TPoint2D& p : contour.Points) curve->AddPoint(p);
      curve->EndContour(contour.Closed);
    }
    curve->EndUpdate();
    TGeoWelder welder;
    welder.SetBounds(box);
    bool fresh = false;
    const std::unique_ptr<TCurveList> read = welder.CurveToList(*curve, false, nullptr, &fresh);
    ASSERT_NE(read, nullptr);

    TCurveList expected;
    bool solid = true;
    const TWorkGrid grid(box);
    for (int32_t k = 0; k < curve->GetContourCount(); ++k) {
      const TGeoContour& contour = *curve->GetContour(k);
      if (!contour.IsClosed()) continue;
      const size_t before = expected.Segments.size();
      contour.ForEachSegment(&curve->GetMatrix(), true, [&](const TContourSegment& seg) {
        if (seg.IsClosingLine && seg.P0 == seg.P2) return;
        TQSegment* s = expected.AddLineInBox(seg.P0, seg.P2, kDrawingTol, grid);
        if (!s) return;
        s->Index = static_cast<int32_t>(expected.Segments.size()) - 1;
        solid = solid && !s->Degenerate;
      });
      solid = solid && expected.Segments.size() - before != 1;
      expected.CloseRing();
    }
    EXPECT_EQ(ListDescribed(*read), ListDescribed(expected));
    EXPECT_EQ(fresh, solid);
  }
}

// A ring given by the ends of its lines in the work square holds the lines
// made with tolerance 1, in order, and is solid only when none is
// degenerate and it is more than one line.
TEST(WeldFreshList, ARingOfLineEndsHoldsItsLinesAndTellsWhetherItIsSolid) {
  const struct {
    const char* Name;
    std::vector<TLineEnds> Lines;
    bool Solid;
  } cases[] = {
      {"a triangle", {{{0, 0}, {40, 0}}, {{40, 0}, {20, 30}}, {{20, 30}, {0, 0}}}, true},
      {"zeros of both signs", {{{-0.0f, 5}, {9, -0.0f}}, {{9, -0.0f}, {-0.0f, 5}}}, true},
      {"a point among the lines", {{{0, 0}, {40, 0}}, {{40, 0}, {40, 0}}, {{40, 0}, {0, 0}}}, false},
      {"a single line", {{{0, 0}, {40, 0}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TCurveList list;
    EXPECT_EQ(list.AddWorkLineRing(c.Lines), c.Solid);
    std::vector<std::string> made, expected;
    for (const auto& s : list.Segments) made.push_back(ShapeOf(*s));
    for (const TLineEnds& line : c.Lines) expected.push_back(ShapeOf(*TQSegment::CreateLine(line.Start, 1, line.End)));
    EXPECT_EQ(made, expected);
  }
}

}  // namespace
}  // namespace zn::weld
