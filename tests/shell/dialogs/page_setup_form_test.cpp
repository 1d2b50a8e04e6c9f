/*
 * Edits a page through the setup dialog and checks that the edits stay in a copy. Accepting leaves
 * that copy in the model's Data for the caller; cancelling leaves Data null.
 */
#include "shell/dialogs/page_setup_form.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "output/page_dialog_fixture.h"
#include "geometry/fill/fill_kinds.h"

namespace zn::test {
namespace {

using PageSetupFormTest = PageDialogFixture;

TEST_F(PageSetupFormTest, AcceptAnswersTheEditedCopyAndLeavesThePage) {
  TPageSetupForm form(TRef<TznPageObj>(page), kPageSetupTabBackground, nullptr);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Page Setup");
  // Landscape swaps the sides of the 210 by 297 page, so the copy becomes 297 wide.
  form.SubmitValue(kPageSetupLandscape, 1);
  form.ChooseFillKind(kPageFillUniform);
  EXPECT_EQ(form.FillStyleCombo()->currentText(), "Uniform Color");
  form.AcceptPage();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_NE(form.Model().Data(), nullptr);
  EXPECT_FLOAT_EQ(form.Model().Data()->GetWidth(), 297);
  // A uniform fill starts as white, 0xFFFFFF, under the 0x10000000 mark of an RGB reference.
  EXPECT_EQ(form.Model().Data()->Style.GetFillRef(), 0x10FFFFFF);
  EXPECT_FLOAT_EQ(page->PageData->GetWidth(), 210);
}

TEST_F(PageSetupFormTest, CancelAnswersNoPageData) {
  TPageSetupForm form(TRef<TznPageObj>(page), kPageSetupTabSize, nullptr);
  form.SubmitValue(kPageWidthDataID, 100);
  form.CancelPage();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(form.Model().Data(), nullptr);
}

}  // namespace
}  // namespace zn::test
