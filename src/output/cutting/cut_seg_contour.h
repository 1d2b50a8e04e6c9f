#pragma once
// A contour of cut segments with its tile attributes, split into continuous
// pieces and clipped to a tile rectangle.
#include <cstdint>
#include <memory>
#include <vector>

#include "output/cutting/cut_seg.h"

namespace zn {

// The bounds of nothing: every union with a point replaces it.
inline constexpr TRect2D kEmptyCutBounds{2147483648.0f, 2147483648.0f, -2147483648.0f,
                                         -2147483648.0f};

// Union that treats kEmptyCutBounds as nothing (no normalising).
TRect2D CutBoundsUnion(const TRect2D& A, const TRect2D& B);

class TCutSegContour;
using TCutSegContourList = std::vector<std::unique_ptr<TCutSegContour>>;

class TCutSegContour {
 public:
  uint8_t Closed = 0;
  int32_t ContourNumber = 0;  // shared by every piece cut from one contour
  int32_t ColorIndex = 0;
  int32_t ObjectIndex = 0;  // -1 for weed geometry
  uint8_t CurveClosed = 0;

  int32_t AddSegment(const TCutSeg& Seg);
  int32_t SegCount() const { return static_cast<int32_t>(FSegments.size()); }
  const TCutSeg* GetSeg(int32_t Index) const;
  const std::vector<TCutSeg>& Segments() const { return FSegments; }
  // Hull bounds: every start and end point and the control points.
  TRect2D GetBounds() const;

  std::unique_ptr<TCutSegContour> CopyContour(bool WithSegments) const;
  // Appends the continuous pieces to List; -1 without segments.
  int32_t SplitPieces(TCutSegContourList& List) const;
  // The open pieces inside R (or one closed copy when wholly inside).
  TCutSegContourList ClipToRect(const TRect2D& R) const;

  // One side: the part on the kept side of x = C or y = C, always open; null
  // when nothing is kept.
  std::unique_ptr<TCutSegContour> ClipMaxX(float C) const;
  std::unique_ptr<TCutSegContour> ClipMinX(float C) const;
  std::unique_ptr<TCutSegContour> ClipMaxY(float C) const;
  std::unique_ptr<TCutSegContour> ClipMinY(float C) const;

 private:
  using TSegClip = int32_t (TCutSeg::*)(float, std::optional<TCutSeg>&,
                                        std::optional<TCutSeg>&) const;
  std::unique_ptr<TCutSegContour> ClipSide(float C, TSegClip Clip, bool NothingKept,
                                           bool AllKept) const;

  std::vector<TCutSeg> FSegments;
  mutable bool FBoundsValid = false;
  mutable TRect2D FBounds = kEmptyCutBounds;
};

}  // namespace zn
