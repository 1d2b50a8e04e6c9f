/*
 * Bends a box into a patch bounded by four cubic curves that share twelve points. Map blends the
 * curves over the whole box; Edge evaluates one of them, taking the inner points as curve points
 * in mode 0 and as control points otherwise. The handles, the drag and the overlay number these
 * points from 2, with node 1 as the mapped centre.
 */
#include <cmath>
#include <tuple>

#include "document/parametric/shape_drags.h"
#include "effects/warp/warp_kinds.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

using CoonsParams = TGeoParamWarpCoon;

// The blend is computed in double and narrowed to float only when Map returns.
struct TCoonsVec {
  double X = 0, Y = 0;
};
TCoonsVec operator+(TCoonsVec a, TCoonsVec b) { return {a.X + b.X, a.Y + b.Y}; }
TCoonsVec operator-(TCoonsVec a, TCoonsVec b) { return {a.X - b.X, a.Y - b.Y}; }
TCoonsVec operator*(double k, TCoonsVec a) { return {k * a.X, k * a.Y}; }

TCoonsVec PointOf(const CoonsParams& b, int32_t i) {
  const TPoint2D p = b.GetPoint(i);
  return {p.X, p.Y};
}

// The cubic Bernstein weights at T.
void Bernstein(double t, double w[4]) {
  // The weights sum to one; at T 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const double s = 1 - t;
  w[0] = s * s * s;
  w[1] = 3 * s * s * t;
  w[2] = 3 * s * t * t;
  w[3] = t * t * t;
}

// The control points of an edge whose four points all lie on it (mode 0):
// the inner points are passed at centripetal parameters.
void InterpolatedControls(TCoonsVec p[4]) {
  double w[3];
  // Square roots of the chord lengths set the spacing. Chords of 100, 400 and 100 give 10, 20 and
  // 10, hence parameters 0.25 and 0.75. If all points coincide the sum is zero and the thirds
  // remain.
  for (int i = 0; i < 3; ++i) w[i] = std::sqrt(std::hypot(p[i + 1].X - p[i].X, p[i + 1].Y - p[i].Y));
  const double sum = w[0] + w[1] + w[2];
  double t1 = 1.0 / 3, t2 = 2.0 / 3;
  if (!AlmostZero(static_cast<float>(sum))) {
    t1 = w[0] / sum;
    t2 = (w[0] + w[1]) / sum;
  }
  double a[4], b[4];
  Bernstein(t1, a);
  Bernstein(t2, b);
  // Taking away the share of the end points leaves two linear equations for the two inner control
  // points, solved below through their determinant. It is zero when, for instance, the first two
  // points coincide, because T1 is then 0.
  const TCoonsVec r1 = p[1] - a[0] * p[0] - a[3] * p[3];
  const TCoonsVec r2 = p[2] - b[0] * p[0] - b[3] * p[3];
  const double det = a[1] * b[2] - a[2] * b[1];
  if (det == 0) {
    // Coinciding parameters leave no usable edge.
    p[1] = p[2] = {kSafeDivideFailure, kSafeDivideFailure};
    return;
  }
  const TCoonsVec c1 = (1 / det) * (b[2] * r1 - a[2] * r2);
  const TCoonsVec c2 = (1 / det) * (a[1] * r2 - b[1] * r1);
  p[1] = c1;
  p[2] = c2;
}

// The edge through the points Index of B at T.
TCoonsVec Edge(const CoonsParams& b, const int32_t (&index)[4], double t) {
  TCoonsVec p[4];
  // The points are copied, so turning them into control points leaves the block unchanged.
  for (int i = 0; i < 4; ++i) p[i] = PointOf(b, index[i]);
  if (b.GetInt(CoonsParams::kMode) == 0) InterpolatedControls(p);
  double w[4];
  Bernstein(t, w);
  return w[0] * p[0] + w[1] * p[1] + w[2] * p[2] + w[3] * p[3];
}

// Top and bottom run left to right, left and right run downwards, matching u and v in Map. Points
// 0, 3, 8 and 11 are the corners, each shared by two edges.
constexpr int32_t kTop[] = {0, 1, 2, 3}, kBottom[] = {8, 9, 10, 11}, kLeft[] = {0, 4, 6, 8}, kRight[] = {3, 5, 7, 11};

