#include "shell/dialogs/output_dialogs_install.h"

#include <gtest/gtest.h>

#include "document/pages/page_data.h"

namespace zn::test {
namespace {

TEST(ShellOutputDialogsTest, InstallsItselfForItsLifetimeAndPutsThePreviousBack) {
  ASSERT_EQ(PageDialogs(), nullptr);
  {
    TShellOutputDialogs dialogs(nullptr, nullptr);
    EXPECT_EQ(PageDialogs(), &dialogs);
    EXPECT_EQ(OutputDialogs(), &dialogs);
    // Without a document or page there is nothing to show.
    EXPECT_FALSE(dialogs.EditPageSetup(nullptr, 0));
  }
  EXPECT_EQ(PageDialogs(), nullptr);
  EXPECT_EQ(OutputDialogs(), nullptr);
}

}  // namespace
}  // namespace zn::test
