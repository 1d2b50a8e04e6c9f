// The output progress on screen: the form the export opens, its bar, and the
// busy cursor, which is given back however often it was asked for.
#include "shell/progress_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>

namespace zn {
namespace {

QDialog* OpenForm() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

TEST(ProgressView, ExportShowsTheFormWithItsBarAndTheBusyCursor) {
  SetProgressView(CreateQtProgressView());
  {
    const TProgressDlgScope scope(8);
    ShowProgressDlg(8);  // a second show keeps the one form
    QDialog* form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Processing..");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->findChild<QLabel*>()->text(), "Please wait...");
    SetProgressDlgPos(5);
    EXPECT_EQ(form->findChild<QProgressBar*>()->maximum(), 8);
    EXPECT_EQ(form->findChild<QProgressBar*>()->value(), 5);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(OpenForm(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  SetProgressView(nullptr);
}

}  // namespace
}  // namespace zn
