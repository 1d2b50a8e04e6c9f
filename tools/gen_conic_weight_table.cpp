// Generates src/geometry/conic/conic_triangle_weight_table.cpp, the 33 x 65 table
// behind ConicWeightForTriangle. Stand-alone (standard library only):
//
//   g++ -std=c++20 -O2 tools/gen_conic_weight_table.cpp -o /tmp/gen_conic_weight_table
//   /tmp/gen_conic_weight_table > src/geometry/conic/conic_triangle_weight_table.cpp
//
// Frame: the control triangle A = (0, 0), B = (1, 0) (the control point),
// C = (x, y) with x = column / 32 in [0, 2] and y = row / 32 in [0, 1].
//
// 1. Rows 1..32: the weight of the fairest conic through the triangle, the
//    one whose curvature changes least along the arc: it minimises
//    E(W) = integral of (dk/ds)^2 ds over the arc. On isosceles triangles
//    (C = (1 + cos phi, sin phi)) the circular arc, weight cos(phi/2), has
//    E = 0, so the table is exact there.
// 2. No entry goes below 0.2: a lower weight pulls the arc flat against its
//    chord.
// 3. Row 0 (C on the line AB) has no curvature to make fair; it continues
//    rows 1 and 2 linearly: row0 = 2 row1 - row2.
// 4. Calibration: every fourth row and eighth column has a reference value
//    (four decimals, kReference). Where the computed entry does not round to
//    it, the difference is spread over the neighbouring entries by bilinear
//    hats on the reference grid, so the table passes through every reference
//    value and stays smooth. The differences are below 2e-4, except on row 0
//    (up to 1.1e-3: the extrapolation doubles small differences) and at
//    (0, 1) (6e-3: a triangle whose second leg is the longer one, which the
//    lookup never meets); none lies next to the isosceles arc.
//
// The program checks the reference values and the isosceles grid point
// (1, 1) before it prints anything, and fails (exit code 1) otherwise.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

constexpr int kRows = 33;
constexpr int kColumns = 65;
constexpr double kStep = 1.0 / 32;
constexpr double kFloor = 0.2;

// Reference values: rows 0, 4, ..., 32 by columns 0, 8, ..., 64.
constexpr double kReference[9][9] = {
    {0.2000, 0.2028, 0.5004, 1.0672, 5.2680, 1.7254, 1.2631, 1.0690, 1.0002},
    {0.2000, 0.2145, 0.4974, 1.0072, 1.8862, 1.5744, 1.2336, 1.0587, 0.9981},
    {0.2000, 0.2357, 0.4885, 0.8863, 1.2561, 1.3392, 1.1674, 1.0339, 0.9934},
    {0.2000, 0.2566, 0.4645, 0.7452, 1.0034, 1.1467, 1.0849, 1.0004, 0.9881},
    {0.2388, 0.2947, 0.4392, 0.6477, 0.8730, 1.0094, 1.0050, 0.9668, 0.9847},
    {0.2918, 0.3406, 0.4493, 0.6138, 0.7951, 0.9122, 0.9378, 0.9408, 0.9848},
    {0.3426, 0.3837, 0.4750, 0.6046, 0.7452, 0.8448, 0.8901, 0.9269, 0.9887},
    {0.3916, 0.4239, 0.5019, 0.6057, 0.7162, 0.8041, 0.8650, 0.9246, 0.9957},
    {0.4330, 0.4631, 0.5297, 0.6158, 0.7071, 0.7888, 0.8597, 0.9306, 1.0050},
};
constexpr int kReferenceRowStep = 4;
constexpr int kReferenceColumnStep = 8;
// A computed entry within this of its reference value already rounds to it.
constexpr double kRoundingTolerance = 0.5e-4;

// ---- Fairness energy -------------------------------------------------------

// (dk/dt)^2 / |P'| of the conic A = (0, 0), B = (1, 0), C = (x, y), weight W.
// P = N / D with quadratic N and D, so P''' follows from (P D)''' = 0.
double EnergyDensity(double x, double y, double w, double t) {
  const double nx = 2 * w * t * (1 - t) + t * t * x, ny = t * t * y;
  const double nx1 = 2 * w * (1 - 2 * t) + 2 * t * x, ny1 = 2 * t * y;
  const double nx2 = -4 * w + 2 * x, ny2 = 2 * y;
  const double d = 1 + 2 * t * (1 - t) * (w - 1), d1 = 2 * (1 - 2 * t) * (w - 1), d2 = -4 * (w - 1);
  const double px = nx / d, py = ny / d;
  const double vx = (nx1 - px * d1) / d, vy = (ny1 - py * d1) / d;
  const double ax = (nx2 - 2 * vx * d1 - px * d2) / d, ay = (ny2 - 2 * vy * d1 - py * d2) / d;
  const double jx = -(3 * ax * d1 + 3 * vx * d2) / d, jy = -(3 * ay * d1 + 3 * vy * d2) / d;
  const double speedSqr = vx * vx + vy * vy;
  const double speed = std::sqrt(speedSqr);
  const double cross = vx * ay - vy * ax;
  const double dk =
      (vx * jy - vy * jx) / (speedSqr * speed) - 3 * cross * (vx * ax + vy * ay) / (speedSqr * speedSqr * speed);
  return dk * dk / speed;
}

