#pragma once
// Shortcut codes as the GUI definition stores them: the virtual key code of
// the key in the low byte, plus 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt.
// These turn Qt's keys into such codes and back.
#include <cstdint>

#include "framework/gui_def/tool_shortcuts.h"

namespace zn {

// Shortcuts below this carry no modifier.
inline constexpr uint16_t kShortCutModifierFloor = 0x1000;

// The virtual key code of a Qt key (Qt::Key); 0 for a key without one.
uint8_t VirtualKeyOfQtKey(int qtKey);
// The shortcut code of a Qt key with Qt's modifier bits (Qt::KeyboardModifiers
// as an integer); 0 when the key has no virtual key code.
uint16_t ShortCutOfQtKey(int qtKey, int modifiers);
// The Qt key combination (key plus Qt modifier bits) of a shortcut code; 0
// for a code whose key Qt does not know.
int QtKeyOfShortCut(uint16_t shortCut);

}  // namespace zn
