/*
 * Tests a status object that keeps raised tasks as bits and works through them in order. Setting
 * or clearing flags reports to the callback given at construction; ProcessFlags then runs the
 * raised tasks its mask lets through and returns the number of the last one run, or 0. Listeners
 * watch a task without ending the run, while a task handler or a consumer ends it and leaves later
 * bits raised.
 */
#include "framework/status/app_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn {
namespace {

// Records what the status tells it, in order.
struct TStatusLog {
  void Listen7(TAppStatus*) { calls.push_back("listener 7"); }
  void Listen17(TAppStatus*) { calls.push_back("listener 17"); }
  void Consume17(TAppStatus*) { calls.push_back("consumer 17"); }
  std::vector<std::string> calls;
};

class AppStatusTest : public ::testing::Test {
 protected:
  AppStatusTest() : status([this](TAppStatus&) { ++changes; }) {
    status.AddListener(7, TAppStatus::TTaskEvents::THandler::Bind<&TStatusLog::Listen7>(&log));
    status.AddListener(17, TAppStatus::TTaskEvents::THandler::Bind<&TStatusLog::Listen17>(&log));
  }
  static constexpr uint32_t kTasks7And17 = AppFlagBit(afUpdateRegions) | AppFlagBit(afRebuildProps);

  // log and changes stand before status, so they exist when it takes its callback and listeners,
  // and they outlive it.
  TStatusLog log;
  int changes = 0;
  TAppStatus status;
};

TEST_F(AppStatusTest, SetAndClearAnswerWhatChangedAndReportEveryCall) {
  EXPECT_EQ(status.SetFlags(0b0110), 0b0110u);
  EXPECT_EQ(status.SetFlags(0b0110), 0u);
  // Bit 3 was not set, so of 0b1100 the answer names 0b0100 alone, and 0b0010 stays.
  EXPECT_EQ(status.ClearFlags(0b1100), 0b0100u);
  EXPECT_EQ(status.GetFlags(), 0b0010u);
  // Three calls, three reports, though the second one changed nothing.
  EXPECT_EQ(changes, 3);
}

TEST_F(AppStatusTest, TasksWithoutHandlersAllRunInOrder) {
  status.SetFlags(kTasks7And17);
  EXPECT_EQ(status.ProcessFlags(kAllAppFlags), 17);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"listener 7", "listener 17"}));
  EXPECT_EQ(status.GetFlags(), 0u);
}

TEST_F(AppStatusTest, AHandledTaskEndsTheRun) {
  std::vector<int32_t> handled;
  status.SetTaskHandler(afUpdateRegions, [&](int32_t task, TAppStatus&) { handled.push_back(task); });
  // Installing a handler raises afAttatchEvent by itself; it is cleared next so that the run
  // starts with tasks 7 and 17 alone.
  EXPECT_EQ(status.GetFlags(), AppFlagBit(afAttatchEvent));
  status.ClearFlags(kAllAppFlags);
  status.SetFlags(kTasks7And17);
  EXPECT_EQ(status.ProcessFlags(kAllAppFlags), 7);
  EXPECT_EQ(handled, std::vector<int32_t>{7});
  EXPECT_EQ(log.calls, std::vector<std::string>{"listener 7"});
  EXPECT_EQ(status.GetFlags(), AppFlagBit(afRebuildProps));
}

TEST_F(AppStatusTest, AConsumedTaskEndsTheRunAfterItsListeners) {
  status.Consumers().AddHandler(17, TAppStatus::TTaskEvents::THandler::Bind<&TStatusLog::Consume17>(&log));
  // The third flag comes after 17 in the order, so it stays raised and shows where the run
  // stopped.
  status.SetFlags(kTasks7And17 | AppFlagBit(afTree_Refresh));
  EXPECT_EQ(status.ProcessFlags(kAllAppFlags), 17);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"listener 7", "consumer 17", "listener 17"}));
  EXPECT_EQ(status.GetFlags(), AppFlagBit(afTree_Refresh));
}

TEST_F(AppStatusTest, MaskAndRaisedTasksWaitForTheNextRun) {
  status.SetFlags(AppFlagBit(afRebuildProps));
  EXPECT_EQ(status.ProcessFlags(AppFlagBit(afUpdateRegions)), 0);
  EXPECT_EQ(status.GetFlags(), AppFlagBit(afRebuildProps));
  EXPECT_TRUE(log.calls.empty());

  // A handler raising an earlier task: it runs in the next pass.
  status.SetTaskHandler(afRebuildProps, [](int32_t, TAppStatus& s) { s.SetFlags(AppFlagBit(afUpdateRegions)); });
  // Takes away the flag that SetTaskHandler raised, so 17 is the one task waiting.
  status.ClearFlags(AppFlagBit(afAttatchEvent));
  EXPECT_EQ(status.ProcessFlags(kAllAppFlags), 17);
  EXPECT_EQ(status.GetFlags(), AppFlagBit(afUpdateRegions));
  // Task 17's handler does not run again here, since the pass above cleared its bit.
  ProcessAllAppFlags(status);
  EXPECT_EQ(status.GetFlags(), 0u);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"listener 17", "listener 7"}));
}

TEST_F(AppStatusTest, TaskNumbersWrapAt128) {
  std::vector<int32_t> handled;
  // 128 + n reaches the same entry as n. RunTaskHandler calls the handler without its flag being
  // raised, and answers false where none is installed.
  status.SetTaskHandler(128 + afRebuildDoc, [&](int32_t task, TAppStatus&) { handled.push_back(task); });
  EXPECT_TRUE(status.RunTaskHandler(afRebuildDoc));
  EXPECT_FALSE(status.RunTaskHandler(afRebuildDoc + 1));
  EXPECT_EQ(handled, std::vector<int32_t>{afRebuildDoc});
  status.ClearTaskHandlers();
  EXPECT_FALSE(status.RunTaskHandler(afRebuildDoc));
}

}  // namespace
}  // namespace zn
