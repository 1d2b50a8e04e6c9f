#include "framework/builder/main_form_messages.h"

#include <QTimer>
#include <QWidget>
#include <vector>

namespace zn {
namespace {

// Marks the main form that a message list belongs to.
class TMessagesAnchor final : public QObject {
 public:
  TMessagesAnchor(QWidget* mainForm, std::shared_ptr<TMainFormMessages*> messages)
      : QObject(mainForm), Messages(std::move(messages)) {}
  const std::shared_ptr<TMainFormMessages*> Messages;
};

}  // namespace

TMainFormMessages::TMainFormMessages(QWidget* mainForm)
    : mainForm_(mainForm), self_(std::make_shared<TMainFormMessages*>(this)) {
  if (mainForm) anchor_ = new TMessagesAnchor(mainForm, self_);
}

TMainFormMessages::~TMainFormMessages() {
  *self_ = nullptr;
  delete anchor_.data();
}

TMainFormMessages* TMainFormMessages::Of(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    for (const QObject* child : widget->children())
      if (const auto* anchor = dynamic_cast<const TMessagesAnchor*>(child)) return *anchor->Messages;
  return nullptr;
}

void TMainFormMessages::BeforeModal(const QWidget* widget) {
  if (TMainFormMessages* messages = Of(widget)) messages->Send(kBeforeModalMsg);
}

int32_t TMainFormMessages::AddHook(int32_t message, TMessageHook hook) {
  return AddHookEx(message, [hook = std::move(hook)](intptr_t wParam, intptr_t, intptr_t& result) {
    return hook(wParam, result);
  });
}

int32_t TMainFormMessages::AddHookEx(int32_t message, TMessageHookEx hook) {
  hooks_[nextHandle_] = THook{message, std::move(hook)};
  return nextHandle_++;
}

void TMainFormMessages::RemoveHook(int32_t handle) { hooks_.erase(handle); }

QWidget* TMainFormMessages::MainForm() const { return mainForm_; }

intptr_t TMainFormMessages::Send(int32_t message, intptr_t wParam, intptr_t lParam) {
  // A hook may add or remove hooks: run over the handles of this moment.
  std::vector<int32_t> handles;
  for (const auto& [handle, hook] : hooks_)
    if (hook.Message == message) handles.push_back(handle);
  intptr_t result = 0;
  // The hook added last answers first, so that a part of the GUI can take a
  // message over from those below it.
  for (auto handle = handles.rbegin(); handle != handles.rend(); ++handle) {
    const auto it = hooks_.find(*handle);
    if (it == hooks_.end()) continue;
    const TMessageHookEx hook = it->second.Hook;
    if (hook(wParam, lParam, result)) break;
  }
  return result;
}

void TMainFormMessages::Post(int32_t message, intptr_t wParam, intptr_t lParam) {
  auto deliver = [self = self_, message, wParam, lParam] {
    if (*self) (*self)->Send(message, wParam, lParam);
  };
  if (mainForm_)
    QTimer::singleShot(0, mainForm_.data(), deliver);
  else
    QTimer::singleShot(0, deliver);
}

}  // namespace zn
