/*
 * Paints the clip shapes of a pick list, as grid cells and as a preview. Both look up the shape by
 * position in the server's catalogue and fill it through DrawClipShape. The server has one current
 * category at a time, so Refresh must select this painter's category before the positions mean its
 * shapes.
 */
#include "resources/vector_palette/vec_pal_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "drawing/qt_path.h"
#include "resources/category_server.h"
#include "resources/pick_list_helpers.h"
#include "resources/shape_cells.h"
#include "resources/vector_palette/vec_pal_server.h"

namespace zn {
namespace {

constexpr int32_t kCellSize = 90;
constexpr int32_t kPreviewWidth = 300;
constexpr int32_t kPreviewHeight = 332;
// The margins apply with either constructor; the sizes above are only the shorter one's defaults.
constexpr int32_t kCellMargin = 10;
constexpr int32_t kPreviewMargin = 20;

}  // namespace

void DrawClipShape(QPainter& canvas, const TClipCrv& shape, const TRect& target) {
  QPainterPath path;
  TQtPathSink sink(path);
  shape.BuildPath(sink);
  // Save and restore give the caller back its pen, brush and render hint.
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, true);
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(QColor::fromRgba(0xFF000000));
  // The bounds include control points, so a shape whose controls lie outside its outline comes out
  // smaller than the target would allow.
  canvas.drawPath(FitShapeTransform(shape.GetBounds(), target).map(path));
  canvas.restore();
}

TVecPalPainter::TVecPalPainter(TRef<IGlobalServer> server, int32_t categoryID, int32_t choiceRows, int32_t columns)
    : TVecPalPainter(std::move(server), categoryID, choiceRows, columns, kCellSize, kCellSize, kPreviewWidth,
                     kPreviewHeight) {}

TVecPalPainter::TVecPalPainter(TRef<IGlobalServer> server, int32_t categoryID, int32_t choiceRows, int32_t columns,
                               int32_t cellWidth, int32_t cellHeight, int32_t previewWidth, int32_t previewHeight)
    : TStoredDynamicPainter(TRef<IDynamicServer>(server.get())), CategoryID(categoryID) {
  SetCatalogueLayout(*this, cellWidth, cellHeight, previewWidth, previewHeight, columns, choiceRows);
}

void TVecPalPainter::Refresh(int32_t index) {
  // The concrete server is reached in two steps, through its access interface. If either cast
  // fails, the base refresh is skipped as well.
  auto* access = dynamic_cast<IServerAccess*>(Server.get());
  auto* server = access ? dynamic_cast<TGlobalVecPalServer*>(access->GetServer()) : nullptr;
  if (!server) return;
  // This comes before the base refresh because changing category can replace the catalogue.
  server->SetCategory(CategoryID);
  TStoredDynamicPainter::Refresh(index);
}

// The pointer is borrowed from the catalogue item and must not be kept across a change of palette.
const TClipCrv* TVecPalPainter::ShapeAt(int32_t index) const {
  const auto* item = PickListItem<TStoredClipCrv>(*this, *Server, index);
  return item ? item->Shape() : nullptr;
}

void TVecPalPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const TClipCrv* shape = ShapeAt(index);
  if (!shape) return;
  PaintShapeCell(canvas, rect, selected, kCellMargin,
                 [&](QPainter& painter, const TRect& target) { DrawClipShape(painter, *shape, target); });
}

void TVecPalPainter::DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) {
  const TClipCrv* shape = ShapeAt(index);
  // The null test sits inside the callback, so a position without a shape still goes through the
  // preview painting.
  PaintShapePreview(canvas, rect, kPreviewMargin, [&](QPainter& painter, const TRect& target) {
    if (shape) DrawClipShape(painter, *shape, target);
  });
}

ICategoryServer* TVecPalPainter::ForwardedCategories() const {
  return dynamic_cast<ICategoryServer*>(Server.get());
}

}  // namespace zn
