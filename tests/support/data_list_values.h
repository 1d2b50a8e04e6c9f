#pragma once
// Values read out of a property list by id.
#include <cstdint>

#include "foundation/data/data_list.h"

namespace zn::test {

// The integer under Id; -999 when the list has no such item.
inline int32_t IntOf(const TDataList& list, int32_t id) {
  int32_t value = -999;
  if (const TData* item = list.Find(id)) item->GetInt(value);
  return value;
}

}  // namespace zn::test
