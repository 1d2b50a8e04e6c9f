#pragma once
// One segment of a knife path: a straight line or a quadratic piece
// P(t) = (1-t)^2 Start + 2t(1-t) Ctrl + t^2 End, with the clipping of one
// segment against one side of a rectangle.
#include <cstdint>
#include <optional>

#include "geometry/vector2d.h"

namespace zn {

struct TCutSeg {
  uint8_t IsLine = 1;
  TPoint2D EndPt;
  TPoint2D CtrlPt;  // equals StartPt for a line
  TPoint2D StartPt;

  static TCutSeg CreateCurve(TPoint2D Start, TPoint2D End, TPoint2D Ctrl);
  static TCutSeg CreateLine(TPoint2D Start, TPoint2D End);

  TPoint2D PointAt(float T) const;
  TCutSeg SplitBefore(float T) const;
  TCutSeg SplitAfter(float T) const;
  // The part from T1 to T2; none when T1 is (almost) the end.
  std::optional<TCutSeg> Between(float T1, float T2) const;
  void MirrorX();
  void SwapXY();

  // The parts on the kept side of x = C or y = C: 0, 1 or 2 (A, then B).
  int32_t ClipMaxX(float C, std::optional<TCutSeg>& A, std::optional<TCutSeg>& B) const;
  int32_t ClipMinX(float C, std::optional<TCutSeg>& A, std::optional<TCutSeg>& B) const;
  int32_t ClipMaxY(float C, std::optional<TCutSeg>& A, std::optional<TCutSeg>& B) const;
  int32_t ClipMinY(float C, std::optional<TCutSeg>& A, std::optional<TCutSeg>& B) const;
};

// Squared distance almost zero: the two points count as one.
bool CutPointsMeet(TPoint2D A, TPoint2D B);

}  // namespace zn
