/*
 * Draws one cell of a colour list: a list index is turned into a server reference, that into a
 * catalogue or active item, and the item into a name and a fill colour. The constructor sets the
 * cell size and the list layout in fields of the base class. Text contrast comes from
 * SwatchTextColor.
 */
#include "controls/palette/uni_color_painter.h"

#include <QPainter>

#include "drawing/qt_bridge.h"
#include "foundation/resources/item_reference.h"
#include "resources/colour/uni_color_server.h"

namespace zn {

uint32_t SwatchTextColor(uint32_t color) {
  const uint32_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  // The weights add up to 256, so the result stays within 0..255. Pure blue gives 20 and silver
  // text, pure green 173 and white text, yellow 234 and black text.
  const uint32_t brightness = (61 * r + 174 * g + 21 * b) / 256;
  if (brightness < 128) return 0xC0C0C0;
  return brightness <= 192 ? 0xFFFFFF : 0x000000;
}

// The cast reads the base's Server, because the parameter has already been moved from. colors_ is
// a plain pointer to the same object and relies on Server to keep it alive.
TUniColorPainter::TUniColorPainter(TRef<IDynamicServer> server)
    : TStoredDynamicPainter(std::move(server)), colors_(dynamic_cast<IUniColorServer*>(Server.get())) {
  ItemWidth = 100;
  ItemHeight = 22;
  PreviewWidth = 0;
  PreviewHeight = 0;
  Columns = 2;
  ChoiceRows = 15;
  ActiveRows = 8;
  MoreItemsText = kEditColorCaption;
}

void TUniColorPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const int32_t serverIndex = ListToServerIndex(index);
  if (serverIndex == kNotFoundRef) return;
  // Choice references carry their catalogue index in encoded form and must be decoded; an active
  // index is used as it is.
  const TStorageItem* item = IsChoiceRef(serverIndex) ? Server->GetChoiceItem(ChoiceRefIndex(serverIndex))
                                                      : Server->GetActiveItem(serverIndex);
  if (!item) return;
  std::string name = item->GetName();
  uint32_t color = 0xFFFFFF;
  if (const auto* colour = dynamic_cast<const TuniColorObj*>(item); colour && colors_) {
    name = colors_->GetColorText(colour);
    color = colors_->GetColor32(colour->Color) & 0xFFFFFF;
  }
  canvas.save();
  const QRect cell = ToQRect(rect);
  canvas.fillRect(cell, Qt::white);  // the window colour
  // Leaves a white edge of one pixel, so a cell of 100 x 22 has a swatch of 98 x 20. Selection
  // takes one more pixel on each side for the dotted frame: 96 x 18.
  QRect inner = cell.adjusted(1, 1, -1, -1);
  if (selected) {
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    canvas.drawRect(cell.adjusted(0, 0, -1, -1));
    inner = inner.adjusted(1, 1, -1, -1);
  }
  canvas.fillRect(inner, QColor::fromRgb(color));
  canvas.setPen(QColor::fromRgb(SwatchTextColor(color)));
  // Keeps a name wider than the swatch from running into the next cell.
  canvas.setClipRect(inner);
  canvas.drawText(inner, Qt::AlignCenter, QString::fromStdString(name));
  canvas.restore();
}

std::string TUniColorPainter::GetItemHint(int32_t index) const {
  const int32_t serverIndex = ListToServerIndex(index);
  if (IsChoiceRef(serverIndex)) return "Choice: " + std::to_string(ChoiceRefIndex(serverIndex));
  return "Active: " + std::to_string(serverIndex);
}

}  // namespace zn
