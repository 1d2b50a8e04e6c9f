/*
 * Maps the server's active items to positions in the shown list and back, leaving out unused ones.
 * Both maps are rebuilt after the base class refresh, and the count is read from them.
 */
#include "drawing/stored_dynamic_painter.h"

#include "foundation/resources/item_reference.h"

namespace zn {

int32_t TStoredDynamicPainter::GetActiveCount() const { return static_cast<int32_t>(ActiveListToServer.size()); }

void TStoredDynamicPainter::Refresh(int32_t index) {
  TBaseDynamicPainter::Refresh(index);
  BuildActiveMap();
}

void TStoredDynamicPainter::ClearMaps() {
  TBaseDynamicPainter::ClearMaps();
  ActiveServerToList.clear();
  ActiveListToServer.clear();
}

void TStoredDynamicPainter::BuildActiveMap() {
  const int32_t count = Server->GetActiveCount();
  ActiveServerToList.assign(count, kNotFoundRef);
  ActiveListToServer.clear();
  for (int32_t i = 0; i < count; ++i) {
    // Usage counts 2, 0, 1 give ActiveListToServer {0, 2} and ActiveServerToList {0, kNotFoundRef,
    // 1}.
    TStorageItem* item = Server->GetActiveItem(i);
    if (!item || item->UsageCount <= 0) continue;
    const int32_t pos = static_cast<int32_t>(ActiveListToServer.size());
    item->ListIndex = pos;
    ActiveListToServer.push_back(i);
    ActiveServerToList[i] = pos;
  }
}

}  // namespace zn
