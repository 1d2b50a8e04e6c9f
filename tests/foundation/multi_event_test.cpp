/*
 * Exercises four ways of keeping and calling handlers: a sorted method list, an observer list, a
 * hook keyed by event number and an event object that subclasses extend. Listeners append one
 * letter to a shared string, so the string shows both who was called and in what order. Sinks do
 * the same for the event object with pairs of sink and value. Some listeners also change the list
 * while it is being walked, which pins down what a running notification may still call.
 */
#include "foundation/multi_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/method_list.h"

namespace zn {
namespace {

struct TSender {};

using THandler = TDelegate<void(TSender*)>;

// Writes its name to a shared log when called, then runs an optional action.
class TMultiEventListener {
 public:
  // The log is borrowed and must outlive the listener.
  TMultiEventListener(char name, std::string* log) : name_(name), log_(log) {}
  void OnEvent(TSender*) {
    *log_ += name_;
    // Runs after the letter is logged, so a listener that edits the handler list still shows up as
    // called.
    if (then) then();
  }
  // Gives the same object a second method, so a handler can differ from a stored one by method
  // alone.
  void OnOther(TSender*) { *log_ += '*'; }
  // The delegate is bound to this object's address, so a listener must stay in place while a list
  // holds its handler.
  THandler Handler() { return THandler::Bind<&TMultiEventListener::OnEvent>(this); }

  // Empty by default. Tests set it after registering the handler, which works because the delegate
  // reaches the listener through its address.
  std::function<void()> then;

