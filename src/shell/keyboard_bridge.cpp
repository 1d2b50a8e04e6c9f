#include "shell/keyboard_bridge.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cctype>
#include <iterator>

#include "drawing/view/view_box.h"
#include "framework/builder/shortcut_keys.h"

namespace zn {
namespace {

// Virtual keys the edit modes act on besides letters and digits: Backspace,
// Tab, Return, Escape, End, Home, the arrows and Delete.
constexpr uint8_t kCommandKeys[] = {0x08, 0x09, 0x0D, 0x1B, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2E};

// Printable text of a key without Ctrl or Alt; empty for command keys.
std::string TypedText(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
  const QString text = event.text();
  if (text.isEmpty() || !text.at(0).isPrint()) return {};
  return text.toStdString();
}

}  // namespace

bool TextKeepsKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::AltModifier) return false;
  if (!(modifiers & Qt::ControlModifier)) return true;
  switch (event.key()) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_X:
    case Qt::Key_V:
      return true;
    default:
      // Ctrl with a caret key moves by words and to the text's ends.
      const std::optional<uint16_t> code = EditKeyCode(event.key());
      return code && !std::isalnum(*code);
  }
}

std::optional<uint16_t> EditKeyCode(int qtKey) {
  const uint8_t vk = VirtualKeyOfQtKey(qtKey);
  const bool letterOrDigit = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
  if (letterOrDigit || std::ranges::find(kCommandKeys, vk) != std::end(kCommandKeys)) return vk;
  return std::nullopt;
}

TKeyboardBridge::TKeyboardBridge() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

void TKeyboardBridge::SetText(const std::string& text, bool notify) {
  text_ = text;
  if (notify && client_) client_->ReceiveText(text_);
}

bool TKeyboardBridge::TypeKey(const QKeyEvent& event) {
  if (!client_) return false;
  const std::string typed = TypedText(event);
  if (!typed.empty() && client_->WantsKeyboard()) {
    text_ += typed;
    client_->ReceiveText(text_);
    return true;
  }
  const std::optional<uint16_t> code = EditKeyCode(event.key());
  if (!code) return false;
  uint16_t key = *code;
  const TShiftState shift = ShiftFromQt(event.modifiers(), Qt::NoButton);
  client_->PreviewKey(key, 0, shift);
  if (key != 0) client_->KeyDown(key, shift);
  if (key != 0) return false;
  // The client acted on the key and so ended the composition.
  text_.clear();
  return true;
}

bool TKeyboardBridge::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A press in a view ends what was typed so far: the edit mode commits it
  // when the press moves the caret or leaves the text.
  if (type == QEvent::MouseButtonPress && dynamic_cast<TViewBox*>(watched)) text_.clear();
  if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !dynamic_cast<TViewBox*>(watched))
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    if (client_ && client_->WantsKeyboard() && TextKeepsKey(*key)) event->accept();
    return false;
  }
  return TypeKey(*key);
}

}  // namespace zn
