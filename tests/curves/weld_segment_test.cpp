// The weld segment: construction rules, evaluation, proximity, crossings,
// cutting and the angular order at a shared point.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "curves/weld/q_segment.h"
#include "curves/weld/segment_pool.h"
#include "curves/weld/work_grid.h"
#include "curves/weld_offset_test_support.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

using test::Curve;
using test::ExpectNear;
using test::Line;

TIntersectionList Crossings(TQSegment& a, TQSegment& b) {
  TIntersectionList list;
  a.Intersect(b, list);
  return list;
}

TEST(WeldSegment, CurvesStraightenAndTinyPiecesAreDegenerate) {
  struct TCase {
    TPoint2D Ctrl;
    float Tol;
    bool Line;
  };
  const TCase cases[] = {
      {{5000, 127}, 1, true},        // within 128 of the chord at the work tolerance
      {{5000, 129}, 1, false},       //
      {{20000, 100}, 1, true},       // the infinite chord line counts
      {{5000, 127}, 2, false},       // other tolerances look only at 10 Tol
      {{5000, 19}, 2, true},         //
      {{20000, 1e-3f}, 1e-4f, true},  // the middle runs along the chord
      {{5000, 10}, 1e-2f, false},     // so it does, but the arc lies 500 Tol off the chord
  };
  for (const TCase& c : cases) {
    const TQSegmentPtr s = Curve({0, 0}, c.Ctrl, {10000, 0}, c.Tol);
    EXPECT_EQ(s->IsLine, c.Line) << c.Ctrl.X << "," << c.Ctrl.Y << " tol " << c.Tol;
    if (s->IsLine) ExpectNear(s->CtrlPt, {5000, 0}, 0);
  }
  // A closed piece has no chord line: only the ends' neighbourhood counts.
  EXPECT_TRUE(Curve({0, 0}, {9, -9}, {0, 0})->IsLine);
  EXPECT_TRUE(Curve({0, 0}, {19, -19}, {0, 0}, 2)->IsLine);
  EXPECT_FALSE(Curve({0, 0}, {11, -11}, {0, 0})->IsLine);
  EXPECT_TRUE(Line({0, 0}, {0.5f, 0.7f})->Degenerate);
  EXPECT_FALSE(Line({0, 0}, {0.5f, 1.0f})->Degenerate);
  EXPECT_FALSE(Line({0, 0}, {0.5f, 0.7f}, kDrawingTol)->Degenerate);
}

// Inside a pool's scope segments come from its chunks: every one its own
// block, freed ones handed out again (where the build pools at all), and
// all of them freed by the end.
TEST(WeldSegment, PooledSegmentsNeverShareMemory) {
  TSegmentPool::TScope scope;
  std::vector<TQSegmentPtr> segs;
  for (int i = 0; i < 3000; ++i) segs.push_back(Line({0, 0}, {100.0f + i, 0}));
  std::vector<const TQSegment*> at;
  for (const auto& s : segs) at.push_back(s.get());
  std::sort(at.begin(), at.end());
  for (size_t k = 1; k < at.size(); ++k)
    EXPECT_GE(reinterpret_cast<uintptr_t>(at[k]), reinterpret_cast<uintptr_t>(at[k - 1]) + sizeof(TQSegment));
  for (size_t k = 0; k < segs.size(); ++k) EXPECT_EQ(segs[k]->EndPt.X, 100.0f + static_cast<float>(k));
  const TQSegment* freed = segs[1234].get();
  segs[1234].reset();
  if (TSegmentPool::Pools()) {
    EXPECT_EQ(Line({0, 0}, {1, 1}).get(), freed);
  }
}

// A scope's pool takes its own segments along at its end: discarded, they
// are never handed out again inside the scope. A segment from the general
// heap, and one holding cut pieces, are freed (the sanitizer builds, which
// pool nothing, free them all and see no leak); pieces taken over by the
// list leave the segment they were cut from a plain pooled one.
TEST(WeldSegment, DiscardLeavesPooledSegmentsToThePoolAndFreesTheRest) {
  for (const bool piecesTaken : {false, true}) {
    SCOPED_TRACE(piecesTaken ? "pieces taken" : "pieces held");
    TQSegmentPtr fromHeap = Line({0, 0}, {5, 0});
    TSegmentPool::TScope scope;
    std::vector<TQSegmentPtr> segs;
    segs.push_back(std::move(fromHeap));
    for (int i = 0; i < 100; ++i) segs.push_back(Line({0, 0}, {100.0f + i, 0}));
    TQSegment* cut = segs.back().get();
    cut->SplitOff({50, 0}, 0.25f);
    if (piecesTaken) cut->TakePieces(segs);
    std::vector<const TQSegment*> pooled;
    for (size_t k = 1; k < segs.size(); ++k)
      if (segs[k].get() != cut || piecesTaken) pooled.push_back(segs[k].get());
    scope.Discard(segs);
    EXPECT_TRUE(segs.empty());
    if (!TSegmentPool::Pools()) continue;
    std::vector<TQSegmentPtr> later;
    for (int i = 0; i < 200; ++i) {
      later.push_back(Line({0, 0}, {1, 1}));
      EXPECT_EQ(std::count(pooled.begin(), pooled.end(), later.back().get()), 0);
    }
    const bool cutFreed =
        std::any_of(later.begin(), later.end(), [cut](const TQSegmentPtr& s) { return s.get() == cut; });
    EXPECT_EQ(cutFreed, !piecesTaken);
  }
}

