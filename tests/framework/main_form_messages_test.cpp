// The main form's message hooks: the hook added last answers first, the
// first that handles a message ends it, and removing a hook leaves the
// others of its message in place.
#include <gtest/gtest.h>

#include <string>

#include "framework/builder/main_form_messages.h"

namespace zn {
namespace {

constexpr int32_t kHookedMessage = 1100;

TEST(MainFormMessages, TheNewestHookAnswersFirstAndAHandledMessageStops) {
  TMainFormMessages messages(nullptr);
  std::string calls;
  messages.AddHook(kHookedMessage, [&](intptr_t, intptr_t&) {
    calls += "old ";
    return false;
  });
  const int32_t middle = messages.AddHook(kHookedMessage, [&](intptr_t, intptr_t& result) {
    calls += "middle ";
    result = 2;
    return true;
  });
  messages.AddHook(kHookedMessage, [&](intptr_t wParam, intptr_t& result) {
    calls += "new ";
    result = wParam;
    return false;
  });
  EXPECT_EQ(messages.Send(kHookedMessage, 7), 2);
  EXPECT_EQ(calls, "new middle ");

  calls.clear();
  messages.RemoveHook(middle);
  EXPECT_EQ(messages.Send(kHookedMessage, 7), 7) << "unhandled: the last answer stays";
  EXPECT_EQ(calls, "new old ");
  EXPECT_EQ(messages.Send(kHookedMessage + 1), 0) << "a message without hooks";
}

}  // namespace
}  // namespace zn
