/*
 * Checks the geometry behind cutting: single segments clipped at one side, contours clipped to a
 * rectangle, and point contours gathered into a job. Clipping a segment returns the number of
 * pieces and fills up to two optional results. Clipping a contour strings the surviving pieces
 * into runs, which may be open although the source was closed. Many expected values sit just on
 * either side of a tolerance, so they change meaning if that tolerance does.
 */
#include <gtest/gtest.h>

#include <random>

#include "output/cutting/cut_contour.h"
#include "output/cutting/cut_seg_contour.h"

namespace zn {
namespace {

using Seg = std::optional<TCutSeg>;

TCutSegContour Square(float X0, float Y0, float X1, float Y1) {
  TCutSegContour C;
  C.Closed = 1;
  // The first corner is repeated at the end so that the fourth segment leads back to the start.
  const TPoint2D P[] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}, {X0, Y0}};
  for (int K = 0; K < 4; ++K) C.AddSegment(TCutSeg::CreateLine(P[K], P[K + 1]));
  return C;
}

// The piece runs the same way as its source, so for the reversed line the cut point (4, 0) is the
// start and not the end.
TEST(CutSeg, LineClippedAtMaxXKeepsItsDirection) {
  struct Case {
    TPoint2D From, To, WantStart, WantEnd;
  };
  for (const Case& C : {Case{{0, 0}, {10, 0}, {0, 0}, {4, 0}}, Case{{10, 0}, {0, 0}, {4, 0}, {0, 0}}}) {
    Seg A, B;
    ASSERT_EQ(TCutSeg::CreateLine(C.From, C.To).ClipMaxX(4, A, B), 1);
    EXPECT_EQ(A->StartPt, C.WantStart);
    EXPECT_EQ(A->EndPt, C.WantEnd);
    EXPECT_FALSE(B);
  }
}

// The limit itself counts as inside: x = 5 is kept whole at a limit of 5, and x = 6 gives nothing.
TEST(CutSeg, VerticalLineOnTheSideIsKeptBeyondItDropped) {
  Seg A, B;
  EXPECT_EQ(TCutSeg::CreateLine({5, 0}, {5, 9}).ClipMaxX(5, A, B), 1);
  EXPECT_EQ(TCutSeg::CreateLine({6, 0}, {6, 9}).ClipMaxX(5, A, B), 0);
}

TEST(CutSeg, CurveBulgingPastTheSideGivesTwoPieces) {
  // The arguments are start, end and control point. Here X is 20t(1 - t), which peaks at 5 for t =
  // 0.5 and crosses 2 near t = 0.11 and t = 0.89. The parts up to 2 are therefore the two ends.
  const TCutSeg Curve = TCutSeg::CreateCurve({0, 0}, {0, 10}, {10, 5});
  Seg A, B;
  ASSERT_EQ(Curve.ClipMaxX(2, A, B), 2);
  EXPECT_EQ(A->StartPt, Curve.StartPt);
  EXPECT_EQ(B->EndPt, Curve.EndPt);
  EXPECT_NEAR(A->EndPt.X, 2, 1e-4);
  EXPECT_NEAR(B->StartPt.X, 2, 1e-4);
  // The part beyond the side is the middle.
  ASSERT_EQ(Curve.ClipMinX(2, A, B), 1);
  EXPECT_NEAR(A->StartPt.X, 2, 1e-4);
  EXPECT_NEAR(A->PointAt(0.5f).X, 5, 1e-4);
}

TEST(CutSeg, EverySideKeepsOnlyItsHalf) {
  std::mt19937 Rng(11);
  // Whole numbers from -3 to 3 make awkward cases frequent: ends on the limit, flat curves and
  // segments of no length. The fixed seed repeats the same 300 cases on each run.
  std::uniform_int_distribution<int> Grid(-3, 3);
  for (int K = 0; K < 300; ++K) {
    const TPoint2D S{float(Grid(Rng)), float(Grid(Rng))}, E{float(Grid(Rng)), float(Grid(Rng))},
        Ctl{float(Grid(Rng)), float(Grid(Rng))};
    const TCutSeg Segment = K % 2 ? TCutSeg::CreateLine(S, E) : TCutSeg::CreateCurve(S, E, Ctl);
    const float C = float(Grid(Rng));
    Seg A, B;
    const int32_t N = Segment.ClipMinY(C, A, B);
    for (const Seg* Part : {&A, &B}) {
      if (!*Part) continue;
      for (float T = 0; T <= 1; T += 0.25f)
        EXPECT_GE((*Part)->PointAt(T).Y, C - 1e-3f) << K << " s " << S.X << "," << S.Y << " c " << Ctl.X << "," << Ctl.Y << " e " << E.X << "," << E.Y << " C " << C;
    }
    EXPECT_EQ(N, int32_t(A.has_value()) + int32_t(B.has_value()));
  }
}

TEST(CutSegContour, SquareClippedToTheRightHalfIsOneOpenRun) {
  const TCutSegContour Box = Square(0, 0, 10, 10);
  const TCutSegContourList Pieces = Box.ClipToRect({5, -1, 20, 20});
  ASSERT_EQ(Pieces.size(), 1u);
  const TCutSegContour& Piece = *Pieces[0];
  EXPECT_EQ(Piece.Closed, 0);
  ASSERT_EQ(Piece.SegCount(), 3);
  // The bottom side is cut to start at (5, 0), the right side stays whole, the top ends at (5, 10)
  // and the left side goes. No segment is added along the cut, so the run stays open.
  EXPECT_EQ(Piece.GetSeg(0)->StartPt, (TPoint2D{5, 0}));
  EXPECT_EQ(Piece.GetSeg(2)->EndPt, (TPoint2D{5, 10}));
}

