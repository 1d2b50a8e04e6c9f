/*
 * Answers questions about links by walking the tree through its interfaces: upward by repeated
 * ParentOf, downward by GetChild with rising indexes until it returns false. The functions on
 * lists ask each item they use for the needed interface through Supports, so mixed lists are
 * accepted. ListHoldsAncestorOf rests on GetAncestorDistance, and IsLinkDeleting on
 * HasStatusInChain.
 */
#include "drawing/link_tree_utils.h"

#include <algorithm>
#include <vector>

namespace zn {

namespace {

// Dereferences link, so callers test for null first. A none result marks a root and ends the
// upward loops.
TRef<IznLinkObj> ParentOf(IznLinkObj* link) {
  TRef<IznLinkObj> parent;
  link->GetParent(parent);
  return parent;
}

void DumpLink(IznLinkObj* link, const std::string& indent, std::string& text) {
  text += indent;
  text += link->GetLinkClass()->ClassName;
  text += "\r\n";
  text += indent + "\t[ " + StatusFlagsToText(link->GetStatus(), " , ") + " ]\r\n";
  text += indent + "\t{ " + StatusFlagsToText(link->GetChildStatus(), " , ") + " }\r\n";
  text += "\r\n";
  TRef<IznLinkObj> child;
  // Recurses with one more TAB of indent; the first index that GetChild refuses ends the level, so
  // a leaf adds nothing here.
  for (int32_t i = 0; link->GetChild(i, child); ++i) DumpLink(child.get(), indent + "\t", text);
}

}  // namespace

bool LinkHasStatus(IznLinkObj* link, TznStatusFlag flag, bool includeChildren) {
  return link && link->HasStatus(flag, includeChildren);
}

std::string DumpLinkTree(IznLinkObj* link) {
  std::string text;
  if (link) DumpLink(link, "", text);
  text += "------\r\n";
  return text;
}

int32_t GetAncestorDistance(IznLinkObj* link, IznLinkObj* ancestor) {
  if (!ancestor) return -1;
  int32_t distance = 0;
  // The link itself is tested at distance 0, its parent at 1, its grandparent at 2. A null link
  // skips the loop and gives -1.
  for (TRef<IznLinkObj> current(link); current; current = ParentOf(current.get()), ++distance)
    if (current.get() == ancestor) return distance;
  return -1;
}

TRef<IznLinkObj> FindAncestorOfClass(IznLinkObj* link, const TLinkClass* aClass) {
  for (TRef<IznLinkObj> current(link); current; current = ParentOf(current.get()))
    if (current->GetLinkClass() == aClass) return current;
  return nullptr;
}

int32_t GetLinkIndexInParent(IznLinkObj* link) {
  if (!link) return -1;
  const TRef<IznLinkObj> parent = ParentOf(link);
  if (!parent) return -1;
  TRef<IznLinkObj> child;
  for (int32_t i = 0; parent->GetChild(i, child); ++i)
    if (child.get() == link) return i;
  return -1;
}

TRef<IznLinkObj> GetRootLink(IznLinkObj* link) {
  TRef<IznLinkObj> root(link);
  if (!root) return root;
  // Root advances only while there is a parent, so it still holds the last real link when the walk
  // runs out.
  for (TRef<IznLinkObj> parent = ParentOf(root.get()); parent; parent = ParentOf(root.get())) root = parent;
  return root;
}

bool HasStatusInChain(IznLinkObj* link, IznLinkObj* stopAt, TznStatusFlags flags) {
  // StopAt is compared before its status is read, so its own flags do not count, and link equal to
  // stopAt gives false. With a null stopAt the walk includes the root.
  for (TRef<IznLinkObj> current(link); current && current.get() != stopAt; current = ParentOf(current.get()))
    if (current->GetStatus().Intersects(flags)) return true;
  return false;
}

bool IsLinkDeleting(IInterface* link, IznLinkObj* stopAt) {
  const TRef<IznLinkObj> linkObj = Supports<IznLinkObj>(link);
  return linkObj && HasStatusInChain(linkObj.get(), stopAt, {lsDeleting});
}

void SetLinksTag(const TInterfaceList& list, int32_t tag) {
  for (const TRef<IInterface>& item : list)
    if (const TRef<IznLinkObj> link = Supports<IznLinkObj>(item)) link->SetTag(tag);
}

void ReindexParentsOf(const TInterfaceList& list) {
  std::vector<TRef<IznLinkObj>> parents;
  for (const TRef<IInterface>& item : list) {
    const TRef<IznLinkObj> link = Supports<IznLinkObj>(item);
    if (!link) continue;
    if (TRef<IznLinkObj> parent = ParentOf(link.get())) {
      // Parents' tags serve as scratch space, so callers cannot keep values in them across this
      // call. All are marked before any is renumbered: a parent with three listed children is
      // collected three times, but its first turn sets the tag to 0 and the other two are skipped.
      parent->SetTag(-1);
      parents.push_back(std::move(parent));
    }
  }
  // The tag marks a parent as not yet renumbered.
  for (const TRef<IznLinkObj>& parent : parents) {
    if (!ParentOf(parent.get()) || parent->GetTag() != -1) continue;
    parent->SetTag(0);
    parent->ReindexChildren(false);
  }
}

int32_t GetFirstLinkKind(const TInterfaceList& list) {
  if (list.empty()) return 0;
  const TRef<IznTreeLink> first = Supports<IznTreeLink>(list.front());
  return first ? first->GetObjKind() : 0;
}

bool ListHoldsAncestorOf(const TInterfaceList& list, IznLinkObj* link) {
  if (!link) return false;
  return std::any_of(list.begin(), list.end(), [link](const TRef<IInterface>& item) {
    const TRef<IznLinkObj> candidate = Supports<IznLinkObj>(item);
    // Above 0 leaves out both the link itself, at distance 0, and unrelated items, at -1.
    return candidate && GetAncestorDistance(link, candidate.get()) > 0;
  });
}

TInterfaceList SortLinksByIndex(const TInterfaceList& list) {
  std::vector<TLinkSortObj> sorting;
  for (const TRef<IInterface>& item : list)
    if (TRef<IznLinkObj> link = Supports<IznLinkObj>(item)) {
      // Read into a local first: braces evaluate left to right, so a GetIndex call inside them
      // would come after link had been moved from.
      const int32_t index = link->GetIndex();
      sorting.push_back({std::move(link), index});
    }
  std::sort(sorting.begin(), sorting.end(),
            [](const TLinkSortObj& a, const TLinkSortObj& b) { return a.Index < b.Index; });
  TInterfaceList sorted;
  sorted.reserve(sorting.size());
  for (TLinkSortObj& s : sorting) sorted.emplace_back(std::move(s.Link));
  return sorted;
}

}  // namespace zn
