/*
 * Maps the warp box onto a quadrilateral with a projective transform, and draws and edits its
 * corners. Map compares the Gram terms of the box with those of the four corners and returns a
 * weighted sum of Q0, Q1 and Q2; Q3 acts through the coefficients. Handle 1 only shows the mapped
 * centre, while handles 2 to 5 are the corners, which a drag writes straight into the block being
 * edited.
 */
#include <cmath>

#include "effects/warp/warp_kinds.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

using PerspParams = TGeoParamWarpPersp;

struct TPerspVec {
  double X = 0, Y = 0;
};
double Dot(TPerspVec a, TPerspVec b) { return a.X * b.X + a.Y * b.Y; }
// Widens to double before subtracting, so close corners lose no precision.
TPerspVec Sub(TPoint2D a, TPoint2D b) { return {double(a.X) - b.X, double(a.Y) - b.Y}; }

// The Gram terms of a corner list K0 to K3; false for a vanishing diagonal.
struct TGram {
  double G = 0, P = 0, Q = 0;
};
// Sides a (K0 to K2) and b (K0 to K1) are scaled by the diagonal's length, so overall size drops
// out. G is their Gram determinant, and the diagonal equals (P / G) a + (Q / G) b. For a square
// all three are 0.25, which gives a + b.
bool GramOf(const TPoint2D (&k)[4], TGram& out) {
  const TPerspVec diagonal = Sub(k[3], k[0]);
  const double l = std::sqrt(Dot(diagonal, diagonal));
  if (l < 1e-6) return false;
  const TPerspVec a{Sub(k[2], k[0]).X / l, Sub(k[2], k[0]).Y / l};
  const TPerspVec b{Sub(k[1], k[0]).X / l, Sub(k[1], k[0]).Y / l};
  const TPerspVec d{diagonal.X / l, diagonal.Y / l};
  const double aa = Dot(a, a), bb = Dot(b, b), ab = Dot(a, b);
  out.G = aa * bb - ab * ab;
  out.P = bb * Dot(a, d) - ab * Dot(b, d);
  out.Q = aa * Dot(b, d) - ab * Dot(a, d);
  return true;
}

// Twice the signed area of the triangle; the sign tells which way the path turns.
double Turn(TPoint2D a, TPoint2D b, TPoint2D c) {
  return (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
}

// The quadrilateral Q0, Q1, Q3, Q2 turns the same way at every corner.
bool IsConvex(const TPoint2D (&q)[4]) {
  const double turns[4] = {Turn(q[0], q[1], q[3]), Turn(q[1], q[3], q[2]), Turn(q[3], q[2], q[0]),
                           Turn(q[2], q[0], q[1])};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (!(turns[i] * turns[j] > 0)) return false;
  return true;
}

}  // namespace

TPoint2D TWarpPersp::Map(const PerspParams& b, const TPoint2D& p) {
  const double u = 0.005 * ClampSingle(p.X, 0, kWarpBoxSize), v = 0.005 * ClampSingle(p.Y, 0, kWarpBoxSize);
  const TPoint2D q[4] = {b.GetCorner(0), b.GetCorner(1), b.GetCorner(2), b.GetCorner(3)};
  static constexpr TPoint2D kBox[4] = {{0, 0}, {0, kWarpBoxSize}, {kWarpBoxSize, 0}, {kWarpBoxSize, kWarpBoxSize}};
  TGram box, quad;
  // A degenerate or non-convex quadrilateral shows the plain box.
  if (!IsConvex(q) || !GramOf(kBox, box) || !GramOf(q, quad))
    return {static_cast<float>(200 * u), static_cast<float>(200 * v)};
  // If the quadrilateral is the box itself, c1, c2 and c3 are equal and c4 and c5 are 0. Then
  // alpha = v and beta = u, and the point comes back unchanged.
  const double k = box.G - box.P - box.Q;
  const auto single = [](double x) { return static_cast<double>(static_cast<float>(x)); };
  const double c1 = single(quad.P * box.Q * k), c2 = single(box.P * quad.Q * k);
  const double c3 = single(box.P * box.Q * (quad.G - quad.P - quad.Q));
  const double c4 = single(box.P * (box.G * quad.Q - box.Q * quad.G - box.P * quad.Q + quad.P * box.Q));
  const double c5 = single(box.Q * (quad.P * box.G - box.P * quad.G + box.P * quad.Q - quad.P * box.Q));
  const double d = c3 + c4 * u + c5 * v;
  // A zero denominator is replaced by a factor of 1 to avoid the division.
  const double inverse = d != 0 ? 1 / d : 1;
  const double alpha = c1 * v * inverse, beta = c2 * u * inverse;
  const double w0 = 1 - alpha - beta;
  return {static_cast<float>(w0 * q[0].X + beta * q[1].X + alpha * q[2].X),
          static_cast<float>(w0 * q[0].Y + beta * q[1].Y + alpha * q[2].Y)};
}

void TWarpPersp::FitTo(const TRect2D& r) { FitFrame(Typed(), {0, 0, kWarpBoxSize, kWarpBoxSize}, r); }

bool TWarpPersp::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const auto& b = static_cast<const PerspParams&>(block);
  const std::string caption = "Node " + std::to_string(index);
  if (index == 1)
    info = {Map(b, {100, 100}), THandleMark::Cross, 3, caption};
  else if (index >= 2 && index <= 5)
    info = {b.GetCorner(index - 2), THandleMark::Square, 2, caption};
  else
    return false;
  return true;
}

void TWarpPersp::DragLocal(int32_t index, const TPoint2D& /*local*/, const TMouseData& mouse) {
  if (index < 2 || index > 5) return;
  const TPoint2D q = PointerInFrame(mouse);
  // Handle 2 writes slots 8 and 9, handle 5 slots 14 and 15.
  EditBlock()->SetFloat(2 * index + 4, q.X);
  EditBlock()->SetFloat(2 * index + 5, q.Y);
}

void TWarpPersp::DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const {
  // A projective map keeps straight lines straight, so mapping the two ends of each grid line is
  // enough.
  DrawStraightGrid(pen, block);
  DrawNodes(pen, block, active, {1, 2, 3, 4, 5});
}

}  // namespace zn
