/*
 * Gives the property protocol neutral answers, with list writes routed through the single-property
 * setter.
 */
#include "drawing/shapes/zn_persistant.h"

namespace zn {

const TLinkClass TZnPersistant::LinkClass{"TZnPersistant", &TZnLink::LinkClass, NewLinkOf<TZnPersistant>};

std::unique_ptr<TData> TZnPersistant::GetPropData(int32_t) { return nullptr; }

bool TZnPersistant::ExecutePropAction(int32_t) { return false; }

bool TZnPersistant::SetPropData(const TData*) { return false; }

void TZnPersistant::SetPropList(const TDataList& list) {
  // The call is virtual, so an override of SetPropData receives each item; a false result does not
  // stop the loop.
  for (int32_t i = 0; i < list.GetCount(); ++i) SetPropData(list.GetItem(i));
}

void TZnPersistant::GetPropList(TDataList&, uint8_t) {}

void TZnPersistant::GetEditPropList(TDataList&, uint8_t) {}

}  // namespace zn
