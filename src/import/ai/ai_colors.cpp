/*
 * Each public function works out red, green and blue as doubles and passes them to Pack, which
 * rounds, clamps and packs them. CMYK has two routes: a plain subtraction, and a weighted blend of
 * the 16 ink corners.
 */
#include "import/ai/ai_colors.h"

#include <cmath>

namespace zn {
namespace {

uint32_t Channel(double value) {
  const double rounded = std::nearbyint(value * 255.0);  // ties to even
  // Clamping happens before the cast, so no negative or oversized value is converted. 0.5 gives
  // 127.5 and rounds to 128.
  if (!(rounded > 0)) return 0;  // NaN included
  return rounded > 255 ? 255 : static_cast<uint32_t>(rounded);
}

uint32_t Pack(uint32_t top, double r, double g, double b) {
  return top << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

// Red, green and blue of the corner C M Y K (each 0 or 1), indexed
// C * 8 + M * 4 + Y * 2 + K: printed ink samples.
constexpr float kInkCorners[16][3] = {
    {1, 1, 1},                {0.1373f, 0.1216f, 0.1255f}, {1, 0.949f, 0},      {0.1098f, 0.102f, 0},
    {0.9255f, 0, 0.549f},     {0.1412f, 0, 0},             {0.9294f, 0.1098f, 0.1412f}, {0.1333f, 0, 0},
    {0, 0.6784f, 0.9373f},    {0, 0.0588f, 0.1412f},       {0, 0.651f, 0.3137f}, {0, 0.0745f, 0},
    {0.1804f, 0.1922f, 0.5725f}, {0, 0, 0.0078f},          {0.2118f, 0.2119f, 0.2235f}, {0, 0, 0},
};

}  // namespace

uint32_t AiGrayColor(float gray) { return Pack(0, gray, gray, gray); }

uint32_t AiRgbColor(float r, float g, float b) { return Pack(0, r, g, b); }

uint32_t AiCmykColor(float c, float m, float y, float k) {
  // Black adds to each ink: c and k of 0.25 leave 0.5 for red. A sum above 1 goes negative and is
  // clamped to 0.
  return Pack(255, 1.0 - (double(c) + k), 1.0 - (double(m) + k), 1.0 - (double(y) + k));
}

uint32_t AiCmykToRgb(float c, float m, float y, float k) {
  const double inks[4] = {c, m, y, k};
  double rgb[3] = {0, 0, 0};
  for (int corner = 0; corner < 16; ++corner) {
    double weight = 1;
    for (int ink = 0; ink < 4; ++ink) {
      // Cyan reads bit 3 and black bit 0, matching the table's index. For k = 0.5 alone, corners 0
      // and 1 weigh 0.5 each, so red is (1 + 0.1373) / 2, stored as 145.
      const bool on = corner >> (3 - ink) & 1;
      weight *= on ? inks[ink] : 1.0 - inks[ink];
    }
    for (int channel = 0; channel < 3; ++channel) rgb[channel] += weight * kInkCorners[corner][channel];
  }
  return Pack(255, rgb[0], rgb[1], rgb[2]);
}

}  // namespace zn
