#include "resources/cap_painters.h"

#include "foundation/resources/item_reference.h"
#include "resources/cap_samples.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_server.h"
#include "resources/pick_list_item.h"

namespace zn {
namespace {

// Sets the painter's layout: catalogue rows only, no preview, no extra entry.
void CatalogueOnly(TBaseDynamicPainter& painter, int32_t width, int32_t height, int32_t choiceRows,
                   int32_t columns) {
  painter.ItemWidth = width;
  painter.ItemHeight = height;
  painter.PreviewWidth = 0;
  painter.PreviewHeight = 0;
  painter.Columns = columns;
  painter.ChoiceRows = choiceRows;
  painter.ActiveRows = 0;
  painter.MoreItemsText.clear();
}

TRect Inset(const TRect& r, int32_t d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

}  // namespace

TEndCapPainter::TEndCapPainter(TRef<IDynamicServer> server, bool mirrored, int32_t choiceRows, int32_t columns)
    : TStoredDynamicPainter(std::move(server)), Mirrored(mirrored) {
  CatalogueOnly(*this, 56, 56, choiceRows, columns);
}

void TEndCapPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  if (ListToServerIndex(index) == kNotFoundRef) return;
  const auto* cap = PickListItem<TStoredEndCap>(*this, *Server, index);
  PaintSampleCell(canvas, rect, selected, [&](QPainter& painter, const TRect& cell) {
    DrawCapSample(cap, painter, Inset(cell, 5), Mirrored);
  });
}

TDashCapPainter::TDashCapPainter(TRef<IDynamicServer> server, int32_t choiceRows)
    : TStoredDynamicPainter(std::move(server)) {
  CatalogueOnly(*this, 161, 16, choiceRows, 1);
}

void TDashCapPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const auto* dash = PickListItem<TStoredDashCap>(*this, *Server, index);
  if (!dash) return;
  PaintSampleCell(canvas, rect, selected,
           [&](QPainter& painter, const TRect& cell) { DrawDashSample(*dash, painter, Inset(cell, 4)); });
}

}  // namespace zn
