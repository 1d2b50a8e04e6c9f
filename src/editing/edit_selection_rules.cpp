/*
 * Decides which objects an edit mode can work on and derives its starting selection.
 * InitialModeSelection runs the rules in sequence: empty or narrow the list, drop what
 * ModePassesItem refuses, remove nested items, then cut to one. The nesting step writes link tags
 * on the objects themselves, so tags set earlier for another purpose are lost.
 */
#include "editing/edit_selection_rules.h"

#include <algorithm>

#include "editing/edit_mode_table.h"

namespace zn {
namespace {

void TagDescendants(IznLinkObj& link, int32_t tag) {
  const int32_t count = link.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    TRef<IznLinkObj> child;
    if (!link.GetChild(i, child) || !child) continue;
    child->SetTag(tag);
    TagDescendants(*child, tag);
  }
}

}  // namespace

// Tagging all items before clearing descendants matters: in a single loop a child listed after its
// parent would be set back to 1. With parent A and child B both listed, both get 1, the walk below
// A sets B to 0, and B goes. Items without a link are dropped too.
void RemoveNestedItems(TInterfaceList& items) {
  for (const auto& item : items)
    if (TRef<IznLinkObj> link = Supports<IznLinkObj>(item)) link->SetTag(1);
  for (const auto& item : items)
    if (TRef<IznLinkObj> link = Supports<IznLinkObj>(item)) TagDescendants(*link, 0);
  std::erase_if(items, [](const TRef<IInterface>& item) {
    TRef<IznLinkObj> link = Supports<IznLinkObj>(item);
    return !link || link->GetTag() != 1;
  });
}

bool LinkInheritsFrom(const IznLinkObj* link, std::string_view className) {
  if (!link) return false;
  for (const TLinkClass* c = link->GetLinkClass(); c; c = c->BaseClass)
    if (c->ClassName == className) return true;
  return false;
}

bool ModeAcceptsEditable(int32_t modeID, IEditable* object) {
  if (!object || modeID == kModePaste) return false;
  TRef<IznLinkObj> link = Supports<IznLinkObj>(object);
  if (modeID == kModeSmoothLine &&
      !(LinkInheritsFrom(link.get(), kCurveObjClassName) || LinkInheritsFrom(link.get(), kImageShapeClassName)))
    return false;
  if (link && link->HasStatus(sfWarpChild, false) && !LinkInheritsFrom(link.get(), kEffectObjClassName)) return false;
  const int32_t required = RequiredEditFlags(modeID);
  return (object->GetEditFlags() & required) == required;
}

bool ModePassesItem(int32_t modeID, IInterface* item) {
  TRef<IEditable> editable = Supports<IEditable>(item);
  return editable && ModeAcceptsEditable(modeID, editable.get());
}

TInterfaceList FilterModeItems(int32_t modeID, const TInterfaceList& items) {
  TInterfaceList result;
  result.reserve(items.size());
  for (const auto& item : items)
    if (ModePassesItem(modeID, item.get())) result.push_back(item);
  return result;
}

TInterfaceList InitialModeSelection(int32_t modeID, const TInterfaceList& selected,
                                    const TOpenContourTest& hasOpenContour) {
  TInterfaceList items = selected;
  if (ModeEmptiesSelection(modeID)) items.clear();
  if (modeID == kModeSketch) {
    // This search comes before the mode filter, so if the object found is then refused, no later
    // one takes its place.
    const auto open = std::find_if(items.begin(), items.end(), [&](const TRef<IInterface>& item) {
      return hasOpenContour && hasOpenContour(item.get());
    });
    items = open == items.end() ? TInterfaceList() : TInterfaceList{*open};
  }
  // Running backwards keeps the indices still to be visited valid after an erase.
  for (size_t i = items.size(); i-- > 0;)
    if (!ModePassesItem(modeID, items[i].get())) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
  RemoveNestedItems(items);
  // The cut comes last: when a child is listed before its selected parent, the child is already
  // gone and the parent is the one kept.
  if (ModeKeepsFirstOnly(modeID) && items.size() > 1) items.resize(1);
  return items;
}

}  // namespace zn
