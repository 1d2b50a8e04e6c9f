/*
 * Compares a newly published list with the one before it and reports the differences to a
 * listener. Publish runs BeginUpdate, SetDataList and EndUpdate; the counter lets these levels
 * nest, and closing the outermost one sends the notifications through the virtual Notify. The
 * change lists and their flags are built by SetDataList and dropped once the notifications are
 * sent. A list published from inside a listener is parked and replayed by the loop in EndUpdate.
 */
#include "foundation/data/data_publisher.h"

#include <exception>
#include <utility>

#include "foundation/assertion.h"

namespace zn {

TDataPublisher::~TDataPublisher() = default;

// Change lists can borrow their items from previous_, so that list goes last.
void TDataPublisher::FreeChangeLists() {
  added_.reset();
  removed_.reset();
  changed_.reset();
  previous_.reset();
  // A flag without its list would notify nothing.
  changeFlags_ = 0;
}

void TDataPublisher::BeginUpdate() {
  // EndUpdate has already brought the count back to 0 when it notifies, so a listener that
  // publishes passes the first test; notifying_ then keeps the lists it is being shown alive.
  if (updateCount_ == 0 && !notifying_) FreeChangeLists();
  ++updateCount_;
}

void TDataPublisher::SetDataList(std::unique_ptr<TDataList> list) {
  if (notifying_) {
    // The lists being handed out must stay as they are; a later list of the
    // same listener replaces an earlier one.
    pendingList_ = std::move(list);
    pending_ = true;
    return;
  }
  FreeChangeLists();
  previous_ = std::move(current_);
  current_ = std::move(list);

  if (previous_ && current_) {
    CompareWithPrevious();
  } else if (current_ || !previous_) {
    // Nothing was published before: everything is new (an empty list when
    // nothing is published now either).
    added_ = std::make_unique<TDataList>();
    added_->AddReadOnlyList(current_.get());
    changeFlags_ |= kDataAddedPresent;
  } else {
    // Withdrawn: every item is removed; they live until the change lists go.
    removed_ = std::make_unique<TDataList>();
    removed_->AddReadOnlyList(previous_.get());
    changeFlags_ |= kDataRemovedPresent;
  }
}

// Previous IDs 1, 2, 3 against current 2 (equal), 3 (other value), 4 give added 4, changed 3 and
// removed 1.
void TDataPublisher::CompareWithPrevious() {
  constexpr uint8_t kTouched = 1u << kDataFlagTouched;
  constexpr uint8_t kDiffers = 1u << kDataFlagDiffers;
  previous_->SetItemsFlag(kDataFlagTouched, false);
  added_ = std::make_unique<TDataList>();
  changed_ = std::make_unique<TDataList>();
  for (int32_t i = 0; i < current_->GetCount(); ++i) {
    TData* item = current_->GetItem(i);
    TData* before = previous_->Find(item->ID);
    if (!before) {
      added_->AddReadOnly(item);
      continue;
    }
    SetDataFlag(*before, kDataFlagTouched);
    // A result of -2, items of kinds that do not compare, also counts as a change.
    if (item->Compare(before) != 0 || (item->Flags & kDiffers) != (before->Flags & kDiffers))
      changed_->AddReadOnly(item);
  }
  if (added_->GetCount() == 0)
    added_.reset();
  else
    changeFlags_ |= kDataAddedPresent;
  if (changed_->GetCount() == 0)
    changed_.reset();
  else
    changeFlags_ |= kDataChangedPresent;

  // The touched items leave the previous list; what remains has no counterpart in the new one and
  // becomes the removed list, which then owns those items.
  previous_->RemoveByFlags(kTouched, false);
  if (previous_->GetCount() > 0) {
    removed_ = std::move(previous_);
    changeFlags_ |= kDataRemovedPresent;
  }
}

void TDataPublisher::EndUpdate(void* sender) {
  if (updateCount_ == 0) return;
  if (--updateCount_ > 0) return;
  if (notifying_) {
    pendingSender_ = sender;
    return;
  }
  NotifyChanges(sender);
  FreeChangeLists();
  while (pending_) {
    // Cleared before notifying, so that a listener publishing again in this round sets it anew and
    // gets a further round.
    pending_ = false;
    SetDataList(std::move(pendingList_));
    NotifyChanges(pendingSender_);
    FreeChangeLists();
  }
}

void TDataPublisher::NotifyChanges(void* sender) {
  struct TNotifying {
    TDataPublisher& publisher;
    // Counted on entry, so that an exception already in flight is not mistaken for one raised by a
    // listener.
    const int exceptions = std::uncaught_exceptions();
    explicit TNotifying(TDataPublisher& p) : publisher(p) { publisher.notifying_ = true; }
    // A listener that raises ends the notifications, and with them whatever
    // was published meanwhile.
    ~TNotifying() {
      publisher.notifying_ = false;
      if (std::uncaught_exceptions() > exceptions) {
        publisher.pending_ = false;
        publisher.pendingList_.reset();
      }
    }
  } notifying(*this);
  // After a withdrawal the current list passed here is null.
  if (changeFlags_ & kDataRemovedPresent) Notify(removed_.get(), current_.get(), sender, false, kDataItemsRemoved);
  if (changeFlags_ & kDataChangedPresent) Notify(changed_.get(), current_.get(), sender, false, kDataItemsChanged);
  if (changeFlags_ & kDataAddedPresent) Notify(added_.get(), current_.get(), sender, false, kDataItemsAdded);
}

// Inside an open outer update this sends nothing yet; the notifications wait for the outermost
// EndUpdate and carry its sender.
int32_t TDataPublisher::Publish(std::unique_ptr<TDataList> list, void* sender) {
  BeginUpdate();
  SetDataList(std::move(list));
  EndUpdate(sender);
  return 0;
}

void TDataPublisher::Notify(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind) {
  ZN_ASSERT(list != nullptr);
  if (OnNotify) OnNotify(list, current, sender, flag, kind);
}

void TDataListHook::Fire(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind) {
  // An observer may publish again; the outer notification's arguments come
  // back afterwards.
  const TArguments outer = std::exchange(arguments_, TArguments{list, current, sender, flag, kind});
  TMultiEvent::Fire();
  arguments_ = outer;
}

void TDataListHook::CallHandler(const TDataNotifyEvent& handler) {
  handler(arguments_.List, arguments_.Current, arguments_.Sender, arguments_.Flag, arguments_.Kind);
}

TDataDispatcher::~TDataDispatcher() noexcept = default;

void TDataDispatcher::Notify(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind) {
  TDataPublisher::Notify(list, current, sender, flag, kind);
  // The single listener is told before the observers of the hook.
  Hook.Fire(list, current, sender, flag, kind);
}

}  // namespace zn