TEST(WeldSegment, FreshSegmentsCarryNoMarks) {
  const TQSegmentPtr s = Line({0, 0}, {100, 0});
  EXPECT_EQ(s->Index, -1);
  EXPECT_EQ(s->Group, -1);
  EXPECT_EQ(s->StartJunction, -1);
  EXPECT_EQ(s->EndJunction, -1);
  EXPECT_EQ(s->SplitParam, 1.0f);
  EXPECT_EQ(s->Tag, 0);
  EXPECT_FALSE(s->Next || s->Prev || s->FirstPiece() || s->LastPiece());
  EXPECT_LT(s->Serial(), Line({0, 0}, {1, 1})->Serial());
}

TEST(WeldSegment, EvaluationAreasAndLengths) {
  const TQSegmentPtr c = Curve({0, 0}, {5000, 10000}, {10000, 0});
  ExpectNear(c->PointAt(0.5f), {5000, 5000}, 0);
  ExpectNear(c->TangentAt(0), {10000, 20000}, 0);
  ExpectNear(c->StartTangentPoint(), {5000, 10000}, 0);
  ExpectNear(c->EndTangentBase(), {5000, 10000}, 0);
  EXPECT_EQ(c->Bounds, (TRect2D{0, 0, 10000, 10000}));
  EXPECT_DOUBLE_EQ(c->BulgeArea(), -2.0 / 3 * 5e7);
  // The three-point rule on this parabola (exact length 14789.43).
  EXPECT_NEAR(c->ArcLength(1), 14688.38f, 0.05f);
  EXPECT_NEAR(c->ArcLength(0.5f), 7395.54f, 0.05f);

  const TQSegmentPtr l = Line({0, 0}, {3000, 4000});
  EXPECT_FLOAT_EQ(l->ArcLength(0.5f), 2500);
  ExpectNear(l->StartTangentPoint(), {3000, 4000}, 0);
  ExpectNear(l->EndTangentBase(), {0, 0}, 0);
  EXPECT_EQ(l->BulgeArea(), 0);

  // A unit square with its top replaced by a bulge: the terms sum to the area.
  const TQSegmentPtr ring[] = {Line({0, 0}, {100, 0}), Line({100, 0}, {100, 100}),
                               Curve({100, 100}, {50, 400}, {0, 100}, kDrawingTol), Line({0, 100}, {0, 0})};
  double area = 0;
  for (const auto& s : ring) area += s->AreaTerm();
  EXPECT_NEAR(area, 10000 + 2.0 / 3 * 15000, 1e-6);
}

TEST(WeldSegment, ImplicitBulgeAndProximity) {
  const TQSegmentPtr c = Curve({0, 0}, {5000, 10000}, {10000, 0});
  EXPECT_NEAR(c->Implicit(c->PointAt(0.3f)) / c->Implicit({5000, 9000}), 0, 1e-6);
  EXPECT_LT(c->Implicit({5000, 4000}), 0);  // between arc and chord
  EXPECT_GT(c->Implicit({5000, 6000}), 0);
  EXPECT_TRUE(c->InBulge({5000, 4000}));
  EXPECT_FALSE(c->InBulge({5000, -10}));
  EXPECT_FALSE(Line({0, 0}, {10000, 0})->InBulge({5000, 0}));

  EXPECT_NEAR(c->NearestParam({5000, 5100}, kNearDistSqr), 0.5f, 1e-4);
  EXPECT_EQ(c->NearestParam({5000, 5200}, kNearDistSqr), -1.0f);
  EXPECT_EQ(c->NearestParam({-50, -50}, kNearDistSqr), 0.0f);
  const TQSegmentPtr l = Line({0, 0}, {10000, 0});
  EXPECT_EQ(l->NearestParam({2500, 100}, kNearDistSqr), 0.25f);
  EXPECT_EQ(l->NearestParam({10100, 0}, kNearDistSqr), 1.0f);
  EXPECT_EQ(l->NearestParam({2500, 130}, kNearDistSqr), -1.0f);

  EXPECT_TRUE(l->NearSegment({5000, 127}, kNearDist));
  EXPECT_FALSE(l->NearSegment({-130, 0}, kNearDist));
  for (float t : {0.1f, 0.5f, 0.9f}) {
    EXPECT_TRUE(c->NearSegment(c->OffsetPoint(t, 100), kNearDist)) << t;
    EXPECT_TRUE(c->NearSegment(c->OffsetPoint(t, -100), kNearDist)) << t;
    EXPECT_FALSE(c->NearSegment(c->OffsetPoint(t, 400), kNearDist)) << t;
  }
  EXPECT_FALSE(c->NearSegment({-400, -400}, kNearDist));
  ExpectNear(c->OffsetPoint(0.5f, 10), {5000, 4990}, 1e-3f);
}

