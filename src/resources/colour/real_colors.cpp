/*
 * Converts float colour triples between colour spaces, and to and from ink coverages and 32-bit
 * values. XYZ and RGB are the hubs: IPT and L*a*b* connect through XYZ, the hue space through RGB,
 * and ConvertColorSpace chains the single steps from a table. The forward and inverse routines
 * hold matching constants, so a change to one side needs the same change on the other. No state is
 * kept between calls.
 */
#include "resources/colour/real_colors.h"

#include <array>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {
namespace {

// Reference white of L*a*b* (D65) and its reciprocals.
constexpr float kWhiteX = 0.9505f;
constexpr float kWhiteZ = 1.089f;
// Must follow the white values above: 1 / 0.9505 = 1.0520779. Y needs no factor because its white
// is 1.
constexpr float kInvWhiteX = 1.0520779f;
constexpr float kInvWhiteZ = 0.9182736f;
// The Single nearest 1 / 2.4.
constexpr float kInvGamma = 0.41666666f;
// IPT's LMS exponent and its inverse.
constexpr float kIptPower = 0.43f;
// 1 / 0.43, so that IPTToXYZ undoes the power taken in XYZToIPT.
constexpr float kIptInvPower = static_cast<float>(2.3255813953488373);

}  // namespace

float SRGBToLinear(float x) {
  if (x < 0 || x > 1) return x;
  if (x <= 0.04045f) return x / 12.92f;
  // For example, 0.5 gives (0.555 / 1.055) ^ 2.4, about 0.214.
  return PowerSingle((x + 0.055f) / 1.055f, 2.4f);
}

float LinearToSRGB(float x) {
  if (x < 0 || x > 1) return x;
  // The limit is the other curve's limit carried over: 0.04045 / 12.92 = 0.0031308.
  if (x <= 0.0031308f) return 12.92f * x;
  return 1.055f * PowerSingle(x, kInvGamma) - 0.055f;
}

void RGBToXYZ(const TRGBFloat& c, TRGBFloat& r) {
  const float lr = SRGBToLinear(c.R);
  const float lg = SRGBToLinear(c.G);
  const float lb = SRGBToLinear(c.B);
  // The rows add up to 0.9505, 1 and 1.089, so RGB white lands on the reference white used for
  // L*a*b*.
  r = {0.4124f * lr + 0.3576f * lg + 0.1805f * lb, 0.2126f * lr + 0.7152f * lg + 0.0722f * lb,
       0.0193f * lr + 0.1192f * lg + 0.9505f * lb};
}

void XYZToRGB(const TRGBFloat& c, TRGBFloat& r) {
  const float x = c.R, y = c.G, z = c.B;
  r = {LinearToSRGB(3.2406f * x - 1.5372f * y - 0.4986f * z), LinearToSRGB(-0.9689f * x + 1.8758f * y + 0.0415f * z),
       LinearToSRGB(0.0557f * x - 0.204f * y + 1.057f * z)};
}

float LabCompand(float t) {
  // Near black a straight line replaces the cube root, whose slope grows without bound at 0. Both
  // pieces give about 0.2069 at the limit, so the curve has no jump there.
  if (t < 0.0088564517f) return 7.787037037f * t + 0.137931034f;
  return PowerSingle(t, 0.33333334f);
}

float LabExpand(float t) {
  // The limit is LabCompand's value at its own limit, and 0.128418549 is 1 / 7.787037037.
  if (t < 0.206896552f) return (t - 0.137931034f) * 0.128418549f;
  return t * t * t;
}

