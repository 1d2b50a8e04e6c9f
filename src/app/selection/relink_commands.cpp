#include "app/selection/relink_commands.h"

#include <algorithm>
#include <vector>

#include "document/group/zn_group_obj.h"
#include "document/undo/paste_helpers.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/link_tree_utils.h"

namespace zn {
namespace {

// The link's place among its parent's children, looked up: a link's stored
// index may not be up to date.
int32_t PlaceOf(const TZnLink* link) { return link->GetParentLink()->IndexOfChild(link); }

bool IsWithin(const TZnLink* link, const TZnLink* ancestor) {
  for (; link; link = link->GetParentLink())
    if (link == ancestor) return true;
  return false;
}

template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The path of child indexes from the root, for ordering links as the tree
// shows them.
std::vector<int32_t> TreePath(const TZnLink* link) {
  std::vector<int32_t> path;
  for (; link && link->GetParentLink(); link = link->GetParentLink()) path.push_back(PlaceOf(link));
  std::reverse(path.begin(), path.end());
  return path;
}

void SortInTreeOrder(std::vector<TZnLink*>& links) {
  std::stable_sort(links.begin(), links.end(),
                   [](const TZnLink* a, const TZnLink* b) { return TreePath(a) < TreePath(b); });
}

// Onto a link that is itself dragged means right after it.
uint8_t EffectiveMode(const TZnLink* target, const TInterfaceList& links, uint8_t mode) {
  if (mode != kDropOnto) return mode;
  const bool dragged = std::any_of(links.begin(), links.end(), [&](const TRef<IInterface>& item) {
    return dynamic_cast<const TZnLink*>(item.get()) == target;
  });
  return dragged ? uint8_t{kDropBelow} : mode;
}

// The parent the links go into and the index there for a copy; null for a
// mode that places nothing or a sibling target without parent.
TZnLink* DropParent(TZnLink* target, uint8_t mode) {
  if (mode == kDropOnto) return target;
  return mode == kDropAbove || mode == kDropBelow ? target->GetParentLink() : nullptr;
}

// The groups that hold nothing but moved links: they go with the move.
std::vector<TZnLink*> EmptiedGroups(const std::vector<TZnLink*>& moved, const TZnLink* newParent) {
  std::vector<TZnLink*> groups;
  for (const TZnLink* link : moved) {
    TZnLink* parent = link->GetParentLink();
    if (!dynamic_cast<TZnGroupObj*>(parent) || parent == newParent || !parent->GetParentLink() ||
        Holds(groups, parent) || Holds(moved, static_cast<const TZnLink*>(parent)))
      continue;
    bool emptied = true;
    for (int32_t i = 0; i < parent->GetChildCount() && emptied; ++i)
      emptied = Holds(moved, static_cast<const TZnLink*>(parent->GetChildObj(i)));
    if (emptied) groups.push_back(parent);
  }
  return groups;
}

}  // namespace

TRef<TznUndo_LinkChange> RelinkLinks(TZnLink* target, const TInterfaceList& links, uint8_t mode) {
  if (!target) return nullptr;
  mode = EffectiveMode(target, links, mode);
  TZnLink* parent = DropParent(target, mode);
  if (!parent) return nullptr;
  std::vector<TZnLink*> moved;
  for (const TRef<IInterface>& item : links) {
    auto* link = dynamic_cast<TZnLink*>(item.get());
    // The target stays where it is: the others are placed beside it.
    if (!link || link == target || !link->GetParentLink() || Holds(moved, static_cast<const TZnLink*>(link)))
      continue;
    // A link cannot go into itself or below itself.
    if (IsWithin(parent, link)) return nullptr;
    moved.push_back(link);
  }
  if (moved.empty()) return nullptr;
  SortInTreeOrder(moved);
  const std::vector<TZnLink*> emptied = EmptiedGroups(moved, parent);

  // The parent's children as they will be: those that stay, with the moved
  // links put in at the drop place and the emptied groups left out.
  std::vector<TZnLink*> order;
  for (int32_t i = 0; i < parent->GetChildCount(); ++i)
    if (TZnLink* child = parent->GetChildObj(i); !Holds(moved, static_cast<const TZnLink*>(child)))
      order.push_back(child);
  auto at = order.end();
  if (mode != kDropOnto) {
    at = std::find(order.begin(), order.end(), target);
    if (mode == kDropBelow) ++at;
  }
  order.insert(at, moved.begin(), moved.end());
  std::erase_if(order, [&](const TZnLink* link) { return Holds(emptied, link); });

  const auto newIndex = [&](const TZnLink* link) {
    return static_cast<int32_t>(std::find(order.begin(), order.end(), link) - order.begin());
  };
  if (emptied.empty() && std::all_of(moved.begin(), moved.end(), [&](const TZnLink* link) {
        return link->GetParentLink() == parent && PlaceOf(link) == newIndex(link);
      }))
    return nullptr;
  // Every moved link gets its entry, also one that ends where it was: the
  // step takes them all out and puts them all back in order.
  auto step = MakeRef<TznUndo_LinkChange>(kRelinkCaption, 0);
  for (TZnLink* link : moved)
    step->AddChange(new TznLinkChange(link, link->GetParentLink(), PlaceOf(link), parent, newIndex(link)));
  for (TZnLink* group : emptied)
    step->AddChange(new TznLinkChange(group, group->GetParentLink(), PlaceOf(group), nullptr, -1));
  return step;
}

TRef<TznUndo_LinkChange> DragCopyLinks(TZnLink* target, const TInterfaceList& links, uint8_t mode) {
  if (!target) return nullptr;
  mode = EffectiveMode(target, links, mode);
  TZnLink* parent = DropParent(target, mode);
  if (!parent) return nullptr;
  const int32_t index = mode == kDropOnto ? parent->GetChildCount() : PlaceOf(target) + (mode == kDropBelow);
  std::vector<TZnLink*> sources;
  for (const TRef<IInterface>& item : links)
    if (auto* link = dynamic_cast<TZnLink*>(item.get()); link && !Holds(sources, static_cast<const TZnLink*>(link)))
      sources.push_back(link);
  SortInTreeOrder(sources);
  std::vector<TRef<TZnLink>> copies;
  std::vector<TZnLink*> inserted;
  for (const TZnLink* source : sources) {
    copies.push_back(source->Clone());
    inserted.push_back(copies.back().get());
  }
  if (inserted.empty()) return nullptr;
  RenumberLinkNumbers(inserted);
  return MakeInsertLinksUndo(inserted, parent, false, kDragCopyCaption, index);
}

bool DropLinksInTree(TZnDocument* doc, TZnLink* target, const TInterfaceList& links, uint8_t mode, bool isMove) {
  if (!doc || !doc->UndoMan || !target || links.empty() || mode == 0) return false;
  if (!target->CanDrop(links, mode, isMove) || GetFirstLinkKind(links) <= 0 || target->GetObjKind() <= 0)
    return false;
  TRef<TznUndo_LinkChange> step = isMove ? RelinkLinks(target, links, mode) : DragCopyLinks(target, links, mode);
  if (!step) return false;
  doc->UndoMan->AddUndo(step.Detach(), true);
  return true;
}

}  // namespace zn
