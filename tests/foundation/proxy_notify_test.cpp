/*
 * Checks a reference-counted proxy that passes results from a producer to a handler the owner can
 * replace or detach. Producer and owner each hold a reference, so a late result finds a live proxy
 * even after the owner has gone.
 */
#include "foundation/proxy_notify.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

struct TResult {
  int value = 0;
};

using TProxy = TProxyNotify<TResult>;
using THandler = TProxy::THandler;

class TReceiver {
 public:
  void Done(TResult* result) {
    ++calls;
    last = result;
  }
  // Has the same signature as Done, so a handler can be bound to the same object but another
  // method.
  void Other(TResult*) {}
  THandler Handler() { return THandler::Bind<&TReceiver::Done>(this); }

  int calls = 0;
  TResult* last = nullptr;
};

TEST(ProxyNotify, ForwardsResultsToTheHandler) {
  TReceiver receiver;
  TRef<IProxyNotify<TResult>> proxy = MakeRef<TProxy>(receiver.Handler());
  TResult result;
  proxy->Notify(&result);
  EXPECT_EQ(receiver.calls, 1);
  EXPECT_EQ(receiver.last, &result);

  TReceiver other;
  proxy->SetHandler(other.Handler());
  proxy->Notify(&result);
  EXPECT_EQ(receiver.calls, 1);
  EXPECT_EQ(other.calls, 1);
}

TEST(ProxyNotify, ClearHandlerForgetsOnlyAnEqualOrUnassignedHandler) {
  TReceiver receiver;
  struct TCase {
    THandler cleared;
    bool kept;
  };
  // A handler for another method is unequal and clears nothing; the equal one clears, and an
  // unassigned one clears whatever is set.
  const TCase cases[] = {
      {THandler::Bind<&TReceiver::Other>(&receiver), true},
      {receiver.Handler(), false},
      {THandler(), false},
  };
  for (const TCase& c : cases) {
    receiver.calls = 0;
    // Each case needs a new proxy, because ClearHandler may have emptied the last one.
    TRef<IProxyNotify<TResult>> proxy = MakeRef<TProxy>(receiver.Handler());
    proxy->ClearHandler(c.cleared);
    proxy->Notify(nullptr);  // without a handler: nothing happens
    EXPECT_EQ(receiver.calls, c.kept ? 1 : 0);
  }
}

TEST(ProxyNotify, LivesUntilOwnerAndProducerDropTheirReferences) {
  TReceiver receiver;
  TRef<TProxy> owner = MakeRef<TProxy>(receiver.Handler());
  TRef<IProxyNotify<TResult>> producer = owner;
  EXPECT_EQ(owner->RefCount(), 2);

  // The owner goes away first and detaches; the late result reaches nobody.
  owner->ClearHandler(THandler());
  owner.Reset();
  TResult result;
  producer->Notify(&result);
  EXPECT_EQ(receiver.calls, 0);
  producer.Reset();  // frees the proxy (checked by the sanitizer build)
}

}  // namespace
}  // namespace zn
