#pragma once
// Shadings (smooth gradients) as one flat colour: the colour the shading's
// own function gives halfway through its domain, in its colour space.
// Painting operators and shading patterns take it, so that a gradient
// imports in a colour of its own range rather than whatever was set before.
#include <cstdint>
#include <optional>

#include "import/pdf/pdf_file.h"

namespace zn {

// Functions nested deeper than this (stitching functions of stitching
// functions ...) give no colour.
inline constexpr int kMaxPdfFunctionDepth = 8;

// The middle colour of a shading dictionary or stream; nothing when its
// function or colour space is not one read here (sampled functions of 8 or
// 16 bits, exponential and stitching functions; grey, RGB and CMYK spaces,
// also as ICC profiles and calibrated spaces).
std::optional<uint32_t> PdfShadingMiddleColor(const TPDF_File& file, const TPDFAtom& shading);

// The same for a shading pattern ("PatternType" 2); nothing for tiling
// patterns.
std::optional<uint32_t> PdfPatternMiddleColor(const TPDF_File& file, const TPDFAtom& pattern);

}  // namespace zn
