#pragma once
// The label of a dimension: its text (the measured length in the user's
// unit, or a text or value of its own), the outline of that text in a font
// of the program, and where the outline lies along the dimension line.
#include <array>
#include <string>

#include <QPainterPath>

#include "effects/dimension/dim_data.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TWorkSpace;

// A length in the user's unit with the unit's suffix.
std::string DimLengthText(const TWorkSpace& workSpace, float length);

// The text drawn with a dimension: its own text when there is one; else its
// shown value when not 0, else the frame's length, as a length rounded to a
// whole number when the unit is millimetres and without trailing zero
// decimals ("12 mm", but "12.50 mm" as it is).
std::string DimDrawnText(const TWorkSpace& workSpace, const TDimData& state, const TTriPoints& frame);

// The outline of Text in the font family FontName at em size Size
// (document units, y downward); empty without the font or its glyphs.
QPainterPath DimTextPath(const std::string& text, const std::string& fontName, float size);

struct TDimLabelLayout {
  // The text box's corners on the page: top-left, top-right, bottom-right,
  // bottom-left, then the first again.
  std::array<TPoint2D, 5> Corners{};
  // The share of the dimension line's half length, from the middle, that
  // the label covers; 0 when the label does not cross the line.
  float Fraction = 0;
  // Maps the text's own coordinates onto the page.
  TAffineMatrix Matrix;
};

// Lays a text with bounds TextBounds along the frame's dimension line F0 to
// F1, the text reading upright, centred along the line and Factor text
// heights across it (negative: away from the measured points); a label
// that does not fit beside the line goes Gap beyond it. False for an
// almost-empty text or frame.
bool LayoutDimLabel(const TRect2D& textBounds, const TTriPoints& frame, float factor, float gap,
                    TDimLabelLayout& layout);

}  // namespace zn