TEST(WeldSegment, LinesCrossTouchAndOverlap) {
  // Crossing at their middles.
  TQSegmentPtr a = Line({0, 0}, {10000, 10000});
  TQSegmentPtr b = Line({0, 10000}, {10000, 0});
  TIntersectionList x = Crossings(*a, *b);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_NEAR(x[0].ParamA, 0.5f, 1e-6);
  EXPECT_NEAR(x[0].ParamB, 0.5f, 1e-6);
  ExpectNear(x[0].GetPoint(), {5000, 5000}, 0.01f);

  // Touching at an end: found by the end-point tests only.
  TQSegmentPtr c = Line({10000, 10000}, {20000, 0});
  a->Intersect(*c, x);  // in place of the entries before
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(x[0].ParamA, 1);
  EXPECT_EQ(x[0].ParamB, 0);

  // Collinear, overlapping half: the two end-point crossings and nothing else.
  TQSegmentPtr d = Line({5000, 5000}, {15000, 15000});
  a->Intersect(*d, x);  // in place of the entries before
  ASSERT_EQ(x.size(), 2u);
  EXPECT_TRUE(TQSegment::IsOverlapPair(x));
  EXPECT_EQ(x[0].ParamA, 0.5f);
  EXPECT_EQ(x[0].ParamB, 0);
  EXPECT_EQ(x[1].ParamA, 1);
  EXPECT_EQ(x[1].ParamB, 0.5f);

  // A crossing 100 units from an end is the end's business.
  TQSegmentPtr e = Line({0, 100}, {10000, 100});
  TQSegmentPtr f = Line({300, 200}, {300, -10000});
  e->Intersect(*f, x);  // in place of the entries before
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(x[0].ParamA, 0.03f);
  EXPECT_EQ(x[0].ParamB, 0);
  TIntersectionList none;
  e->AddIntersection(none, *f, 0.03);
  EXPECT_TRUE(none.empty());
  e->AddIntersection(none, *f, 1.0002);
  EXPECT_TRUE(none.empty());
}

TEST(WeldSegment, EqualSegmentsOnlyCountAnOverlap) {
  TQSegmentPtr a = Line({0, 0}, {10000, 0});
  TQSegmentPtr b = Line({5, 5}, {10000, -5});
  EXPECT_TRUE(Crossings(*a, *b).empty());
  EXPECT_EQ(a->OverlapCount, 1);
  EXPECT_EQ(b->OverlapCount, 1);

  // One step apart along two coincident chains: no crossing at the joint.
  TQSegmentPtr a2 = Line({10000, 0}, {20000, 0});
  TQSegmentPtr b0 = Line({3, 3}, {10003, 3});
  TQSegmentPtr b1 = Line({10003, 3}, {20003, 3});
  EXPECT_EQ(Crossings(*a, *b1).size(), 1u);
  a->Next = a2.get();
  b1->Prev = b0.get();
  EXPECT_TRUE(Crossings(*a, *b1).empty());
}

TEST(WeldSegment, CurveCrossingsComeFromTheQuartic) {
  TQSegmentPtr a = Curve({0, 0}, {5000, 20000}, {10000, 0});
  TQSegmentPtr b = Curve({0, 8000}, {5000, -12000}, {10000, 8000});
  const TIntersectionList x = Crossings(*a, *b);
  ASSERT_EQ(x.size(), 2u);
  for (const TIntersectionPt& p : x) {
    EXPECT_EQ(p.SegA, a.get());
    EXPECT_LT(PtDistSqr(a->PointAt(p.ParamA), b->PointAt(p.ParamB)), 1.0f);
  }
  // The quartic interpolates the implicit values exactly.
  const TQuarticCoeffs q = a->CrossingPolynomial(*b);
  for (float t : {0.1f, 0.6f, 0.9f}) {
    const double poly = q[0] + t * (q[1] + t * (q[2] + t * (q[3] + t * q[4])));
    EXPECT_NEAR(poly / b->Implicit(a->PointAt(t)), 1, 1e-4) << t;
  }

  // A line through a curve; a line leaving along the curve's end tangent only
  // touches it.
  TQSegmentPtr l = Line({0, 5000}, {10000, 5000});
  const TIntersectionList lx = Crossings(*l, *a);
  ASSERT_EQ(lx.size(), 2u);
  EXPECT_EQ(lx[0].SegA, a.get());
  EXPECT_LT(lx[0].ParamA, lx[1].ParamA);
  TQSegmentPtr tangent = Line({10000, 0}, {12500, -10000});
  const TIntersectionList tx = Crossings(*a, *tangent);
  ASSERT_EQ(tx.size(), 1u);
  EXPECT_EQ(tx[0].ParamA, 1);
}

