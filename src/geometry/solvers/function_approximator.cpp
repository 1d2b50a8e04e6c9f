/*
 * Evaluates a nine-knot piecewise cubic: clamps at the ends, picks the piece in three comparisons,
 * then applies Horner's rule.
 */
#include "geometry/solvers/function_approximator.h"

namespace zn {

int32_t FindTableInterval(const TCubicTable& t, float x) {
  if (x > t.X[4]) {
    if (x > t.X[6]) return x > t.X[7] ? 7 : 6;
    return x > t.X[5] ? 5 : 4;
  }
  if (x > t.X[2]) return x > t.X[3] ? 3 : 2;
  return x > t.X[1] ? 1 : 0;
}

float EvalCubicTable(const TCubicTable& t, float x) {
  if (x <= t.X[0]) return t.Y[0];
  if (x >= t.X[8]) return t.Y[8];
  const int32_t i = FindTableInterval(t, x);
  const float u = (x - t.X[i]) / (t.X[i + 1] - t.X[i]);
  // At u = 1 the D and E terms cancel, leaving Y[i + 1].
  return t.Y[i] + u * (u * (u * t.D[i] + t.E[i]) + (t.Y[i + 1] - t.Y[i] - t.D[i] - t.E[i]));
}

}  // namespace zn
