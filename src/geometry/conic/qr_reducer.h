#pragma once
// TQRReducer turns cubic Bezier curves into conic pieces within a tolerance,
// and thins lists of conic pieces: runs of consecutive pieces that bend the
// same way are replaced by fewer, longer conics that must pass near the
// pieces they replace. Used when curves are imported, smoothed or re-fitted.
// Input lists are never changed; every returned list is new and the
// caller's.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "geometry/spline/bezier_utils.h"
#include "geometry/conic/qr_spline.h"

namespace zn {

class TQRReducer {
 public:
  // Appends the pieces that replace B to List: one parabola when B is a
  // raised quadratic within Tol, nothing when B is smaller than Tol, else
  // pieces fitted within FitTol (at most 40 fitting attempts per cubic; the
  // last attempt is accepted once they are used up).
  void AddCubicBezier(const TCubicBezier& b, TQRSplineList& list, float tol, float fitTol) const;

  // New list with the runs merged within Tol.
  TQRSplineList Reduce(const TQRSplineList& list, float tol);
  // New list: pieces cut at their x and y extremes, then monotone runs merged.
  TQRSplineList ReduceMonotone(const TQRSplineList& list, float tol);
  // New list in which conics are cut at their x and y extremes.
  TQRSplineList SplitAtExtremes(const TQRSplineList& list) const;
  // The run loops of Reduce and ReduceMonotone (with the stored tolerance).
  TQRSplineList MergeRuns(const TQRSplineList& list) const;
  TQRSplineList MergeMonotoneRuns(const TQRSplineList& list) const;

  // Merges a leading part of the run First..Last into Dest; returns the index
  // to continue at, or -1 when the run or the list is done.
  int32_t MergeRange(const TQRSplineList& list, TQRSplineList& dest, int32_t first, int32_t last) const;
  // Appends one conic for the pieces First..Last when it passes near all of
  // them.
  bool TryMerge(const TQRSplineList& list, TQRSplineList& dest, int32_t first, int32_t last) const;
  // Sum of the turn magnitudes of the pieces and of the joints between them
  // (0 when Last < First).
  static float TotalTurn(const TQRSplineList& list, int32_t first, int32_t last);
  // Last index from First whose accumulated turning stays within MaxTurn
  // (at least First).
  static int32_t IndexAtTurn(const TQRSplineList& list, int32_t first, int32_t last, float maxTurn);
  // Last index of the run beginning at Start; -1 when Start is past the end.
  int32_t FindRunEnd(const TQRSplineList& list, int32_t start) const;
  // As FindRunEnd; also ends a run where the chord turns back in x or in y.
  int32_t FindMonotoneRunEnd(const TQRSplineList& list, int32_t start) const;
  // The control point lies within Tol of the chord line.
  static bool IsFlat(const TQRSpline& spline, float tol);

  float Tolerance = 0;
  float TolSqr = 0;
  // When set, bounds the weight of a conic that would replace pieces
  // First..Last (with Merged's end points and control point): the merge is
  // refused when no weight lies strictly between the bounds, and otherwise
  // takes the weight between them nearest to Merged's, provided that conic
  // still passes near the pieces.
  struct TWeightBounds {
    float Lowest = 0;
    float Highest = std::numeric_limits<float>::infinity();
  };
  std::function<TWeightBounds(const TQRSpline& merged, const TQRSplineList& list, int32_t first, int32_t last)>
      MergeWeights;
  // When set, a merged conic that passes near pieces First..Last replaces
  // them only if this also accepts it.
  std::function<bool(const TQRSpline& merged, const TQRSplineList& list, int32_t first, int32_t last)> AcceptMerge;

 private:
  void FitCubic(const TCubicBezier& b, TQRSplineList& list, float tol, float fitTol, int32_t& budget) const;
  // Measured once per list, as every merge of a run needs the turn of the
  // rest of the run. Bend[I] is the bend of the joint between piece I - 1
  // and piece I (its magnitude; 0 for I = 0); RunningSums[I + 1] sums the
  // bends and the turn magnitudes of the pieces up to I, so the turn of any
  // stretch is one difference.
  struct TJointBends {
    std::vector<float> Bend;
    std::vector<double> RunningSums;
  };
  static TJointBends JointBends(const TQRSplineList& list);
  int32_t RunEnd(const TQRSplineList& list, const TJointBends& bends, int32_t start, bool monotone) const;
  TQRSplineList MergeAllRuns(const TQRSplineList& list, bool monotone) const;
  int32_t MergeRange(const TQRSplineList& list, const TJointBends& bends, TQRSplineList& dest, int32_t first,
                     int32_t last) const;
  static float TotalTurn(const TQRSplineList& list, const TJointBends& bends, int32_t first, int32_t last);
  static int32_t IndexAtTurn(const TQRSplineList& list, const TJointBends& bends, int32_t first, int32_t last,
                             float maxTurn);
  void SetTolerance(float tol);
};

}  // namespace zn
