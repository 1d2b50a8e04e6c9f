/*
 * Drives a publisher and a dispatcher with small lists and checks which items are reported as
 * removed, changed or added, in what order and to whom. A listener appends what it receives to a
 * log, which the tests compare with an expected sequence. A publication is compared with the one
 * before it, so tests that look for changes publish a baseline first. Lists are moved into the
 * publisher, which therefore has to be destroyed before the fixture's leak check runs.
 */
#include "foundation/data/data_publisher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "data_test_support.h"
#include "foundation/assertion.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

using DataPublisherTest = DataTest;

// One callback as the listener saw it. The IDs are copied out during the call, so the log stays
// readable after the lists are gone; Current is kept just to compare addresses.
struct TNotice {
  std::string Who;
  int32_t Kind;
  std::vector<int32_t> IDs;
  TDataList* Current;
  void* Sender;
  bool Flag;
};

// Listener that records every notification it gets.
class TListener {
 public:
  TListener(std::string name, std::vector<TNotice>* log) : name_(std::move(name)), log_(log) {}
  void Changed(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind) {
    TNotice n{name_, kind, {}, current, sender, flag};
    for (int32_t i = 0; i < list->GetCount(); ++i) n.IDs.push_back(list->GetItem(i)->ID);
    log_->push_back(n);
  }
  // The handler is tied to this object's address, so the listener must outlive its use by a
  // publisher. Handlers from two calls match each other, which lets RemoveHandler find an entry by
  // a newly made one.
  TDataNotifyEvent Handler() { return TDataNotifyEvent::Bind<&TListener::Changed>(this); }

 private:
  std::string name_;
  std::vector<TNotice>* log_;
};

std::unique_ptr<TDataList> Ints(std::initializer_list<std::pair<int32_t, int32_t>> values) {
  auto list = std::make_unique<TPublishedDatalist>();
  for (const auto& [id, value] : values) list->SetInt(id, value, false);
  return list;
}

std::vector<std::pair<int32_t, std::vector<int32_t>>> KindsAndIDs(const std::vector<TNotice>& log) {
  std::vector<std::pair<int32_t, std::vector<int32_t>>> result;
  for (const TNotice& n : log) result.push_back({n.Kind, n.IDs});
  return result;
}

class PublisherFixture : public DataPublisherTest {
 protected:
  std::vector<TNotice> log;
  TListener listener{"listener", &log};
  std::unique_ptr<TDataPublisher> owned = std::make_unique<TDataPublisher>();
  // Needs owned to be declared, and so built, before it. It dangles once TearDown has reset owned.
  TDataPublisher& publisher = *owned;
  int sender = 0;

  void SetUp() override {
    DataPublisherTest::SetUp();
    publisher.OnNotify = listener.Handler();
  }
  void TearDown() override {
    owned.reset();  // frees the published list before the leak check
    DataPublisherTest::TearDown();
  }
  void Publish(std::unique_ptr<TDataList> list) {
    // Clearing first means that the log afterwards holds the notices of this publication alone.
    log.clear();
    EXPECT_EQ(publisher.Publish(std::move(list), &sender), 0);
  }
};

TEST_F(PublisherFixture, FirstPublicationAddsEverything) {
  auto list = Ints({{1, 1}, {2, 2}});
  // Taken before the move, to prove that the publisher passes on this very object and not a copy.
  TDataList* published = list.get();
  Publish(std::move(list));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Kind, kDataItemsAdded);
  EXPECT_EQ(log[0].IDs, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(log[0].Current, published);
  EXPECT_EQ(log[0].Sender, &sender);
  EXPECT_FALSE(log[0].Flag);
  EXPECT_EQ(publisher.Current(), published);
  // Nothing is pending any more once the notices have gone out.
  EXPECT_EQ(publisher.ChangeFlags(), 0);
}

TEST_F(PublisherFixture, OneChangedValueNotifiesOnlyThatItem) {
  Publish(Ints({{1, 1}, {2, 2}, {3, 3}}));
  Publish(Ints({{1, 1}, {2, 5}, {3, 3}}));
  EXPECT_EQ(KindsAndIDs(log), (decltype(KindsAndIDs(log)){{kDataItemsChanged, {2}}}));
  // The same values in new objects count as no change, and then there is no notice at all, not
  // even an empty one.
  Publish(Ints({{1, 1}, {2, 5}, {3, 3}}));
  EXPECT_TRUE(log.empty());
}