TEST(WeldSegment, LineCrossingsAndTheNearestOfThem) {
  const TQSegmentPtr c = Curve({0, 0}, {5000, 10000}, {10000, 0});
  double t1, t2;
  ASSERT_TRUE(c->LineCrossings({-100, 2500}, {100, 2500}, t1, t2));  // the line is not clipped
  EXPECT_NEAR(t1, 0.1464466, 1e-6);
  EXPECT_NEAR(t2, 0.8535534, 1e-6);
  EXPECT_FALSE(c->LineCrossings({0, 6000}, {10, 6000}, t1, t2));
  EXPECT_EQ(t1, -1);
  float dist;
  TPoint2D p;
  EXPECT_NEAR(c->NearestOnLine({20000, 2500}, {19000, 2500}, dist, p), 0.8535534f, 1e-5);
  ExpectNear(p, {8535.53f, 2500}, 0.1f);
  EXPECT_NEAR(dist, 11464.47f * 11464.47f, 1e3);

  const TQSegmentPtr l = Line({0, 0}, {100, 0});
  EXPECT_FALSE(l->LineCrossings({50, 10}, {50, 100}, t1, t2));
  ASSERT_TRUE(l->LineCrossings({25, 10}, {25, -10}, t1, t2));
  EXPECT_EQ(t1, 0.25);
  EXPECT_EQ(t2, -1);
}

TEST(WeldSegment, SplitOffCutsPiecesInParameterOrder) {
  TQSegmentPtr prev = Line({-10000, 0}, {0, 0});
  TQSegmentPtr s = Line({0, 0}, {10000, 0});
  TQSegmentPtr next = Line({10000, 0}, {10000, 5000});
  s->Prev = prev.get();
  s->Next = next.get();
  s->Group = 4;
  s->Tag = -1;
  EXPECT_EQ(s->SplitOff({0, 0}, 0), prev.get());
  TQSegment* p1 = s->SplitOff({2500, 0}, 0.25f);
  EXPECT_EQ(s->SplitOff({2500, 0}, 0.25f), p1);
  TQSegment* p2 = s->SplitOff({6000, 0}, 0.6f);
  TQSegment* p3 = s->SplitOff(s->EndPt, 1);
  EXPECT_NE(p2, p3);
  EXPECT_EQ(s->FirstPiece(), p1);
  EXPECT_EQ(s->LastPiece(), p3);
  EXPECT_EQ(p1->Prev, prev.get());
  EXPECT_EQ(p1->Next, p2);
  EXPECT_EQ(p2->Prev, p1);
  EXPECT_EQ(p3->Next, next.get());
  ExpectNear(p2->StartPt, {2500, 0}, 0);
  ExpectNear(p2->EndPt, {6000, 0}, 0);
  EXPECT_EQ(p2->SplitParam, 0.6f);
  EXPECT_EQ(p2->Group, 4);
  EXPECT_EQ(p2->Tag, -1);
  std::vector<TQSegmentPtr> taken;
  s->TakePieces(taken);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].get(), p1);
  EXPECT_EQ(taken[2].get(), p3);
  EXPECT_FALSE(s->FirstPiece() || s->LastPiece());
  s->TakePieces(taken);
  EXPECT_EQ(taken.size(), 3u);

  // More cuts than the record holds in place: still in cutting order.
  TQSegmentPtr many = Line({0, 0}, {10000, 0});
  std::vector<TQSegment*> cut;
  for (int k = 1; k <= 7; ++k) cut.push_back(many->SplitOff({k * 1250.0f, 0}, k / 8.0f));
  cut.push_back(many->SplitOff(many->EndPt, 1));
  EXPECT_EQ(many->FirstPiece(), cut.front());
  EXPECT_EQ(many->LastPiece(), cut.back());
  std::vector<TQSegmentPtr> pieces;
  many->TakePieces(pieces);
  ASSERT_EQ(pieces.size(), cut.size());
  for (size_t k = 0; k < cut.size(); ++k) {
    EXPECT_EQ(pieces[k].get(), cut[k]) << k;
    EXPECT_EQ(pieces[k]->SplitParam, (k + 1) / 8.0f) << k;
  }

  TQSegmentPtr whole = Line({0, 0}, {10000, 0});
  EXPECT_EQ(whole->SplitOff(whole->EndPt, 1), whole.get());

  // Curve pieces follow the curve; one within 64 of its chord turns straight.
  TQSegmentPtr c = Curve({0, 0}, {5000000, 5000000}, {10000000, 0});
  TQSegment* first = c->SplitOff(c->PointAt(0.5f), 0.5f);
  EXPECT_FALSE(first->IsLine);
  ExpectNear(first->PointAt(0.5f), c->PointAt(0.25f), 2);
  TQSegment* flat = c->SplitOff(c->PointAt(0.501f), 0.501f);
  EXPECT_TRUE(flat->IsLine);
  // Its middle 122 off the chord: more than a straightened piece may stray.
  TQSegment* bent = c->SplitOff(c->PointAt(0.508f), 0.508f);
  EXPECT_FALSE(bent->IsLine);
}

