// The closing rows of the shell's dialogs: the captions from the left, and
// that Enter presses the default button while "Cancel" closes unanswered.
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

#include "shell/dialogs/effects_library_form.h"
#include "shell/dialogs/select_objects_form.h"

namespace zn {
namespace {

// The captions of the dialog's push buttons (all in its closing row), from
// the left.
QStringList CaptionsLeftToRight(QDialog& dialog) {
  QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
  const auto left = [&](QPushButton* button) { return button->mapTo(&dialog, QPoint()).x(); };
  std::sort(buttons.begin(), buttons.end(), [&](QPushButton* a, QPushButton* b) { return left(a) < left(b); });
  QStringList captions;
  for (QPushButton* button : buttons) captions << button->text();
  return captions;
}

QPushButton* Captioned(QDialog& dialog, const QString& caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == caption) return button;
  return nullptr;
}

struct TDialogCase {
  const char* Name;
  std::function<std::unique_ptr<QDialog>()> Make;
  QStringList Row;
};

TEST(ClosingRows, EnterAnswersWithTheDefaultButtonAndCancelDoesNot) {
  const TDialogCase cases[] = {
      {"select objects", [] { return std::make_unique<TSelectObjFrm>(); }, {"Select All", "Invert", "OK", "Cancel"}},
      {"effects library", [] { return std::make_unique<TEffectDlgFrm>(nullptr); }, {"Accept", "Cancel"}},
  };
  for (const TDialogCase& c : cases) {
    std::unique_ptr<QDialog> dialog = c.Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << c.Name;
    EXPECT_EQ(CaptionsLeftToRight(*dialog), c.Row) << c.Name;
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.Name;

    dialog = c.Make();
    dialog->show();
    QPushButton* cancel = Captioned(*dialog, "Cancel");
    ASSERT_NE(cancel, nullptr) << c.Name;
    cancel->click();
    EXPECT_FALSE(dialog->isVisible()) << c.Name;
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.Name;
  }
}

}  // namespace
}  // namespace zn
