#pragma once
// The properties of a selection: what every selected object has. The last
// object adds its properties; each earlier one keeps only those it has too.
#include "foundation/data/data_list.h"
#include "foundation/interface_list.h"

namespace zn {

// Adds Obj's properties to List when it has any (IPropHost).
void AddPropsOf(IInterface* obj, TDataList& list);
// List gets the properties that every object of Objects has.
void MergeSelectionProps(const TInterfaceList& objects, TDataList& list);

}  // namespace zn