TEST(WeldSegment, EndsMoveWithTheFactorRule) {
  TQSegmentPtr c = Curve({0, 0}, {5000, 5000}, {10000, 0});
  c->SetEnd(10000, 400, 20);  // move 400, arm 10000
  EXPECT_FALSE(c->IsLine);
  c->SetEnd(10000, 600, 20);  // move 200 against an arm of 9600: kept
  EXPECT_FALSE(c->IsLine);
  c->SetStart(0, 500, 20);  // move 500 against an arm of 10000: not more
  EXPECT_FALSE(c->IsLine);
  c->SetStart(0, 1100, 20);  // move 600 against an arm of 9500, but the arc bulges far off the chord
  EXPECT_FALSE(c->IsLine);
  ExpectNear(c->StartPt, {0, 1100}, 0);
  ExpectNear(c->EndPt, {10000, 600}, 0);

  // A short arm: the move outgrows it, and the chord stays within 49 of the
  // arc; moved across, the arc's old end lies 200 off the chord.
  TQSegmentPtr shallow = Curve({0, 0}, {9800, 140}, {10000, 0});
  shallow->SetEnd(10000, 30, 20);
  EXPECT_TRUE(shallow->IsLine);
  ExpectNear(shallow->EndPt, {10000, 30}, 0);
  TQSegmentPtr across = Curve({0, 0}, {9800, 140}, {10000, 0});
  across->SetEnd(10000, -200, 20);
  EXPECT_FALSE(across->IsLine);

  TQSegmentPtr kept = Curve({0, 0}, {5000, 5000}, {10000, 0});
  kept->SetEnd(10000, 3000, 0);
  EXPECT_FALSE(kept->IsLine);
  kept->CollapseToPoint({7, 7});
  EXPECT_TRUE(kept->Degenerate);
}

TEST(WeldSegment, MapsIntoTheWorkSquareAndBack) {
  const TRect2D box{10, 20, 14, 22};  // larger side 4
  TQSegmentPtr s = Curve({10, 20}, {12, 21.5f}, {14, 20}, kDrawingTol);
  s->MapToBox(box);
  ExpectNear(s->StartPt, {0, 0}, 0);
  ExpectNear(s->CtrlPt, {8388608, 6291456}, 0);
  ExpectNear(s->EndPt, {16777216, 0}, 0);
  s->UnmapFromBox(box);
  ExpectNear(s->CtrlPt, {12, 21.5f}, 1e-6f);
  EXPECT_FALSE(s->IsLine);

  // Halves round to even.
  TQSegmentPtr l = Line({0.5f / 4194304, 1.5f / 4194304}, {2.5f / 4194304, 0}, kDrawingTol);
  l->MapToBox({0, 0, 4, 4});
  ExpectNear(l->StartPt, {0, 2}, 0);
  ExpectNear(l->EndPt, {2, 0}, 0);
}

// Making a line straight in the work square gives the very segment that
// making it in drawing coordinates and mapping it gives: ends, bounds,
// coefficients and the degenerate mark, bit for bit.
TEST(WeldSegment, LineMadeInTheBoxIsTheMappedLine) {
  const TRect2D box{-3, 2, 5, 4};  // larger side 8
  const float unit = 8.0f / 16777216;
  struct TCase {
    TPoint2D Start, End;
    TRect2D Box;
  };
  const TCase cases[] = {
      {{-3, 2}, {5, 4}, box},                        // corner to corner
      {{1, 3}, {1, 3.5f}, box},                      // upright (equal X)
      {{0, 0}, {-0.0f, 2}, box},                     // zeros of both signs
      {{1, 3}, {1 + unit / 3, 3}, box},              // rounds onto one point
      {{1, 3}, {1 + 2 * unit / 3, 3}, box},          // rounds to one unit
      {{2, 2}, {2, 2}, box},                         // a point: dropped
      {{2, 2}, {2 + kDrawingTol / 2, 2}, box},       // below the tolerance: dropped
      {{1, 3}, {2, 3}, {7, 7, 7, 7}},                // a box of no size maps nothing
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Start.X << "," << c.Start.Y << " " << c.End.X << "," << c.End.Y);
    TQSegmentPtr expected = TQSegment::CreateLine(c.Start, kDrawingTol, c.End);
    const bool dropped = expected->Degenerate;
    if (RectWidth(c.Box) > 0) expected->MapToBox(c.Box);
    TQSegmentPtr made = TQSegment::CreateLineInBox(c.Start, kDrawingTol, c.End, TWorkGrid(c.Box));
    ASSERT_EQ(made == nullptr, dropped);
    if (dropped) continue;
    for (const auto& [a, b] : {std::pair{made->StartPt, expected->StartPt}, std::pair{made->EndPt, expected->EndPt},
                               std::pair{made->CtrlPt, expected->CtrlPt}}) {
      EXPECT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b));
    }
    EXPECT_EQ(made->Bounds, expected->Bounds);
    EXPECT_EQ(made->Coefficients(), expected->Coefficients());
    EXPECT_EQ(made->Degenerate, expected->Degenerate);
    EXPECT_TRUE(made->IsLine);
  }
}

// Creation order from any order, whether the serials lie close together
// (placed through a table) or far apart (sorted).
TEST(WeldSegment, SortsIntoCreationOrder) {
  for (const int gap : {0, 50}) {
    std::vector<TQSegmentPtr> made;
    for (int i = 0; i < 40; ++i) {
      made.push_back(Line({0, 0}, {1000.0f + static_cast<float>(i), 0}));
      for (int k = 0; k < gap; ++k) Line({0, 0}, {1, 1});  // made and freed: serials spread out
    }
    std::vector<TQSegment*> segs;
    for (const auto& s : made) segs.push_back(s.get());
    std::mt19937 rng(static_cast<uint32_t>(gap) + 5);
    std::shuffle(segs.begin(), segs.end(), rng);
    SortInCreationOrder(segs);
    ASSERT_EQ(segs.size(), made.size());
    for (size_t i = 0; i < segs.size(); ++i) EXPECT_EQ(segs[i], made[i].get()) << "gap " << gap << " at " << i;
  }
}

