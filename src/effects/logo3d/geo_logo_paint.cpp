// Painting of a 3-D logo: the faces are filled one after another in their
// painting order (shadow, side walls back to front, front), without
// anti-aliasing so that adjacent faces show no seams.
#include <QPainter>
#include <QPainterPath>

#include "drawing/qt_path.h"
#include "effects/logo3d/geo_logo.h"

namespace zn {
namespace {

constexpr float kLogoPaintFlatness = 0.25f;
constexpr uint32_t kOutlinePen = 0xFFFF0000;

// Every curve of Geo filled with Colour (with its own colour for 0), or
// stroked in red with Outline.
void DrawCompound(QPainter& painter, const TCompoundGeo* geo, uint32_t colour, bool outline, const IMatrix* map) {
  if (!geo) return;
  for (int32_t i = 0; i < geo->GetCount(); ++i) {
    const TGeoCurve& curve = *geo->GetCurve(i);
    QPainterPath path;
    TQtPathSink sink(path);
    curve.MakePath(sink, map, kLogoPaintFlatness);
    path.setFillRule(Qt::WindingFill);
    if (outline)
      painter.strokePath(path, QPen(QColor::fromRgba(kOutlinePen), 0));
    else
      painter.fillPath(path, QColor::fromRgba(colour != 0 ? colour : curve.Color));
  }
}

}  // namespace

void TGeoLogo::Paint(QPainter& painter, const TAffineMatrix& placement, const IMatrix* map, bool outline) {
  std::lock_guard lock(guard_);
  // The faces lie under the logo's placement; a preview draws them under
  // its own.
  TAffineMatrix draw = AffineConcat(AffineInvert(Logo->Placement), placement);
  if (map) draw = AffineConcat(draw, IMatrixToAffine(*map));
  const TRef<IMatrix> drawMap = AffineToIMatrix(draw);
  // The compounds stay alive while they are painted.
  const TRef<TCompoundGeo> shadow = Logo->ShadowGeo, sides = Logo->SideGeo, front = Logo->FrontGeo;
  const int32_t frontRgb = GetInt(kLogoFrontColour);
  const uint32_t frontColour = frontRgb != 0 ? (static_cast<uint32_t>(frontRgb) | 0xFF000000u) : 0;
  painter.save();
  if (shadow && GetInt(kLogoLightMode) > 0 && GetFloat(kLogoBend) == 0)
    DrawCompound(painter, shadow.get(), 0, outline, drawMap.get());
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawCompound(painter, sides.get(), 0, outline, drawMap.get());
  DrawCompound(painter, front.get(), frontColour, outline, drawMap.get());
  painter.restore();
}

}  // namespace zn
