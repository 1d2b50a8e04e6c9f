// Rulers printed along the edges of a print item.
#include <QPainter>

#include "drawing/rulers/ruler_drawer_gdip.h"
#include "drawing/rulers/ruler_obj.h"
#include "foundation/text/work_space.h"
#include "geometry/matrix_obj.h"
#include "output/printing/print_marks.h"

namespace zn {
namespace {

// Ruler coordinates to device pixels for one edge: the ruler's Along axis
// runs along the edge, clockwise round the item, and Across from the band's
// outer side in towards the edge, where the ticks stand.
class TEdgeRulerMapper final : public IRulerMapper {
 public:
  explicit TEdgeRulerMapper(const TAffineMatrix& m) : m_(m) {}
  TPoint2D MapPoint(float along, float across) const override { return AffineTransformPt(m_, {along, across}); }
  TAffineMatrix GetTextMatrix() const override { return m_; }

 private:
  TAffineMatrix m_;
};

struct TEdge {
  TAffineMatrix Map;
  float Length;
  double Span;
};

}  // namespace

void DrawPrintRulers(QPainter& painter, const TRect2D& source, const IMatrix& matrix, TWorkSpace* workSpace) {
  const TRect2D d = matrix.TransformRect(source);
  const float s = matrix.GetScale();
  const float band = kPrintRulerBand * s;
  // A quarter turn shows the source's height along the paper's width.
  const bool exchanged = (matrix.GetKindFlags() & kMatrixAxesExchanged) != 0;
  const double across = exchanged ? RectHeight(source) : RectWidth(source);
  const double down = exchanged ? RectWidth(source) : RectHeight(source);
  const float w = RectWidth(d), h = RectHeight(d);
  // Top, right (turned 90 degrees), bottom (180), left (-90).
  const TEdge edges[] = {
      {{d.Left, d.Top - band, 1, 0, 0, 1}, w, across},
      {{d.Right + band, d.Top, 0, 1, -1, 0}, h, down},
      {{d.Right, d.Bottom + band, -1, 0, 0, -1}, w, across},
      {{d.Left - band, d.Bottom, 0, -1, 1, 0}, h, down},
  };

  TRulerObj ruler;
  if (workSpace) {
    ruler.StepProc = TRulerStepProc::Bind<&TWorkSpace::GetRulerStep>(workSpace);
    ruler.LabelProc = TRulerLabelProc::Bind<&TWorkSpace::FormatRulerLabel>(workSpace);
    ruler.UnitText = workSpace->GetUnitSuffix();
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const TEdge& edge : edges) {
    const TEdgeRulerMapper mapper(edge.Map);
    TRulerDrawerGDIP drawer(painter, mapper, s, kPrintRulerFont, kPrintRulerFontSize * s, kPrintRulerPenWidth * s,
                            edge.Length, band);
    ruler.Length = drawer.GetLength();
    ruler.Draw(drawer, 0, edge.Span, 0);
  }
  painter.restore();
}

}  // namespace zn