 private:
  char name_;
  std::string* log_;
};

// ---- Method list and observer list ----------------------------------------

TEST(MethodList, AddingTwiceKeepsOnePairAtTheSameIndex) {
  std::string log;
  // Separate locals have no guaranteed address order, so the index of a may be 0 or 1. The checks
  // below therefore compare with the index Add returned and not with a constant.
  TMultiEventListener a('a', &log), b('b', &log);
  TMethodList<THandler> list;
  list.Add(b.Handler());
  const int32_t first = list.Add(a.Handler());
  EXPECT_EQ(list.Add(a.Handler()), first);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_LT(list.GetItem(0), list.GetItem(1));

  int32_t index;
  EXPECT_TRUE(list.Find(a.Handler(), index));
  EXPECT_EQ(index, first);
  list.Remove(THandler::Bind<&TMultiEventListener::OnOther>(&a));  // not there: no change
  EXPECT_EQ(list.GetCount(), 2);
  list.Remove(a.Handler());
  EXPECT_FALSE(list.Find(a.Handler(), index));
  EXPECT_EQ(list.GetCount(), 1);
  // One handler is left, so index 1 is just past the end.
  EXPECT_THROW(list.GetItem(1), EAssertionFailed);
}

TEST(MethodList, FindGivesTheInsertionIndexOfAnAbsentHandler) {
  std::string log;
  TMultiEventListener listeners[3] = {{'a', &log}, {'b', &log}, {'c', &log}};
  TMethodList<THandler> list;
  list.Add(listeners[0].Handler());
  list.Add(listeners[2].Handler());
  int32_t index;
  EXPECT_FALSE(list.Find(listeners[1].Handler(), index));
  // Handlers of one method order by object address: the middle object goes
  // between the other two.
  EXPECT_EQ(index, 1);
}

TEST(ObserverList, NotifiesInReverseSortedOrder) {
  std::string log;
  // Handlers of one method sort by object address, here the array order.
  TMultiEventListener listeners[3] = {{'a', &log}, {'b', &log}, {'c', &log}};
  TObserverList<TSender> observers;
  // Added as b, c, a but stored as a, b, c. Walking the store from its end gives "cba", which
  // neither the order of adding nor its reverse ("acb") would produce.
  for (int i : {1, 2, 0}) observers.Add(listeners[i].Handler());
  TSender sender;
  observers.Notify(&sender);
  EXPECT_EQ(log, "cba");
}

// The two listeners carry mirrored actions because their address order, and so which runs first,
// is not fixed.
TEST(ObserverList, ObserverRemovedDuringNotifyIsNotCalledAndOneAddedWaits) {
  std::string log;
  TMultiEventListener first('1', &log), second('2', &log), added('+', &log);
  TObserverList<TSender> observers;
  observers.Add(first.Handler());
  observers.Add(second.Handler());
  // Whichever runs first removes the other and adds a newcomer.
  first.then = [&] {
    observers.Remove(second.Handler());
    observers.Add(added.Handler());
  };
  second.then = [&] {
    observers.Remove(first.Handler());
    observers.Add(added.Handler());
  };
  TSender sender;
  observers.Notify(&sender);
  EXPECT_EQ(log.size(), 1u);
  log.clear();
  observers.Notify(&sender);
  // The survivor and the newcomer run. The survivor repeats its action, but the other handler is
  // already gone and the newcomer already stored, so nothing more changes.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_NE(log.find('+'), std::string::npos);
}

// ---- Event hook ---------------------------------------------------------------

TEST(MultiEventHook, NewestHandlerFiresFirstAndReAddingMovesToTheHead) {
  std::string log;
  TMultiEventListener a('a', &log), b('b', &log);
  TMultiEventHook<TSender> hook;
  TSender sender;
  hook.AddHandler(5, a.Handler());
  hook.AddHandler(5, b.Handler());
  // The last argument chooses between calling the whole chain (true) and only its head (false).
  // The result tells whether the event had a handler.
  EXPECT_TRUE(hook.Fire(5, &sender, true));
  EXPECT_EQ(log, "ba");

  // Moves a from the tail to the head without a second entry: the log is "ab", not "aba".
  hook.AddHandler(5, a.Handler());
  log.clear();
  hook.Fire(5, &sender, true);
  EXPECT_EQ(log, "ab");

  log.clear();
  EXPECT_TRUE(hook.Fire(5, &sender, false));
  EXPECT_EQ(log, "a");

  hook.RemoveHandler(5, b.Handler());
  hook.RemoveHandler(5, a.Handler());
  log.clear();
  EXPECT_FALSE(hook.Fire(5, &sender, true));
  EXPECT_EQ(log, "");
  // Removing the last handler of an event drops the event's entry too.
  EXPECT_EQ(hook.GetCount(), 0);
}

// With events -3 and 8 stored, an event that exists gives -1 even though b was never added to it.
// An unknown event gives the position it would take: -10 goes to 0, 0 to 1 and 9 to 2. None of
// these calls changes the hook.
TEST(MultiEventHook, RemoveHandlerReportsEntryOrInsertionPosition) {
  std::string log;
  TMultiEventListener a('a', &log), b('b', &log);
  TMultiEventHook<TSender> hook;
  EXPECT_EQ(hook.RemoveHandler(5, a.Handler()), 0);

  hook.AddHandler(8, a.Handler());
  hook.AddHandler(-3, a.Handler());
  struct TCase {
    int32_t eventID;
    int32_t result;
  };
  for (const TCase& c : {TCase{8, -1}, TCase{-3, -1}, TCase{-10, 0}, TCase{0, 1}, TCase{9, 2}})
    EXPECT_EQ(hook.RemoveHandler(c.eventID, b.Handler()), c.result) << "event " << c.eventID;
  EXPECT_EQ(hook.GetCount(), 2);
  EXPECT_TRUE(hook.HasHandler(8, a.Handler()));
}

TEST(MultiEventHook, KeepsEventsInSignedOrder) {
  std::string log;
  TMultiEventListener a('a', &log);
  TMultiEventHook<TSender> hook;
  // The two extremes lie 4000000000 apart, more than a 32-bit signed integer holds, so ordering by
  // subtraction would put them wrong.
  for (int32_t id : {7, -2000000000, 0, 2000000000}) hook.AddHandler(id, a.Handler());
  int32_t index;
  for (auto [id, position] : {std::pair{-2000000000, 0}, {0, 1}, {7, 2}, {2000000000, 3}}) {
    EXPECT_TRUE(hook.FindIndex(id, index));
    EXPECT_EQ(index, position);
  }
  EXPECT_FALSE(hook.FindIndex(1, index));
  // Event 1 would go between 0 at index 1 and 7 at index 2.
  EXPECT_EQ(index, 2);
}

TEST(MultiEventHook, HandlerRemovedDuringFireIsSkipped) {
  std::string log;
  TMultiEventListener a('a', &log), b('b', &log), c('c', &log);
  TMultiEventHook<TSender> hook;
  hook.AddHandler(1, a.Handler());
  hook.AddHandler(1, b.Handler());
  hook.AddHandler(1, c.Handler());
  // The chain runs c, b, a, so b is removed just before its turn. The walk must carry on to a from
  // there.
  c.then = [&] { hook.RemoveHandler(1, b.Handler()); };
  TSender sender;
  hook.Fire(1, &sender, true);
  EXPECT_EQ(log, "ca");
}

TEST(MultiEventHook, DeleteAtAndClearDropWholeChains) {
  std::string log;
  TMultiEventListener a('a', &log), b('b', &log);
  TMultiEventHook<TSender> hook;
  for (int32_t id : {1, 2, 3}) {
    hook.AddHandler(id, a.Handler());
    hook.AddHandler(id, b.Handler());
  }
  // Indexes count events, not handlers: index 1 is event 2 with both its handlers. Two entries
  // remain, so index 2 is out of range below.
  hook.DeleteAt(1);
  TSender sender;
  EXPECT_FALSE(hook.Fire(2, &sender, true));
  EXPECT_TRUE(hook.Fire(3, &sender, true));
  EXPECT_THROW(hook.DeleteAt(2), EAssertionFailed);
  hook.Clear();
  EXPECT_EQ(hook.GetCount(), 0);
  EXPECT_FALSE(hook.Fire(1, &sender, true));
}

// ---- Event object ------------------------------------------------------------

using TValueHandler = TDelegate<void(int)>;

// Sends its current value to every handler.
class TValueEvent : public TMultiEvent<TValueHandler> {
 public:
  // The value is stored before firing because CallHandler receives only the handler and reads the
  // value from the member.
  void Send(int value) {
    value_ = value;
    Fire();
  }

