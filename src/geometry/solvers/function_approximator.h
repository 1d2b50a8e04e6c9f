#pragma once
// Piecewise-cubic table functions: nine knots standing in for a function
// that is too expensive to evaluate in inner loops (the conic weight tables
// are of this kind). Single precision throughout.
#include <cstdint>

namespace zn {

// Four rows of nine: knots X (ascending), values Y, and per piece the cubic
// (D) and quadratic (E) coefficients; D[8] and E[8] are never read.
struct TCubicTable {
  float X[9];
  float Y[9];
  float D[9];
  float E[9];
};
static_assert(sizeof(TCubicTable) == 144);

// The largest i in 1..7 with X > T.X[i], else 0, by a fixed three-level
// decision tree.
int32_t FindTableInterval(const TCubicTable& t, float x);
// Y0 at or below the first knot, Y8 at or above the last; in between the
// cubic piece of the interval, which runs from Y[i] to Y[i + 1].
float EvalCubicTable(const TCubicTable& t, float x);

}  // namespace zn
