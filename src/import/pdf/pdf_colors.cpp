/*
 * Turns gray, RGB and CMYK operands into opaque ARGB words. The three conversion functions all end
 * in Pack, which puts 0 in place of a non-finite component and scales the others to bytes. CMYK
 * first passes through an interpolation that blends all sixteen rows of the corner table.
 */
#include "import/pdf/pdf_colors.h"

#include <algorithm>
#include <cmath>

#include "foundation/checked_int.h"

namespace zn {
namespace {

uint32_t Channel(double v) {
  // Out-of-range operands are clamped: a colour can only be 0..255.
  return static_cast<uint32_t>(std::clamp(ClampedToInt(v * 255, 0, TIntRounding::HalfAway), 0, 255));
}

uint32_t Pack(double r, double g, double b) {
  // An infinite component becomes 0 here, not 255, because this runs before the clamp in Channel.
  if (!std::isfinite(r)) r = 0;
  if (!std::isfinite(g)) g = 0;
  if (!std::isfinite(b)) b = 0;
  return kOpaqueBlack | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

// RGB of the cube corners, indexed by C M Y K as bits 3..0.
constexpr double kCorners[16][3] = {
    {1, 1, 1},                {0.1373, 0.1216, 0.1255}, {1, 0.949, 0},            {0.1098, 0.102, 0},
    {0.9255, 0, 0.549},       {0.1412, 0, 0},           {0.9294, 0.1098, 0.1412}, {0.1333, 0, 0},
    {0, 0.6784, 0.9373},      {0, 0.0588, 0.1412},      {0, 0.651, 0.3137},       {0, 0.0745, 0},
    {0.1804, 0.1922, 0.5725}, {0, 0, 0.0078},           {0.2118, 0.2119, 0.2235}, {0, 0, 0},
};

double Clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0; }

}  // namespace

uint32_t GrayToColor(double v) { return Pack(v, v, v); }

uint32_t RGBToColor(double r, double g, double b) { return Pack(r, g, b); }

uint32_t CMYKToColor(double c, double m, double y, double k) {
  const double in[4] = {Clamp01(c), Clamp01(m), Clamp01(y), Clamp01(k)};
  double rgb[3] = {0, 0, 0};
  for (int corner = 0; corner < 16; ++corner) {
    double weight = 1;
    // The sixteen weights sum to 1. For C = 1, M = Y = 0 and K = 0.5 only corners 8 and 9 keep a
    // weight, 0.5 each, so green is 0.5 * 0.6784 + 0.5 * 0.0588 = 0.3686.
    for (int axis = 0; axis < 4; ++axis) weight *= (corner >> (3 - axis) & 1) ? in[axis] : 1 - in[axis];
    for (int ch = 0; ch < 3; ++ch) rgb[ch] += weight * kCorners[corner][ch];
  }
  return Pack(rgb[0], rgb[1], rgb[2]);
}

}  // namespace zn
