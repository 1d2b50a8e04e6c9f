#pragma once
// Shadings (smooth gradients). Axial shadings, and radial ones whose two
// circles share a centre, become gradient fills: their colours sampled along
// the axis or radius, placed by a frame in page space. Every other shading
// paints in one flat colour, the one its function gives halfway through its
// domain, so that it imports in a colour of its own range rather than
// whatever was set before.
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/affine_matrix.h"
#include "import/pdf/pdf_file.h"

namespace zn {

// Functions nested deeper than this (stitching functions of stitching
// functions ...) give no colour.
inline constexpr int kMaxPdfFunctionDepth = 8;
// Samples taken along a shading before the stops that a straight blend
// reproduces are dropped.
inline constexpr int kPdfGradientSamples = 64;
// The largest channel difference a dropped stop may leave.
inline constexpr int kPdfGradientTolerance = 1;

struct TPdfGradientStop {
  uint32_t Color = 0;  // opaque ARGB
  float Position = 0;
};

struct TPdfGradient {
  bool Radial = false;
  // At least two, the first at 0 and the last at 1; beyond them the end
  // colours continue.
  std::vector<TPdfGradientStop> Stops;
  // In page space: P0 the axis start (the centre), P1 the axis end (a point
  // of the outer circle), P2 a point across the axis at the start (of the
  // outer circle a quarter turn on), as the program's gradient frames.
  TTriPoints Frame;
};

// The middle colour of a shading dictionary or stream; nothing when its
// function or colour space is not one read here (sampled functions of 8 or
// 16 bits and one input, exponential, stitching and calculator functions;
// grey, RGB and CMYK spaces, also as ICC profiles and calibrated spaces, and
// separations of one colorant through their tint transform).
std::optional<uint32_t> PdfShadingMiddleColor(const TPDF_File& file, const TPDFAtom& shading);
// An axial shading, or a radial one of concentric circles, as a gradient
// whose frame Matrix maps from shading space to page space; nothing for
// other shadings or one whose colours cannot be read.
std::optional<TPdfGradient> PdfShadingGradient(const TPDF_File& file, const TPDFAtom& shading,
                                               const TAffineMatrix& matrix);

// The same for a shading pattern ("PatternType" 2), whose own "Matrix"
// leads into Base, the space of the content that uses it; nothing for
// tiling patterns.
std::optional<uint32_t> PdfPatternMiddleColor(const TPDF_File& file, const TPDFAtom& pattern);
std::optional<TPdfGradient> PdfPatternGradient(const TPDF_File& file, const TPDFAtom& pattern,
                                               const TAffineMatrix& base);

// A "Matrix" entry of six numbers; the identity when absent or damaged.
TAffineMatrix PdfMatrixEntry(const TPDFDic& dic);

}  // namespace zn
