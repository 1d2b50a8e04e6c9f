// Running work on the GUI thread and pumping its events (the Qt half of the
// platform layer, tested here where the application object lives).
#include "platform/qt/gui_thread.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "paint_test_support.h"

namespace zn {
namespace {

TEST(GuiThread, WorkFromAnotherThreadRunsOnTheGuiThreadAndItsErrorsComeBack) {
  EXPECT_TRUE(IsGuiThread());
  bool ranOnGui = false;
  RunOnGuiThread([&] { ranOnGui = IsGuiThread(); });  // directly
  EXPECT_TRUE(ranOnGui);

  std::atomic<bool> done{false};
  std::atomic<bool> sawError{false};
  std::thread worker([&] {
    EXPECT_FALSE(IsGuiThread());
    RunOnGuiThread([&] { ranOnGui = IsGuiThread(); });
    try {
      RunOnGuiThread([] { throw std::runtime_error("from the GUI thread"); });
    } catch (const std::runtime_error&) {
      sawError = true;
    }
    done = true;
  });
  ranOnGui = false;
  EXPECT_TRUE(paint_test::WaitFor([&] {
    QCoreApplication::processEvents();
    return done.load();
  }));
  worker.join();
  EXPECT_TRUE(ranOnGui);
  EXPECT_TRUE(sawError);
}

TEST(GuiThread, APumpHoldsAQuitRequestBackUntilItEnds) {
  bool seen = false;
  bool ended = false;
  QTimer::singleShot(0, [&] {
    TMessagePump pump;
    QCoreApplication::quit();
    pump.ProcessMessages();
    seen = pump.QuitSeen();
    ended = true;
  });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace zn
