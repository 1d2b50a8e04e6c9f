#include "app/app_dialogs.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(AppDialogs, WithoutInstalledDialogsMessagesAnswerTheirDefaultButton) {
  SetAppDialogs(nullptr);
  EXPECT_EQ(ShowMessage("x", TMsgKind::Information, TMsgButtons::Ok), TMsgResult::Ok);
  EXPECT_EQ(ShowMessage("x", TMsgKind::Question, TMsgButtons::YesNo), TMsgResult::No);
  EXPECT_EQ(ShowMessage("x", TMsgKind::Question, TMsgButtons::YesNoCancel), TMsgResult::Cancel);
  EXPECT_EQ(ShowMessage("x", TMsgKind::Warning, TMsgButtons::OkCancel), TMsgResult::Cancel);
  CloseFlyouts();
}

}  // namespace
}  // namespace zn
