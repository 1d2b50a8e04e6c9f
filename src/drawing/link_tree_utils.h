#pragma once
// Functions on links and on lists of links. Every link or list argument may be
// none (null, or an empty list); the answer is then -1, false, 0 or none as
// each function states. List items without the interface a function needs
// are skipped.
#include <cstdint>
#include <string>

#include "drawing/link_interfaces.h"
#include "drawing/status_flags.h"
#include "foundation/interface_list.h"

namespace zn {

// Flag in Link's Status or (IncludeChildren) ChildStatus; false for none.
bool LinkHasStatus(IznLinkObj* link, TznStatusFlag flag, bool includeChildren);

// A listing of the subtree for diagnosis: per link its class name, its Status
// in "[ ... ]" and its ChildStatus in "{ ... }", one TAB deeper per level, a
// blank line after each link and "------" at the end; lines end in CR LF.
std::string DumpLinkTree(IznLinkObj* link);

// Parent steps from Link up to Ancestor (0 for the same link); -1 when either
// is none or Ancestor is not above Link.
int32_t GetAncestorDistance(IznLinkObj* link, IznLinkObj* ancestor);
// Link or its nearest ancestor whose class is exactly AClass (descendant
// classes do not match).
TRef<IznLinkObj> FindAncestorOfClass(IznLinkObj* link, const TLinkClass* aClass);
// Position among the parent's children; -1 without link or parent.
int32_t GetLinkIndexInParent(IznLinkObj* link);
// The topmost ancestor (Link itself at a root).
TRef<IznLinkObj> GetRootLink(IznLinkObj* link);
// Link or one of its ancestors below StopAt has any of Flags in its own
// Status; the walk ends at StopAt or above the root.
bool HasStatusInChain(IznLinkObj* link, IznLinkObj* stopAt, TznStatusFlags flags);
// Link (when it is a link) or an ancestor below StopAt is being deleted.
bool IsLinkDeleting(IInterface* link, IznLinkObj* stopAt);

void SetLinksTag(const TInterfaceList& list, int32_t tag);
// Renumbers the children of the listed links' parents after the listed links
// were moved; each parent once, and parents at the top of the tree not at all.
void ReindexParentsOf(const TInterfaceList& list);
// GetObjKind of the first item; 0 when the list is empty or the first item is
// no tree link.
int32_t GetFirstLinkKind(const TInterfaceList& list);
// An item is a proper ancestor of Link.
bool ListHoldsAncestorOf(const TInterfaceList& list, IznLinkObj* link);

// A link with the index it had when sorting began.
struct TLinkSortObj {
  TRef<IznLinkObj> Link;
  int32_t Index;
};
// The links of List in ascending GetIndex order (equal indexes in no defined
// order); empty (none) when List holds no link.
TInterfaceList SortLinksByIndex(const TInterfaceList& list);

}  // namespace zn
