/*
 * Implements a node of a reference-counted tree: the list owns the children, and each child holds
 * a count on its parent, a cycle that _Release and ClearChildren take apart. A node keeps its own
 * flags in status_ and a union of its children's flags in childStatus_, which lets searches skip
 * whole subtrees. Changes climb through parent_; when a flag goes away, the union is marked stale
 * with sfNewChildStatus, and RefreshChildStatus or RebuildChildStatus gathers it again later.
 */
#include "drawing/zn_link.h"

#include <typeinfo>

#include "drawing/link_kinds.h"
#include "foundation/assertion.h"

namespace zn {

const TLinkClass TZnLink::LinkClass{"TZnLink", nullptr, NewLinkOf<TZnLink>};

TZnLink::TZnLink() = default;

// Each child holds a count on its parent, so under the ownership rules the
// children are gone before the last reference is; the subtree is still taken
// apart first, as the tree's teardown order requires.
TZnLink::~TZnLink() { ClearChildren(); }

// ---- Tree panel --------------------------------------------------------------

std::string TZnLink::GetDisplayName() const {
  const TLinkKindInfo* kind = FindLinkKind(GetObjKind());
  // An unknown kind falls back to the class name. Link number 3 and source number 7 append " (3)
  // <7>"; a number of 0 or less adds nothing.
  std::string name(kind ? kind->DisplayName : GetLinkClass()->ClassName);
  if (linkNumber_ > 0) name += " (" + std::to_string(linkNumber_) + ")";
  if (srcLinkNumber_ > 0) name += " <" + std::to_string(srcLinkNumber_) + ">";
  return name;
}

int32_t TZnLink::GetIconIndex() const {
  const TLinkImageIndices& images = LinkImageIndices();
  const int32_t image = images.KindImage(GetObjKind());
  if (image >= 0) return image;
  // The document model's own classes have no kind code of their own.
  const std::string_view className = GetLinkClass()->ClassName;
  if (className == "TZnDocument") return images.Document;
  if (className == "TznPagelist") return images.PageList;
  if (className == "TznPageObj") return images.Page;
  return -1;
}

std::string TZnLink::GetHint(const TWorkSpace& /*units*/) const { return {}; }

uint8_t TZnLink::GetStateIndex() const { return HasStatus(sfSelected, true) ? 2 : 1; }

int32_t TZnLink::GetObjKind() const { return 0; }

bool TZnLink::GetTreeParent(TRef<IznTreeLink>& parent) const {
  parent = TRef<IznTreeLink>(parent_);
  return parent_ != nullptr;
}

int32_t TZnLink::GetTreeChildCount() const { return GetChildCount(); }

bool TZnLink::GetTreeChild(int32_t index, TRef<IznTreeLink>& child) const {
  child = TRef<IznTreeLink>(GetChildObj(index));
  return child != nullptr;
}

bool TZnLink::GetExpanded() const { return expanded_; }

bool TZnLink::GetSelected() const { return IsSelected(); }

void TZnLink::SetExpanded(bool value) { expanded_ = value; }

bool TZnLink::CanDrag() const { return false; }

bool TZnLink::CanDrop(const TInterfaceList&, uint8_t, bool) const { return false; }

bool TZnLink::GetTreeEnabled() const { return true; }

bool TZnLink::IsSelected() const { return status_.Contains(sfSelected); }

// ---- Class reference and copying ---------------------------------------------

const TLinkClass* TZnLink::GetLinkClass() const { return &LinkClass; }

TRef<TRefObj> TZnLink::GetObjOfClass(const TLinkClass* aClass) {
  if (aClass && !GetLinkClass()->InheritsFrom(aClass)) return nullptr;
  return TRef<TRefObj>(this);
}

void TZnLink::Assign(const TZnLink& source) {
  // Only the two warp flags are taken over: a source with sfSelected and sfWarpChild passes on
  // sfWarpChild alone. The cloned children are appended to those already here, and Detach hands
  // each clone's reference to the list.
  status_ += source.status_ * TznStatusFlags{sfWarpGroup, sfWarpChild};
  for (int32_t i = 0; i < source.GetChildCount(); ++i)
    AddChild(source.GetChildObj(i)->Clone().Detach(), -1, true);
}

TRef<TZnLink> TZnLink::Clone() const {
  TRef<TZnLink> copy = TRef<TZnLink>::Adopt(GetLinkClass()->Create());
  // A class that does not declare its own class reference would be copied as
  // its base class and lose its own state.
  ZN_ASSERT_MSG(typeid(*copy) == typeid(*this), "Link class reference missing");
  copy->linkNumber_ = linkNumber_;
  copy->srcLinkNumber_ = srcLinkNumber_;
  copy->Assign(*this);
  return copy;
}

void TZnLink::Invalidate() {}

void TZnLink::DoStatusSet(TznStatusFlags) {}

void TZnLink::DoStatusCleared(TznStatusFlags) {}

void TZnLink::DoChildStatusSet(TznStatusFlags) {}

void TZnLink::StatusNotify(TznStatusFlag flag) {
  if (flag == lsUpdateArea) redrawAreas_.clear();
}

// ---- Children ----------------------------------------------------------------

void TZnLink::AddChild(TZnLink* child, int32_t index, bool notify) {
  // The caller's reference passes to the list, and SetParent adds the child's count on this node.
  // SetParent does not take the child out of a former parent's list, so it has to be extracted
  // there first.
  if (!child) return;
  ZN_ASSERT_MSG(child != this, "Adding Selfref!");
  if (!children_) children_ = std::make_unique<TReleaseList<TZnLink>>();
  if (index < 0 || index >= children_->Count())
    children_->Add(child);
  else
    children_->Insert(index, child);
  child->SetParent(this);
  // The union takes in the new child's flags whatever notify says; notify only decides whether the
  // ancestors hear of it.
  AddChildStatus(child->GetAllStatus(), notify);
}

TRef<TZnLink> TZnLink::ExtractChild(int32_t index) {
  if (!IsValidChildIndex(index)) return nullptr;
  TRef<TZnLink> child = TRef<TZnLink>::Adopt(children_->Extract(index));
  child->SetParent(nullptr);
  if (children_->Empty()) children_.reset();
  // childStatus_ may still hold flags that came from this child alone, so it is marked stale.
  ModifyStatus({sfNewChildStatus}, true, true);
  return child;
}

void TZnLink::ClearChildren() {
  if (!children_) return;
  for (TZnLink* child : *children_) {
    // Grandchildren go first, while the child is still attached. Their removal can mark this
    // node's childStatus_ through parent_, which is why it is reset only after the loop.
    child->ClearChildren();
    child->SetParent(nullptr);
  }
  children_->ReleaseAll();
  children_.reset();
  childStatus_ = {};
  ChangeStatus({sfNewChildStatus}, true, true);
}

int32_t TZnLink::_Release() {
  // Count() is the number of owners minus one: equal to the child count, the
  // owners are the children and the caller alone.
  if (!parent_ && children_ && Count() == children_->Count()) {
    // With two children and the caller there are three owners, so Count() is 2. Emptying children_
    // first keeps a nested call out of this branch; the loop then gives back the two counts, and
    // the release at the end drops the caller's.
    const std::unique_ptr<TReleaseList<TZnLink>> children = std::move(children_);
    for (TZnLink* child : *children) child->SetParent(nullptr);
    children->ReleaseAll();
  }
  return TRefObj::_Release();
}

int32_t TZnLink::GetChildCount() const { return children_ ? children_->Count() : 0; }

TZnLink* TZnLink::GetChildObj(int32_t index) const {
  return IsValidChildIndex(index) ? (*children_)[index] : nullptr;
}

bool TZnLink::GetChild(int32_t index, TRef<IznLinkObj>& child) const {
  child = TRef<IznLinkObj>(GetChildObj(index));
  return child != nullptr;
}

int32_t TZnLink::IndexOfChild(const TZnLink* child) const { return children_ ? children_->IndexOf(child) : -1; }

bool TZnLink::IsValidChildIndex(int32_t index) const { return index >= 0 && index < GetChildCount(); }

// ---- Parent ------------------------------------------------------------------

void TZnLink::SetParent(TZnLink* parent) {
  if (parent == parent_) return;
  TZnLink* old = parent_;
  parent_ = zn::AddRef(parent);
  // A child letting its parent go is no outside release: the parent stays
  // whole for its remaining children (ClearChildren relies on that).
  if (old) old->TRefObj::_Release();
}

bool TZnLink::GetParent(TRef<IznLinkObj>& parent) const {
  parent = TRef<IznLinkObj>(parent_);
  return parent_ != nullptr;
}

// ---- Status ------------------------------------------------------------------

TznStatusFlags TZnLink::ChangeStatus(TznStatusFlags flags, bool value, bool propagate) {
  // Returns the flags that really changed. Setting sfSelected and sfWarpGroup on a link already
  // selected yields sfWarpGroup: the parent is told of that one, while the hook gets both. When
  // nothing changes, neither is called.
  const TznStatusFlags old = status_;
  TznStatusFlags changed;
  if (value) {
    status_ = old + flags;
    changed = flags - old;
  } else {
    status_ = old - flags;
    changed = flags * old;
  }
  if (changed.Empty()) return changed;
  if (propagate && parent_) parent_->ChangeChildStatus(changed, value);
  // The hooks see what was asked for, not only what changed.
  if (value)
    DoStatusSet(flags);
  else
    DoStatusCleared(flags);
  return changed;
}

TznStatusFlags TZnLink::ChangeChildStatus(TznStatusFlags flags, bool value) {
  const TznStatusFlags old = childStatus_;
  TznStatusFlags changed;
  if (value) {
    childStatus_ = old + flags;
    changed = flags - old;
    if (!changed.Empty()) {
      DoChildStatusSet(changed);
      // The climb ends at the first ancestor whose union already has all the flags.
      if (parent_) parent_->ChangeChildStatus(flags, true);
    }
  } else {
    // The clearing itself does not climb: ancestors keep the flag in their unions until a refresh
    // gathers them anew.
    childStatus_ = old - flags;
    changed = flags * old;
    // Another child may still carry the flag: only mark the union as stale.
    if (!changed.Empty()) ChangeStatus({sfNewChildStatus}, true, true);
  }
  return changed;
}

void TZnLink::ModifyStatus(TznStatusFlags flags, bool value, bool propagate) {
  const TznStatusFlags old = status_;
  status_ = value ? old + flags : old - flags;
  if (!propagate || !parent_ || status_ == old) return;
  // Setting sends all of the link's own flags up, but clearing sends only the stale mark, since a
  // sibling may still carry the flag. No hook runs on this path, unlike in ChangeStatus.
  parent_->AddChildStatus(value ? status_ : TznStatusFlags{sfNewChildStatus}, true);
}

void TZnLink::AddChildStatus(TznStatusFlags flags, bool notify) {
  const TznStatusFlags old = childStatus_;
  childStatus_ += flags;
  // What climbs from here is this node's own status_, not its union. If a leaf becomes selected
  // through ModifyStatus, its parent's childStatus_ gains sfSelected, but the grandparent sees at
  // most the stale mark until a refresh.
  if (childStatus_ != old) ModifyStatus({sfNewChildStatus}, true, notify);
}

void TZnLink::ModifyChildrenStatus(TznStatusFlags flags, bool value, bool recursive, bool propagate) {
  if (!children_) return;
  for (TZnLink* child : *children_) {
    if (recursive) child->ModifyChildrenStatus(flags, value, true, propagate);
    child->ModifyStatus(flags, value, propagate);
  }
}

void TZnLink::RefreshChildStatus(bool notifyParent) {
  if (!HasStatus(sfNewChildStatus, true)) return;
  childStatus_ = {};
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TZnLink* child = (*children_)[i];
    child->SetIndex(i);
    child->RefreshChildStatus(false);
    childStatus_ += child->GetAllStatus();
  }
  status_ -= {sfNewChildStatus};
  // Taking the mark out of the parent's union marks the parent itself as stale, so it still has to
  // be refreshed.
  if (notifyParent && parent_) parent_->ChangeChildStatus({sfNewChildStatus}, false);
}

