#include "resources/colour/spot_colour_list.h"

#include <algorithm>
#include <memory>

#include "foundation/general_utils.h"
#include "foundation/ref_obj_list.h"

namespace zn {

TSpotColorList::~TSpotColorList() { FreeListObjects(records_); }

int32_t TSpotColorList::Add(const TSpotColorRec& rec, bool keepID) {
  auto copy = std::make_unique<TSpotColorRec>(rec);
  if (keepID)
    NextID = std::max(NextID, rec.ID);
  else
    copy->ID = ++NextID;
  // Records arrive in ID order from stored files and new IDs are the highest,
  // so this is the end of the list unless a kept ID comes out of order.
  auto at = std::upper_bound(records_.begin(), records_.end(), copy->ID,
                             [](int32_t key, const TSpotColorRec* r) { return key < r->ID; });
  records_.insert(at, copy.get());
  ++Count;
  return copy.release()->ID;
}

void TSpotColorList::Clear() {
  FreeListObjects(records_);
  NextID = 0;
  Count = 0;
}

bool TSpotColorList::FindIndex(int32_t id, int32_t& index) const { return FindRefObjIndex(records_, id, index); }

const TSpotColorRec* TSpotColorList::FindByID(int32_t id) const { return FindRefObj(records_, id); }

const TSpotColorRec* TSpotColorList::GetRecord(int32_t index) const {
  return index >= 0 && index < Count ? records_[index] : nullptr;
}

}  // namespace zn
