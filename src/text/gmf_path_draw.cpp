// Drawing of glyph outline layers with a painter.
#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "drawing/qt_bridge.h"
#include "text/gmf_path.h"

namespace zn {
namespace {

// Puts Matrix in front of the painter's world transform, so that em
// coordinates are mapped first, and restores the saved transform however
// the drawing ends.
class TWorldTransformScope {
 public:
  TWorldTransformScope(QPainter& graphics, const IMatrix* matrix)
      : graphics_(graphics), saved_(graphics.worldTransform()) {
    // Qt applies the left factor of a product first, and setWorldTransform replaces the old
    // transform, so saved_ has to be multiplied in on the right. With a matrix that doubles and a
    // saved shift of 10, x = 3 lands on 16; the other order would give 26.
    if (matrix) graphics_.setWorldTransform(ToQTransform(*matrix) * saved_);
  }
  ~TWorldTransformScope() { graphics_.setWorldTransform(saved_); }
  TWorldTransformScope(const TWorldTransformScope&) = delete;
  TWorldTransformScope& operator=(const TWorldTransformScope&) = delete;

 private:
  QPainter& graphics_;
  QTransform saved_;
};

}  // namespace

void TGMFPathList::Draw(QPainter& graphics, const QPen* pen, const IMatrix* matrix, const QBrush* brush) const {
  TWorldTransformScope scope(graphics, matrix);
  for (const auto& layer : paths_) {
    const QPainterPath* path = layer->Path();
    if (!path) continue;
    // Filling comes first so that the inner half of the stroke, which lies over the filled area,
    // stays visible.
    if (brush) graphics.fillPath(*path, *brush);
    if (pen) graphics.strokePath(*path, *pen);
  }
}

void TGMFPathList::DrawLayers(QPainter& graphics, const QPen* pen, const IMatrix* matrix,
                              const QBrush* brush) const {
  TWorldTransformScope scope(graphics, matrix);
  // The fill carries over between layers: an outline layer's own brush also serves the later
  // outline layers that have none.
  const QBrush* current = brush;
  for (const auto& layer : paths_) {
    const QPainterPath* path = layer->Path();
    if (layer->Kind != kOutlineLayer || !path) continue;
    if (layer->OwnBrush()) current = layer->OwnBrush();
    if (current) graphics.fillPath(*path, *current);
    // The texture goes over the colour, which shows wherever the texture is transparent.
    if (layer->TextureBrush()) graphics.fillPath(*path, *layer->TextureBrush());
    if (pen) graphics.strokePath(*path, *pen);
  }
}

void TGMFPathList::DrawOutlines(QPainter& graphics, const QPen* pen, const IMatrix* matrix) const {
  if (!pen || !matrix) return;
  const QTransform map = ToQTransform(*matrix);
  // The matrix is applied to the geometry and not to the painter, so it scales the outline but
  // leaves the pen's width alone.
  for (const auto& layer : paths_)
    if (layer->Kind == kOutlineLayer && layer->Path()) graphics.strokePath(map.map(*layer->Path()), *pen);
}

void TGMFPathList::DrawImageLayers(QPainter& graphics, const IMatrix* matrix) const {
  TWorldTransformScope scope(graphics, matrix);
  for (const auto& layer : paths_) {
    const QBrush* texture = layer->TextureBrush();
    if (layer->Kind != kImageLayer || !texture) continue;
    if (layer->Path())
      graphics.fillPath(*layer->Path(), *texture);
    else
      graphics.fillRect(ToQRectF(layer->Bounds), *texture);
  }
}

}  // namespace zn
