#pragma once
// What the selection commands share. Every command is a plain function of a
// document that describes its change as a new undo step (or returns null
// when there is nothing to do) and never changes the link tree itself: the
// caller hands the step to the document's undo manager, which executes it.
//
// The commands work on the selected links that share the parent of the
// first selected link (the working parent P); selected links elsewhere are
// ignored. A link-change step describes P's final child order: every
// inserted or moved link carries its index in that order, since executing
// the step removes first (highest index first) and then inserts from the
// lowest index up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/undo/link_change_undo.h"
#include "drawing/zn_link.h"
#include "foundation/interface_list.h"

namespace zn {

class TZnDocument;

using TLinkChanges = std::vector<TRef<TznLinkChange>>;

// The link behind an interface item; null for anything else.
TZnLink* AsLink(const TRef<IInterface>& item);
// Link as the interface item a selection list holds.
TRef<IInterface> AsItem(TZnLink* link);
// The selected links of Doc; empty for a null document.
const TInterfaceList& SelectionOf(const TZnDocument* doc);

// The parent of the first item; null for an empty list or a first item
// without parent.
TRef<IznLinkObj> GetSelectionParent(const TInterfaceList& list);
// A new list of the items whose parent is Parent, in list order.
TInterfaceList FilterLinksByParent(const TInterfaceList& list, const IznLinkObj* parent);
// Renumbers the parents of the listed links and gives one record per
// distinct item below Parent that keeps it where it is (old and new place
// equal), in index order.
TLinkChanges MakeSiblingOrderChanges(const TInterfaceList& list, const IznLinkObj* parent);

// A new record moving Link from (OldParent, OldIndex) to (NewParent,
// NewIndex); a null parent stands for none.
TRef<TznLinkChange> MakeLinkChange(TZnLink* link, TZnLink* oldParent, int32_t oldIndex, TZnLink* newParent,
                                   int32_t newIndex);
// The edit mode of a step that may run in any.
inline constexpr int32_t kNoEditMode = -1;

// A step of the records sorted by old parent and old index, run in EditMode
// (none unless given); null for no records.
TRef<TznUndo_LinkChange> MakeLinkChangeStep(const std::string& caption, TLinkChanges changes,
                                            int32_t editMode = kNoEditMode);

// The working parent of Doc's selection as a link; null for a null
// document, an empty selection or a first link without parent.
TZnLink* WorkingParentOf(const TZnDocument* doc);

// Tags of the mark-and-rebuild commands.
enum : int32_t { kTagUntouched = 0, kTagMarked = 1, kTagNew = 2 };

// What a mark-and-rebuild command does with one marked child of P: either
// it appends the child to Remove and its replacements (tagged kTagNew) to
// Keep, or it resets the child's tag to kTagUntouched and keeps it.
struct TRebuildLists {
  std::vector<TRef<TZnLink>> Keep;
  std::vector<TRef<TZnLink>> Remove;
  // Child leaves with Replacements in its place (each tagged kTagNew);
  // without replacements it stays, untouched.
  void Replace(TZnLink* child, const std::vector<TRef<TZnLink>>& replacements);
  void AddNew(TZnLink* link);
};
using TRebuildItemStep = std::function<void(TZnLink* child, TRebuildLists& lists)>;
// Selected links decide whether they are marked: true keeps the mark.
using TRebuildMarkFilter = std::function<bool(TZnLink* link)>;

// Marks the selected children of P, lets Step rebuild each marked child in
// child order, and describes the outcome: every removed link leaves its
// parent, every link tagged kTagNew enters P at its place in the new child
// order (moved from where it stands, so that undoing puts a descendant of a
// removed link back into it). Null when nothing was removed or inserted.
TRef<TznUndo_LinkChange> RebuildMarkedSelection(const TZnDocument* doc, const std::string& caption,
                                                const TRebuildItemStep& step,
                                                const TRebuildMarkFilter& keepMark = nullptr);

}  // namespace zn
