#pragma once
// A counted forwarder of a result to one detachable handler.
//
// A producer that may outlive its receiver (a background paint job, a pop-up
// form) gets a proxy instead of the receiver's handler. The receiver keeps one
// reference itself and detaches the handler when it goes away or cancels, so
// a result delivered later reaches nobody. The proxy dies with its last
// reference.
//
// TResult is the class of the result object (the painting result for paint
// jobs); it is a template parameter so that this layer need not know it.
// Handler changes and Notify run on the same thread; only the reference count
// is shared with the producer's thread.
#include "foundation/delegate.h"
#include "foundation/release_obj.h"

namespace zn {

template <class TResult>
class IProxyNotify : public virtual IInterface {
 public:
  using THandler = TDelegate<void(TResult*)>;

  // Calls the handler with Result when one is set; otherwise does nothing.
  virtual void Notify(TResult* result) = 0;
  // Replaces the handler.
  virtual void SetHandler(const THandler& handler) = 0;
  // Forgets the handler when Handler is unassigned or equal to it; otherwise
  // keeps it.
  virtual void ClearHandler(const THandler& handler) = 0;
};

template <class TResult>
class TProxyNotify : public TInterfacedObj, public IProxyNotify<TResult> {
 public:
  using THandler = typename IProxyNotify<TResult>::THandler;

  explicit TProxyNotify(const THandler& handler) : handler_(handler) {}

  void Notify(TResult* result) override {
    if (handler_) handler_(result);
  }
  void SetHandler(const THandler& handler) override { handler_ = handler; }
  void ClearHandler(const THandler& handler) override {
    if (!handler || handler == handler_) handler_ = THandler();
  }

 private:
  THandler handler_;
};

}  // namespace zn
