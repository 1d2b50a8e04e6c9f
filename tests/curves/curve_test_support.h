#pragma once
// Fixtures of the editable-curve tests: records, curves made of them and
// chains of nodes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "curves/base_curve.h"
#include "curves/curve_node.h"

namespace zn::test {

inline constexpr float kQuarterWeight = 0.70710677f;  // cos 45 degrees

// A sharp node.
inline TControlPt Sharp(float x, float y, uint32_t flags = 0) { return {x, y, 0, 0, 0, flags}; }
// A rounded node.
inline TControlPt Round(float x, float y, float s1, float s2, float w, uint32_t flags = 0) {
  return {x, y, w, s1, s2, flags};
}
// The first node of a contour.
inline TControlPt Start(TControlPt r, bool closed) {
  r.Flags |= kNodeContourStart | (closed ? kNodeClosed : 0);
  return r;
}

// A curve holding exactly these records.
inline std::unique_ptr<TBaseCurve> CurveOf(const std::vector<TControlPt>& records,
                                           const TAffineMatrix* matrix = nullptr) {
  auto curve = std::make_unique<TBaseCurve>(matrix);
  curve->InsertNodes(0, static_cast<int32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) *curve->GetControlPt(static_cast<int32_t>(i)) = records[i];
  curve->Rebuild();
  return curve;
}

// The contours match those of a curve built afresh from the records. (A
// lone record makes no contour when built, but keeps the one it is left
// in by an edit.)
inline void ExpectContoursRebuilt(const TBaseCurve& curve, int seed) {
  if (curve.GetControlPtCount() == 1) return;
  auto fresh = CurveOf(curve.GetNodes());
  ASSERT_EQ(curve.GetContourCount(), fresh->GetContourCount()) << seed;
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
    EXPECT_EQ(curve.GetContour(k)->First, fresh->GetContour(k)->First) << seed;
    EXPECT_EQ(curve.GetContour(k)->Last, fresh->GetContour(k)->Last) << seed;
    EXPECT_EQ(curve.GetContour(k)->IsOpen, fresh->GetContour(k)->IsOpen) << seed;
  }
  EXPECT_EQ(curve.GetLocalBounds(), fresh->GetLocalBounds()) << seed;
}

// Closed square contour of sharp nodes, clockwise on screen from (X, Y).
inline std::vector<TControlPt> Square(float x, float y, float size) {
  return {Start(Sharp(x, y), true), Sharp(x + size, y), Sharp(x + size, y + size), Sharp(x, y + size)};
}

// Closed circle: four corners of the bounding square rounded into quarter
// arcs that meet at the middles of the sides.
inline std::vector<TControlPt> Circle(float cx, float cy, float r) {
  const float h = 0.5f, w = kQuarterWeight;
  return {Start(Round(cx - r, cy - r, h, h, w), true), Round(cx + r, cy - r, h, h, w), Round(cx + r, cy + r, h, h, w),
          Round(cx - r, cy + r, h, h, w)};
}

inline std::vector<TControlPt> Concat(std::initializer_list<std::vector<TControlPt>> parts) {
  std::vector<TControlPt> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The curve's records without the change and scratch marks, for comparing
// states.
inline std::vector<TControlPt> RecordsOf(const TBaseCurve& curve) { return curve.GetNodes(); }

// An open chain of copies of records From..To of Curve, each with a backup.
inline TCurveNode* ChainOf(const TBaseCurve& curve, int32_t from, int32_t to) {
  TCurveNode* first = nullptr;
  TCurveNode* last = nullptr;
  for (int32_t i = from; i <= to; ++i) {
    TCurveNode* node = curve.NewNodeAt(i).release();
    node->SaveBackup();
    if (last)
      last->InsertAfter(node);
    else
      first = node;
    last = node;
  }
  return first;
}

// The chain's node standing for record Index.
inline TCurveNode* NodeOf(TCurveNode* chain, int32_t index) {
  for (TCurveNode* node : chain->ToList())
    if (node->Index == index) return node;
  return nullptr;
}

// A new node (marked insert) with its anchor's index.
inline TCurveNode* NewNode(TControlPt r, int32_t anchorIndex) {
  auto* node = new TCurveNode(r, anchorIndex);
  node->Flags |= kNodeInsert;
  return node;
}

inline void ExpectPtNear(const TPoint2D& a, const TPoint2D& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.X, b.X, tol);
  EXPECT_NEAR(a.Y, b.Y, tol);
}

}  // namespace zn::test
