/*
 * Paints the cells of a gradient pick list and words their hints. A list position is first mapped
 * to a server index, which names either a catalogue item or an active item of the document. The
 * cell is composed in a bitmap of its own and copied to the canvas in one step, with the focus
 * frame drawn on top.
 */
#include "resources/gradient/gradient_painter.h"

#include <QPainter>
#include <QPen>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/page_shadow.h"
#include "foundation/resources/item_reference.h"
#include "resources/gradient/grad_brush.h"
#include "resources/gradient/stored_gradient.h"

namespace zn {
namespace {

constexpr TColor32 kHighlightColor = 0xFFB7DBFF;  // RGB(183, 219, 255)
constexpr TColor32 kCellColor = 0xFFFFFFFF;
constexpr int32_t kSwatchInset = 8;

}  // namespace

TGradientPainter::TGradientPainter(TRef<IDynamicServer> server, int32_t choiceRows, int32_t columns,
                                   int32_t itemWidth, int32_t itemHeight, int32_t activeRows)
    : TStoredDynamicPainter(std::move(server)) {
  // These are inherited members, which a constructor's initializer list cannot name, so they are
  // assigned here. The zero preview size leaves the list without a preview.
  ItemWidth = itemWidth;
  ItemHeight = itemHeight;
  PreviewWidth = 0;
  PreviewHeight = 0;
  Columns = columns;
  ChoiceRows = choiceRows;
  ActiveRows = activeRows;
  MoreItemsText = "Edit Gradient";
}

void TGradientPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                                bool) {
  // A negative result means the position shows no item, so nothing is drawn, not even the
  // background.
  const int32_t serverIndex = ListToServerIndex(index);
  if (serverIndex < 0) return;
  TStorageItem* item = IsChoiceRef(serverIndex) ? Server->GetChoiceItem(ChoiceRefIndex(serverIndex))
                                                : Server->GetActiveItem(serverIndex);
  const auto* stored = dynamic_cast<TStoredGradient*>(item);
  const int32_t w = rect.Right - rect.Left;
  const int32_t h = rect.Bottom - rect.Top;
  if (!stored || w <= 0 || h <= 0) return;

  TBitmap32 cell(w, h);
  cell.Clear(selected ? kHighlightColor : kCellColor);
  // The bitmap has its own origin, so the swatch starts at (8, 8) wherever the cell lies. A cell
  // of 108 by 106 leaves a swatch of 92 by 90; one 16 pixels or less in either direction shows
  // only its background.
  const TRect inner{kSwatchInset, kSwatchInset, w - kSwatchInset, h - kSwatchInset};
  if (inner.Right > inner.Left && inner.Bottom > inner.Top) {
    const TGradRange& gradient = *stored->Gradient();
    const TRect2D box{float(inner.Left), float(inner.Top), float(inner.Right), float(inner.Bottom)};
    TGradBrush brush;
    // If no brush can be made, the swatch keeps the cell colour but still gets its shadow. The
    // painter is declared after the image it draws on, so it ends first, and both are gone before
    // the shadow is drawn into the same bitmap.
    if (CreateGradBrush(gradient, box, gradient.GetDefaultTransform(), TAffineMatrix{}, box, 0, brush)) {
      QImage image = WrapBitmap(cell);
      QPainter p(&image);
      p.fillRect(QRect(inner.Left, inner.Top, inner.Right - inner.Left, inner.Bottom - inner.Top), brush.Brush);
    }
    DrawPageShadow(inner, cell, false);
  }
  CopyBitmapTo(canvas, rect.Left, rect.Top, cell, cell.BoundsRect());
  if (focused) {
    canvas.save();
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the given width and height; taking
    // one off each keeps the frame inside the cell.
    canvas.drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
    canvas.restore();
  }
}

std::string TGradientPainter::GetItemHint(int32_t index) const {
  const int32_t serverIndex = ListToServerIndex(index);
  return IsChoiceRef(serverIndex) ? "Choice: " + std::to_string(ChoiceRefIndex(serverIndex))
                                  : "Active: " + std::to_string(serverIndex);
}

// A cast across to another interface of the same server object; null when the server has no
// categories.
ICategoryServer* TGradientPainter::ForwardedCategories() const { return dynamic_cast<ICategoryServer*>(Server.get()); }

}  // namespace zn
