#pragma once
// An object's answer for one of its properties exactly as it publishes it:
// a copy of the item with ID that Publish puts into an empty list, or null
// when it publishes none.
#include <cstdint>
#include <memory>

#include "foundation/data/data_list.h"

namespace zn {

template <class TPublish>
std::unique_ptr<TData> PublishedItem(int32_t id, TPublish&& publish) {
  TDataList list;
  publish(list);
  const TData* item = list.Find(id);
  return item ? item->Clone() : nullptr;
}

}  // namespace zn
