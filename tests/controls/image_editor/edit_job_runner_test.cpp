// The preview runner: jobs run off the GUI thread, only the newest outcome
// arrives, and it arrives on the GUI thread.
#include "controls/image_editor/edit_job_runner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <thread>

namespace zn {
namespace {

TEditJob SizedJob(int32_t width, std::atomic<int>& runs, std::thread::id& thread) {
  return [width, &runs, &thread] {
    thread = std::this_thread::get_id();
    ++runs;
    return TEditOutcome{std::make_unique<TBitmap32>(width, 1), std::nullopt};
  };
}

TEST(EditJobRunner, OnlyTheNewestOutcomeArrivesOnTheGuiThread) {
  std::vector<int32_t> delivered;
  std::thread::id deliveredOn;
  TEditJobRunner runner([&](TEditOutcome outcome) {
    delivered.push_back(outcome.Result->Width());
    deliveredOn = std::this_thread::get_id();
  });
  std::atomic<int> runs = 0;
  std::thread::id ranOn;
  for (int32_t width = 1; width <= 4; ++width) runner.Start(SizedJob(width, runs, ranOn));
  runner.Finish();
  EXPECT_FALSE(runner.Busy());
  ASSERT_EQ(delivered, std::vector<int32_t>{4});
  EXPECT_LE(runs.load(), 2) << "jobs overtaken while waiting never run";
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  QApplication::processEvents();  // the late notices change nothing
  EXPECT_EQ(delivered.size(), 1u);

  runner.Start(SizedJob(7, runs, ranOn));
  while (runner.Busy()) QApplication::processEvents();
  EXPECT_EQ(delivered.back(), 7) << "delivered through the event loop";
}

}  // namespace
}  // namespace zn