TEST_F(PublisherFixture, NotifiesRemovedThenChangedThenAdded) {
  Publish(Ints({{1, 1}, {2, 2}, {3, 3}}));
  // Against the baseline, 1 is missing, 2 goes from 2 to 20, 3 stays equal and 4 is new, so 3
  // appears in no notice.
  Publish(Ints({{2, 20}, {3, 3}, {4, 4}}));
  EXPECT_EQ(KindsAndIDs(log),
            (decltype(KindsAndIDs(log)){{kDataItemsRemoved, {1}}, {kDataItemsChanged, {2}}, {kDataItemsAdded, {4}}}));
  // Three matches the current list alone (2, 3 and 4), so nothing of the replaced list is left
  // over.
  EXPECT_EQ(LiveDataCount(), 3);
}

TEST_F(PublisherFixture, WithdrawingNotifiesEveryItemAsRemovedAndFreesThem) {
  Publish(Ints({{1, 1}, {2, 2}}));
  Publish(nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Kind, kDataItemsRemoved);
  EXPECT_EQ(log[0].IDs, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(log[0].Current, nullptr);
  EXPECT_EQ(LiveDataCount(), 0);
}

TEST_F(PublisherFixture, WithdrawingNothingNotifiesAnEmptyAddition) {
  // Unlike an unchanged list, a null list with nothing published still yields one notice.
  // Listeners must cope with an empty item list and a null current list.
  Publish(nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Kind, kDataItemsAdded);
  EXPECT_TRUE(log[0].IDs.empty());
  EXPECT_EQ(log[0].Current, nullptr);
}

// What counts as a change: another value, another kind, another difference
// mark; not a float within the near-equality of its comparison.
TEST_F(PublisherFixture, ChangesFollowTheItemsComparisonAndDifferenceMark) {
  auto before = std::make_unique<TDataList>();
  before->SetInt(1, 1, false);
  before->SetFloat(2, 1.0f, false);
  before->SetString(3, u"\u0416", false);
  before->SetInt(4, 4, false);
  before->SetString(5, u"same", false);
  Publish(std::move(before));

  auto after = std::make_unique<TDataList>();
  after->SetFloat(1, 1.0f, false);
  after->SetFloat(2, std::nextafter(1.0f, 2.0f), false);
  after->SetString(3, u"\u0414", false);
  after->SetInt(4, 4, false);
  SetDataFlag(*after->Find(4), kDataFlagDiffers);
  after->SetString(5, u"same", false);
  Publish(std::move(after));
  // Item 1 turns from an integer into a float, 3 gets another letter, and 4 keeps its value but
  // carries the mark. Item 2 moves by a single float step and 5 stays equal, so neither is listed.
  EXPECT_EQ(KindsAndIDs(log), (decltype(KindsAndIDs(log)){{kDataItemsChanged, {1, 3, 4}}}));
}

TEST_F(PublisherFixture, NestedUpdatesNotifyOnceAtTheOutermostEnd) {
  publisher.EndUpdate(&sender);  // no open level: nothing
  publisher.BeginUpdate();
  publisher.BeginUpdate();
  publisher.SetDataList(Ints({{1, 1}}));
  // Brings the level from 2 to 1, which still holds the notice back; the next call reaches 0 and
  // sends it.
  publisher.EndUpdate(&sender);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(publisher.UpdateCount(), 1);
  EXPECT_EQ(publisher.ChangeFlags(), kDataAddedPresent);
  publisher.EndUpdate(&sender);
  EXPECT_EQ(KindsAndIDs(log), (decltype(KindsAndIDs(log)){{kDataItemsAdded, {1}}}));
  EXPECT_EQ(publisher.UpdateCount(), 0);
}

// Two publications inside one update: only the changes of the last one
// against its predecessor are notified.
TEST_F(PublisherFixture, LaterPublicationInOneUpdateReplacesTheEarlierChanges) {
  publisher.BeginUpdate();
  publisher.SetDataList(Ints({{1, 1}}));
  // Item 1 goes from 1 to 2 against the list set just before. The listener hears of a change to an
  // item whose addition was never reported to it.
  publisher.SetDataList(Ints({{1, 2}}));
  publisher.EndUpdate(&sender);
  EXPECT_EQ(KindsAndIDs(log), (decltype(KindsAndIDs(log)){{kDataItemsChanged, {1}}}));
}

TEST_F(PublisherFixture, NotifyNeedsAList) {
  // The missing item list is what fails. A null current list is normal by itself, as a withdrawal
  // reports one.
  EXPECT_THROW(publisher.Notify(nullptr, nullptr, nullptr, false, kDataItemsAdded), EAssertionFailed);
}

TEST_F(DataPublisherTest, DispatcherTellsItsListenerThenObserversNewestFirst) {
  std::vector<TNotice> log;
  TListener listener("listener", &log);
  TListener first("first", &log);
  TListener second("second", &log);
  {
    TDataDispatcher dispatcher;
    dispatcher.OnNotify = listener.Handler();
    dispatcher.Hook.AddHandler(first.Handler());
    dispatcher.Hook.AddHandler(second.Handler());
    dispatcher.Publish(Ints({{1, 1}}), nullptr);
    // Removed between the two publications, so first appears in the log for the addition but not
    // for the removal.
    dispatcher.Hook.RemoveHandler(first.Handler());
    dispatcher.Publish(nullptr, nullptr);
    // Must happen before the scope ends, because a dispatcher destroyed with an observer still
    // attached ends the program.
    dispatcher.Hook.RemoveHandler(second.Handler());
  }
  std::vector<std::pair<std::string, int32_t>> calls;
  for (const TNotice& n : log) calls.push_back({n.Who, n.Kind});
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, int32_t>>{{"listener", kDataItemsAdded},
                                                                 {"second", kDataItemsAdded},
                                                                 {"first", kDataItemsAdded},
                                                                 {"listener", kDataItemsRemoved},
                                                                 {"second", kDataItemsRemoved}}));
}