// The points a Shift-drag of a node moves together (node k is P(k - 2)).
const std::vector<int32_t>& ShiftGroup(int32_t node) {
  // A corner takes its two neighbours along, an inner point its counterpart on the opposite edge:
  // node 2 moves P0, P1 and P4, node 3 moves P1 and P9.
  static const std::vector<int32_t> kGroups[] = {
      {0, 1, 4}, {1, 9}, {2, 10}, {3, 2, 5}, {4, 5}, {4, 5}, {6, 7}, {6, 7}, {8, 9, 6}, {1, 9}, {2, 10}, {11, 10, 7},
  };
  // Valid for nodes 2 to 13 only; DragLocal turns away other indexes first.
  return kGroups[node - 2];
}

}  // namespace

TPoint2D TWarpCoon::Map(const CoonsParams& b, const TPoint2D& p) {
  const double u = ClampSingle(p.X * 0.005f, 0, 1), v = ClampSingle(p.Y * 0.005f, 0, 1);
  // The two edge blends below count the corners twice, so their bilinear blend is subtracted once.
  // At u 0 and v 0 this leaves P0 + P0 - P0, which keeps the patch on its corners.
  const TCoonsVec corners = (1 - u) * (1 - v) * PointOf(b, 0) + u * (1 - v) * PointOf(b, 3) +
                       (1 - u) * v * PointOf(b, 8) + u * v * PointOf(b, 11);
  const TCoonsVec s = (1 - v) * Edge(b, kTop, u) + v * Edge(b, kBottom, u) + (1 - u) * Edge(b, kLeft, v) +
                 u * Edge(b, kRight, v) - corners;
  return {static_cast<float>(s.X), static_cast<float>(s.Y)};
}

void TWarpCoon::FitTo(const TRect2D& r) { FitFrame(Typed(), {0, 0, kWarpBoxSize, kWarpBoxSize}, r); }

bool TWarpCoon::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const auto& b = static_cast<const CoonsParams&>(block);
  const std::string caption = "Node " + std::to_string(index);
  // The centre is computed, not stored, and DragLocal ignores it.
  if (index == 1)
    info = {Map(b, {100, 100}), THandleMark::Cross, 3, caption};
  else if (index >= 2 && index <= 13)
    info = {b.GetPoint(index - 2), THandleMark::Square, 2, caption};
  else
    return false;
  return true;
}

void TWarpCoon::DragLocal(int32_t index, const TPoint2D& local, const TMouseData& /*mouse*/) {
  if (index < 2 || index > 13) return;
  const CoonsParams& b = Typed();
  if (!DragHolds(*GetEditState(), ssShift)) {
    EditBlock()->SetPoint(index - 2, local);
    return;
  }
  // The offset is measured from the grabbed point and added to each point of the group, so their
  // relative positions stay the same.
  const TPoint2D from = b.GetPoint(index - 2);
  const float dx = local.X - from.X, dy = local.Y - from.Y;
  for (int32_t point : ShiftGroup(index)) {
    const TPoint2D p = b.GetPoint(point);
    EditBlock()->SetPoint(point, {p.X + dx, p.Y + dy});
  }
}

void TWarpCoon::DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const {
  const auto& b = static_cast<const CoonsParams&>(block);
  DrawPreviewGrid(pen, block);
  // In mode 0 the points lie on the edges themselves, so there are no control arms to draw.
  if (b.GetInt(CoonsParams::kMode) != 0) {
    // Each corner with its two neighbouring control points.
    pen.SetLinePen(true, kWarpActiveLine);
    for (const auto& [corner, first, second] : {std::tuple{0, 1, 4}, {3, 2, 5}, {8, 9, 6}, {11, 10, 7}}) {
      pen.Line(b.GetPoint(corner), b.GetPoint(first));
      pen.Line(b.GetPoint(corner), b.GetPoint(second));
    }
  }
  pen.NodeCross(Map(b, {100, 100}), active == 1, clNavy);
  for (int32_t node = 2; node <= 13; ++node) {
    const TPoint2D p = b.GetPoint(node - 2);
    const bool corner = node == 2 || node == 5 || node == 10 || node == 13;
    if (corner || node == active)
      pen.InvertedSquare(p, node == active);
    else
      pen.FilledSquare(p);
  }
}

}  // namespace zn
