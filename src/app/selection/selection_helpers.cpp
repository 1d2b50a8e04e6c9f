/*
 * Supplies the shared groundwork of the selection commands: reading the selection, finding its
 * working parent, and describing moves, insertions and removals as link-change records gathered
 * into one step. RebuildMarkedSelection drives the larger commands: it marks the selected children
 * by tag, lets a callback fill the Keep and Remove lists, and derives the records from those
 * lists. Tags on the links are its shared state, so they are reset before each run.
 */
#include "app/selection/selection_helpers.h"

#include <algorithm>
#include <utility>

#include "document/zn_document.h"
#include "drawing/link_tree_utils.h"

namespace zn {

TZnLink* AsLink(const TRef<IInterface>& item) { return dynamic_cast<TZnLink*>(item.get()); }

TRef<IInterface> AsItem(TZnLink* link) { return TRef<IInterface>(static_cast<IznLinkObj*>(link)); }

const TInterfaceList& SelectionOf(const TZnDocument* doc) {
  // A static list, because the function returns a reference that must outlive the call.
  static const TInterfaceList kNone;
  return doc && doc->Selection ? doc->Selection->GetList() : kNone;
}

TRef<IznLinkObj> GetSelectionParent(const TInterfaceList& list) {
  if (list.empty()) return nullptr;
  TRef<IznLinkObj> first = Supports<IznLinkObj>(list.front());
  TRef<IznLinkObj> parent;
  if (first) first->GetParent(parent);
  return parent;
}

TInterfaceList FilterLinksByParent(const TInterfaceList& list, const IznLinkObj* parent) {
  TInterfaceList items;
  for (const TRef<IInterface>& item : list) {
    TRef<IznLinkObj> link = Supports<IznLinkObj>(item);
    TRef<IznLinkObj> itsParent;
    if (link && link->GetParent(itsParent) && itsParent.get() == parent) items.push_back(item);
  }
  return items;
}

TLinkChanges MakeSiblingOrderChanges(const TInterfaceList& list, const IznLinkObj* parent) {
  // The sort and the records below read stored indexes, which may be out of date until the parents
  // are renumbered.
  ReindexParentsOf(list);
  std::vector<TZnLink*> links;
  for (const TRef<IInterface>& item : list) {
    TZnLink* link = AsLink(item);
    if (!link || link->GetParentLink() == nullptr || static_cast<IznLinkObj*>(link->GetParentLink()) != parent)
      continue;
    // A link listed twice moves once.
    if (std::find(links.begin(), links.end(), link) == links.end()) links.push_back(link);
  }
  std::stable_sort(links.begin(), links.end(),
                   [](const TZnLink* a, const TZnLink* b) { return a->GetIndex() < b->GetIndex(); });
  TLinkChanges changes;
  for (TZnLink* link : links) {
    TZnLink* p = link->GetParentLink();
    changes.push_back(MakeLinkChange(link, p, link->GetIndex(), p, link->GetIndex()));
  }
  return changes;
}

TRef<TznLinkChange> MakeLinkChange(TZnLink* link, TZnLink* oldParent, int32_t oldIndex, TZnLink* newParent,
                                   int32_t newIndex) {
  // Without a parent the index is forced to -1, whatever the caller passed.
  return MakeRef<TznLinkChange>(link, oldParent, oldParent ? oldIndex : -1, newParent, newParent ? newIndex : -1);
}

TRef<TznUndo_LinkChange> MakeLinkChangeStep(const std::string& caption, TLinkChanges changes, int32_t editMode) {
  if (changes.empty()) return nullptr;
  // Ordering by parent address merely brings records of one parent together; the order among
  // parents means nothing. The sort is stable, so links with no old parent, all at index -1, keep
  // the order in which they were added.
  std::stable_sort(changes.begin(), changes.end(), [](const TRef<TznLinkChange>& a, const TRef<TznLinkChange>& b) {
    if (a->OldParent != b->OldParent) return std::less<const TZnLink*>()(a->OldParent.get(), b->OldParent.get());
    return a->OldIndex < b->OldIndex;
  });
  auto step = MakeRef<TznUndo_LinkChange>(caption, editMode);
  for (TRef<TznLinkChange>& change : changes) step->AddChange(change.Detach());
  return step;
}

TZnLink* WorkingParentOf(const TZnDocument* doc) {
  // The tree holds the parent; the reference returned here is not needed.
  return dynamic_cast<TZnLink*>(GetSelectionParent(SelectionOf(doc)).get());
}

void TRebuildLists::Replace(TZnLink* child, const std::vector<TRef<TZnLink>>& replacements) {
  if (replacements.empty()) {
    child->SetTag(kTagUntouched);
    Keep.emplace_back(child);
    return;
  }
  Remove.emplace_back(child);
  for (const TRef<TZnLink>& link : replacements) AddNew(link.get());
}

void TRebuildLists::AddNew(TZnLink* link) {
  // The tag is what later earns the link a record; a link put into Keep without it counts as a
  // child that stays.
  link->SetTag(kTagNew);
  Keep.emplace_back(link);
}

// Keep ends up as the parent's complete new child order. With children A, B, C and B replaced by X
// and Y, Keep is A, X, Y, C: B is recorded as leaving index 1, X enters at 1 and Y at 2, and A and
// C need no record.
TRef<TznUndo_LinkChange> RebuildMarkedSelection(const TZnDocument* doc, const std::string& caption,
                                                const TRebuildItemStep& step, const TRebuildMarkFilter& keepMark) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  // The old indexes recorded for removed children come from GetIndex, so they must be current.
  parent->ReindexChildren(true);
  std::vector<TZnLink*> children;
  for (int32_t i = 0; i < parent->GetChildCount(); ++i) children.push_back(parent->GetChildObj(i));
  // Clears what an earlier command may have left: an old kTagNew on an unselected child would have
  // it recorded as moved.
  for (TZnLink* child : children) child->SetTag(kTagUntouched);
  for (const TRef<IInterface>& item : SelectionOf(doc)) {
    TZnLink* link = AsLink(item);
    if (!link) continue;
    link->SetTag(kTagUntouched);
    // A selected link under another parent has its tag reset but is not marked, so the step is not
    // called for it.
    if (link->GetParentLink() == parent && (!keepMark || keepMark(link))) link->SetTag(kTagMarked);
  }

  TRebuildLists lists;
  for (TZnLink* child : children) {
    // Every child must reach a list, kept ones included, since their presence in Keep shifts the
    // places of the links after them.
    if (child->GetTag() == kTagMarked)
      step(child, lists);
    else
      lists.Keep.emplace_back(child);
  }

  TLinkChanges changes;
  for (const TRef<TZnLink>& link : lists.Remove) {
    TZnLink* from = link->GetParentLink();
    changes.push_back(MakeLinkChange(link.get(), from, link->GetIndex(), nullptr, -1));
  }
  for (size_t k = 0; k < lists.Keep.size(); ++k) {
    TZnLink* link = lists.Keep[k].get();
    if (link->GetTag() != kTagNew) continue;
    TZnLink* from = link->GetParentLink();
    // The position k counts the untouched children too, which makes it the index in the final
    // order. A freshly made link has no parent yet and is recorded as coming from none.
    changes.push_back(MakeLinkChange(link, from, from ? link->GetIndex() : -1, parent, static_cast<int32_t>(k)));
  }
  return MakeLinkChangeStep(caption, std::move(changes));
}

}  // namespace zn
