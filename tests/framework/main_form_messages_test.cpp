// The main form's message hooks: the hook added last answers first, the
// first that handles a message ends it, and removing a hook leaves the
// others of its message in place. The widgets inside the main form and the
// dialogs over it find its list.
#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>
#include <optional>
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

TEST(MainFormMessages, WidgetsInsideTheMainFormAndDialogsOverItFindItsList) {
  QWidget mainForm;
  QWidget* area = new QWidget(new QWidget(&mainForm));
  QDialog dialog(area);
  QWidget elsewhere;
  std::optional<TMainFormMessages> messages(std::in_place, &mainForm);
  int beforeModal = 0;
  messages->AddHook(kBeforeModalMsg, [&](intptr_t, intptr_t&) {
    ++beforeModal;
    return true;
  });
  EXPECT_EQ(TMainFormMessages::Of(&mainForm), &*messages);
  EXPECT_EQ(TMainFormMessages::Of(area), &*messages);
  EXPECT_EQ(TMainFormMessages::Of(&dialog), &*messages);
  EXPECT_EQ(TMainFormMessages::Of(&elsewhere), nullptr);
  EXPECT_EQ(TMainFormMessages::Of(nullptr), nullptr);
  TMainFormMessages::BeforeModal(&dialog);
  TMainFormMessages::BeforeModal(&elsewhere);
  EXPECT_EQ(beforeModal, 1);

  messages.reset();
  EXPECT_EQ(TMainFormMessages::Of(area), nullptr) << "the list is gone";
  TMainFormMessages::BeforeModal(&dialog);
}

}  // namespace
}  // namespace zn
