/*
 * Turns a dimension figure either into painter calls or into closed curves for cutting. Both ways
 * take the fills first and the lines after them. Painting maps the points itself and leaves the
 * painter's own transform alone, while the curves stay in document units.
 */
#include "effects/dimension/dim_figure.h"

#include <cmath>

#include <QPainter>
#include <QPen>

#include "drawing/qt_path.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// Points of the cut curves closer than this merge.
constexpr float kCurveTolerance = 0.0001f;

QTransform ToTransform(const IMatrix* map) {
  if (!map) return {};
  const TAffineMatrix m = IMatrixToAffine(*map);
  return {m.M11, m.M12, m.M21, m.M22, m.DX, m.DY};
}

// Points are mapped before drawing, so the pen has to be scaled by hand: width 0.5 at scale 4
// gives 2. Qt counts dash lengths in pen widths, so the 5/5 pattern on that pen draws dashes of
// 10.
QPen LinePen(const TDimLine& line, float scale) {
  QPen pen(QColor::fromRgba(line.Color));
  pen.setWidthF(line.DeviceWidth ? line.Width : line.Width * scale);
  pen.setCapStyle(Qt::FlatCap);
  if (line.Dash == 1) pen.setDashPattern({5, 5});
  if (line.Dash == 2) pen.setDashPattern({10, 5});
  return pen;
}

// The closed band of Width around the segment A to B; null for a point.
TGeoCurvePtr LineBand(const TPoint2D& a, const TPoint2D& b, float width) {
  const float dx = b.X - a.X, dy = b.Y - a.Y, length = std::hypot(dx, dy);
  // Written as a negation so that a NaN length is refused as well.
  if (!(length > 0)) return nullptr;
  // Half the width along the unit normal. From (0,0) to (10,0) with width 2 this is (0,1), giving
  // the corners (0,1), (10,1), (10,-1) and (0,-1).
  const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(kCurveTolerance);
  curve->AddPoint({a.X + nx, a.Y + ny});
  curve->AddPoint({b.X + nx, b.Y + ny});
  curve->AddPoint({b.X - nx, b.Y - ny});
  curve->AddPoint({a.X - nx, a.Y - ny});
  curve->EndContour(true);
  curve->EndUpdate();
  return curve;
}

}  // namespace

void PaintDimFigure(QPainter& graphics, const TDimFigure& figure, const IMatrix* map) {
  const QTransform transform = ToTransform(map);
  const float scale = map ? map->GetScale() : 1.0f;
  graphics.save();
  graphics.setPen(Qt::NoPen);
  // Fills go first, so lines lie on top where they overlap.
  for (const TDimFill& fill : figure.Fills) graphics.fillPath(transform.map(fill.Path), QColor::fromRgba(fill.Color));
  graphics.setBrush(Qt::NoBrush);
  for (const TDimLine& line : figure.Lines) {
    graphics.setPen(LinePen(line, scale));
    graphics.drawLine(transform.map(QPointF(line.A.X, line.A.Y)), transform.map(QPointF(line.B.X, line.B.Y)));
  }
  graphics.restore();
}

std::vector<TGeoCurvePtr> DimFigureCurves(const TDimFigure& figure, float minWidth) {
  std::vector<TGeoCurvePtr> curves;
  for (const TDimFill& fill : figure.Fills) {
    if (fill.Path.isEmpty()) continue;
    const TQtPathSource source(fill.Path);
    TGeoCurvePtr curve = TGeoCurve::Create();
    curve->BeginUpdate(kCurveTolerance);
    curve->AddGPPath(&source);
    curve->EndUpdate();
    if (curve->GetContourCount() == 0) continue;
    curve->Closed = true;
    curve->Color = fill.Color;
    curves.push_back(std::move(curve));
  }
  for (const TDimLine& line : figure.Lines) {
    if (line.ScreenOnly) continue;
    // With a minimum of 0.1, a hairline of 0 becomes 0.1 wide and a line of 0.5 keeps its width.
    const float width = line.DeviceWidth || line.Width < minWidth ? minWidth : line.Width;
    if (TGeoCurvePtr band = LineBand(line.A, line.B, width)) {
      band->Color = line.Color;
      curves.push_back(std::move(band));
    }
  }
  return curves;
}

}  // namespace zn
