#pragma once
// Triangles on 32-bit bitmaps: affine texture-mapped triangles (images drawn
// through a warp mesh), a scan of a triangle's pixels with two interpolated
// attributes (distance-map shading), and the quadratic of the squared
// distance from a triangle's first corner.
//
// Everything works in single precision; texture positions step along a row
// in 16.16 fixed point, so the pixel loop does no division.
#include <array>
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/delegate.h"

namespace zn {

// X, Y in target pixels (pixel centres at n + 0.5); U, V in source pixels.
struct TMeshVertex {
  float X = 0.0f;
  float Y = 0.0f;
  float U = 0.0f;
  float V = 0.0f;
};

// What a scan hands its callback for each pixel: the pixel and the
// vertices' U and V interpolated at its centre as A and B.
struct TMeshPixel {
  const TMeshVertex* Vertices = nullptr;  // three consecutive vertices
  int32_t X = 0;
  int32_t Y = 0;
  float A = 0.0f;
  float B = 0.0f;
};

// Q(S, T) = C0 + C1 S + C2 T + C3 S^2 + C4 S T + C5 T^2, where S and T are
// the weights of the second and third corner.
struct TTriangleQuadratic {
  float C0 = 0.0f;
  float C1 = 0.0f;
  float C2 = 0.0f;
  float C3 = 0.0f;
  float C4 = 0.0f;
  float C5 = 0.0f;
};

// Weight of the left (upper) neighbour in bilinear sampling by the top 8
// bits of the fraction: 255 at fraction 0 falling to 0 at 255, easing in
// and out instead of falling linearly.
using TBilinearWeights = std::array<uint8_t, 256>;
extern const TBilinearWeights BilinearWeights;

// Fills the triangle in Target, inside its ClipRect, with pixels sampled from
// Source (nearest or bilinear); reads outside Source give its OuterColor.
// Vertices that are not finite draw nothing.
void DrawTexturedTriangle(const std::array<TMeshVertex, 3>& vertices, const TBitmap32& source,
                          TBitmap32& target, bool bilinear);

// Calls Callback once for every pixel of the triangle that Pixel.Vertices
// points at, with X, Y, A and B of Pixel filled in. Nothing without
// vertices, with an unassigned callback, or when a vertex is not finite.
using TMeshPixelCallback = TDelegate<void(TMeshPixel&)>;
void ScanTriangle(TMeshPixel& pixel, const TMeshPixelCallback& callback);

// The quadratic through the squared distances from the first corner sampled
// at the corners and edge midpoints; it reproduces that distance exactly.
TTriangleQuadratic FitTriangleQuadratic(const std::array<TMeshVertex, 3>& vertices);
float EvalTriangleQuadratic(const TTriangleQuadratic& q, float s, float t);

}  // namespace zn
