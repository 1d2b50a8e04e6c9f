#pragma once
// Colours of the Illustrator reader as 32-bit values with red in bits
// 16-23, green 8-15 and blue 0-7. Operator colours take components
// nominally in 0..1; each channel is rounded (ties to even) and clamped to
// 0..255, so out-of-range numbers in a file give the nearest colour.
#include <cstdint>

namespace zn {

// Grey and RGB leave the top byte 0; the simple CMYK formula of the colour
// operators sets it to 255.
uint32_t AiGrayColor(float gray);
uint32_t AiRgbColor(float r, float g, float b);
uint32_t AiCmykColor(float c, float m, float y, float k);

// The ink model of CMYK raster images: the multilinear interpolation of
// measured colours at the 16 corners of the CMYK unit cube; alpha 255.
uint32_t AiCmykToRgb(float c, float m, float y, float k);

}  // namespace zn
