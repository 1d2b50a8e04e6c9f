#pragma once
// Handler chains keyed by event ID, and the base of event objects that call
// their handlers through a dispatch operation of their own.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "foundation/assertion.h"
#include "foundation/delegate.h"
#include "foundation/method_list.h"

namespace zn {

// A table of handler chains, one per event ID that has handlers, in
// ascending (signed) event ID order. Within a chain the most recently added
// handler comes first. Handlers are called with the sending object, typed by
// the TSender template parameter.
template <class TSender>
class TMultiEventHook {
 public:
  using THandler = TDelegate<void(TSender*)>;

  // Bisection over the event IDs: true with the entry's position, or false
  // with the position where an entry for EventID belongs.
  bool FindIndex(int32_t eventID, int32_t& index) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), eventID,
                                     [](const TEventEntry& e, int32_t id) { return e.EventID < id; });
    index = static_cast<int32_t>(it - entries_.begin());
    return it != entries_.end() && it->EventID == eventID;
  }

  // Puts Handler at the head of the event's chain; an equal handler already
  // in the chain is moved there rather than added twice.
  void AddHandler(int32_t eventID, const THandler& handler) {
    RemoveHandler(eventID, handler);
    int32_t index;
    if (FindIndex(eventID, index))
      entries_[index].Chain.push_back(handler);
    else
      entries_.insert(entries_.begin() + index, TEventEntry{eventID, {handler}});
  }

  // Unlinks the handler from the event's chain and deletes the entry when the
  // chain becomes empty. Returns -1 when the event had an entry (whether or
  // not the handler was in it), otherwise the position an entry would take.
  int32_t RemoveHandler(int32_t eventID, const THandler& handler) {
    int32_t index;
    if (!FindIndex(eventID, index)) return index;
    std::vector<THandler>& chain = entries_[index].Chain;
    const auto it = std::find(chain.begin(), chain.end(), handler);
    if (it != chain.end()) {
      chain.erase(it);
      if (chain.empty()) DeleteAt(index);
    }
    return -1;
  }

  // False when the event has no handlers. Otherwise calls, newest first,
  // every handler of the chain with All, or only the newest without, and
  // returns true. Handlers may add and remove handlers meanwhile (see
  // CallRegisteredBackwards).
  bool Fire(int32_t eventID, TSender* sender, bool all) {
    int32_t index;
    if (!FindIndex(eventID, index)) return false;
    const std::vector<THandler>& chain = entries_[index].Chain;
    if (!all) {
      const THandler head = chain.back();
      head(sender);
      return true;
    }
    CallRegisteredBackwards(
        chain, [this, eventID](const THandler& handler) { return HasHandler(eventID, handler); },
        [sender](const THandler& handler) { handler(sender); });
    return true;
  }

  bool HasHandler(int32_t eventID, const THandler& handler) const {
    int32_t index;
    if (!FindIndex(eventID, index)) return false;
    const std::vector<THandler>& chain = entries_[index].Chain;
    return std::find(chain.begin(), chain.end(), handler) != chain.end();
  }

  // Number of events that have handlers.
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }

  // Deletes entry Index with its whole chain.
  void DeleteAt(int32_t index) {
    ZN_ASSERT_MSG(index >= 0 && index < GetCount(), "Event entry index out of range");
    entries_.erase(entries_.begin() + index);
  }

  void Clear() {
    for (int32_t i = GetCount() - 1; i >= 0; --i) DeleteAt(i);
  }

 private:
  struct TEventEntry {
    int32_t EventID;
    // The newest handler is the last element; it heads the chain.
    std::vector<THandler> Chain;
  };

  std::vector<TEventEntry> entries_;
};

// Base of an event object whose handlers all take the same arguments: a
// descendant keeps the arguments of the notification it is sending and
// passes them on in CallHandler. THandler is a TDelegate type.
//
// Handlers are kept in the order they were added, each at most once. Every
// handler must be removed before the event is destroyed.
template <class THandler>
class TMultiEvent {
 public:
  TMultiEvent() = default;
  TMultiEvent(const TMultiEvent&) = delete;
  TMultiEvent& operator=(const TMultiEvent&) = delete;

  // Handlers left behind would be called on objects that may be gone by
  // now, so destroying the event with handlers is a consistency failure. The
  // handlers are dropped and the event is freed either way. The failure is
  // not raised while another exception is already unwinding, since that
  // would end the program.
  virtual ~TMultiEvent() noexcept(false) {
    const bool detached = handlers_.empty();
    handlers_.clear();
    if (std::uncaught_exceptions() == 0) ZN_ASSERT_MSG(detached, "Not all observers were detached");
  }

  // Appends the handler unless it is already stored.
  void AddHandler(const THandler& handler) {
    if (!HasHandler(handler)) handlers_.push_back(handler);
  }
  // Removes the handler when stored; otherwise changes nothing.
  void RemoveHandler(const THandler& handler) {
    const auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it != handlers_.end()) handlers_.erase(it);
  }
  bool HasHandler(const THandler& handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
  }

  THandler GetHandler(int32_t index) const {
    ZN_ASSERT_MSG(index >= 0 && index < GetCount(), "Handler index out of range");
    return handlers_[index];
  }
  int32_t GetCount() const { return static_cast<int32_t>(handlers_.size()); }

  // Calls CallHandler for every stored handler, from the last to the first.
  void Fire() {
    CallRegisteredBackwards(
        handlers_, [this](const THandler& handler) { return HasHandler(handler); },
        [this](const THandler& handler) { CallHandler(handler); });
  }

 protected:
  virtual void CallHandler(const THandler& handler) = 0;

 private:
  std::vector<THandler> handlers_;
};

}  // namespace zn
