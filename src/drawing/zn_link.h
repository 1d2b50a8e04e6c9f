#pragma once
// TZnLink: the node of a document's link tree and the base class of every
// document object (document, page list, pages, and the drawing objects below
// them, nested to any depth).
//
// Ownership: a link owns its children (the child list holds one reference to
// each) and holds a counted reference to its parent. AddChild takes over the
// caller's reference; ExtractChild hands the list's reference back. The
// parent/child cycle is broken by ExtractChild or ClearChildren, and also
// when the last reference from outside a parentless link's subtree goes: the
// link then lets its children go (which repeats the rule below it) so that
// an unreachable subtree does not keep itself alive. A child that someone
// else still holds survives with its own subtree intact.
//
// Status: Status holds the link's own flags, ChildStatus the union of the
// children's Status and ChildStatus. Setting a flag is reported up to the root
// at once; clearing one only marks the ancestors with sfNewChildStatus, and
// RefreshChildStatus or RebuildChildStatus recomputes the union later. Update
// passes test ChildStatus before they descend, so they touch only the
// branches that changed.
//
// The operations that descendants may override are the virtual ones below;
// the remaining interface operations are final.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/link_interfaces.h"
#include "drawing/status_flags.h"
#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"
#include "geometry/vector2d.h"

namespace zn {

class TZnLink : public TRefObj, public IznTreeLink, public IznLinkObj {
 public:
  static const TLinkClass LinkClass;

  // Index -1, everything else empty or zero.
  TZnLink();

  // Before dropping the caller's reference: when only the children hold the
  // link besides, and it has no parent, the children are let go first. (A
  // child dropping its parent reference is not such a release.)
  int32_t _Release() override;

  // ---- Virtual operations ----------------------------------------------------

  // The kind name (or the class name for a kind not in the table), then
  // " (LinkNumber)" and " <SrcLinkNumber>" for the numbers that are set.
  std::string GetDisplayName() const override;
  int32_t GetIconIndex() const override;
  std::string GetHint(const TWorkSpace& units) const override;
  // 2 when the link or one of its descendants is selected, else 1.
  uint8_t GetStateIndex() const override;
  // 0 here; the document answers 1, the page list 2, a page 3, drawing
  // objects the codes of the kind table.
  int32_t GetObjKind() const override;
  bool GetTreeParent(TRef<IznTreeLink>& parent) const override;
  int32_t GetTreeChildCount() const override;
  bool GetTreeChild(int32_t index, TRef<IznTreeLink>& child) const override;
  bool GetExpanded() const override;
  bool GetSelected() const override;
  void SetExpanded(bool value) override;
  bool CanDrag() const override;
  bool CanDrop(const TInterfaceList& items, uint8_t mode, bool isMove) const override;
  bool GetTreeEnabled() const override;
  bool IsSelected() const override;
  const TLinkClass* GetLinkClass() const override;
  TRef<TRefObj> GetObjOfClass(const TLinkClass* aClass) override;
  // Takes Source's sfWarpGroup and sfWarpChild flags and appends clones of its
  // children. Meant for fresh links; a descendant calls this first and then
  // copies its own state.
  virtual void Assign(const TZnLink& source);
  // A new link of the same class (count 0, owned by the caller) with the same
  // link numbers, assigned from this one.
  virtual TRef<TZnLink> Clone() const;
  void Invalidate() override;
  // Hooks of ChangeStatus and ChangeChildStatus.
  void DoStatusSet(TznStatusFlags flags) override;
  void DoStatusCleared(TznStatusFlags flags) override;
  void DoChildStatusSet(TznStatusFlags flags) override;
  // A per-flag event of the document's update passes; for lsUpdateArea the
  // redraw areas are emptied (the flag stays).
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Children --------------------------------------------------------------

  // Inserts Child at Index (appends for a negative Index or one not below the
  // child count) and takes over the caller's reference. A null Child is
  // ignored; the link itself fails with "Adding Selfref!". A link has one
  // parent at a time: to move it, extract it first.
  void AddChild(TZnLink* child, int32_t index, bool notify);
  // Removes child Index without releasing it and hands the list's reference to
  // the caller; null for a bad index.
  TRef<TZnLink> ExtractChild(int32_t index);
  // Takes the whole subtree apart: children and their descendants lose their
  // parents and are released.
  void ClearChildren();
  int32_t GetChildCount() const;
  int32_t GetCount() const final { return GetChildCount(); }
  // No count added; null for a bad index.
  TZnLink* GetChildObj(int32_t index) const;
  bool GetChild(int32_t index, TRef<IznLinkObj>& child) const final;
  int32_t IndexOfChild(const TZnLink* child) const;
  bool IsValidChildIndex(int32_t index) const;

