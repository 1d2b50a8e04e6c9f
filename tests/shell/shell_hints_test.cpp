// Control hints in the running program: a tool tip Qt is about to show comes
// as a hint balloon at the pointer instead, taken from the widget or its
// nearest parent with a hint, and goes again on a key.
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "controls/core/hints/hint_window.h"
#include "shell/shell_hints.h"

namespace zn {
namespace {

// Sends the tool tip request Qt sends after the pointer rested at At;
// true when it was handled.
bool ShellHintsAsk(QWidget& widget, QPoint at) {
  QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), at);
  return QApplication::sendEvent(&widget, &event);
}

TEST(ShellHints, ToolTipsShowAsBalloonsAtThePointerAndGoOnAKey) {
  TShellHints hints(nullptr);
  QWidget panel;
  panel.setToolTip("Panel|The long hint of the panel");
  auto* button = new QPushButton("Solid", &panel);
  button->setToolTip("Solid View|Solid View mode");
  auto* label = new QLabel("no hint of its own", &panel);
  label->move(0, 40);
  QWidget bare;
  panel.show();
  bare.show();

  const QPoint pointer(300, 200);
  EXPECT_TRUE(ShellHintsAsk(*button, pointer)) << "the plain tool tip never shows";
  ASSERT_NE(hints.Window(), nullptr);
  EXPECT_TRUE(hints.Window()->isVisible());
  const QRect balloon = hints.Window()->geometry();
  EXPECT_LT((balloon.center() - pointer).manhattanLength(), 400) << "beside the pointer";
  EXPECT_GE(balloon.bottom(), pointer.y()) << "below the pointer's picture";

  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(&panel, &key);
  EXPECT_FALSE(hints.Window()->isVisible());

  EXPECT_TRUE(ShellHintsAsk(*label, pointer));
  EXPECT_TRUE(hints.Window()->isVisible()) << "the parent's hint";
  EXPECT_TRUE(ShellHintsAsk(bare, pointer));
  EXPECT_FALSE(hints.Window()->isVisible()) << "nothing to show";
}

}  // namespace
}  // namespace zn
