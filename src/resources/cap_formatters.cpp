/*
 * Draws a line's end-cap and dash values in inspector cells as small pictures. Both Draw methods
 * look the value up in the matching global server through CatalogueItem and, when that gives null,
 * leave the cell to TFormat_Integer. An end cap is painted through PaintSampleCell, while a dash
 * puts text and strip straight onto the canvas and so has to save and restore its state.
 */
#include "resources/cap_formatters.h"

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/bitmap_shrink.h"
#include "foundation/resources/item_reference.h"
#include "resources/cap_samples.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_server.h"

namespace zn {
namespace {

// The catalogue item a value names (its low 24 bits), borrowed; null for
// none.
template <class T>
const T* CatalogueItem(const IDynamicServer* server, const TData* item) {
  int32_t value;
  if (!server || !item || !item->GetInt(value)) return nullptr;
  // The cast gives null for an item of another class, which leads to the same plain-number
  // fallback as a missing server or a value that is no integer.
  return dynamic_cast<const T*>(server->GetChoiceItem(value & kItemRefIndexMask));
}

}  // namespace

void TEndCapFormatter::Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state,
                            const TProperty* prop) {
  const auto* cap = CatalogueItem<TStoredEndCap>(TheEndCapServer(), item);
  if (!cap) {
    TFormat_Integer::Draw(canvas, rect, item, state, prop);
    return;
  }
  PaintSampleCell(canvas, rect, (state & kPropStateSelected) != 0, [&](QPainter& painter, const TRect&) {
    DrawCapSample(cap, painter, TRect{0, 0, 16, 16}, Mirrored);
  });
}

void TDashCapFormatter::Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state,
                            const TProperty* prop) {
  const auto* dash = CatalogueItem<TStoredDashCap>(TheDashCapServer(), item);
  if (!dash) {
    TFormat_Integer::Draw(canvas, rect, item, state, prop);
    return;
  }
  // The lookup succeeded, so item is not null here. The whole value, not the masked index, is
  // tested and printed.
  int32_t value = 0;
  item->GetInt(value);
  canvas.save();
  canvas.fillRect(ToQRect(rect), Qt::white);
  canvas.setPen(Qt::black);
  if (value == 0) {
    DrawPropText(canvas, rect, kNoItemText, 2);
  } else {
    DrawPropText(canvas, rect, std::to_string(value), 2);
    // Drawn at twice the size and averaged down, for a smoother strip.
    TBitmap32 sample(((rect.Right - rect.Left) - 20) * 2, 8);
    // A cell 100 wide gives a 160 x 8 sample, halved to 80 x 4 and placed 16 to 96 from the left;
    // a cell of 20 or less has no room for a strip.
    if (sample.Width() > 0) {
      sample.Clear(0xFFFFFFFF);
      {
        QImage image = WrapBitmap(sample);
        QPainter painter(&image);
        DrawDashSample(*dash, painter, sample.BoundsRect());
      }
      const TBitmap32 reduced = ShrinkBy2(sample);
      CopyBitmapTo(canvas, rect.Left + 16, rect.Top + 6, reduced, reduced.BoundsRect());
    }
  }
  if (state & kPropStateSelected) {
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one column more than the rectangle's width, so in a cell 10 wide the
    // frame runs at columns 1 and 8.
    canvas.drawRect(ToQRect(rect).adjusted(1, 1, -2, -2));
  }
  canvas.restore();
}

}  // namespace zn
