/*
 * Builds the undo steps that group the selected children of the working parent or dissolve the
 * containers among them. GroupSelected redirects the sibling records to a new group, and
 * UngroupSelected computes the parent's new child order in one pass. UngroupAllSelected leaves the
 * order to RebuildMarkedSelection and just sorts each subtree into links to keep and links to
 * remove.
 */
#include "app/selection/group_commands.h"

#include <set>
#include <vector>

#include "app/selection/object_kinds.h"
#include "app/selection/selection_helpers.h"
#include "document/group/zn_group_obj.h"

namespace zn {
namespace {

// Depth-first: a link with children goes, its childless descendants stay
// (effect objects go with their container).
void CollectUngroupLeaves(TZnLink* link, TRebuildLists& lists) {
  if (link->GetChildCount() == 0) {
    // A childless effect object goes into neither list, so it leaves together with its container.
    if (!IsEffectObjKind(ObjKindOf(link))) lists.AddNew(link);
    return;
  }
  // The container is tagged and listed before its children are visited, so an outer container
  // comes before the ones inside it.
  link->SetTag(kTagMarked);
  lists.Remove.emplace_back(link);
  for (int32_t i = 0; i < link->GetChildCount(); ++i) CollectUngroupLeaves(link->GetChildObj(i), lists);
}

}  // namespace

TRef<TznUndo_LinkChange> GroupSelected(const TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  TLinkChanges records = MakeSiblingOrderChanges(SelectionOf(doc), parent);
  if (records.empty()) return nullptr;
  auto group = MakeRef<TZnGroupObj>();
  // The records are in child order, so the first one holds the lowest index.
  const int32_t lowest = records.front()->OldIndex;
  for (size_t k = 0; k < records.size(); ++k) {
    // The records already hold the old parent and index; only the destination is rewritten. Links
    // at 2, 4 and 5 become children 0, 1 and 2 of a group placed at 2. Nothing below 2 moves, so
    // that index stays right once the links are gone.
    records[k]->NewParent = TRef<TZnLink>(group.get());
    records[k]->NewIndex = static_cast<int32_t>(k);
  }
  records.push_back(MakeLinkChange(group.get(), nullptr, -1, parent, lowest));
  return MakeLinkChangeStep("Group Selected", std::move(records));
}

TRef<TznUndo_LinkChange> UngroupSelected(const TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  std::set<TZnLink*> containers;
  for (const TRef<TznLinkChange>& record : MakeSiblingOrderChanges(SelectionOf(doc), parent))
    if (record->Link->GetChildCount() > 0) containers.insert(record->Link.get());
  if (containers.empty()) return nullptr;
  const bool effectsMoveOut = IsEffectGroupKind(ObjKindOf(parent));

  // P's new child order: each container's moved children in its place.
  TLinkChanges changes;
  // Counts places in the finished order. For A, B with three children, C and D with two, B's
  // children get 1 to 3, C stands at 4 and D's children get 5 and 6.
  int32_t newIndex = 0;
  for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
    TZnLink* child = parent->GetChildObj(i);
    if (!containers.count(child)) {
      ++newIndex;
      continue;
    }
    changes.push_back(MakeLinkChange(child, parent, i, nullptr, -1));
    for (int32_t j = 0; j < child->GetChildCount(); ++j) {
      TZnLink* grandChild = child->GetChildObj(j);
      // Skipped before newIndex advances, so an effect object left behind makes no gap in the new
      // order.
      if (!effectsMoveOut && IsEffectObjKind(ObjKindOf(grandChild))) continue;
      changes.push_back(MakeLinkChange(grandChild, child, j, parent, newIndex++));
    }
  }
  return MakeLinkChangeStep("UnGroup Selected", std::move(changes));
}

TRef<TznUndo_LinkChange> UngroupAllSelected(const TZnDocument* doc) {
  return RebuildMarkedSelection(
      doc, "UnGroup Selected", [](TZnLink* child, TRebuildLists& lists) { CollectUngroupLeaves(child, lists); },
      [](TZnLink* link) { return link->GetChildCount() > 0; });
}

}  // namespace zn
