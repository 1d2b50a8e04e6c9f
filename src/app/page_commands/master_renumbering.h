#pragma once
// Pages name their master page by its index in the page list (size slot 8,
// live while slot 5 shows a master). Whenever pages are inserted, deleted or
// moved, those indexes must follow in the same undo step, or pages would
// show the wrong master page or none. These helpers build that part of the
// step; the stored format stays as it is.
#include <cstdint>
#include <vector>

#include "document/undo/preview_undo.h"

namespace zn {

class TPageData;
class TznPagelist;

// Where each page of the list goes: NewIndexOf[i] is the new index of the
// page now at index i, -1 for a page that is removed.
using TPageIndexMap = std::vector<int32_t>;

// The new master reference of a page that shows master OldMaster: the
// master's new index, or -1 when the master is removed or unknown.
int32_t MappedMasterIndex(const TPageIndexMap& newIndexOf, int32_t oldMaster);

// Points Data's master reference through the map; a reference to a removed
// page is switched off. For pages not yet in the list (new copies).
void RemapMasterReference(TPageData& data, const TPageIndexMap& newIndexOf);

// "Renumber Masters": one preview change per page that stays and whose
// master reference changes; null when none does.
TRef<TznUndo_PreviewChanges> MakeMasterRenumbering(const TznPagelist& pages, const TPageIndexMap& newIndexOf);

// The maps of the three kinds of change to a list of Count pages.
TPageIndexMap MapForInsert(int32_t count, int32_t at, int32_t inserted);
// Removed holds the indexes that go (any order, repeats and strays ignored).
TPageIndexMap MapForDelete(int32_t count, const std::vector<int32_t>& removed);
TPageIndexMap MapForMove(int32_t count, int32_t from, int32_t to);

// Step with the renumbering that Map asks for, as one batch named like Step
// (Step alone when nothing needs renumbering; null for a null Step).
TRef<TZnUndo> WithMasterRenumbering(TRef<TZnUndo> step, const TznPagelist& pages, const TPageIndexMap& newIndexOf);

}  // namespace zn
