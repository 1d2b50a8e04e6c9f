/*
 * Calls the message functions with a null first argument and expects the answer without any
 * dialog: Ok when it stands alone, No for YesNo, and Cancel wherever a Cancel button exists.
 */
#include "app/app_dialogs.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(AppDialogs, WithoutDialogsMessagesAnswerTheirDefaultButton) {
  EXPECT_EQ(ShowMessage(nullptr, "x", TMsgKind::Information, TMsgButtons::Ok), TMsgResult::Ok);
  EXPECT_EQ(ShowMessage(nullptr, "x", TMsgKind::Question, TMsgButtons::YesNo), TMsgResult::No);
  EXPECT_EQ(ShowMessage(nullptr, "x", TMsgKind::Question, TMsgButtons::YesNoCancel), TMsgResult::Cancel);
  EXPECT_EQ(ShowMessage(nullptr, "x", TMsgKind::Warning, TMsgButtons::OkCancel), TMsgResult::Cancel);
  CloseFlyouts(nullptr);
}

}  // namespace
}  // namespace zn
