/*
 * Paints the cells of the end-cap and dash-pattern pick lists from the server passed in. The
 * constructors fix cell size and layout; DrawItem then turns a list index into a stored cap or
 * pattern and leaves the white background, the selection tint and the copy to PaintSampleCell.
 */
#include "resources/cap_painters.h"

#include "foundation/resources/item_reference.h"
#include "resources/cap_samples.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_server.h"
#include "resources/pick_list_helpers.h"
#include "resources/shape_cells.h"

namespace zn {

TEndCapPainter::TEndCapPainter(TRef<IDynamicServer> server, bool mirrored, int32_t choiceRows, int32_t columns)
    : TStoredDynamicPainter(std::move(server)), Mirrored(mirrored) {
  SetCatalogueLayout(*this, 56, 56, 0, 0, columns, choiceRows);
}

void TEndCapPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  // An entry without a server index leaves its cell unpainted, whereas a null cap further down
  // still shows the bare line stub.
  if (ListToServerIndex(index) == kNotFoundRef) return;
  const auto* cap = PickListItem<TStoredEndCap>(*this, *Server, index);
  PaintSampleCell(canvas, rect, selected, [&](QPainter& painter, const TRect& cell) {
    DrawCapSample(cap, painter, InsetRect(cell, 5), Mirrored);
  });
}

TDashCapPainter::TDashCapPainter(TRef<IDynamicServer> server, int32_t choiceRows)
    : TStoredDynamicPainter(std::move(server)) {
  SetCatalogueLayout(*this, 161, 16, 0, 0, 1, choiceRows);
}

void TDashCapPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const auto* dash = PickListItem<TStoredDashCap>(*this, *Server, index);
  // DrawDashSample takes a reference, so unlike a cap a missing pattern ends the drawing here.
  if (!dash) return;
  PaintSampleCell(canvas, rect, selected,
           [&](QPainter& painter, const TRect& cell) { DrawDashSample(*dash, painter, InsetRect(cell, 4)); });
}

}  // namespace zn