TEST(CutSegContour, InsideWithRoomStaysClosedNearTheEdgeComesBackOpen) {
  const TCutSegContour Box = Square(0, 0, 10, 10);
  auto Inside = Box.ClipToRect({-0.2f, -0.2f, 10.2f, 10.2f});
  ASSERT_EQ(Inside.size(), 1u);
  EXPECT_EQ(Inside[0]->Closed, 1);
  EXPECT_EQ(Inside[0]->SegCount(), 4);
  // Nothing sticks out here either, but a margin of 0.05 is too small for the contour to be passed
  // through untouched as it is with 0.2. It goes through the clipping and loses its closed mark.
  auto Near = Box.ClipToRect({-0.05f, -0.05f, 10.05f, 10.05f});
  ASSERT_EQ(Near.size(), 1u);
  EXPECT_EQ(Near[0]->Closed, 0);
  EXPECT_TRUE(Box.ClipToRect({20, 20, 30, 30}).empty());
  EXPECT_EQ(TCutSegContour().ClipMaxX(3), nullptr);
}

// Such a line has no width or no height, so an overlap test that asks for an area would lose it.
// Lines on the border must come back whole.
TEST(CutSegContour, FlatPieceOnASideIsKeptNotDropped) {
  // Lines along each side of (0, 0, 10, 10), and one just outside.
  struct Case {
    TPoint2D A, B;
    size_t Pieces;
  };
  for (const Case& C : {Case{{2, 0}, {8, 0}, 1}, Case{{2, 10}, {8, 10}, 1}, Case{{0, 2}, {0, 8}, 1},
                        Case{{10, 2}, {10, 8}, 1}, Case{{2, 10.5f}, {8, 10.5f}, 0}}) {
    TCutSegContour Line;
    Line.AddSegment(TCutSeg::CreateLine(C.A, C.B));
    const auto Pieces = Line.ClipToRect({0, 0, 10, 10});
    ASSERT_EQ(Pieces.size(), C.Pieces) << C.A.X << "," << C.A.Y;
    if (C.Pieces == 1) {
      EXPECT_EQ(Pieces[0]->GetSeg(0)->StartPt, C.A);
      EXPECT_EQ(Pieces[0]->GetSeg(0)->EndPt, C.B);
    }
  }
}

TEST(CutSegContour, SplitPiecesBreaksAtGaps) {
  TCutSegContour C;
  C.AddSegment(TCutSeg::CreateLine({0, 0}, {1, 0}));
  C.AddSegment(TCutSeg::CreateLine({1, 0}, {2, 0}));
  C.AddSegment(TCutSeg::CreateLine({3, 0}, {4, 0}));
  TCutSegContourList List;
  // The jump from (2, 0) to (3, 0) ends the first piece after two segments. A contour without
  // segments returns -1 instead of a count.
  EXPECT_EQ(C.SplitPieces(List), 2);
  EXPECT_EQ(List[0]->SegCount(), 2);
  EXPECT_EQ(List[1]->SegCount(), 1);
  EXPECT_EQ(TCutSegContour().SplitPieces(List), -1);
  EXPECT_EQ(C.GetSeg(3), nullptr);
}

// A point 0.3 from the last one is merged and one 0.4 away is kept. After merging, the flag is
// that of the later point.
TEST(CutContour, NearPointsMergeAndOpenness) {
  struct Case {
    float Gap;
    size_t WantPoints;
  };
  for (const Case& C : {Case{0.3f, 1}, Case{0.4f, 2}}) {
    TCutContour Contour;
    Contour.AddPoint({0, 0}, 1);
    Contour.AddPoint({C.Gap, 0}, 0);
    EXPECT_EQ(Contour.Points().size(), C.WantPoints) << C.Gap;
    if (C.WantPoints == 1) {
      EXPECT_EQ(Contour.Points()[0].Flags, 0);
    }
  }
  TCutContour Three;
  for (float X : {0.0f, 5.0f, 10.0f}) Three.AddPoint({X, 0}, 0);
  EXPECT_TRUE(Three.IsOpen());
  TCutContour Four;
  // The last point lies 1.1 from the first, which counts as open; adding one 0.5 away closes the
  // contour. Closing thus allows a wider gap than merging does.
  for (TPoint2D P : {TPoint2D{0, 0}, TPoint2D{5, 0}, TPoint2D{5, 5}, TPoint2D{1.1f, 0}}) Four.AddPoint(P, 0);
  EXPECT_TRUE(Four.IsOpen());
  Four.AddPoint({0, 0.5f}, 0);
  EXPECT_FALSE(Four.IsOpen());
}

TEST(CutJob, BoundsCoverControlPiecesTightly) {
  auto Contour = std::make_unique<TCutContour>();
  Contour->AddPoint({0, 0}, 0);
  Contour->AddPoint({5, 10}, 1);
  Contour->AddPoint({10, 0}, 0);
  TCutJob Job;
  EXPECT_EQ(Job.GetBounds(), kEmptyCutBounds);
  Job.AddContour(std::move(Contour));
  const TRect2D B = Job.GetBounds();
  // The middle point is a control point, which the curve does not reach: halfway along, Y is 2 x
  // 0.25 x 10 = 5. Bounds taken from the points themselves would give 10.
  EXPECT_NEAR(B.Bottom, 5, 1e-3);
  EXPECT_EQ(B.Right, 10);
  EXPECT_EQ(Job.GetContour(1), nullptr);
}

}  // namespace
}  // namespace zn
