#pragma once
// TKeyboardBridge: the virtual keyboard of the program. It watches the keys
// typed into a document view and hands them to its client, the current edit
// mode: command keys (arrows, Home, End, Backspace, Delete, Tab, Return,
// Escape and the Ctrl letters) as key codes, printable characters as the
// composition typed since the client last took a key. While the client
// wants text (the text mode), the shortcuts of the keys the text keeps give
// way to the view.
#include <QObject>

#include <cstdint>
#include <optional>
#include <string>

#include "editing/virtual_keyboard.h"

class QKeyEvent;

namespace zn {

// Whether a text being typed keeps Event's key from the menus' shortcuts:
// typing and the command keys, and with Ctrl the caret keys, the clipboard
// keys and select-all (Ctrl+C copies the selected characters, not objects).
// Other Ctrl keys (save, print, undo, ...) and Alt keys stay the menus'.
bool TextKeepsKey(const QKeyEvent& event);

// The key code the edit modes use for a Qt key; none for keys they do not
// handle. Letters and digits keep their codes.
std::optional<uint16_t> EditKeyCode(int qtKey);

class TKeyboardBridge final : public QObject, public IVirtualKeyboard {
 public:
  // Watches the application's events once an application exists.
  TKeyboardBridge();

  void SetClient(IEditKeyboardClient* client) override { client_ = client; }
  IEditKeyboardClient* GetClient() const override { return client_; }
  void SetText(const std::string& text, bool notify) override;
  const std::string& Text() const { return text_; }

  // A key typed into a view; true when it was taken.
  bool TypeKey(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  IEditKeyboardClient* client_ = nullptr;
  std::string text_;
};

}  // namespace zn