// Unlike RefreshChildStatus, this recomputes the node even when it is not marked stale, and tells
// the parent nothing. Below it only marked children are rebuilt; the others add their flags as
// they stand.
void TZnLink::RebuildChildStatus() {
  childStatus_ = {};
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TZnLink* child = (*children_)[i];
    child->SetIndex(i);
    if (child->HasStatus(sfNewChildStatus, true)) child->RebuildChildStatus();
    childStatus_ += child->GetAllStatus();
  }
  childStatus_ -= {sfNewChildStatus};
  status_ -= {sfNewChildStatus};
}

void TZnLink::ClearStatusDeep(TznStatusFlags flags, bool notifyParent) {
  if (!HasAnyStatus(flags, true)) return;
  if (children_)
    for (TZnLink* child : *children_) child->ClearStatusDeep(flags, false);
  // Read before the subtraction: the children cleared above sent no notice, so childStatus_ still
  // shows what they carried.
  const TznStatusFlags removed = GetAllStatus() * flags;
  childStatus_ -= flags;
  status_ -= flags;
  if (notifyParent && parent_ && !removed.Empty()) parent_->ChangeChildStatus(flags, false);
}

bool TZnLink::HasStatus(TznStatusFlag flag, bool includeChildren) const {
  return status_.Contains(flag) || (includeChildren && childStatus_.Contains(flag));
}

