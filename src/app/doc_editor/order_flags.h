#pragma once
// Where the selection stands among its siblings, for the stacking-order and
// ungroup actions: the children of the first selected object's parent are
// walked in index order, a child counting as marked when it or one of its
// descendants is selected.
#include <cstdint>

#include "foundation/interface_list.h"

namespace zn {

// kOrderCanSendBack, kOrderCanBringForward and kOrderHasChildren (see
// doc_action_table.h); 0 for an empty selection or a first item without
// parent.
uint32_t SelectionOrderFlags(const TInterfaceList& selection);

}  // namespace zn
