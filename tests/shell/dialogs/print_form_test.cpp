/*
 * Opens the print dialog on a document of two differently sized pages and checks the range, the
 * output file, failure messages and units. Range choices go through the combo and are read back as
 * page counts or button states in the form and its model. Printing goes to a file in a temporary
 * folder, so no printer is needed. Messages and units come in through the output services given to
 * the constructor.
 */
#include "shell/dialogs/print_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "document/pages/doc_model_fixture.h"
#include "foundation/text/work_space.h"

namespace zn::test {
namespace {

class PrintFormTest : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    doc = NewDocument();
    page = doc->AddPage({210, 297});
    doc->AddPage({100, 50});
  }
  TZnDocument* doc = nullptr;
  TznPageObj* page = nullptr;
};

TEST_F(PrintFormTest, OpensOnAllPagesAndFollowsTheRangeCombo) {
  TPrintForm form(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), nullptr, nullptr);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Print Options");
  // The caption ends in a space, which the comparison needs.
  EXPECT_EQ(form.RangeCombo()->currentText(), "All Pages ");
  EXPECT_EQ(form.Model().PrintPageCount(), 2);
  form.RangeCombo()->setCurrentIndex(kRangeItemCurrentPage);
  // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so the test
  // emits it.
  Q_EMIT form.RangeCombo()->activated(kRangeItemCurrentPage);
  EXPECT_EQ(form.Model().PrintPageCount(), 1);
  EXPECT_TRUE(form.PrintButton()->isEnabled());
}

TEST_F(PrintFormTest, PrintsEveryItemIntoAPdfFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("job.pdf");
  TPrintForm form(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), nullptr, nullptr);
  form.SubmitValue(kPrintPropCopies, 2);
  ASSERT_TRUE(form.PrintJob(file));
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
  EXPECT_FALSE(form.Model().Busy);
}

TEST_F(PrintFormTest, AFailedPrintIsShownAndKeepsTheDialogOpen) {
  std::vector<std::string> messages;
  TOutputServices output;
  // Only errors are collected, so a message of another kind cannot upset the count below.
  output.ShowMessage = [&messages](const std::string& text, TOutputMessageKind kind) {
    if (kind == TOutputMessageKind::Error) messages.push_back(text);
  };
  QTemporaryDir dir;
  TPrintForm form(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), nullptr, nullptr, nullptr, output);
  // The folder in this path was never made, so the file cannot be created.
  EXPECT_FALSE(form.PrintAndClose(dir.filePath("no folder/job.pdf")));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(kPrintFailed), std::string::npos) << messages[0];
  EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(PrintFormTest, PreviewAndPrinterLabelWriteInTheHandedUnits) {
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  TOutputServices output;
  output.WorkSpace = &inches;
  TPrintForm inInches(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), nullptr, nullptr, nullptr, output);
  // Compares addresses: the preview refers to the caller's work space itself, which therefore has
  // to outlive the form.
  EXPECT_EQ(inInches.Model().Preview().WorkSpace, &inches);
  TPrintForm inMillimetres(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), nullptr, nullptr);
  EXPECT_NE(inMillimetres.Model().PrinterLabel(), inInches.Model().PrinterLabel());
}

TEST_F(PrintFormTest, AnEmptySelectionRangeDisablesPrinting) {
  TPrintForm form(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), nullptr, nullptr);
  // The signal carries the index itself, so the combo's current item need not change first. With
  // nothing selected there is no page to preview, which the model shows as index -1.
  Q_EMIT form.RangeCombo()->activated(kRangeItemSelection);
  EXPECT_EQ(form.Model().Preview().CurrentIndex, -1);
  EXPECT_FALSE(form.PrintButton()->isEnabled());
}

}  // namespace
}  // namespace zn::test
