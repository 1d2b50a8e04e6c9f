/*
 * Paints effect presets into the cells and the preview area of a pick list. Both drawing methods
 * turn a list index into a stored effect, ask its preset for the picture on each call and copy it
 * onto a white ground. Category requests are forwarded to the server if it supports them.
 */
#include "resources/effect_presets/effect_painter.h"

#include <QPainter>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap32.h"
#include "resources/effect_presets/effect_server.h"
#include "resources/pick_list_helpers.h"
#include "resources/shape_cells.h"

namespace zn {
namespace {

constexpr int32_t kCellWidth = 160;
constexpr int32_t kCellHeight = 155;
constexpr int32_t kPreviewWidth = 470;
constexpr int32_t kPreviewHeight = 320;
constexpr int32_t kThumbnailInset = 5;
constexpr int32_t kNameTop = 120;
constexpr int32_t kNameHeight = 20;

}  // namespace

TEffectPainter::TEffectPainter(TRef<IGlobalServer> server, int32_t choiceRows, int32_t columns)
    : TStoredDynamicPainter(TRef<IDynamicServer>(server.get())) {
  // The helper takes columns before rows, the reverse of this constructor's own order.
  SetCatalogueLayout(*this, kCellWidth, kCellHeight, kPreviewWidth, kPreviewHeight, columns, choiceRows);
}

void TEffectPainter::ClearMaps() {
  TStoredDynamicPainter::ClearMaps();
  // Both directions are emptied together, so neither keeps an index the other no longer knows.
  ChoiceServerToList.clear();
  ChoiceListToServer.clear();
}

void TEffectPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const auto* item = PickListItem<TStoredEffect>(*this, *Server, index);
  // Without an item or preset nothing is drawn, not even the focus frame.
  if (!item || !item->Preset()) return;
  if (const std::unique_ptr<TBitmap32> thumbnail = item->Preset()->LoadThumbnail()) {
    canvas.fillRect(ToQRect(rect), Qt::white);
    CopyBitmapTo(canvas, rect.Left + kThumbnailInset, rect.Top + kThumbnailInset, *thumbnail,
                 thumbnail->BoundsRect());
    // Saving and restoring keeps the black pen from affecting whatever is drawn on this canvas
    // next.
    canvas.save();
    canvas.setPen(Qt::black);
    canvas.drawText(QRect(rect.Left, rect.Top + kNameTop, kCellWidth, kNameHeight), Qt::AlignHCenter | Qt::AlignTop,
                    QString::fromStdString(item->GetName()));
    canvas.restore();
  }
  // This stands outside the thumbnail branch, so a selected preset shows its focus even when no
  // picture could be loaded.
  if (selected) DrawCellFocus(canvas, rect);
}

void TEffectPainter::DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) {
  const auto* item = PickListItem<TStoredEffect>(*this, *Server, index);
  const std::unique_ptr<TBitmap32> preview = item && item->Preset() ? item->Preset()->LoadPreview() : nullptr;
  if (!preview) return;
  canvas.fillRect(ToQRect(rect), Qt::white);
  // Half of the spare space goes to each side: a 450 x 300 picture in a 470 x 320 area starts 10
  // pixels in and 10 down. A picture larger than the area gets a negative offset and starts
  // outside it.
  const int32_t x = rect.Left + (rect.Right - rect.Left - preview->Width()) / 2;
  const int32_t y = rect.Top + (rect.Bottom - rect.Top - preview->Height()) / 2;
  CopyBitmapTo(canvas, x, y, *preview, preview->BoundsRect());
}

ICategoryServer* TEffectPainter::ForwardedCategories() const { return dynamic_cast<ICategoryServer*>(Server.get()); }

}  // namespace zn
