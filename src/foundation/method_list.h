#pragma once
// Sets of handlers (delegates), and the observer list that notifies them.
//
// The lists hold no references to the handlers' objects: every registrant
// removes itself before it is destroyed.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/assertion.h"
#include "foundation/delegate.h"

namespace zn {

// Handlers kept sorted by code address, then object address, each at most
// once. THandler is a TDelegate type.
template <class THandler>
class TMethodList {
 public:
  // Bisection: true with the handler's index, or false with the index where
  // it belongs.
  bool Find(const THandler& handler, int32_t& index) const {
    const auto it = std::lower_bound(items_.begin(), items_.end(), handler);
    index = static_cast<int32_t>(it - items_.begin());
    return it != items_.end() && *it == handler;
  }

  // Inserts the handler at its place unless present; its index either way.
  int32_t Add(const THandler& handler) {
    int32_t index;
    if (!Find(handler, index)) items_.insert(items_.begin() + index, handler);
    return index;
  }

  // Removes the handler when present; otherwise changes nothing.
  void Remove(const THandler& handler) {
    int32_t index;
    if (Find(handler, index)) items_.erase(items_.begin() + index);
  }

  bool Contains(const THandler& handler) const {
    int32_t index;
    return Find(handler, index);
  }

  THandler GetItem(int32_t index) const {
    ZN_ASSERT_MSG(index >= 0 && index < GetCount(), "Handler index out of range");
    return items_[index];
  }
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }

 protected:
  const std::vector<THandler>& Items() const { return items_; }

 private:
  std::vector<THandler> items_;
};

// Walks Snapshot (a copy of a handler list) from the last handler to the
// first and passes each one that IsRegistered still reports to Call. So a
// handler may add or remove handlers while the walk runs: one removed before
// its turn is not called, one added during the walk is first called by the
// next walk.
template <class THandler, class TIsRegistered, class TCall>
void CallRegisteredBackwards(std::vector<THandler> snapshot, TIsRegistered isRegistered, TCall call) {
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (isRegistered(*it)) call(*it);
}

// Observers called with the object that sends the notification. A template
// over the sender class, so observers get the sender typed.
template <class TSender>
class TObserverList : public TMethodList<TDelegate<void(TSender*)>> {
 public:
  using THandler = TDelegate<void(TSender*)>;

  // Calls every observer as Handler(Sender), from the last in sorted order to
  // the first.
  void Notify(TSender* sender) const {
    CallRegisteredBackwards(
        this->Items(), [this](const THandler& handler) { return this->Contains(handler); },
        [sender](const THandler& handler) { handler(sender); });
  }
};

}  // namespace zn