TEST(WeldSegment, CopiesAndSubPieces) {
  TQSegmentPtr c = Curve({0, 0}, {5000, 10000}, {10000, 0});
  c->Tag = 3;
  EXPECT_EQ(c->Copy()->Tag, 3);
  EXPECT_EQ(c->Translated(0, 0)->Tag, 0);
  const TQSegmentPtr r = c->Reversed();
  ExpectNear(r->StartPt, c->EndPt, 0);
  ExpectNear(r->PointAt(0.25f), c->PointAt(0.75f), 0.01f);
  const TQSegmentPtr t = c->Translated(10, -10);
  ExpectNear(t->CtrlPt, {5010, 9990}, 0);
  const TQSegmentPtr sub = c->SubPiece(0.2f, 0.6f, 1);
  for (float u : {0.0f, 0.5f, 1.0f}) ExpectNear(sub->PointAt(u), c->PointAt(0.2f + 0.4f * u), 0.01f);
}

TQSegmentPtr SampleCurve() { return Curve({0, 0}, {5000, 10000}, {10000, -2000}); }
TQSegmentPtr SampleLine() { return Line({-3000, 700}, {9000, -400}); }

// The ring bounds are taken from the points (PointBounds) while the pair
// tests read the kept box: every way of making or changing a piece keeps
// the two alike.
TEST(WeldSegment, KeptBoundsAreThoseOfThePoints) {
  struct TCase {
    const char* Name;
    TQSegmentPtr (*Make)();
  };
  static const TCase cases[] = {
      {"line", SampleLine},
      {"curve", SampleCurve},
      {"control beyond the ends", [] { return Curve({0, 0}, {-4000, 9000}, {1000, 100}); }},
      {"straightened curve", [] { return Curve({0, 0}, {5000, 20}, {10000, 0}); }},
      {"degenerate", [] { return Line({7, 7}, {7.5f, 7.25f}); }},
      {"zeros of both signs", [] { return Line({-0.0f, 0}, {0, -0.0f}); }},
      {"start moved", [] {
         TQSegmentPtr s = SampleCurve();
         s->SetStart(-500, 12000, 20);
         return s;
       }},
      {"end moved until straight", [] {
         TQSegmentPtr s = Curve({0, 0}, {9800, 140}, {10000, 0});
         s->SetEnd(10000, 30, 20);
         return s;
       }},
      {"collapsed", [] {
         TQSegmentPtr s = SampleCurve();
         s->CollapseToPoint({3, -4});
         return s;
       }},
      {"mapped into a box", [] {
         TQSegmentPtr s = Curve({10, 20}, {12, 21.5f}, {14, 20}, kDrawingTol);
         s->MapToBox({10, 20, 14, 22});
         return s;
       }},
      {"renewed line, turned round", [] {
         TQSegmentPtr s = SampleLine();
         s->TakeCopyPoints(true);
         s->RenewLine();
         return s;
       }},
      {"renewed curve", [] {
         TQSegmentPtr s = SampleCurve();
         s->RenewAsCopy(true);
         return s;
       }},
      {"reversed", [] { return SampleCurve()->Reversed(); }},
      {"moved", [] { return SampleCurve()->Translated(-20000, 35); }},
      {"sub piece", [] { return SampleCurve()->SubPiece(0.3f, 0.8f, 1); }},
      {"offset copy", [] { return SampleCurve()->OffsetCopy(1, 300); }},
  };
  for (const TCase& c : cases) {
    const TQSegmentPtr s = c.Make();
    EXPECT_EQ(s->PointBounds(), s->Bounds) << c.Name;
  }
  for (TQSegmentPtr (*make)() : {SampleCurve, SampleLine}) {
    TQSegmentPtr halves[2];
    make()->SplitAt(0.35f, halves[0], halves[1]);
    for (const TQSegmentPtr& h : halves) EXPECT_EQ(h->PointBounds(), h->Bounds);
    const TQSegmentPtr cut = make();
    cut->SplitOff(cut->PointAt(0.4f), 0.4f);
    cut->SplitOff(cut->EndPt, 1);
    for (TQSegment* piece : {cut->FirstPiece(), cut->LastPiece()}) EXPECT_EQ(piece->PointBounds(), piece->Bounds);
  }
}

