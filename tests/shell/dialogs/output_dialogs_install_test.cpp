/*
 * Checks that asking for the page setup of a null page answers false, with null constructor
 * arguments too.
 */
#include "shell/dialogs/output_dialogs_install.h"

#include <gtest/gtest.h>

#include "document/pages/page_data.h"

namespace zn::test {
namespace {

TEST(ShellOutputDialogsTest, PageSetupWithoutAPageShowsNothing) {
  TShellOutputDialogs dialogs(nullptr, nullptr);
  EXPECT_FALSE(dialogs.EditPageSetup(nullptr, 0));
}

}  // namespace
}  // namespace zn::test