// Tells a listener and, the first time items are removed, publishes again.
class TRepublisher {
 public:
  TRepublisher(TDataPublisher* publisher, TListener* listener) : publisher_(publisher), listener_(listener) {}
  void Changed(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind) {
    // Logs before publishing, so this notice keeps its place ahead of whatever the new publication
    // brings.
    listener_->Changed(list, current, sender, flag, kind);
    // The list published below removes item 2 in turn and brings a second removal notice here;
    // done_ keeps that one from publishing again.
    if (kind != kDataItemsRemoved || done_) return;
    done_ = true;
    publisher_->Publish(Ints({{3, 3}}), nullptr);
  }
  TDataNotifyEvent Handler() { return TDataNotifyEvent::Bind<&TRepublisher::Changed>(this); }

 private:
  TDataPublisher* publisher_;
  TListener* listener_;
  bool done_ = false;
};

// The lists a notification hands out must stay intact for every listener and
// observer of it, so a publication made meanwhile waits for the running one
// to be told in full and is then made against its result.
TEST_F(DataPublisherTest, PublicationByAListenerWaitsUntilTheRunningOneIsTold) {
  std::vector<TNotice> log;
  TListener listener("listener", &log);
  TListener observer("observer", &log);
  {
    TDataDispatcher dispatcher;
    TRepublisher republisher(&dispatcher, &listener);
    // Published before a handler is attached, so the log starts with the second list.
    dispatcher.Publish(Ints({{1, 1}, {2, 2}}), nullptr);
    dispatcher.OnNotify = republisher.Handler();
    dispatcher.Hook.AddHandler(observer.Handler());
    auto second = Ints({{2, 5}});
    TDataList* secondList = second.get();
    dispatcher.Publish(std::move(second), nullptr);
    dispatcher.Hook.RemoveHandler(observer.Handler());

    std::vector<std::tuple<std::string, int32_t, std::vector<int32_t>>> calls;
    for (const TNotice& n : log) calls.emplace_back(n.Who, n.Kind, n.IDs);
    using V = std::vector<int32_t>;
    // The second list removes 1 and changes 2. The republished list is then compared with {2}, not
    // with {1, 2}, so it removes 2 and adds 3.
    EXPECT_EQ(calls, (std::vector<std::tuple<std::string, int32_t, std::vector<int32_t>>>{
                         {"listener", kDataItemsRemoved, V{1}},
                         {"observer", kDataItemsRemoved, V{1}},
                         {"listener", kDataItemsChanged, V{2}},
                         {"observer", kDataItemsChanged, V{2}},
                         {"listener", kDataItemsRemoved, V{2}},
                         {"observer", kDataItemsRemoved, V{2}},
                         {"listener", kDataItemsAdded, V{3}},
                         {"observer", kDataItemsAdded, V{3}}}));
    // The republication is requested during the first of these four notices, yet the other three
    // still name the second list as current.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(log[i].Current, secondList) << i;
    ASSERT_NE(dispatcher.Current(), nullptr);
    EXPECT_EQ(dispatcher.Current()->GetItem(0)->ID, 3);
    EXPECT_EQ(dispatcher.UpdateCount(), 0);
  }
}

TEST(DataDispatcherDeathTest, ObserverLeftAttachedEndsTheProgram) {
  // Locals are destroyed in reverse order, so the dispatcher goes first, while the observer is
  // still attached and alive. The block runs in a child process, which leaves the other tests
  // unharmed.
  EXPECT_DEATH(
      {
        std::vector<TNotice> log;
        TListener observer("observer", &log);
        TDataDispatcher dispatcher;
        dispatcher.Hook.AddHandler(observer.Handler());
      },
      "Not all observers were detached");
}

}  // namespace
}  // namespace zn