TEST(WeldSegment, CoincidenceTests) {
  TQSegmentPtr a = Curve({0, 0}, {5000, 10000}, {10000, 0});
  TQSegmentPtr near = Curve({5, -5}, {5009, 10000}, {10000, 9});
  TQSegmentPtr reversed = Curve({10000, 0}, {5005, 10005}, {0, 0});
  EXPECT_TRUE(TQSegment::SameSegment(a.get(), near.get()));
  EXPECT_FALSE(TQSegment::SameSegment(a.get(), reversed.get()));
  EXPECT_TRUE(TQSegment::SameShape(a.get(), reversed.get()));
  EXPECT_TRUE(TQSegment::Differs(a.get(), near.get()));  // ends not exactly equal
  EXPECT_FALSE(TQSegment::Differs(a.get(), a.get()));
  EXPECT_FALSE(TQSegment::DiffersReversed(a.get(), reversed.get()));
  EXPECT_FALSE(TQSegment::DiffersReversed(a.get(), a.get()));
  EXPECT_FALSE(TQSegment::SameShape(a.get(), Line({0, 0}, {10000, 0}).get()));

  EXPECT_TRUE(TQSegment::IsRetrace(a.get(), reversed.get()));
  EXPECT_TRUE(TQSegment::FoldsBack(a.get(), reversed.get()));

  TQSegmentPtr degenerate = Line({0, 0}, {0.5f, 0});
  EXPECT_THROW(TQSegment::Differs(a.get(), degenerate.get()), EAssertionFailed);

  TQSegmentPtr l1 = Line({0, 0}, {10000, 0});
  EXPECT_TRUE(TQSegment::FoldsBack(l1.get(), Line({10000, 0}, {5000, 10}).get()));
  EXPECT_FALSE(TQSegment::FoldsBack(l1.get(), Line({10000, 0}, {5000, 3000}).get()));
  EXPECT_FALSE(TQSegment::FoldsBack(l1.get(), Curve({10000, 0}, {15000, 5000}, {20000, 0}).get()));
  EXPECT_TRUE(TQSegment::FoldsBack(l1.get(), Curve({10000, 0}, {5000, -1000}, {9000, 3000}).get()));
  EXPECT_TRUE(TQSegment::BoundsOverlap(l1.get(), Line({10100, 100}, {20000, 100}).get(), kNearDist));
  EXPECT_FALSE(TQSegment::BoundsOverlap(l1.get(), Line({10200, 100}, {20000, 100}).get(), kNearDist));
}

TEST(WeldSegment, RightmostPieceAtASharedPoint) {
  TQSegmentPtr in = Line({-10000, 0}, {0, 0});
  TQSegmentPtr ahead = Line({0, 0}, {10000, 0});
  TQSegmentPtr right = Line({0, 0}, {10000, -100});
  TQSegmentPtr back = Line({0, 0}, {-10000, 0});
  EXPECT_EQ(TQSegment::RightOf(ahead.get(), right.get()), right.get());
  EXPECT_EQ(TQSegment::RightOf(right.get(), ahead.get()), right.get());
  EXPECT_EQ(TQSegment::RightAtStart(ahead.get(), back.get()), nullptr);
  EXPECT_TRUE(TQSegment::OppositeStart(ahead.get(), back.get()));
  TQSegmentPtr up = Line({0, 0}, {0, 10000});
  EXPECT_EQ(TQSegment::RightAtStart(ahead.get(), up.get()), ahead.get());

  // A curve bulging to the right of a line with the same chord lies right.
  TQSegmentPtr bulge = Curve({0, 0}, {5000, -3000}, {10000, 0});
  EXPECT_EQ(TQSegment::RightOf(ahead.get(), bulge.get()), bulge.get());

  // Near copies that end a unit apart, wherever in the square they lie: the
  // one ending lower lies right.
  for (const TPoint2D at : {TPoint2D{0, 0}, TPoint2D{10000000, 10000000}, TPoint2D{10000000, 200}}) {
    SCOPED_TRACE(testing::Message() << "at " << at.X << " " << at.Y);
    TQSegmentPtr high = Curve(at, {at.X + 5000, at.Y - 3000}, {at.X + 10000, at.Y + 1});
    TQSegmentPtr low = Curve(at, {at.X + 5000, at.Y - 3000}, {at.X + 10000, at.Y});
    EXPECT_EQ(TQSegment::RightOf(high.get(), low.get()), low.get());
    EXPECT_EQ(TQSegment::RightOf(low.get(), high.get()), low.get());
    TQSegmentPtr level = Line(at, {at.X + 10000, at.Y});
    TQSegmentPtr rising = Line(at, {at.X + 10000, at.Y + 1});
    EXPECT_EQ(TQSegment::RightOf(rising.get(), level.get()), level.get());
  }

  EXPECT_NEAR(right->TurnAngle(in.get(), 0), -0.01f, 1e-4);
  EXPECT_NEAR(up->TurnAngle(in.get(), 0), 1.5707964f, 1e-6);
  EXPECT_FLOAT_EQ(up->TurnAngle(in.get(), 1), 2);
  const float turnBack = back->TurnAngle(in.get(), 0);
  EXPECT_EQ(std::fabs(turnBack), 3.1415927f);
  EXPECT_EQ(turnBack, TQSegment::RightOfEndAndStart(in.get(), back.get()) == back.get() ? -3.1415927f : 3.1415927f);

  // Arrivals: the one coming from further left of the reference is wider.
  TQSegmentPtr fromBelow = Line({0, -10000}, {0, 0});
  EXPECT_EQ(TQSegment::RightAtEnd(in.get(), fromBelow.get()), fromBelow.get());
  EXPECT_EQ(TQSegment::WiderAtEnd(in.get(), fromBelow.get(), false, {10000, 0}, {0, 0}), fromBelow.get());
  EXPECT_EQ(TQSegment::WiderAtStart(ahead.get(), up.get(), false, {0, 0}, {-10000, 0}), ahead.get());
  EXPECT_EQ(TQSegment::WiderAtStart(ahead.get(), fromBelow.get(), true, {0, 0}, {-10000, 0}), fromBelow.get());
}

