#include "app/selection/relink_commands.h"

#include <algorithm>
#include <vector>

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

// The path of child indexes from the root, for ordering links as the tree
// shows them.
std::vector<int32_t> TreePath(const TZnLink* link) {
  std::vector<int32_t> path;
  for (; link && link->GetParentLink(); link = link->GetParentLink()) path.push_back(PlaceOf(link));
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

TRef<TznUndo_LinkChange> RelinkLinks(TZnLink* target, const TInterfaceList& links, uint8_t mode) {
  if (!target || (mode != kDropAbove && mode != kDropOnto && mode != kDropBelow)) return nullptr;
  TZnLink* parent = mode == kDropOnto ? target : target->GetParentLink();
  if (!parent) return nullptr;
  std::vector<TZnLink*> moved;
  for (const TRef<IInterface>& item : links) {
    auto* link = dynamic_cast<TZnLink*>(item.get());
    if (!link || !link->GetParentLink() || std::find(moved.begin(), moved.end(), link) != moved.end()) continue;
    // A link cannot go into itself or below itself.
    if (IsWithin(parent, link) || link == target) return nullptr;
    moved.push_back(link);
  }
  if (moved.empty()) return nullptr;
  std::stable_sort(moved.begin(), moved.end(),
                   [](const TZnLink* a, const TZnLink* b) { return TreePath(a) < TreePath(b); });

  // The parent's children as they will be: those that stay, with the moved
  // links put in at the drop place.
  std::vector<TZnLink*> order;
  for (int32_t i = 0; i < parent->GetChildCount(); ++i)
    if (TZnLink* child = parent->GetChildObj(i); std::find(moved.begin(), moved.end(), child) == moved.end())
      order.push_back(child);
  auto at = order.end();
  if (mode != kDropOnto) {
    at = std::find(order.begin(), order.end(), target);
    if (mode == kDropBelow) ++at;
  }
  order.insert(at, moved.begin(), moved.end());

  const auto newIndex = [&](const TZnLink* link) {
    return static_cast<int32_t>(std::find(order.begin(), order.end(), link) - order.begin());
  };
  if (std::all_of(moved.begin(), moved.end(), [&](const TZnLink* link) {
        return link->GetParentLink() == parent && PlaceOf(link) == newIndex(link);
      }))
    return nullptr;
  // Every moved link gets its entry, also one that ends where it was: the
  // step takes them all out and puts them all back in order.
  auto step = MakeRef<TznUndo_LinkChange>("Relink Selection", 0);
  for (TZnLink* link : moved)
    step->AddChange(new TznLinkChange(link, link->GetParentLink(), PlaceOf(link), parent, newIndex(link)));
  return step;
}

}  // namespace zn
