/*
 * Draws the rows of the paper-size pick list and turns stored millimetre sizes into their
 * bracketed text. DrawItem maps a list row to a server reference, fetches the size from the
 * catalogue or the active list, and paints icon, name and SizeText. SizeText relies on FormatInch
 * for inch sizes and rounds metric ones itself. Items and categories both come from the one server
 * given to the constructor.
 */
#include "resources/paper_size_painter.h"

#include <cmath>

#include "drawing/qt_bridge.h"
#include "foundation/resources/item_reference.h"
#include "foundation/text/float_text.h"
#include "platform/locale_format.h"
#include "resources/category_server.h"
#include "resources/paper_size_item.h"
#include "resources/prop_formatter.h"

namespace zn {
namespace {

constexpr double kPainterMMPerInch = 25.4;
const QColor kActiveSizeColor(0, 128, 0);
const QColor kSizeTextColor(128, 128, 128);
const QColor kRowLineColor(230, 230, 230);

// A sheet with a folded corner, 14 x 18 pixels.
void DrawPaperIcon(QPainter& canvas, int32_t x, int32_t y) {
  const QPolygon sheet({QPoint(x, y), QPoint(x + 9, y), QPoint(x + 13, y + 4), QPoint(x + 13, y + 17),
                        QPoint(x, y + 17)});
  canvas.setPen(Qt::darkGray);
  canvas.setBrush(Qt::white);
  canvas.drawPolygon(sheet);
  canvas.drawPolyline(QPolygon({QPoint(x + 9, y), QPoint(x + 9, y + 4), QPoint(x + 13, y + 4)}));
}

// Width and Height are millimetres whatever Kind says, so inch sizes are divided back: 215.9 x
// 279.4 gives "(8.5  x 11 in)", with two blanks after 8.5 because FormatInch adds one. Metric
// sizes round to whole millimetres, 215.9 becoming 216.
std::string SizeText(const TStoredPaperSize& size) {
  if (size.Kind == kPaperSizeInch)
    return "(" + FormatInch(static_cast<float>(size.Width / kPainterMMPerInch)) + " x " +
           FormatInch(static_cast<float>(size.Height / kPainterMMPerInch)) + " in)";
  return "(" + std::to_string(std::lround(size.Width)) + " x " + std::to_string(std::lround(size.Height)) + " mm)";
}

}  // namespace

std::string FormatInch(float value) {
  std::string text = FloatToFixedText(value, 3, 8);
  // At most three decimals: trailing zeros go, and the point with them when
  // nothing follows it.
  const size_t point = text.find('.');
  // Without this return the zero-stripping loop below would turn "10" into "1"; with a point
  // present, the loop stops there at the latest.
  if (point == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') {
    text.pop_back();
    return text;
  }
  const TNumberSeparators separators = LocaleNumberSeparators();
  return LocalizeNumberText(text, separators.Decimal, "") + " ";
}

TPaperSizePainter::TPaperSizePainter(TRef<IDynamicServer> server, bool withEditItem, int32_t activeRows,
                                     int32_t /*unused*/, int32_t choiceRows)
    : TStoredDynamicPainter(std::move(server)) {
  ItemWidth = 300;
  ItemHeight = 26;
  PreviewWidth = 0;
  PreviewHeight = 0;
  Columns = 1;
  ActiveRows = activeRows;
  ChoiceRows = choiceRows;
  MoreItemsText = withEditItem ? kEditSizeCaption : "";
}

void TPaperSizePainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const int32_t serverIndex = ListToServerIndex(index);
  if (serverIndex == kNotFoundRef) return;
  const bool choice = IsChoiceRef(serverIndex);
  const auto* size = dynamic_cast<const TStoredPaperSize*>(
      choice ? Server->GetChoiceItem(ChoiceRefIndex(serverIndex)) : Server->GetActiveItem(serverIndex));
  if (!size) return;
  const QRect cell = ToQRect(rect);
  canvas.save();
  // Unselected rows are filled with the brush the caller set, so this has to run before
  // DrawPaperIcon changes the brush to white.
  canvas.fillRect(cell, selected ? QBrush(Qt::white) : canvas.brush());
  DrawPaperIcon(canvas, rect.Left + 6, rect.Top + 4);
  // Green is left for active sizes that are not selected.
  const QColor nameColor = selected || choice ? QColor(Qt::black) : kActiveSizeColor;
  canvas.setPen(nameColor);
  DrawTextAt(canvas, rect.Left + 32, rect.Top + 6, size->GetName());
  canvas.setPen(kSizeTextColor);
  DrawTextAt(canvas, rect.Left + 180, rect.Top + 6, SizeText(*size));
  canvas.setPen(kRowLineColor);
  canvas.drawLine(rect.Left, rect.Bottom - 1, rect.Right - 1, rect.Bottom - 1);
  if (selected) {
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel pen puts the right and bottom edges one pixel beyond the rectangle's size, hence
    // the -1 to stay inside the cell.
    canvas.drawRect(cell.adjusted(0, 0, -1, -1));
  }
  canvas.restore();
}

std::string TPaperSizePainter::GetItemHint(int32_t index) const {
  const int32_t serverIndex = ListToServerIndex(index);
  if (IsChoiceRef(serverIndex)) return "Choice: " + std::to_string(ChoiceRefIndex(serverIndex));
  return "Active: " + std::to_string(serverIndex);
}

// The cast gives null when the server does not implement ICategoryServer.
ICategoryServer* TPaperSizePainter::ForwardedCategories() const { return dynamic_cast<ICategoryServer*>(Server.get()); }

}  // namespace zn
