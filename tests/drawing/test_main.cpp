// The drawing tests paint with Qt, drive view widgets and run worker threads
// that hand results to the GUI thread, so they need a widget application
// object and its event loop.
#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Headless unless the caller asked for a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
