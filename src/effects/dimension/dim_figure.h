#pragma once
// What a dimension draws, in document units: filled outlines (the label's
// glyphs, arrowheads and end caps) and straight lines. The same figure is
// painted on screen and in print and becomes curves for cutting.
#include <cstdint>
#include <vector>

#include <QPainterPath>

#include "geometry/curve/geo_curve.h"
#include "geometry/vector2d.h"

class QPainter;

namespace zn {

class IMatrix;

struct TDimFill {
  QPainterPath Path;
  uint32_t Color = 0xFF000000;  // ARGB
};

struct TDimLine {
  TPoint2D A, B;
  // In document units, or in device pixels when DeviceWidth (0: hairline).
  float Width = 0;
  bool DeviceWidth = false;
  uint32_t Color = 0xFF000000;
  // 0 solid, 1 dashes 5/5, 2 dashes 10/5.
  int32_t Dash = 0;
  // Lines that only help the eye on screen (the white underlay of a guide)
  // are not cut.
  bool ScreenOnly = false;
};

struct TDimFigure {
  std::vector<TDimFill> Fills;
  std::vector<TDimLine> Lines;

  bool Empty() const { return Fills.empty() && Lines.empty(); }
};

// Paints the figure on Graphics, mapping document units by Map (none: as
// they are); Scale turns document widths into device widths.
void PaintDimFigure(QPainter& graphics, const TDimFigure& figure, const IMatrix* map);

// The figure as closed curves in document units for cutting: every fill's
// outline, and every line of the document width as a thin band (hairlines
// and device-width lines as a band of MinWidth). Curves carry their ARGB
// colour.
std::vector<TGeoCurvePtr> DimFigureCurves(const TDimFigure& figure, float minWidth);

}  // namespace zn
