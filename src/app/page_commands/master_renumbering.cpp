/*
 * Keeps master references right when page indexes shift. A MapFor function describes the change as
 * old index to new index, and WithMasterRenumbering joins the reference edits it calls for to the
 * step that changes the list. The maps are read against the list as it stands before the change,
 * so the renumbering must be built before that step is executed.
 */
#include "app/page_commands/master_renumbering.h"

#include <algorithm>
#include <utility>

#include "app/page_commands/page_preview.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"

namespace zn {

int32_t MappedMasterIndex(const TPageIndexMap& newIndexOf, int32_t oldMaster) {
  if (oldMaster < 0 || oldMaster >= static_cast<int32_t>(newIndexOf.size())) return -1;
  return newIndexOf[oldMaster];
}

void RemapMasterReference(TPageData& data, const TPageIndexMap& newIndexOf) {
  TPageSizeObj& size = data.Size;
  // While no master is shown the stored index has no effect, so it is left alone.
  if (!size.GetBool(kPageShowMasterSlot)) return;
  const int32_t master = MappedMasterIndex(newIndexOf, size.GetInt(kPageMasterIndexSlot));
  if (master < 0) {
    size.SetBool(kPageShowMasterSlot, false);
    size.SetInt(kPageMasterIndexSlot, 0);
  } else {
    size.SetInt(kPageMasterIndexSlot, master);
  }
}

TRef<TznUndo_PreviewChanges> MakeMasterRenumbering(const TznPagelist& pages, const TPageIndexMap& newIndexOf) {
  TReleaseList<TPreviewData> items;
  const int32_t count = std::min(pages.GetPageCount(), static_cast<int32_t>(newIndexOf.size()));
  for (int32_t i = 0; i < count; ++i) {
    TznPageObj* page = pages.GetPage(i);
    // Removed pages keep their stored reference; only pages that stay are edited.
    if (!page || newIndexOf[i] < 0) continue;
    RecordPageChange(*page, [&](TPageData& data) { RemapMasterReference(data, newIndexOf); }, items);
  }
  return MakePageStep("Renumber Masters", std::move(items));
}

TPageIndexMap MapForInsert(int32_t count, int32_t at, int32_t inserted) {
  TPageIndexMap map(std::max(count, 0));
  // With 4 pages and 2 inserted at 2, the map is 0, 1, 4, 5.
  for (int32_t i = 0; i < count; ++i) map[i] = i < at ? i : i + inserted;
  return map;
}

TPageIndexMap MapForDelete(int32_t count, const std::vector<int32_t>& removed) {
  TPageIndexMap map(std::max(count, 0), 0);
  for (int32_t index : removed)
    if (index >= 0 && index < count) map[index] = -1;
  int32_t next = 0;
  // Survivors are numbered in list order: 5 pages without 1 and 3 give 0, -1, 1, -1, 2.
  for (int32_t& entry : map) entry = entry < 0 ? -1 : next++;
  return map;
}

TPageIndexMap MapForMove(int32_t count, int32_t from, int32_t to) {
  std::vector<int32_t> order(std::max(count, 0));
  for (int32_t i = 0; i < count; ++i) order[i] = i;
  if (from >= 0 && from < count && to >= 0 && to < count) {
    order.erase(order.begin() + from);
    // Here to counts positions after the page was taken out, so it is the page's final index.
    order.insert(order.begin() + to, from);
  }
  TPageIndexMap map(order.size());
  // This inverts order, which lists old indexes by new position. Moving 0 to 2 among 4 pages makes
  // order 1, 2, 0, 3 and the map 2, 0, 1, 3.
  for (int32_t i = 0; i < count; ++i) map[order[i]] = i;
  return map;
}

TRef<TZnUndo> WithMasterRenumbering(TRef<TZnUndo> step, const TznPagelist& pages, const TPageIndexMap& newIndexOf) {
  if (!step) return nullptr;
  TRef<TznUndo_PreviewChanges> renumbering = MakeMasterRenumbering(pages, newIndexOf);
  if (!renumbering) return step;
  // Links first, then the references: undoing restores the references while
  // the pages still stand where they point.
  auto batch = MakeRef<TznBatchUndo>(step->GetCaption(), step->UndoID);
  batch->Add(step.Detach());
  batch->Add(renumbering.Detach());
  return batch;
}

}  // namespace zn
