// The Qt full-screen view: the desktop it reports and the wait cursor it
// sets and takes back.
#include "app/page_commands/qt_full_screen_view.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

namespace zn {
namespace {

TEST(QtFullScreenView, ReportsTheScreenAndRestoresTheCursor) {
  TQtFullScreenView view;
  const TPoint desktop = view.DesktopSize();
  EXPECT_GT(desktop.X, 0);
  EXPECT_GT(desktop.Y, 0);
  view.SetBusy(true);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  view.SetBusy(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zn
