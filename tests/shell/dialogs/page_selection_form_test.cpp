/*
 * Opens the page chooser on small documents and checks what its model answers. The second
 * constructor argument chooses the operation, and the same number comes back in ResultOperation on
 * acceptance. Rows are chosen through the list or SelectAll, then the form is accepted or
 * cancelled.
 */
#include "shell/dialogs/page_selection_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "output/page_dialog_fixture.h"

namespace zn::test {
namespace {

using PageSelectionFormTest = PageDialogFixture;

TEST_F(PageSelectionFormTest, CloneToAcceptedOnAnotherPageAnswersCloneAndThatPage) {
  TPageSelectionForm form(MakeDoc(3), 4, 0, {});
  form.show();
  EXPECT_EQ(form.OperationCombo()->currentText(), "Clone to");
  // One row more than the document's three pages.
  EXPECT_EQ(form.List()->count(), 4);
  EXPECT_FALSE(form.AcceptButton()->isEnabled());
  form.List()->setCurrentRow(2);
  ASSERT_TRUE(form.AcceptButton()->isEnabled());
  form.AcceptButton()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Model().ResultOperation, 4);
  EXPECT_EQ(form.Model().ResultPage, 2);
}

TEST_F(PageSelectionFormTest, SelectAllThenSelectAnswersEveryPage) {
  TPageSelectionForm form(MakeDoc(3), 20, 1, {});
  EXPECT_EQ(form.AcceptButton()->text(), "Select");
  form.SelectAll();
  form.AcceptChoice();
  EXPECT_EQ(form.Model().ResultOperation, 20);
  EXPECT_EQ(form.Model().SelectedPages, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(PageSelectionFormTest, CancelAnswersNothing) {
  TPageSelectionForm form(MakeDoc(2), 1, 0, {});
  form.CancelChoice();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // No operation has this number, so a caller can tell a cancel from a choice.
  EXPECT_EQ(form.Model().ResultOperation, -1);
}

}  // namespace
}  // namespace zn::test
