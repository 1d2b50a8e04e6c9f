// The keyboard bridge hands a view's keys to the edit mode: printable keys
// as the growing composition, command keys as key codes; a key the client
// takes ends the composition.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "shell/keyboard_bridge.h"

namespace zn {
namespace {

class TRecordingClient final : public TInterfacedObj, public IEditKeyboardClient {
 public:
  void SetKeyboardActive(bool) override {}
  void PreviewKey(uint16_t&, int32_t, TShiftState) override {}
  void KeyDown(uint16_t& key, TShiftState shift) override {
    Keys.emplace_back(key, shift);
    if (key != kIgnored) key = 0;
  }
  void ReceiveText(const std::string& text) override { Texts.push_back(text); }
  void EndTextInput() override {}
  bool WantsKeyboard() override { return WantsText; }

  static constexpr uint16_t kIgnored = 27;
  bool WantsText = true;
  std::vector<std::pair<uint16_t, TShiftState>> Keys;
  std::vector<std::string> Texts;
};

QKeyEvent Press(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return QKeyEvent(QEvent::KeyPress, key, modifiers, text);
}

TEST(KeyboardBridge, TypedTextGrowsUntilTheClientTakesAKey) {
  TKeyboardBridge bridge;
  const TRef<TRecordingClient> client = MakeRef<TRecordingClient>();
  EXPECT_FALSE(bridge.TypeKey(Press(Qt::Key_O, "O"))) << "no client, no key";
  bridge.SetClient(client.get());
  EXPECT_TRUE(bridge.TypeKey(Press(Qt::Key_O, "O")));
  EXPECT_TRUE(bridge.TypeKey(Press(Qt::Key_P, "P")));
  EXPECT_EQ(client->Texts, (std::vector<std::string>{"O", "OP"}));

  EXPECT_TRUE(bridge.TypeKey(Press(Qt::Key_Left, {}, Qt::ShiftModifier)));
  ASSERT_EQ(client->Keys.size(), 1u);
  EXPECT_EQ(client->Keys[0], (std::pair<uint16_t, TShiftState>{37, 1}));
  EXPECT_TRUE(bridge.Text().empty()) << "a taken key ends the composition";
  bridge.TypeKey(Press(Qt::Key_E, "E"));
  EXPECT_EQ(client->Texts.back(), "E");

  // Ctrl letters are command keys; a key the client leaves stays untaken.
  EXPECT_TRUE(bridge.TypeKey(Press(Qt::Key_C, "\x03", Qt::ControlModifier)));
  EXPECT_EQ(client->Keys.back(), (std::pair<uint16_t, TShiftState>{'C', 4}));
  bridge.TypeKey(Press(Qt::Key_E, "E"));
  EXPECT_FALSE(bridge.TypeKey(Press(Qt::Key_Escape)));
  EXPECT_EQ(bridge.Text(), "E");

  // A client that takes no text gets letters as key codes.
  client->WantsText = false;
  bridge.TypeKey(Press(Qt::Key_Q, "q"));
  EXPECT_EQ(client->Keys.back().first, 'Q');
}

TEST(KeyboardBridge, KeyCodes) {
  struct TCase {
    int QtKey;
    int Code;
  };
  for (const TCase c : {TCase{Qt::Key_Backspace, 8}, TCase{Qt::Key_Return, 13}, TCase{Qt::Key_Enter, 13},
                        TCase{Qt::Key_Home, 36}, TCase{Qt::Key_End, 35}, TCase{Qt::Key_Delete, 46},
                        TCase{Qt::Key_Down, 40}, TCase{Qt::Key_7, '7'}, TCase{Qt::Key_Z, 'Z'}}) {
    SCOPED_TRACE(c.QtKey);
    ASSERT_TRUE(EditKeyCode(c.QtKey));
    EXPECT_EQ(*EditKeyCode(c.QtKey), c.Code);
  }
  EXPECT_FALSE(EditKeyCode(Qt::Key_F5));
}

// A text being typed keeps its keys from the menus, but not the menus' own
// Ctrl keys: Ctrl+S saves while the caret blinks in a text.
TEST(KeyboardBridge, TextKeepsTypingCaretAndClipboardKeysOnly) {
  struct TCase {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    bool Kept;
  };
  for (const TCase c : {TCase{Qt::Key_S, Qt::NoModifier, true}, TCase{Qt::Key_S, Qt::ShiftModifier, true},
                        TCase{Qt::Key_Delete, Qt::NoModifier, true}, TCase{Qt::Key_C, Qt::ControlModifier, true},
                        TCase{Qt::Key_V, Qt::ControlModifier, true}, TCase{Qt::Key_A, Qt::ControlModifier, true},
                        TCase{Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, true},
                        TCase{Qt::Key_S, Qt::ControlModifier, false}, TCase{Qt::Key_Z, Qt::ControlModifier, false},
                        TCase{Qt::Key_P, Qt::ControlModifier, false}, TCase{Qt::Key_4, Qt::ControlModifier, false},
                        TCase{Qt::Key_F, Qt::AltModifier, false}}) {
    SCOPED_TRACE(c.Key);
    EXPECT_EQ(TextKeepsKey(Press(c.Key, {}, c.Modifiers)), c.Kept);
  }
}

}  // namespace
}  // namespace zn
