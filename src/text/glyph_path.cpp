/*
 * Turns recorded glyph outlines into painter paths and wraps them as em-unit layers. The outline
 * makers build a matrix from the em size, run the points through ToPainterPath and pass the result
 * to WrapLayer, which adds the bounds. TypesValid is a separate check for callers; the conversion
 * does not call it.
 */
#include "text/glyph_path.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>

#include <memory>

#include "platform/font_face.h"

namespace zn {
namespace {

bool IsKnownType(uint8_t type) {
  // The close mark is a flag on top of the kind, so it is masked off before comparing.
  const uint8_t kind = type & static_cast<uint8_t>(~kPathClose);
  return kind == kPathStart || kind == kPathLine || kind == kPathBezier;
}

// The recorded figures as a painter path (odd-even fill, as the outlines
// were recorded). A Bezier run cut short is finished with lines.
QPainterPath ToPainterPath(const TGlyphPath& path, const QTransform& map) {
  QPainterPath out;
  out.setFillRule(Qt::OddEvenFill);
  // Taking the shorter length keeps the loop inside both arrays when they differ.
  const size_t n = std::min(path.Types.size(), path.Points.size());
  auto at = [&](size_t i) { return map.map(QPointF(path.Points[i].X, path.Points[i].Y)); };
  for (size_t i = 0; i < n; ++i) {
    const uint8_t kind = path.Types[i] & static_cast<uint8_t>(~kPathClose);
    size_t last = i;
    if (kind == kPathStart) {
      out.moveTo(at(i));
    } else if (kind == kPathBezier && i + 2 < n && (path.Types[i + 1] & ~kPathClose) == kPathBezier &&
               (path.Types[i + 2] & ~kPathClose) == kPathBezier) {
      out.cubicTo(at(i), at(i + 1), at(i + 2));
      // A curve uses three points, so the close mark is looked up on its third and the loop goes
      // on after it: a curve starting at i = 1 ends at 3, and 4 is next.
      last = i + 2;
    } else {
      out.lineTo(at(i));
    }
    if (path.Types[last] & kPathClose) out.closeSubpath();
    i = last;
  }
  return out;
}

TRef<TGMFPathList> WrapLayer(QPainterPath path) {
  auto layer = MakeRef<TGMFPath>();
  // The bounds must be taken before the path is moved into the layer below.
  const QRectF r = path.boundingRect();
  layer->Bounds = {static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right()),
                   static_cast<float>(r.bottom())};
  layer->Kind = kOutlineLayer;
  layer->SetPath(std::make_unique<QPainterPath>(std::move(path)));
  auto list = MakeRef<TGMFPathList>();
  list->Add(std::move(layer));
  return list;
}

}  // namespace

std::unique_ptr<QPainterPath> GlyphPathToPainterPath(const TGlyphPath& path, const TAffineMatrix& map) {
  return std::make_unique<QPainterPath>(
      ToPainterPath(path, QTransform(map.M11, map.M12, map.M21, map.M22, map.DX, map.DY)));
}

bool TGlyphPath::TypesValid() const {
  if (Types.size() != Points.size()) return false;
  // An empty path passes; otherwise a line or curve in front would have no start point.
  if (!Types.empty() && (Types.front() & ~kPathClose) != kPathStart) return false;
  for (uint8_t type : Types)
    if (!IsKnownType(type)) return false;
  return true;
}

TRef<TGMFPathList> MakeEmOutline(const TGlyphPath& path, bool sheared, float emSize) {
  if (path.Empty() || emSize == 0) return nullptr;
  const double s = sheared ? kObliqueShear : 0.0;
  // For em 1000 the point (200, 400) becomes (0.2, -0.4), or (0.3, -0.4) when sheared, since 0.25
  // x 400 adds 100 units to x.
  const QTransform map(1.0 / emSize, 0, s / emSize, -1.0 / emSize, 0, 0);
  return WrapLayer(ToPainterPath(path, map));
}

TRef<TGMFPathList> MakeVerticalEmOutline(const TGlyphPath& path, float emSize) {
  if (path.Empty() || emSize == 0) return nullptr;
  // Turning (x, y) by 90 degrees gives (-y, x); the scale then flips y.
  const QTransform map(0, -1.0 / emSize, -1.0 / emSize, 0, 0, 0);
  QPainterPath turned = ToPainterPath(path, map);
  const QRectF r = turned.boundingRect();
  // Bounds of -0.7 to 0 across and -0.5 to -0.1 down move by (0.7, 0.3), to 0 to 0.7 and -0.2 to
  // 0.2.
  turned.translate(-r.left(), -r.center().y());
  return WrapLayer(std::move(turned));
}

}  // namespace zn
