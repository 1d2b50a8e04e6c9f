// Tests that paint with Qt, drive widgets or run worker threads that hand
// results to the GUI thread need a widget application object and its event
// loop; their executables share this main.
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
