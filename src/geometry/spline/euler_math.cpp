#include "geometry/spline/euler_math.h"
#include "geometry/pi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "foundation/assertion.h"
#include "foundation/checked_int.h"
#include "geometry/complex_utils.h"

namespace zn::euler {
namespace {

// ---- Fresnel integrals -------------------------------------------------------

// Relative accuracy at which both methods stop.
constexpr double kFresnelEps = 6e-8;
// The power series below this argument, the continued fraction above.
constexpr double kSeriesLimit = 1.5;
constexpr int kMaxSeriesTerms = 100;
constexpr int kMaxFractionSteps = 99;
// Smallest denominator the modified Lentz method lets through.
constexpr double kLentzTiny = 1e-30;

void FresnelSeries(double& c, double& s, double a) {
  // C and S share one series in (pi a^2 / 2)^k; the odd terms alternate
  // between the two sums with alternating signs.
  const double fact = kPi / 2 * a * a;
  double sumC = a, sumS = 0, sum = 0, sign = 1, term = a;
  bool odd = true;
  int n = 3, k = 1;
  for (; k <= kMaxSeriesTerms; ++k) {
    term *= fact / k;
    sum += sign * term / n;
    const double test = std::fabs(sum) * kFresnelEps;
    if (odd) {
      sign = -sign;
      sumS = sum;
      sum = sumC;
    } else {
      sumC = sum;
      sum = sumS;
    }
    if (term < test) break;
    odd = !odd;
    n += 2;
  }
  ZN_ASSERT_MSG(k <= kMaxSeriesTerms, "series failed in fresnel");
  c = sumC;
  s = sumS;
}

void FresnelContinuedFraction(double& c, double& s, double a) {
  const TComplex one{1, 0};
  const double pix2 = kPi * a * a;
  TComplex b{1, -pix2};
  TComplex cc{1 / kLentzTiny, 0};
  TComplex d = ComplexDiv(one, b);
  TComplex h = d;
  int n = -1;
  for (int step = 0; step < kMaxFractionSteps; ++step) {
    n += 2;
    const double an = -n * (n + 1.0);
    b = ComplexAdd(b, {4, 0});
    d = ComplexDiv(one, ComplexAdd(ComplexScale(d, an), b));
    cc = ComplexAdd(b, ComplexDiv({an, 0}, cc));
    const TComplex del = ComplexMul(cc, d);
    h = ComplexMul(h, del);
    if (std::fabs(del.Re - 1) + std::fabs(del.Im) < kFresnelEps) break;
  }
  h = ComplexMul({a, -a}, h);
  const TComplex phase{std::cos(pix2 / 2), std::sin(pix2 / 2)};
  const TComplex cs = ComplexMul({0.5, 0.5}, ComplexSub(one, ComplexMul(phase, h)));
  c = cs.Re;
  s = cs.Im;
}

// ---- Seed tables ---------------------------------------------------------------

using TSeedTable = std::array<std::array<double, 11>, 11>;

// Rows: start angle, columns: end angle, both -3pi/4 + index 3pi/20 from the
// chord. Spiral length for a chord of length 1.
constexpr TSeedTable kSeedLength = {{
    {1.6876, 1.5433, 1.4365, 1.3732, 1.3568, 1.3929, 1.4919, 1.6745, 1.9794, 2.4808, 3.3322},
    {1.5433, 1.4118, 1.3127, 1.2506, 1.2280, 1.2480, 1.3170, 1.4464, 1.6567, 1.9820, 2.4808},
    {1.4365, 1.3127, 1.2180, 1.1561, 1.1286, 1.1372, 1.1854, 1.2798, 1.4313, 1.6567, 1.9794},
    {1.3732, 1.2506, 1.1561, 1.0924, 1.0602, 1.0601, 1.0937, 1.1650, 1.2798, 1.4464, 1.6745},
    {1.3568, 1.2279, 1.1286, 1.0602, 1.0224, 1.0149, 1.0380, 1.0937, 1.1854, 1.3170, 1.4919},
    {1.3928, 1.2480, 1.1372, 1.0601, 1.0149, 1.0000, 1.0149, 1.0601, 1.1372, 1.2480, 1.3928},
    {1.4919, 1.3170, 1.1854, 1.0937, 1.0380, 1.0149, 1.0224, 1.0602, 1.1286, 1.2279, 1.3568},
    {1.6745, 1.4464, 1.2798, 1.1650, 1.0937, 1.0601, 1.0602, 1.0924, 1.1561, 1.2506, 1.3732},
    {1.9794, 1.6567, 1.4313, 1.2798, 1.1854, 1.1372, 1.1286, 1.1561, 1.2180, 1.3127, 1.4365},
    {2.4808, 1.9820, 1.6567, 1.4464, 1.3170, 1.2480, 1.2280, 1.2506, 1.3127, 1.4118, 1.5433},
    {3.3322, 2.4808, 1.9794, 1.6745, 1.4919, 1.3929, 1.3568, 1.3732, 1.4365, 1.5433, 1.6876},
}};

// Start curvature for a chord of length 1, same layout.
constexpr TSeedTable kSeedCurvature = {{
    {7.8799, 8.1328, 8.1319, 7.8084, 7.1543, 6.2266, 5.1319, 4.0005, 2.9548, 2.0814, 1.4142},
    {7.5220, 7.7165, 7.6627, 7.3033, 6.6394, 5.7320, 4.6874, 3.6306, 2.6759, 1.9021, 1.3378},
    {6.8198, 6.9447, 6.8249, 6.4159, 5.7286, 4.8297, 3.8260, 2.8388, 1.9754, 1.3063, 0.8543},
    {5.7493, 5.7960, 5.6007, 5.1318, 4.4108, 3.5110, 2.5407, 1.6180, 0.8434, 0.2790, -0.0606},
    {4.3759, 4.3369, 4.0584, 3.5218, 2.7595, 1.8514, 0.9080, 0.0443, -0.6457, -1.1092, -1.3415},
    {2.8434, 2.7114, 2.3433, 1.7328, 0.9228, 0.0000, -0.9228, -1.7328, -2.3433, -2.7114, -2.8434},
    {1.3415, 1.1092, 0.6457, -0.0443, -0.9080, -1.8514, -2.7595, -3.5218, -4.0584, -4.3369, -4.3759},
    {0.0606, -0.2790, -0.8434, -1.6180, -2.5407, -3.5110, -4.4108, -5.1318, -5.6007, -5.7960, -5.7493},
    {-0.8543, -1.3063, -1.9754, -2.8388, -3.8260, -4.8297, -5.7286, -6.4159, -6.8249, -6.9447, -6.8198},
    {-1.3378, -1.9021, -2.6759, -3.6306, -4.6874, -5.7320, -6.6394, -7.3033, -7.6627, -7.7165, -7.5220},
    {-1.4142, -2.0814, -2.9548, -4.0005, -5.1319, -6.2266, -7.1543, -7.8084, -8.1319, -8.1328, -7.8799},
}};

// 20 / (3 pi): table index per radian.
constexpr double kIndexPerRadian = 2.1220659078919378103;

// First row or column of the 4-node stencil and the cubic Lagrange weights of
// its nodes for the angle A.
void Stencil(double a, int& first, std::array<double, 4>& w) {
  a = SignedAngle(a);
  const double pos = (a + 3 * kPi / 4) * kIndexPerRadian;
  const int cell = ClampedToInt(pos, 0);
  first = std::clamp(cell - 1, 0, 7);
  const double f = pos - (first + 1);
  w = {-f * (f - 1) * (f - 2) / 6, (f - 2) * (f - 1) * (f + 1) / 2, -(f - 2) * f * (f + 1) / 2,
       f * (f - 1) * (f + 1) / 6};
}

}  // namespace

double NormalizeAngle(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0) r += kTwoPi;
  // A tiny negative remainder plus 2pi can round up to 2pi itself.
  return r < kTwoPi ? r : 0.0;
}

double SignedAngle(double a) { return kPi - NormalizeAngle(kPi - a); }

double AngleDiff(double a, double b) { return NormalizeAngle(b - a); }

double FMod(double x, double m) {
  const double q = x / m;
  return m * (q - std::trunc(q));
}

void Fresnel(double& c, double& s, double x) {
  const double a = std::fabs(x);
  if (a < 1e-15) {
    c = a;
    s = 0;
  } else if (a <= kSeriesLimit) {
    FresnelSeries(c, s, a);
  } else {
    FresnelContinuedFraction(c, s, a);
  }
  if (x < 0) {
    c = -c;
    s = -s;
  }
}

void SeedLookup(double& k0, double& l, double a0, double a1) {
  int r0, c0;
  std::array<double, 4> wr, wc;
  Stencil(a0, r0, wr);
  Stencil(a1, c0, wc);
  k0 = 0;
  l = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double w = wr[i] * wc[j];
      k0 += w * kSeedCurvature[r0 + i][c0 + j];
      l += w * kSeedLength[r0 + i][c0 + j];
    }
}

}  // namespace zn::euler
