#pragma once
// What the pick-list painters of the resource kinds share: the item a list
// position shows, and the layout of a list that shows only the catalogue.
#include <cstdint>

#include "drawing/dynamic_painter.h"
#include "foundation/resources/item_reference.h"

namespace zn {

// The item of kind T at list position Index (borrowed); null when the
// position shows nothing or an item of another kind.
template <class T>
const T* PickListItem(const IDynamicPainter& painter, const IDynamicServer& server, int32_t index) {
  const int32_t serverIndex = painter.ListToServerIndex(index);
  if (serverIndex == kNotFoundRef) return nullptr;
  return dynamic_cast<const T*>(IsChoiceRef(serverIndex) ? server.GetChoiceItem(ChoiceRefIndex(serverIndex))
                                                         : server.GetActiveItem(serverIndex));
}

// Cells of CellWidth x CellHeight, a preview of PreviewWidth x
// PreviewHeight (0 for none), Columns columns of ChoiceRows catalogue rows;
// no active rows and no extra entry.
inline void SetCatalogueLayout(TBaseDynamicPainter& painter, int32_t cellWidth, int32_t cellHeight,
                               int32_t previewWidth, int32_t previewHeight, int32_t columns, int32_t choiceRows) {
  painter.ItemWidth = cellWidth;
  painter.ItemHeight = cellHeight;
  painter.PreviewWidth = previewWidth;
  painter.PreviewHeight = previewHeight;
  painter.Columns = columns;
  painter.ChoiceRows = choiceRows;
  painter.ActiveRows = 0;
  painter.MoreItemsText.clear();
}

}  // namespace zn