void XYZToLab(const TRGBFloat& c, TRGBFloat& r) {
  const float fx = LabCompand(kInvWhiteX * c.R);
  const float fy = LabCompand(c.G);
  const float fz = LabCompand(kInvWhiteZ * c.B);
  // For the reference white all three terms are 1, which gives L = 100 and a = b = 0.
  r = {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

void LabToXYZ(const TRGBFloat& c, TRGBFloat& r) {
  // The factors here are 1 / 116, 1 / 500 and 1 / 200, undoing XYZToLab; L = 100 gives fy = 1.
  const float fy = (c.R + 16) * 0.0086206897f;
  const float fx = fy + 0.002f * c.G;
  const float fz = fy - 0.005f * c.B;
  r = {kWhiteX * LabExpand(fx), LabExpand(fy), kWhiteZ * LabExpand(fz)};
}

// The matrix sums in the IPT routines can be negative, where a fractional power has no real value.
// Taking the sign out first keeps the curve defined and invertible.
float SignedPower(float x, float e) { return x >= 0 ? PowerSingle(x, e) : -PowerSingle(-x, e); }

void XYZToIPT(const TRGBFloat& c, TRGBFloat& r) {
  const float x = c.R, y = c.G, z = c.B;
  const float l = SignedPower(0.4002f * x + 0.7075f * y - 0.0807f * z, kIptPower);
  const float m = SignedPower(-0.228f * x + 1.15f * y + 0.0612f * z, kIptPower);
  const float s = SignedPower(0.9184f * z, kIptPower);
  r = {0.4f * l + 0.4f * m + 0.2f * s, 4.455f * l - 4.851f * m + 0.396f * s, 0.8056f * l + 0.3572f * m - 1.1628f * s};
}

void IPTToXYZ(const TRGBFloat& c, TRGBFloat& r) {
  const float i = c.R, p = c.G, t = c.B;
  const float l = SignedPower(i + 0.09756893f * p + 0.20522643f * t, kIptInvPower);
  const float m = SignedPower(i - 0.11387649f * p + 0.13321716f * t, kIptInvPower);
  const float s = SignedPower(i + 0.03261511f * p - 0.67688718f * t, kIptInvPower);
  r = {1.8502429f * l - 1.1383016f * m + 0.23843496f * s, 0.36683078f * l + 0.64388454f * m - 0.01067344f * s,
       1.0888502f * s};
}

// The ramp is taken at extended precision: its constants leave it a hair
// above 0 at t = 1, which single precision would round away.
float HueRamp(float t) {
  const long double x = t;
  // exp(-t * t) runs from 1 down to 1 / e; subtracting 1 / e and scaling by 1 / (1 - 1 / e)
  // stretches that to 1..0. At t = 0.5 the result is about 0.65.
  return static_cast<float>((std::exp(-x * x) - 0.367879441L) * 1.581976707L);
}

float HueRampInverse(float x) {
  // An x clearly above 1 would put a negative number under the root and give NaN. RGBToHSB passes
  // channels already divided by the largest one, so they stay within 0..1.
  return static_cast<float>(std::sqrt(-std::log(0.632120559 * static_cast<double>(x) + 0.367879441)));
}

void HueToRGB(TRGBFloat& c, float hue) {
  // Reduced by the exact remainder: stepping by 6 would never end for a hue
  // so large that subtracting 6 leaves it unchanged.
  float h = 6 * hue;
  // An infinite or NaN hue is treated as 0, which is red.
  h = std::isfinite(h) ? std::fmod(h, 6.0f) : 0;
  // fmod keeps the sign: hue -0.25 gives -1.5, which becomes 4.5.
  if (h < 0) h += 6;
  // Adding 6 to a tiny negative remainder can round to exactly 6, which has to wrap to 0.
  if (h >= 6) h = 0;
  const int32_t sextant = static_cast<int32_t>(h) > 5 ? 5 : static_cast<int32_t>(h);
  const float d = h - static_cast<float>(sextant);
  // Clamped because the ramp reaches 1 and 0 only nearly. For hue 0.25, h is 1.5, so sextant 1
  // with d = 0.5 gives about (0.65, 1, 0).
  const float fall = ClampSingle(HueRamp(d), 0, 1);
  const float rise = ClampSingle(HueRamp(1 - d), 0, 1);
  switch (sextant) {
    case 0: c = {1, rise, 0}; break;
    case 1: c = {fall, 1, 0}; break;
    case 2: c = {0, 1, rise}; break;
    case 3: c = {0, fall, 1}; break;
    case 4: c = {rise, 0, 1}; break;
    default: c = {1, 0, fall}; break;
  }
}

void HSBToRGB(const TRGBFloat& c, TRGBFloat& r) {
  TRGBFloat pure;
  HueToRGB(pure, c.G);
  r = {c.R + c.B * pure.R, c.R + c.B * pure.G, c.R + c.B * pure.B};
}

void RGBToHSB(const TRGBFloat& c, TRGBFloat& r) {
  const float base = SingleMin(SingleMin(c.R, c.G), c.B);
  float red = c.R - base, green = c.G - base, blue = c.B - base;
  const float chroma = SingleMax(SingleMax(red, green), blue);
  // Grey has no hue, and leaving here also avoids dividing by a chroma near zero.
  if (AlmostZero(chroma)) {
    r = {base, 0, chroma};
    return;
  }
  red /= chroma;
  green /= chroma;
  blue /= chroma;
  int32_t sextant;
  float f;
  // After the division the smallest channel is exactly 0 and the largest exactly 1, so exact
  // comparison is enough to find the sextant. (1, 0.65, 0) gives sextant 0 and f of about 0.5, so
  // a hue near 0.083.
  if (red == 0) {
    sextant = green == 1 ? 2 : 3;
    f = sextant == 2 ? 1 - HueRampInverse(blue) : HueRampInverse(green);
  } else if (red == 1) {
    sextant = green == 0 ? 5 : 0;
    f = sextant == 5 ? HueRampInverse(blue) : 1 - HueRampInverse(green);
  } else {
    sextant = green == 0 ? 4 : 1;
    f = sextant == 4 ? 1 - HueRampInverse(red) : HueRampInverse(red);
  }
  float hue = (static_cast<float>(sextant) + f) / 6;
  // Exactly 1 is left alone, which is how pure red comes out as 1.
  if (hue > 1) hue -= 1;
  r = {base, hue, chroma};
}

void ConvertColorSpace(TRealColorArray& values, TColorSpaceCode fromSpace, TColorSpaceCode toSpace) {
  using TStep = void (*)(const TRGBFloat&, TRGBFloat&);
  struct TChain {
    std::array<TStep, 3> Steps{};
  };
  // Chains by [from][to]; an empty chain changes nothing.
  static const TChain kChains[5][5] = {
      {{}, {{RGBToXYZ}}, {{RGBToXYZ, XYZToIPT}}, {{RGBToHSB}}, {}},
      {{{XYZToRGB}}, {}, {{XYZToIPT}}, {{XYZToRGB, RGBToHSB}}, {}},
      {{{IPTToXYZ, XYZToRGB}}, {{IPTToXYZ}}, {}, {{IPTToXYZ, XYZToRGB, RGBToHSB}}, {}},
      {{{HSBToRGB}}, {{HSBToRGB, RGBToXYZ}}, {{HSBToRGB, RGBToXYZ, XYZToIPT}}, {}, {}},
      {{{LabToXYZ, XYZToRGB}}, {{LabToXYZ}}, {{LabToXYZ, XYZToIPT}}, {{LabToXYZ, XYZToRGB, RGBToHSB}}, {}},
  };
  // The codes are unsigned, so the upper bound alone keeps both indexes inside the table.
  if (fromSpace > csLab || toSpace > csLab) return;
  const TChain& chain = kChains[fromSpace][toSpace];
  if (!chain.Steps[0]) return;
  for (TRGBFloat& value : values) {
    for (const TStep step : chain.Steps) {
      if (!step) break;
      // A separate result keeps a step from overwriting the input it is still reading.
      TRGBFloat next;
      step(value, next);
      value = next;
    }
  }
}

void InkCMYKToRGB(const TCMYKFloat& cmyk, TRGBFloat& c) {
  // Primaries by present inks: bit 3 cyan, bit 2 magenta, bit 1 yellow, bit 0 black.
  static constexpr std::array<TRGBFloat, 16> kPrimaries = {{
      {1, 1, 1},                      // none
      {0.1373f, 0.1216f, 0.1255f},    // K
      {1, 0.949f, 0},                 // Y
      {0.1098f, 0.102f, 0},           // Y K
      {0.9255f, 0, 0.549f},           // M
      {0.1412f, 0, 0},                // M K
      {0.9294f, 0.1098f, 0.1412f},    // M Y
      {0.1333f, 0, 0},                // M Y K
      {0, 0.6784f, 0.9373f},          // C
      {0, 0.0588f, 0.1412f},          // C K
      {0, 0.651f, 0.3137f},           // C Y
      {0, 0.0745f, 0},                // C Y K
      {0.1804f, 0.1922f, 0.5725f},    // C M
      {0, 0, 0.0078f},                // C M K
      {0.2118f, 0.2119f, 0.2235f},    // C M Y
      {0, 0, 0},                      // C M Y K
  }};
  const std::array<float, 4> coverage = {cmyk.C, cmyk.M, cmyk.Y, cmyk.K};
  TRGBFloat sum;
  // Each of the 16 ink combinations is weighted by the product of its coverages, with 1 - coverage
  // for an absent ink. The weights add up to 1, so coverages within 0..1 give an average of the
  // primaries. Cyan 0.5 alone mixes half white and half cyan: about (0.5, 0.839, 0.969).
  for (uint32_t inks = 0; inks < 16; ++inks) {
    float weight = 1;
    for (int32_t ink = 0; ink < 4; ++ink) {
      // Ink 0, cyan, reads bit 3, matching the row order: row 10, binary 1010, is cyan with
      // yellow.
      const bool present = (inks >> (3 - ink)) & 1;
      weight *= present ? coverage[ink] : 1 - coverage[ink];
    }
    sum.R += weight * kPrimaries[inks].R;
    sum.G += weight * kPrimaries[inks].G;
    sum.B += weight * kPrimaries[inks].B;
  }
  c = sum;
}

void RGBToInkCMYK(const TRGBFloat& c, TCMYKFloat& cmyk) {
  const float maximum = SingleMax(SingleMax(c.R, c.G), c.B);
  const float k = 1 - maximum;
  // Close to black the maximum nears 0 and its reciprocal would blow up, so black ink alone is
  // used. Otherwise (0.5, 0.25, 0.5) gives k = 0.5 and magenta (1 - 0.25 - 0.5) / 0.5 = 0.5.
  if (k < 0.9999f) {
    const float inv = 1 / maximum;
    cmyk = {(1 - c.R - k) * inv, (1 - c.G - k) * inv, (1 - c.B - k) * inv, k};
  } else {
    cmyk = {0, 0, 0, k};
  }
}

uint8_t ClampByte(float value) {
  // Written as a negated test so that NaN, which fails every comparison, also returns 0.
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  // nearbyint follows the current rounding mode; with the default one, 2.5 gives 2 and 127.5 gives
  // 128.
  return static_cast<uint8_t>(std::nearbyint(value));
}

uint32_t FloatRGBToColor32(const TRGBFloat& c) {
  // Red takes bits 16 to 23, green 8 to 15, blue 0 to 7: (1, 0.5, 0) becomes 0xFF8000.
  return static_cast<uint32_t>(ClampByte(c.R * 255)) << 16 | static_cast<uint32_t>(ClampByte(c.G * 255)) << 8 |
         ClampByte(c.B * 255);
}

void Color32ToFloatRGB(uint32_t value, TRGBFloat& c) {
  // Dividing by 255 mirrors FloatRGBToColor32, so a byte converted to float and back is unchanged.
  c = {static_cast<float>((value >> 16) & 255) / 255, static_cast<float>((value >> 8) & 255) / 255,
       static_cast<float>(value & 255) / 255};
}

}  // namespace zn
