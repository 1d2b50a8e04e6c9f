/*
 * Checks that an idle hook runs when the event loop is about to wait, and only while it exists.
 */
#include "framework/app/idle_hook.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QEventLoop>

namespace zn {
namespace {

TEST(IdleHook, RunsWhenTheEventLoopWaitsAndStopsWhenGone) {
  int idleRuns = 0;
  {
    QEventLoop loop;
    TIdleHook hook([&] {
      ++idleRuns;
      loop.quit();
    });
    loop.exec();  // returns from the first idle moment
  }
  EXPECT_EQ(idleRuns, 1);
  // Emits the idle signal by hand after the hook's destruction.
  QAbstractEventDispatcher::instance()->aboutToBlock();
  EXPECT_EQ(idleRuns, 1);
}

}  // namespace
}  // namespace zn
