/*
 * Cuts contours of segments down to a tile rectangle. ClipToRect passes a copy of the contour
 * through four side clips; ClipSide clips the segments one by one, and SplitPieces breaks the
 * outcome wherever two neighbours no longer meet, so each later side works on continuous pieces.
 * The pieces inherit the attributes of their contour, the shared number included. Cached bounds
 * settle the sides that need no cutting.
 */
#include "output/cutting/cut_seg_contour.h"

#include <algorithm>

namespace zn {

namespace {

void Include(TRect2D& R, TPoint2D P) { R = CutBoundsUnion(R, {P.X, P.Y, P.X, P.Y}); }

// Clips every piece by one side and splits the results into continuous pieces.
TCutSegContourList ClipPass(const TCutSegContourList& Pieces,
                            std::unique_ptr<TCutSegContour> (TCutSegContour::*Side)(float) const,
                            float C) {
  TCutSegContourList Result;
  for (const auto& Piece : Pieces)
    if (auto Clipped = ((*Piece).*Side)(C)) Clipped->SplitPieces(Result);
  return Result;
}

}  // namespace

TRect2D CutBoundsUnion(const TRect2D& A, const TRect2D& B) {
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

int32_t TCutSegContour::AddSegment(const TCutSeg& Seg) {
  FSegments.push_back(Seg);
  FBoundsValid = false;
  return SegCount() - 1;
}

const TCutSeg* TCutSegContour::GetSeg(int32_t Index) const {
  return Index >= 0 && Index < SegCount() ? &FSegments[Index] : nullptr;
}

// Computed on the first call after a change and kept in mutable fields. A curve need not reach its
// control point, so the box can be larger than the shape.
TRect2D TCutSegContour::GetBounds() const {
  if (!FBoundsValid) {
    FBounds = kEmptyCutBounds;
    for (const TCutSeg& Seg : FSegments) {
      Include(FBounds, Seg.StartPt);
      Include(FBounds, Seg.EndPt);
      if (!Seg.IsLine) Include(FBounds, Seg.CtrlPt);
    }
    FBoundsValid = true;
  }
  return FBounds;
}

// The cached bounds go along only with the segments they describe; a bare copy takes just the
// attributes and starts with the cache unset.
std::unique_ptr<TCutSegContour> TCutSegContour::CopyContour(bool WithSegments) const {
  auto Copy = std::make_unique<TCutSegContour>();
  Copy->Closed = Closed;
  Copy->ContourNumber = ContourNumber;
  Copy->ColorIndex = ColorIndex;
  Copy->ObjectIndex = ObjectIndex;
  Copy->CurveClosed = CurveClosed;
  if (WithSegments) {
    Copy->FSegments = FSegments;
    Copy->FBoundsValid = FBoundsValid;
    Copy->FBounds = FBounds;
  }
  return Copy;
}

int32_t TCutSegContour::SplitPieces(TCutSegContourList& List) const {
  if (FSegments.empty()) return -1;
  const size_t Before = List.size();
  List.push_back(CopyContour(false));
  for (size_t K = 0; K < FSegments.size(); ++K) {
    // Only neighbours in the list are compared, so the end of a closed contour is not joined to
    // its start here.
    if (K > 0 && !CutPointsMeet(FSegments[K].StartPt, FSegments[K - 1].EndPt))
      List.push_back(CopyContour(false));
    List.back()->AddSegment(FSegments[K]);
  }
  return static_cast<int32_t>(List.size() - Before);
}

std::unique_ptr<TCutSegContour> TCutSegContour::ClipSide(float C, TSegClip Clip,
                                                         bool NothingKept, bool AllKept) const {
  // A piece lying on the side itself (a tile edge through a letter's flat
  // top) is kept, as the segment clip keeps it; dropping it would leave
  // that edge uncut.
  if (FSegments.empty() || (NothingKept && !AllKept)) return nullptr;
  std::unique_ptr<TCutSegContour> Result;
  if (AllKept) {
    Result = CopyContour(true);
  } else {
    // While every segment comes out whole its part waits; from the first
    // cut on parts go straight in, and the waiting start joins the end, so
    // a closed contour's piece begins where it first leaves the side.
    Result = CopyContour(false);
    std::vector<TCutSeg> Waiting;
    bool AllWhole = true;
    for (const TCutSeg& Seg : FSegments) {
      std::optional<TCutSeg> A;
      std::optional<TCutSeg> B;
      const int32_t Count = (Seg.*Clip)(C, A, B);
      // One part with the same end points counts as whole; a shortened, split or dropped segment
      // ends the waiting.
      const bool Whole = Count == 1 && CutPointsMeet(A->StartPt, Seg.StartPt) &&
                         CutPointsMeet(A->EndPt, Seg.EndPt);
      AllWhole = AllWhole && Whole;
      for (const std::optional<TCutSeg>* Part : {&A, &B}) {
        if (!*Part) continue;
        if (AllWhole)
          Waiting.push_back(**Part);
        else
          Result->AddSegment(**Part);
      }
    }
    // With S1 inside, S2 leaving, S3 outside, S4 returning and S5 inside, the list becomes cut S2,
    // cut S4, S5, S1. SplitPieces breaks it after S2, and ClipToRect can put that S2 behind S1
    // again.
    for (const TCutSeg& Seg : Waiting) Result->AddSegment(Seg);
  }
  // Cleared even for a whole copy; only the early return in ClipToRect keeps the flag as it was.
  Result->Closed = 0;
  return Result;
}

std::unique_ptr<TCutSegContour> TCutSegContour::ClipMaxX(float C) const {
  const TRect2D B = GetBounds();
  // The box decides the cheap cases: with C = 10, a box from 0 to 10 is copied whole, one from 10
  // to 20 is dropped, and one from 4 to 14 goes segment by segment.
  return ClipSide(C, &TCutSeg::ClipMaxX, B.Left >= C, C >= B.Right);
}

std::unique_ptr<TCutSegContour> TCutSegContour::ClipMinX(float C) const {
  const TRect2D B = GetBounds();
  return ClipSide(C, &TCutSeg::ClipMinX, B.Right <= C, C <= B.Left);
}

std::unique_ptr<TCutSegContour> TCutSegContour::ClipMaxY(float C) const {
  const TRect2D B = GetBounds();
  return ClipSide(C, &TCutSeg::ClipMaxY, B.Top >= C, C >= B.Bottom);
}

std::unique_ptr<TCutSegContour> TCutSegContour::ClipMinY(float C) const {
  const TRect2D B = GetBounds();
  return ClipSide(C, &TCutSeg::ClipMinY, B.Bottom <= C, C <= B.Top);
}

TCutSegContourList TCutSegContour::ClipToRect(const TRect2D& R) const {
  TCutSegContourList Pieces;
  if (FSegments.empty() || !RectsOverlap(GetBounds(), R, 0)) return Pieces;
  // This has to come before the side passes, which would turn a wholly contained closed contour
  // into an open one.
  if (RectWithin(GetBounds(), R, 0.1f)) {
    Pieces.push_back(CopyContour(true));
    return Pieces;
  }
  Pieces.push_back(CopyContour(true));
  Pieces = ClipPass(Pieces, &TCutSegContour::ClipMaxX, R.Right);
  Pieces = ClipPass(Pieces, &TCutSegContour::ClipMinX, R.Left);
  Pieces = ClipPass(Pieces, &TCutSegContour::ClipMaxY, R.Bottom);
  Pieces = ClipPass(Pieces, &TCutSegContour::ClipMinY, R.Top);
  std::erase_if(Pieces, [](const auto& Piece) { return Piece->SegCount() == 0; });

  // A closed run cut open at its start: the last piece continues into the first.
  if (Pieces.size() > 1) {
    TCutSegContour& First = *Pieces.front();
    TCutSegContour& Last = *Pieces.back();
    if (!First.Closed && !Last.Closed &&
        CutPointsMeet(Last.FSegments.back().EndPt, First.FSegments.front().StartPt)) {
      // Appending to the last piece keeps the direction of travel. With more than one piece the
      // two are different objects, so the loop does not grow the list it reads.
      for (const TCutSeg& Seg : First.FSegments) Last.AddSegment(Seg);
      Pieces.erase(Pieces.begin());
    }
  }
  return Pieces;
}

}  // namespace zn
