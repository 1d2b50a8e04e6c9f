#pragma once
// Checks shared by the node-edit and chopper tests: change records that
// apply and revert exactly, and measures of a contour's shape.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "curves/base_curve.h"
#include "curves/control_pt_change.h"
#include "curves/curve_test_support.h"
#include "curves/curve_undo.h"

namespace zn::test {

// The records without their selection bits, which apply and revert clear
// on the records they keep.
inline TControlPtArray Unselected(const TBaseCurve& curve) {
  TControlPtArray records = curve.GetNodes();
  for (TControlPt& r : records) r.Flags &= ~kNodeSelected;
  return records;
}

// Applies the change, reverts it (every record back as it was) and applies
// it again (the same result); the curve is left changed.
template <class Change>
void ApplyRoundTrip(TBaseCurve& curve, const Change& change) {
  constexpr bool kUndo = std::is_same_v<Change, TCurveUndo>;
  auto apply = [&] {
    if constexpr (kUndo)
      curve.ApplyCurveUndo(&change);
    else
      curve.ApplyControlPtChange(&change);
  };
  const TControlPtArray before = Unselected(curve);
  apply();
  const TControlPtArray after = Unselected(curve);
  if constexpr (kUndo)
    curve.RevertCurveUndo(&change);
  else
    curve.RevertControlPtChange(&change);
  EXPECT_EQ(Unselected(curve), before);
  apply();
  EXPECT_EQ(Unselected(curve), after);
  EXPECT_TRUE(curve.NoNodeHasFlags(kNodeChangeMarks | kNodeScratch));
}

// Area and length of contour C, for comparing shapes.
struct TShape {
  float Area = 0;
  float Length = 0;
};

inline TShape ShapeOf(const TBaseCurve& curve, int32_t c = 0) {
  const TBaseContour* contour = curve.GetContour(c);
  return contour ? TShape{contour->GetLocalArea(), contour->GetLocalLength()} : TShape{};
}

inline float TotalLength(const TBaseCurve& curve) {
  float sum = 0;
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) sum += curve.GetContour(c)->GetLocalLength();
  return sum;
}

inline void ExpectSameShape(const TShape& a, const TShape& b, float relTol = 1e-4f) {
  EXPECT_NEAR(a.Area, b.Area, relTol * std::fabs(a.Area) + 1e-4f);
  EXPECT_NEAR(a.Length, b.Length, relTol * a.Length + 1e-4f);
}

// An open contour through the points, sharp nodes.
inline std::vector<TControlPt> Polyline(std::initializer_list<TPoint2D> pts) {
  std::vector<TControlPt> records;
  for (const TPoint2D& p : pts) records.push_back(Sharp(p.X, p.Y));
  records.front() = Start(records.front(), false);
  return records;
}

inline TPoint2D PointOf(const TBaseCurve& curve, int32_t i) { return curve.GetNodes()[static_cast<size_t>(i)].Pt(); }

}  // namespace zn::test
