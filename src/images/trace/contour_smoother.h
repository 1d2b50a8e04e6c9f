#pragma once
// TRealContourSmoother turns one traced boundary (a TRealFragment) into a
// short chain of conic segments: it pre-smooths the points, fits smoothing
// splines, decides from the bend how many cubic pieces the boundary
// deserves, fits them, resamples the points onto them, straightens
// near-straight runs and sharpens corners (boundaries of 100 points or
// more), then turns the cubics into conics merged within the accuracy.
#include <cstdint>
#include <vector>

#include "geometry/conic/qr_spline.h"
#include "geometry/segment/qr_segment.h"
#include "images/trace/real_fragment.h"

namespace zn {

class TRealContourSmoother {
 public:
  // Open boundaries; 2 to 4 points give one straight cubic.
  TBzrArray SmoothFragment(TRealFragment& f);
  // Closed loops (more than 4 points): the loop is smoothed twice round and
  // the middle lap kept, so that the seam is smoothed like every other place.
  TBzrArray SmoothClosed(const TRealFragment& f);
  // The fallback: straight pieces between points at least one pixel apart.
  TBzrArray SmoothPolyline(const TRealFragment& f) const;
  TQRSplineList ToConics(const TBzrArray& beziers) const;
  static TQRSegmentList ToSegments(const TQRSplineList& splines);
  // The cubic stays within Flatness (relative to its chord) of the chord.
  static bool IsFlat(const TCubicBezier& b, float flatness);

  float RawSmooth = 0;
  float QSAccuracy = 0.1f;
  float SplineLevel = 3.0f;
  float BezierLevel = 2.0f;
  float QSFlatness = 0.01f;
  float EdgeStrength = 0.012f;
  float LineTolerance = 0.02f;
  float MaxCornerDev = 2.0f;
  float MaxCornerSep = 8.0f;
  // Kept with the settings; the corner fit checks no angle.
  float MaxCornerAngle = 20.0f;

  TValueArray Budget;
  TBzrArray Pieces;
  std::vector<int32_t> Breaks;
  TValueArray Params;

 private:
  void PreSmooth(TRealFragment& f) const;
  void FitPieces(const TRealFragment& f);
  int32_t FindBudgetIndex(int32_t lo, float target) const;
  void Resample(TRealFragment& f) const;
  void SharpenCorners(TRealFragment& f) const;
  std::vector<TFragRange> ClassifyRuns(const TRealFragment& f) const;
  void StraightenLines(TRealFragment& f, const std::vector<TFragRange>& runs) const;
  void FitCorners(TRealFragment& f, const std::vector<TFragRange>& runs) const;

  // Reused by every spline smoothing of the fragments.
  TSmoothingSplineScratch splineScratch_;
};

}  // namespace zn
