/*
 * Shows one group of library outlines as a pick list. DrawItem and DrawPreview look the shape up
 * through PathAt and hand DrawShapeArt as a callback to the shared cell routines, which clear the
 * background and apply the margin. The server has a single selected group for its painters, so
 * Refresh must select this painter's group before the base class refreshes.
 */
#include "resources/shape_art/shape_art_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "resources/category_server.h"
#include "resources/pick_list_helpers.h"
#include "resources/shape_art/shape_art_server.h"
#include "resources/shape_cells.h"

namespace zn {
namespace {

constexpr int32_t kCellSize = 64;
constexpr int32_t kPreviewSize = 140;
constexpr int32_t kCellMargin = 8;
constexpr int32_t kPreviewMargin = 20;

}  // namespace

void DrawShapeArt(QPainter& canvas, const TCapPath& path, const TRect& target) {
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, true);
  canvas.setPen(QPen(QColor::fromRgba(0xFF000000), 1.0));
  canvas.setBrush(Qt::NoBrush);
  // The path is mapped before stroking instead of scaling the canvas, so the fit does not thicken
  // or thin the pen.
  canvas.drawPath(FitShapeTransform(path.GetPathBounds(), target).map(path.ToPainterPath()));
  canvas.restore();
}

TShapeArtPainter::TShapeArtPainter(TRef<IGlobalServer> server, int32_t groupIndex, int32_t choiceRows,
                                   int32_t columns)
    : TStoredDynamicPainter(TRef<IDynamicServer>(server.get())), GroupIndex(groupIndex) {
  SetCatalogueLayout(*this, kCellSize, kCellSize, kPreviewSize, kPreviewSize, columns, choiceRows);
}

void TShapeArtPainter::Refresh(int32_t index) {
  // A server that fails either cast leaves the list as it was, since the base refresh is skipped
  // too.
  auto* access = dynamic_cast<IServerAccess*>(Server.get());
  auto* server = access ? dynamic_cast<TGlobalShapeArtServer*>(access->GetServer()) : nullptr;
  if (!server) return;
  server->SelectGroup(GroupIndex);
  TStoredDynamicPainter::Refresh(index);
}

const TCapPath* TShapeArtPainter::PathAt(int32_t index) const {
  const auto* item = PickListItem<TStoredShapeArt>(*this, *Server, index);
  return item ? &item->Path() : nullptr;
}

void TShapeArtPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const TCapPath* path = PathAt(index);
  if (!path) return;
  PaintShapeCell(canvas, rect, selected, kCellMargin,
                 [&](QPainter& painter, const TRect& target) { DrawShapeArt(painter, *path, target); });
}

void TShapeArtPainter::DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) {
  const TCapPath* path = PathAt(index);
  // The callback runs even without a shape, so the white background still replaces an earlier
  // preview.
  PaintShapePreview(canvas, rect, kPreviewMargin, [&](QPainter& painter, const TRect& target) {
    if (path) DrawShapeArt(painter, *path, target);
  });
}

}  // namespace zn