bool TZnLink::HasAnyStatus(TznStatusFlags flags, bool includeChildren) const {
  return status_.Intersects(flags) || (includeChildren && childStatus_.Intersects(flags));
}

TRef<IznLinkObj> TZnLink::FindByStatus(TznStatusFlags flags) {
  if (status_.Intersects(flags)) return TRef<IznLinkObj>(this);
  // A stale union may promise a flag that is no longer there, so a child that finds nothing lets
  // the search go on to the next one.
  if (children_)
    for (TZnLink* child : *children_)
      if (child->HasAnyStatus(flags, true))
        if (TRef<IznLinkObj> found = child->FindByStatus(flags)) return found;
  return nullptr;
}

// ---- Index and link numbers --------------------------------------------------

void TZnLink::ReindexChildren(bool recursive) {
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TZnLink* child = (*children_)[i];
    child->SetIndex(i);
    if (recursive) child->ReindexChildren(true);
  }
}

TZnLink* TZnLink::FindByLinkNumber(int32_t number, bool recursive) {
  if (linkNumber_ == number) return this;
  if (recursive && children_)
    for (TZnLink* child : *children_)
      if (TZnLink* found = child->FindByLinkNumber(number, true)) return found;
  return nullptr;
}

// ---- Redraw areas ------------------------------------------------------------

void TZnLink::AddRedrawArea(const TRect2D& r) {
  if (!RectIsValid(r)) return;
  bool merged = false;
  for (TRect2D& area : redrawAreas_) {
    // The grown area is not compared with the others again: a few overlapping
    // areas cost less than repeated merging.
    if (RectsOverlap(r, area, 0.0f)) {
      // With areas spanning 0 to 10 and 20 to 30, a new one from 5 to 25 grows the first to 0 to
      // 25; the second stays, though the two now overlap.
      area = RectUnion(area, r);
      merged = true;
      break;
    }
  }
  if (!merged) redrawAreas_.push_back(r);
  ChangeStatus({lsUpdateArea}, true, true);
}

void TZnLink::ClearRedrawAreas() {
  redrawAreas_.clear();
  // The union leads to the branches that hold areas. Children clear their flag through
  // ModifyStatus, so this node's union keeps lsUpdateArea until a refresh.
  if (childStatus_.Contains(lsUpdateArea) && children_)
    for (TZnLink* child : *children_)
      if (child->HasStatus(lsUpdateArea, true)) child->ClearRedrawAreas();
  if (status_.Contains(lsUpdateArea)) ModifyStatus({lsUpdateArea}, false, true);
}

}  // namespace zn