 protected:
  void CallHandler(const TValueHandler& handler) override { handler(value_); }

 private:
  int value_ = 0;
};

class TValueSink {
 public:
  // Logs its own address beside the value, so calls of different sinks with equal values can be
  // told apart.
  explicit TValueSink(std::vector<std::pair<TValueSink*, int>>* log) : log_(log) {}
  void Take(int value) { log_->push_back({this, value}); }
  TValueHandler Handler() { return TValueHandler::Bind<&TValueSink::Take>(this); }

 private:
  std::vector<std::pair<TValueSink*, int>>* log_;
};

TEST(MultiEvent, FiresHandlersFromLastStoredToFirst) {
  std::vector<std::pair<TValueSink*, int>> log;
  TValueSink first(&log), second(&log);
  TValueEvent event;
  event.AddHandler(first.Handler());
  event.AddHandler(second.Handler());
  // Unlike the hook, the event object ignores a repeated add: first stays at index 0 and is still
  // called last.
  event.AddHandler(first.Handler());
  EXPECT_EQ(event.GetCount(), 2);
  EXPECT_EQ(event.GetHandler(0), first.Handler());
  event.Send(7);
  EXPECT_EQ(log, (std::vector<std::pair<TValueSink*, int>>{{&second, 7}, {&first, 7}}));
  // Both handlers must go before the event leaves scope, since its destructor raises an assertion
  // while one is attached.
  event.RemoveHandler(first.Handler());
  event.RemoveHandler(second.Handler());
}

TEST(MultiEvent, DestroyingWithHandlersLeftFails) {
  std::vector<std::pair<TValueSink*, int>> log;
  TValueSink sink(&log);
  try {
    // The inner scope makes the destructor run inside the try block, where its exception can be
    // caught.
    TValueEvent event;
    event.AddHandler(sink.Handler());
    // Destroyed here.
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Not all observers were detached");
    return;
  }
  FAIL() << "no assertion failure";
}

TEST(MultiEvent, DestroyingDetachedEventIsQuiet) {
  // Allocated on the heap so that the destructor runs inside the checked expression.
  auto* event = new TValueEvent;
  std::vector<std::pair<TValueSink*, int>> log;
  TValueSink sink(&log);
  event->AddHandler(sink.Handler());
  event->RemoveHandler(sink.Handler());
  EXPECT_NO_THROW(delete event);
}

}  // namespace
}  // namespace zn
