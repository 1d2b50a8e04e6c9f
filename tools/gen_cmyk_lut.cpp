// Generates data/System/Data/cmyk.lut33, the colour lookup table with which
// the print preview's "View in CMYK" shows how screen colours come out on a
// four-colour press. Stand-alone (standard library only):
//
//   g++ -std=c++20 -O2 tools/gen_cmyk_lut.cpp -o /tmp/gen_cmyk_lut
//   /tmp/gen_cmyk_lut > data/System/Data/cmyk.lut33
//
// The table body: 33 x 33 x 33 entries over the RGB grid (level i is
// (i * 255 + 16) / 32), red the slowest index and blue the fastest, each a
// little-endian 32-bit word B, G, R, 255.
//
// Each grid colour is separated into cyan, magenta, yellow and black the
// way a simple separation does it (grey component replacement of 80 %,
// total ink limited to 300 %), and the inks are printed back onto white
// paper with a subtractive model: every ink passes a share of each channel
// of the light, in proportion to its coverage, and the shares multiply. The
// ink colours are those of common process inks on coated paper as
// published RGB approximations, so saturated screen colours that a press
// cannot reach (pure RGB green, blue, orange) come out duller, as a proof
// would show them. The press is grey balanced: greys print neutral.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kGrid = 33;
constexpr double kGreyReplacement = 0.8;
constexpr double kInkLimit = 3.0;

struct TRgb {
  double R, G, B;  // 0..1
};

// The colour each ink prints at full coverage on white paper.
constexpr TRgb kCyan = {0.0, 0.682, 0.937};
constexpr TRgb kMagenta = {0.925, 0.0, 0.549};
constexpr TRgb kYellow = {1.0, 0.949, 0.0};
constexpr TRgb kBlack = {0.137, 0.122, 0.125};
constexpr TRgb kPaper = {0.98, 0.98, 0.97};

int Level(int i) { return (i * 255 + (kGrid - 1) / 2) / (kGrid - 1); }

// Screen values are gamma encoded; inks mix in linear light.
double ToLinear(double v) { return std::pow(v, 2.2); }
double ToScreen(double v) { return std::pow(std::clamp(v, 0.0, 1.0), 1 / 2.2); }
TRgb ToLinear(const TRgb& c) { return {ToLinear(c.R), ToLinear(c.G), ToLinear(c.B)}; }

// The share of light Ink (a screen colour) lets through per channel at
// Coverage (0..1).
TRgb Filter(const TRgb& ink, double coverage) {
  const TRgb linear = ToLinear(ink);
  return {1 - coverage * (1 - linear.R), 1 - coverage * (1 - linear.G), 1 - coverage * (1 - linear.B)};
}

// The light the paper sends back through the inks, in linear light.
TRgb Print(double c, double m, double y, double k) {
  TRgb light = ToLinear(kPaper);
  for (const auto& [ink, coverage] : {std::pair{kCyan, c}, {kMagenta, m}, {kYellow, y}, {kBlack, k}}) {
    const TRgb f = Filter(ink, coverage);
    light = {light.R * f.R, light.G * f.G, light.B * f.B};
  }
  return light;
}

TRgb Proof(int r, int g, int b) {
  double c = 1 - r / 255.0, m = 1 - g / 255.0, y = 1 - b / 255.0;
  const double k = std::min({c, m, y}) * kGreyReplacement;
  if (k < 1) {
    c = (c - k) / (1 - k);
    m = (m - k) / (1 - k);
    y = (y - k) / (1 - k);
  } else {
    c = m = y = 0;
  }
  const double total = c + m + y + k;
  if (total > kInkLimit) {
    const double scale = (kInkLimit - k) / (c + m + y);
    c *= scale;
    m *= scale;
    y *= scale;
  }
  // The coverage that prints a tone: ink spreads, so the mid-tones print
  // darker than the dot percentage (a dot gain of about 15 % at 50 %).
  auto gain = [](double v) { return v + 0.6 * v * (1 - v); };
  const TRgb linear = Print(gain(c), gain(m), gain(y), gain(k));
  return {ToScreen(linear.R), ToScreen(linear.G), ToScreen(linear.B)};
}

// Grey balance: a press is set up so that greys print neutral, where equal
// amounts of the three coloured inks would print brown. The proofs of the
// grey axis give each channel a tone curve; every proof channel is mapped
// through the curve that takes the grey axis onto its mean, so greys come
// out neutral and colours keep what the press does to them.
class TGreyBalance {
 public:
  TGreyBalance() {
    for (int i = 0; i < kGrid; ++i) {
      const TRgb p = Proof(Level(i), Level(i), Level(i));
      in_[0][i] = p.R;
      in_[1][i] = p.G;
      in_[2][i] = p.B;
      out_[i] = (p.R + p.G + p.B) / 3;
    }
  }
  TRgb Apply(const TRgb& c) const { return {Map(0, c.R), Map(1, c.G), Map(2, c.B)}; }

 private:
  // Piecewise linear through the grey axis (rising in every channel);
  // darker than its black towards 0, lighter than its paper shifted alike.
  double Map(int channel, double v) const {
    const double* in = in_[channel];
    if (v <= in[0]) return in[0] > 0 ? v * out_[0] / in[0] : out_[0];
    for (int i = 1; i < kGrid; ++i)
      if (v <= in[i]) return out_[i - 1] + (v - in[i - 1]) * (out_[i] - out_[i - 1]) / (in[i] - in[i - 1]);
    return v + out_[kGrid - 1] - in[kGrid - 1];
  }

  double in_[3][kGrid];
  double out_[kGrid];
};

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

int main() {
  const TGreyBalance balance;
  for (int r = 0; r < kGrid; ++r)
    for (int g = 0; g < kGrid; ++g)
      for (int b = 0; b < kGrid; ++b) {
        const TRgb proof = balance.Apply(Proof(Level(r), Level(g), Level(b)));
        const uint8_t entry[4] = {Byte(proof.B), Byte(proof.G), Byte(proof.R), 255};
        std::fwrite(entry, 1, sizeof entry, stdout);
      }
  return 0;
}
