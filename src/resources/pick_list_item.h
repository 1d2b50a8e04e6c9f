#pragma once
// The resource item a pick-list position shows, as the painters of each
// resource kind need it.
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

}  // namespace zn
