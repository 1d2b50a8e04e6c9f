#pragma once
// The extras printed around and over a print item: registration marks, the
// document grid and rulers along the item's edges. Each is laid out as
// plain geometry (tested without a painter) and then stroked onto the
// surface's painter in device pixels, through the surface matrix; s is that
// matrix's scale (device pixels per millimetre).
#include <cstdint>
#include <vector>

#include "foundation/bitmap/color32.h"
#include "geometry/vector2d.h"

class QPainter;

namespace zn {

class IMatrix;
class TWorkSpace;

// Registration mark pens, in millimetres.
inline constexpr float kRegMarkThinWidth = 0.52916664f;
inline constexpr float kRegMarkThickWidth = 0.70555556f;
// Corner marks run from this far beyond the corner to the next.
inline constexpr float kRegMarkStart = 5;
inline constexpr float kRegMarkEnd = 15;
// The dash and the gap of the dashed frame, in thin widths.
inline constexpr float kRegMarkDash = 5;

inline constexpr TColor32 kGridMajorColor = 0xFF000000;
inline constexpr TColor32 kGridMinorColor = 0xFF7F7F7F;
inline constexpr float kGridMajorWidth = 1;
inline constexpr float kGridMinorWidth = 0.5f;
// Every tenth grid line is a major one.
inline constexpr int32_t kGridMajorEvery = 10;
// More lines than this on one axis are not drawn (a grid this fine prints
// as a grey area and would take long).
inline constexpr int32_t kMaxGridLines = 10000;

// Rulers: the band outside each edge, its pen and label sizes, in millimetres.
inline constexpr float kPrintRulerBand = 10;
inline constexpr float kPrintRulerPenWidth = 0.25f;
inline constexpr float kPrintRulerFontSize = 3;
inline constexpr char kPrintRulerFont[] = "Arial";

// One stroke: an open or closed polyline in device pixels.
struct TMarkStroke {
  std::vector<TPoint2D> Points;
  bool Closed = false;
  float Width = 1;
  TColor32 Color = 0xFF000000;
  // Dash and gap length in device pixels; 0 for a solid line.
  float Dash = 0;
  // A dotted line (the grid's minor lines).
  bool Dotted = false;
};

// The strokes of registration mark Kind (1 corner marks, 2 frame, 3 dashed
// frame, 4 frame and corner marks) around DeviceRect; none for other kinds.
std::vector<TMarkStroke> RegistrationMarkStrokes(const TRect2D& deviceRect, float s, int32_t kind);

// The grid over Source (document millimetres): vertical lines every SpacingX
// from its left edge and horizontal ones every SpacingY from its top, each
// axis only when it gets more than one interval; every tenth line is major.
// Strokes are mapped by Matrix.
std::vector<TMarkStroke> GridStrokes(const TRect2D& source, float spacingX, float spacingY, const IMatrix& matrix);

void DrawStrokes(QPainter& painter, const std::vector<TMarkStroke>& strokes);

// Rulers along the four edges of Source mapped by Matrix, each in a band
// 10 mm wide outside its edge, labelled in WorkSpace's unit (the built-in
// steps and labels without one).
void DrawPrintRulers(QPainter& painter, const TRect2D& source, const IMatrix& matrix, TWorkSpace* workSpace);

}  // namespace zn