// Two rings that leave one point and meet again at another, running a unit
// apart in between, lie the same way round at both points wherever they
// lie in the square: a crossing between them that no junction records
// would throw the weld's winding count off.
TEST(WeldSegment, NearCopiesLieTheSameWayAtBothEndsOfAStretch) {
  struct TCase {
    const char* Name;
    TPoint2D Corner;       // where the stretch turns, on the first ring
    TPoint2D Shift;        // the second ring's corner less the first's
    TPoint2D Ctrl;         // control offset of curved pieces, none for lines
  };
  const TCase cases[] = {
      {"straight pieces, the corner shifted along the chord", {5000, -10000}, {1, 0}, {0, 0}},
      {"straight pieces, the corner shifted across", {5000, -10000}, {0, 1}, {0, 0}},
      {"curved pieces, the corner shifted along the chord", {5000, -10000}, {1, 0}, {-2000, 1000}},
      {"curved pieces of a round cap", {2000, -300}, {-1, 1}, {300, -100}},
  };
  const TPoint2D end{12000, 3000};
  for (const TCase& c : cases) {
    for (const TPoint2D at : {TPoint2D{0, 0}, TPoint2D{10000000, 10000000}, TPoint2D{200, 10000000}}) {
      SCOPED_TRACE(testing::Message() << c.Name << " at " << at.X << " " << at.Y);
      auto piece = [&](TPoint2D from, TPoint2D to) {
        const TPoint2D a{at.X + from.X, at.Y + from.Y}, b{at.X + to.X, at.Y + to.Y};
        if (c.Ctrl.X == 0 && c.Ctrl.Y == 0) return Line(a, b);
        return Curve(a, {(a.X + b.X) / 2 + c.Ctrl.X, (a.Y + b.Y) / 2 + c.Ctrl.Y}, b);
      };
      const TPoint2D shifted{c.Corner.X + c.Shift.X, c.Corner.Y + c.Shift.Y};
      TQSegmentPtr a1 = piece({0, 0}, c.Corner), a2 = piece(c.Corner, end);
      TQSegmentPtr b1 = piece({0, 0}, shifted), b2 = piece(shifted, end);
      for (auto [first, second] : {std::pair{a1.get(), a2.get()}, std::pair{b1.get(), b2.get()}}) {
        first->Next = second;
        second->Prev = first;
      }
      const bool rightAtStart = TQSegment::RightAtStart(a1.get(), b1.get()) == a1.get();
      EXPECT_EQ(TQSegment::RightAtStart(b1.get(), a1.get()) == b1.get(), !rightAtStart);
      EXPECT_EQ(TQSegment::RightAtEnd(a2.get(), b2.get()) == a2.get(), rightAtStart);
      EXPECT_EQ(TQSegment::RightAtEnd(b2.get(), a2.get()) == b2.get(), !rightAtStart);
    }
  }
}

// A piece leaving almost straight back turns right when it lies on the
// arriving piece's right, whichever way a unit's tilt of the arriving
// piece tips the angle between their directions; two lines keep the side
// their directions give.
TEST(WeldSegment, PieceLeavingAlmostStraightBackTurnsByTheSideItLiesOn) {
  struct TCase {
    const char* Name;
    TPoint2D From;
    TQSegmentPtr Out;
    float Turn;
  };
  const TCase cases[] = {
      {"arc bending right, arriving line tilted up", {246724, 1}, Curve({0, 0}, {33055, 0}, {61681, 16527}),
       -3.1415927f},
      {"arc bending right, arriving line tilted down", {246724, -1}, Curve({0, 0}, {33055, 0}, {61681, 16527}),
       -3.1415927f},
      {"arc bending left, arriving line tilted up", {246724, 1}, Curve({0, 0}, {33055, 0}, {61681, -16527}),
       3.1415927f},
      {"arc bending left, arriving line tilted down", {246724, -1}, Curve({0, 0}, {33055, 0}, {61681, -16527}),
       3.1415927f},
      {"line leaving three degrees right of straight back", {10000, 0}, Line({0, 0}, {10000, 524}), -3.1415927f},
      {"line leaving three degrees left of straight back", {10000, 0}, Line({0, 0}, {10000, -524}), 3.1415927f},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQSegmentPtr in = Line(c.From, {0, 0});
    EXPECT_EQ(c.Out->TurnAngle(in.get(), 0), c.Turn);
  }
  // Beyond the window the angle itself counts.
  TQSegmentPtr in = Line({10000, 0}, {0, 0});
  EXPECT_NEAR(Line({0, 0}, {10000, 1763})->TurnAngle(in.get(), 0), -3.1415927f + 0.1745f, 1e-3);
}

}  // namespace
}  // namespace zn::weld