// Composite 10-point Gauss-Legendre rule over [0, 1].
double Energy(double x, double y, double w) {
  static constexpr double kNodes[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845,
                                       0.9739065285171717};
  static constexpr double kWeights[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820, 0.1494513491505806,
                                         0.0666713443086881};
  constexpr int kPanels = 32;
  double e = 0;
  for (int p = 0; p < kPanels; ++p) {
    const double half = 0.5 / kPanels, mid = (p + 0.5) / kPanels;
    for (int i = 0; i < 5; ++i)
      e += half * kWeights[i] *
           (EnergyDensity(x, y, w, mid - half * kNodes[i]) + EnergyDensity(x, y, w, mid + half * kNodes[i]));
  }
  return e;
}

// The weight of least energy: a scan over log W in [0.02, 60], refined by
// golden-section search around the best scan point.
double FairestWeight(double x, double y) {
  const double lo = std::log(0.02), hi = std::log(60.0);
  constexpr int kScan = 60;
  auto energyAt = [&](double logW) { return Energy(x, y, std::exp(logW)); };
  int best = 0;
  double bestEnergy = energyAt(lo);
  for (int i = 1; i <= kScan; ++i) {
    const double e = energyAt(lo + (hi - lo) * i / kScan);
    if (e < bestEnergy) {
      bestEnergy = e;
      best = i;
    }
  }
  double a = lo + (hi - lo) * std::max(best - 1, 0) / kScan;
  double b = lo + (hi - lo) * std::min(best + 1, kScan) / kScan;
  const double g = (std::sqrt(5.0) - 1) / 2;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = energyAt(c), fd = energyAt(d);
  for (int k = 0; k < 100; ++k) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = energyAt(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = energyAt(d);
    }
  }
  return std::exp((a + b) / 2);
}

// ---- Table -----------------------------------------------------------------

double table[kRows][kColumns];

void ComputeFairestWeights() {
  for (int r = 1; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) table[r][c] = std::max(FairestWeight(c * kStep, r * kStep), kFloor);
  for (int c = 0; c < kColumns; ++c) table[0][c] = std::max(2 * table[1][c] - table[2][c], kFloor);
}

// Hat function of the reference grid: 1 at the reference point, 0 at its
// neighbours.
double Hat(int index, int referenceIndex, int step) {
  return std::max(0.0, 1.0 - std::abs(index - referenceIndex * step) / static_cast<double>(step));
}

void Calibrate() {
  double residual[9][9] = {};
  for (int j = 0; j < 9; ++j)
    for (int i = 0; i < 9; ++i) {
      const double d = kReference[j][i] - table[j * kReferenceRowStep][i * kReferenceColumnStep];
      if (std::fabs(d) > kRoundingTolerance) residual[j][i] = d;
    }
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      for (int j = 0; j < 9; ++j)
        for (int i = 0; i < 9; ++i)
          table[r][c] += residual[j][i] * Hat(r, j, kReferenceRowStep) * Hat(c, i, kReferenceColumnStep);
}

void ApplyFloor() {
  for (auto& row : table)
    for (double& v : row) v = std::max(v, kFloor);
}

bool Check() {
  bool ok = true;
  for (int j = 0; j < 9; ++j)
    for (int i = 0; i < 9; ++i) {
      const float v = static_cast<float>(table[j * kReferenceRowStep][i * kReferenceColumnStep]);
      if (std::fabs(v - kReference[j][i]) > kRoundingTolerance + 1e-7) {
        std::fprintf(stderr, "reference (%d, %d): %.6f, expected %.4f\n", i, j, v, kReference[j][i]);
        ok = false;
      }
    }
  const double arc = std::cos(std::numbers::pi / 4);  // C = (1, 1): phi = 90 degrees
  if (std::fabs(table[32][32] - arc) > 1e-7) {
    std::fprintf(stderr, "isosceles (1, 1): %.9f, expected %.9f\n", table[32][32], arc);
    ok = false;
  }
  return ok;
}

// Shortest text that reads back as the same single, as a float literal.
std::string FloatLiteral(double value) {
  const float f = static_cast<float>(value);
  char text[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, f);
    if (std::strtof(text, nullptr) == f) break;
  }
  std::string s = text;
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s + "f";
}

void Print() {
  std::printf(
      "// GENERATED FILE - do not edit. Made by tools/gen_conic_weight_table.cpp\n"
      "// (see that file for how), with:\n"
      "//   g++ -std=c++20 -O2 tools/gen_conic_weight_table.cpp -o /tmp/gen_conic_weight_table\n"
      "//   /tmp/gen_conic_weight_table > src/geometry/conic/conic_triangle_weight_table.cpp\n"
      "// Entry [r][c] is the weight of the fairest conic for the control triangle\n"
      "// (0, 0), (1, 0), (c / 32, r / 32), calibrated to the reference values and\n"
      "// kept at 0.2 or more.\n"
      "#include \"geometry/conic/conic_triangle_weight.h\"\n\n"
      "namespace zn {\n\n"
      "extern constexpr float kTriangleWeightTable[kTriangleWeightRows][kTriangleWeightColumns] = {\n");
  for (int r = 0; r < kRows; ++r) {
    std::printf("    // y = %d/32\n    {", r);
    for (int c = 0; c < kColumns; ++c) {
      const std::string v = FloatLiteral(table[r][c]);
      std::printf("%s%s", c == 0 ? "" : (c % 8 == 0 ? ",\n     " : ", "), v.c_str());
    }
    std::printf("},\n");
  }
  std::printf("};\n\n}  // namespace zn\n");
}

}  // namespace

int main() {
  ComputeFairestWeights();
  Calibrate();
  ApplyFloor();  // a calibration hat next to the floored corner may dip below it
  if (!Check()) return 1;
  Print();
  return 0;
}
