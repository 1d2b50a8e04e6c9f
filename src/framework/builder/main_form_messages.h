#pragma once
// The private messages of the main form and the hooks that answer them. The
// tool framework talks to the main form by numbered messages (a dialog is
// about to open, a tool form is to be shown, a dialog tool changed its
// state ...); hooks registered for a message answer it newest first, until
// one reports it handled. Sent messages run at once;
// posted ones run from the event loop, and are dropped when the list goes
// first. One list exists while the GUI is loaded, owned by the shell; the
// widgets inside the main form and the dialogs over it find it through
// their parents (Of).
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/app/gui_app_parts.h"

class QWidget;

namespace zn {

// The messages of the main form (the platform's first user message is 1024).
enum : int32_t {
  kToolStateMsg = 1026,        // a dialog tool started or stopped, a hidden tool changed (wParam: tool id)
  kShowToolFormMsg = 1027,     // show (lParam bit 0) the form of tool wParam; to a form: its close notice
  kAfterModalMsg = 1028,       // a modal dialog closed
  kFlyoutPopupPointMsg = 1029, // the screen point (wParam, lParam) of the next pop-up fly-out
  kFlyoutPopupMsg = 1030,      // pop up the fly-out of tool wParam
  kBeforeModalMsg = 1032,      // a modal dialog is about to open
  kToolFormMsg = 1036,         // is this window a tool form? (answer 1)
};

// A hook that also reads the second message parameter.
using TMessageHookEx = std::function<bool(intptr_t wParam, intptr_t lParam, intptr_t& result)>;

class TMainFormMessages final : public IMessageHooks {
 public:
  // MainForm (borrowed) is where posted messages wait and what dialogs
  // centre on; the list is found from the widgets inside it while it lives.
  explicit TMainFormMessages(QWidget* mainForm);
  ~TMainFormMessages() override;
  TMainFormMessages(const TMainFormMessages&) = delete;
  TMainFormMessages& operator=(const TMainFormMessages&) = delete;

  int32_t AddHook(int32_t message, TMessageHook hook) override;
  int32_t AddHookEx(int32_t message, TMessageHookEx hook);
  void RemoveHook(int32_t handle) override;

  // The hooks' answer; Result stays 0 when no hook handled it.
  intptr_t Send(int32_t message, intptr_t wParam = 0, intptr_t lParam = 0);
  void Post(int32_t message, intptr_t wParam = 0, intptr_t lParam = 0);
  QWidget* MainForm() const;

  // The list of the main form that holds Widget (or is it), looking up
  // through its parents; null when none does or Widget is null.
  static TMainFormMessages* Of(const QWidget* widget);
  // Tells the main form of Widget that a modal step is coming: its fly-outs
  // close. Nothing without one.
  static void BeforeModal(const QWidget* widget);

 private:
  struct THook {
    int32_t Message;
    TMessageHookEx Hook;
  };
  QPointer<QWidget> mainForm_;
  // The child of the main form by which Of finds the list.
  QPointer<QObject> anchor_;
  // By handle, so that the newest hook of a message is found last.
  std::map<int32_t, THook> hooks_;
  int32_t nextHandle_ = 1;
  // Cleared when the list goes, so that posted messages are dropped.
  std::shared_ptr<TMainFormMessages*> self_;
};

}  // namespace zn
