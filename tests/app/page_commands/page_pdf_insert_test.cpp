// Insert PDF Page: the chosen file's first page after the last page, shown,
// as one undo step; files that give nothing are refused with a message and
// leave the document as it was.
#include <gtest/gtest.h>

#include "app/page_commands/page_command_fixture.h"
#include "import/pdf/pdf_fixture.h"
#include "import/pdf/pdf_import_filter.h"
#include "import/pdf/pdf_loader.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

using InsertPdfPage = PageCommandFixture;

// The first page has no MediaBox of its own and inherits 144 by 72 points from the page tree. The
// second page has a 10 by 10 box, so a wrong choice of page would show in the size.
TEST_F(InsertPdfPage, AppendsTheFirstPageAndShowsIt) {
  AddPages("B");
  // A is active while B is last, so the result shows that the page goes to the end and not behind
  // the active one.
  host.Page = Page(0);
  TTempFolder folder;
  const std::string fileName = folder / "two pages.pdf";
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /MediaBox [0 0 144 72] >>");
  pdf.Add(3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>");
  // Two separately filled rectangles, which must become the two children counted below.
  pdf.AddStream(4, "", "0 0 1 rg 10 10 20 20 re f 40 10 20 20 re f");
  pdf.Add(5, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /MediaBox [0 0 10 10] >>");
  WriteTextFile(fileName, pdf.Build());
  appDialogs.OpenAnswer = fileName;

  TPageCommands(Services()).InsertPdfPage();
  EXPECT_EQ(appDialogs.OpenTitles, std::vector<std::string>{kInsertPdfTitle});
  EXPECT_TRUE(appDialogs.Messages.empty());
  ASSERT_EQ(PageCount(), 3);
  // A point is 1/72 inch, so 144 points are 2 inches or 50.8 mm, and 72 points are 25.4 mm.
  EXPECT_NEAR(Page(2)->GetPageWidth(), 50.8, 0.01);
  EXPECT_NEAR(Page(2)->GetPageHeight(), 25.4, 0.01);
  EXPECT_EQ(Page(2)->GetChildCount(), 2);
  EXPECT_EQ(host.Page, Page(2));
  ASSERT_EQ(doc->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), kInsertPdfCaption);
  Undo();
  EXPECT_EQ(PageCount(), 2);
}

// The cases share one document, so each must leave it with one page and no undo step for the next
// to start from.
TEST_F(InsertPdfPage, FilesThatGiveNothingAreRefusedWithTheirReason) {
  TTempFolder folder;
  TPdfFixture encrypted;
  encrypted.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  encrypted.Add(2, "<< /Type /Pages /Kids [3 0 R] >>");
  encrypted.Add(3, "<< /Type /Page /MediaBox [0 0 10 10] >>");
  const struct {
    const char* name;
    std::string bytes;
    const char* message;  // null: cancelled, nothing said
  } cases[] = {
      {"not a PDF", "plain text", kInsertPdfUnreadable},
      {"a page of nothing", OnePagePdf("0 0 m", "0 0 0 0"), kInsertPdfEmpty},
      {"encrypted", encrypted.Build("/Encrypt << /Filter /Standard /V 1 /R 2 >>"), kPdfEncryptedText},
      {"the dialog cancelled", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages pile up in the scripted dialogs, so they are cleared to keep each case's own.
    appDialogs.Messages.clear();
    appDialogs.OpenAnswer.reset();
    // Without a message the answer stays empty, which is how the open dialog reports a cancel; no
    // file is written then.
    if (c.message) {
      appDialogs.OpenAnswer = folder / (std::string(c.name) + ".pdf");
      WriteTextFile(*appDialogs.OpenAnswer, c.bytes);
    }
    TPageCommands(Services()).InsertPdfPage();
    EXPECT_EQ(PageCount(), 1);
    EXPECT_EQ(doc->UndoMan->GetUndoCount(), 0);
    EXPECT_EQ(appDialogs.Messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace zn::test
