/*
 * Keeps the ordered list of selected links and mirrors it into their status flags. Each operation
 * that changes the list runs through InUpdate, which brackets it with BeginUpdate and EndUpdate,
 * so a single call and a caller's larger batch follow the same path. The checksum taken when the
 * outermost update opens is compared with the one at its close to decide whether the handler is
 * called. Flags are brought up to date before that call, so the handler sees them matching the
 * list.
 */
#include "document/link_selection.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "foundation/stream/checksum.h"

namespace zn {
namespace {

const TznStatusFlags kSelectedFlag{sfSelected};
const TznStatusFlags kSelectionFlags{sfSelected, sfOnlySelected};

IznLinkObj* AsLink(const TRef<IInterface>& item) { return dynamic_cast<IznLinkObj*>(item.get()); }

// The parent of Link; null for a link at the top or no link.
IInterface* LinkParentOf(IznLinkObj* link) {
  // The pointer returned is only compared with other parents, never followed, so it carries no
  // reference.
  TRef<IznLinkObj> parent;
  if (!link || !link->GetParent(parent)) return nullptr;
  return parent.get();
}

}  // namespace

TznLinkSelection::TznLinkSelection() = default;

TznLinkSelection::~TznLinkSelection() {
  // The handler goes first, because Clear ends an update and would otherwise call it with a
  // selection that is being destroyed.
  onChange_ = {};
  Clear();
}

int32_t TznLinkSelection::GetCount() const { return static_cast<int32_t>(items_.size()); }

TRef<IznLinkObj> TznLinkSelection::GetItem(int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return TRef<IznLinkObj>(AsLink(items_[static_cast<size_t>(index)]));
}

TRef<IznLinkObj> TznLinkSelection::GetSingle() const { return GetCount() == 1 ? GetItem(0) : nullptr; }

uint32_t TznLinkSelection::GetChecksum() const {
  // The identity is the interface address: stable while the link lives and
  // distinct between live links. All its bytes count, low byte first.
  uint32_t crc;
  CrcInit(crc);
  // Items are fed in list order, so the same links in another order also count as a change.
  for (const TRef<IInterface>& item : items_) {
    auto identity = reinterpret_cast<uintptr_t>(AsLink(item));
    uint8_t bytes[sizeof identity];
    for (uint8_t& b : bytes) {
      b = static_cast<uint8_t>(identity);
      identity >>= 8;
    }
    CrcUpdate(bytes, sizeof bytes, crc);
  }
  return crc;
}

void TznLinkSelection::BeginUpdate() {
  // Just the outermost update takes the snapshot. With two nested updates the depth goes 0, 1, 2;
  // the first EndUpdate returns at depth 1 and the second compares against this value.
  if (updateDepth_ == 0) checksum_ = GetChecksum();
  ++updateDepth_;
}

void TznLinkSelection::EndUpdate() {
  assert(updateDepth_ > 0 && "EndUpdate without BeginUpdate");
  if (updateDepth_ <= 0) return;
  if (--updateDepth_ > 0) return;
  // This runs even when the checksum turns out equal: SetList clears the flags first, so setting
  // the same links again would otherwise leave them unmarked.
  UpdateFlags(true);
  const uint32_t now = GetChecksum();
  if (now == checksum_) return;
  checksum_ = now;
  if (onChange_.Assigned()) onChange_(this);
}

template <class F>
void TznLinkSelection::InUpdate(F&& change) {
  BeginUpdate();
  try {
    change();
  } catch (...) {
    // The update is closed before the exception goes on, or the depth would stay above 0 and no
    // later change would be reported.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TznLinkSelection::SetList(const TInterfaceList& list) {
  InUpdate([&] {
    // The flags must be cleared while the old links are still listed; after the clear below, those
    // that are dropped could no longer be reached.
    UpdateFlags(false);
    items_.clear();
    for (const TRef<IInterface>& item : list)
      if (IznLinkObj* link = AsLink(item)) items_.emplace_back(link);
    if (sameParentRule_) KeepSameParent(items_);
  });
}

void TznLinkSelection::Clear() {
  InUpdate([&] {
    UpdateFlags(false);
    items_.clear();
  });
}

void TznLinkSelection::Add(IznLinkObj* link) {
  if (!link) return;
  InUpdate([&] {
    const bool listed = std::find_if(items_.begin(), items_.end(),
                                     [&](const TRef<IInterface>& item) { return AsLink(item) == link; }) != items_.end();
    // These returns leave just the lambda, so InUpdate still closes the update.
    if (link->IsSelected() && listed) return;
    if (sameParentRule_ && !CanAdd(items_, link)) return;
    link->ChangeStatus(kSelectedFlag, true, true);
    items_.emplace_back(link);
  });
}

void TznLinkSelection::Remove(IznLinkObj* link) {
  if (!link) return;
  InUpdate([&] {
    // The flag is cleared even when the link is not in the list.
    link->ChangeStatus(kSelectedFlag, false, true);
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const TRef<IInterface>& item) { return AsLink(item) == link; });
    if (it != items_.end()) items_.erase(it);
  });
}

void TznLinkSelection::Toggle(IznLinkObj* link) {
  if (!link) return;
  if (link->IsSelected())
    Remove(link);
  else
    Add(link);
}

bool TznLinkSelection::CanAdd(const TInterfaceList& list, IznLinkObj* link) {
  if (!link || list.empty()) return true;
  // Links without a parent compare as null with null, so top-level links can be selected together.
  return LinkParentOf(link) == LinkParentOf(AsLink(list.front()));
}

bool TznLinkSelection::KeepSameParent(TInterfaceList& list) {
  if (list.size() < 2) return false;
  IInterface* parent = LinkParentOf(AsLink(list.front()));
  bool deleted = false;
  // Walking down means an erase moves only items already checked, and stopping above 0 keeps the
  // reference item. Parents A, B, A, B lose index 3, then index 1, which leaves A, A.
  for (size_t i = list.size() - 1; i > 0; --i) {
    if (LinkParentOf(AsLink(list[i])) == parent) continue;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    deleted = true;
  }
  return deleted;
}

void TznLinkSelection::UpdateFlags(bool set) {
  for (const TRef<IInterface>& item : items_) {
    IznLinkObj* link = AsLink(item);
    if (!link) continue;
    if (set)
      link->ChangeStatus(kSelectedFlag, true, true);
    else
      link->ChangeStatus(kSelectionFlags, false, true);
  }
  if (set && items_.size() == 1)
    if (IznLinkObj* link = AsLink(items_.front())) link->ChangeStatus({sfOnlySelected}, true, true);
}

}  // namespace zn