  // ---- Parent ----------------------------------------------------------------

  // Releases the current parent and holds Parent with one count added.
  void SetParent(TZnLink* parent);
  bool GetParent(TRef<IznLinkObj>& parent) const final;
  // No count added.
  TZnLink* GetParentLink() const { return parent_; }

  // ---- Status ----------------------------------------------------------------

  TznStatusFlags GetStatus() const final { return status_; }
  TznStatusFlags GetChildStatus() const final { return childStatus_; }
  // Raw writes; nothing is told.
  void SetStatus(TznStatusFlags value) final { status_ = value; }
  void SetChildStatus(TznStatusFlags value) final { childStatus_ = value; }
  TznStatusFlags GetAllStatus() const { return status_ + childStatus_; }
  // Sets or clears Flags in Status, reports the change upward (Propagate) and
  // calls DoStatusSet or DoStatusCleared; returns the flags that changed.
  TznStatusFlags ChangeStatus(TznStatusFlags flags, bool value, bool propagate) final;
  TznStatusFlags ChangeChildStatus(TznStatusFlags flags, bool value) final;
  // ChangeStatus without hooks and with a coarser report to the parent.
  void ModifyStatus(TznStatusFlags flags, bool value, bool propagate);
  void AddChildStatus(TznStatusFlags flags, bool notify);
  void ModifyChildrenStatus(TznStatusFlags flags, bool value, bool recursive, bool propagate);
  // Recomputes ChildStatus where sfNewChildStatus marks it stale.
  void RefreshChildStatus(bool notifyParent) final;
  // Recomputes ChildStatus, descending into marked children; the parent is not told.
  void RebuildChildStatus();
  // Removes Flags from the subtree without hooks.
  void ClearStatusDeep(TznStatusFlags flags, bool notifyParent) final;
  bool HasStatus(TznStatusFlag flag, bool includeChildren) const final;
  bool HasAnyStatus(TznStatusFlags flags, bool includeChildren) const final;
  // The first link of the subtree in pre-order whose Status has any of Flags.
  TRef<IznLinkObj> FindByStatus(TznStatusFlags flags) final;

  // ---- Tag, index and link numbers -------------------------------------------

  int32_t GetTag() const final { return tag_; }
  void SetTag(int32_t value) final { tag_ = value; }
  int32_t GetIndex() const final { return index_; }
  void SetIndex(int32_t value) final { index_ = value; }
  void ReindexChildren(bool recursive) final;
  int32_t GetLinkNumber() const final { return linkNumber_; }
  int32_t GetSrcLinkNumber() const final { return srcLinkNumber_; }
  void SetLinkNumber(int32_t value) final { linkNumber_ = value; }
  void SetSrcLinkNumber(int32_t value) final { srcLinkNumber_ = value; }
  // This link or (Recursive) the first match below it, depth-first; no count added.
  TZnLink* FindByLinkNumber(int32_t number, bool recursive) final;

  // ---- Redraw areas ----------------------------------------------------------

  // Merges R into the first stored area it overlaps or touches, or appends it;
  // a rectangle without area is ignored.
  void AddRedrawArea(const TRect2D& r) final;
  const TRedrawAreas& GetRedrawAreas() const final { return redrawAreas_; }
  void ClearRedrawAreas();

 protected:
  ~TZnLink() override;

 private:
  std::unique_ptr<TReleaseList<TZnLink>> children_;  // only while there are children
  TZnLink* parent_ = nullptr;                         // counted
  TznStatusFlags status_;
  TznStatusFlags childStatus_;
  int32_t tag_ = 0;
  TRedrawAreas redrawAreas_;
  bool expanded_ = false;
  int32_t index_ = -1;
  int32_t linkNumber_ = 0;
  int32_t srcLinkNumber_ = 0;
};

}  // namespace zn
