#pragma once
// Marker glyphs of the curve editors' handles: a marker drawn large on a
// 48 x 48 canvas around its centre (optionally over a soft shadow), halved
// to 24 x 24 by averaging and inverted, so that an XOR blit shows it in its
// own colours and leaves white paper (0 pixels) unchanged. Lengths below are
// in the 48 x 48 space.
#include <memory>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

namespace zn {

inline constexpr int32_t kGlyphSize = 24;
inline constexpr TColor32 kGlyphShadowColor = 0xFFB4B4B4;

// The triangle with vertices (4/3 L, 0), (-2/3 L, -HalfWidth), (-2/3 L,
// HalfWidth) turned by Angle (radians) and moved to Centre, the first vertex
// repeated at the end: it points along Angle and its centroid is Centre.
TPoint2DArray TrianglePoints(const TPoint2D& centre, float angle, float length, float halfWidth);
// The triangle filled in FillColor; with ShadowRadius > 0 over a soft shadow
// of it moved by (4, 4).
std::unique_ptr<TBitmap32> MakeTriangleGlyph(int32_t shadowRadius, float angle, float length, float halfWidth,
                                             TColor32 fillColor, TColor32 shadowColor);
// The box from (24 - Left, 24 - Top) to (24 + Right, 24 + Bottom) as an
// ellipse or a rectangle, filled (PenWidth <= 0) or outlined with a pen of
// PenWidth; with ShadowRadius > 0 over a soft shadow moved by (DX, DY).
std::unique_ptr<TBitmap32> MakeShapeGlyph(float left, float top, float right, float bottom, float shadowDX,
                                          float shadowDY, int32_t shadowRadius, float penWidth, bool isEllipse,
                                          TColor32 fillColor, TColor32 shadowColor);
// Two solid lines of width 3 crossing at the centre, arms (DX, DY).
std::unique_ptr<TBitmap32> MakeCrossGlyph(float dx, float dy, TColor32 color);
// The rectangle (-B, -A) .. (B, A) turned by Angle, filled.
std::unique_ptr<TBitmap32> MakeSquareArrowGlyph(TColor32 color, float a, float b, float angle);

// Every pixel replaced by its bitwise complement.
void InvertBitmap(TBitmap32& bitmap);
// A Size x Size bitmap of 0 pixels with a one-pixel square frame of side
// Size - 1 from the corner in the inverted Color.
std::unique_ptr<TBitmap32> MakeSquareFrameGlyph(int32_t size, TColor32 color);
// A Size x Size bitmap filled with the inverted Color.
std::unique_ptr<TBitmap32> MakeSquareGlyph(int32_t size, TColor32 color);

}  // namespace zn
