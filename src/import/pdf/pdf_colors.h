#pragma once
// Gray, RGB and CMYK operands (0..1) of PDF colour operators as opaque
// 32-bit ARGB colours. CMYK is interpolated between the printed colours of
// the 16 corners of the CMYK cube, which matches what the print shop's
// proofs look like far better than the naive 1 - C formula.
#include <cstdint>

namespace zn {

inline constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Components are V x 255 rounded; values outside 0..1 are clamped.
uint32_t GrayToColor(double v);
uint32_t RGBToColor(double r, double g, double b);
uint32_t CMYKToColor(double c, double m, double y, double k);

// The low 24 bits (0xRRGGBB) of an ARGB colour.
inline int32_t ColorRGB(uint32_t argb) { return static_cast<int32_t>(argb & 0xFFFFFFu); }

}  // namespace zn
