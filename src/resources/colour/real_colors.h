#pragma once
// Colour-space routines on float triples: the sRGB transfer curve, CIE XYZ
// (sRGB primaries, D65, Y of white = 1), CIE L*a*b* (L 0..100), IPT and a
// hue space (base, hue, chroma) whose hue ramps are Gaussian; the screen
// colour of CMYK coverages through a 16-primary ink model; and 32-bit colour
// values. All arithmetic is in single precision except where a routine says
// otherwise. Nothing here clamps unless it says so, and nothing throws.
#include <cstdint>
#include <vector>

#include "resources/colour/colour_types.h"

namespace zn {

// Space codes of ConvertColorSpace.
enum TColorSpaceCode : uint8_t { csRGB = 0, csXYZ = 1, csIPT = 2, csHSB = 3, csLab = 4 };

using TRealColorArray = std::vector<TRGBFloat>;

// C, M, Y, K coverages.
struct TCMYKFloat {
  float C = 0;
  float M = 0;
  float Y = 0;
  float K = 0;
};

// The sRGB curve and its inverse; values outside 0..1 pass unchanged.
float SRGBToLinear(float x);
float LinearToSRGB(float x);

void RGBToXYZ(const TRGBFloat& c, TRGBFloat& r);
void XYZToRGB(const TRGBFloat& c, TRGBFloat& r);
void XYZToLab(const TRGBFloat& c, TRGBFloat& r);
void LabToXYZ(const TRGBFloat& c, TRGBFloat& r);
void XYZToIPT(const TRGBFloat& c, TRGBFloat& r);
void IPTToXYZ(const TRGBFloat& c, TRGBFloat& r);
// (R, G, B) <-> (base, hue, chroma); pure red has hue 1, grey hue 0.
void RGBToHSB(const TRGBFloat& c, TRGBFloat& r);
void HSBToRGB(const TRGBFloat& c, TRGBFloat& r);
// The fully saturated colour of Hue (any real number; one turn is 1).
void HueToRGB(TRGBFloat& c, float hue);

// Converts every triple in place. Equal codes, csLab as target and codes
// outside 0..4 leave the array unchanged (L*a*b* is a source space only).
void ConvertColorSpace(TRealColorArray& values, TColorSpaceCode fromSpace, TColorSpaceCode toSpace);

// Screen colour of ink coverages (not clamped), and its simple inverse.
void InkCMYKToRGB(const TCMYKFloat& cmyk, TRGBFloat& c);
void RGBToInkCMYK(const TRGBFloat& c, TCMYKFloat& cmyk);

// Each channel x 255, rounded half to even, clamped to 0..255; alpha 0.
uint32_t FloatRGBToColor32(const TRGBFloat& c);
// The top byte is ignored.
void Color32ToFloatRGB(uint32_t value, TRGBFloat& c);

// x^e for x >= 0, -((-x)^e) below.
float SignedPower(float x, float e);
float LabCompand(float t);
float LabExpand(float t);
// Gaussian ramp: nearly 1 at 0, nearly 0 at 1; and its inverse.
float HueRamp(float t);
float HueRampInverse(float x);
// Rounded to nearest (ties to even) and limited to 0..255; NaN gives 0.
uint8_t ClampByte(float value);

}  // namespace zn
