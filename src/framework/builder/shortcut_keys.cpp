/*
 * Translates between Qt keys and one-byte virtual keys, with the modifiers as extra bits. Letters,
 * digits and function keys are mapped by arithmetic, the others by a search through kNamedKeys
 * that stops at the first match, so the table's order matters. Zero stands for "no such key" in
 * both directions.
 */
#include "framework/builder/shortcut_keys.h"

#include <Qt>
#include <array>
#include <utility>

namespace zn {
namespace {

// Virtual keys whose Qt keys are not in one of the contiguous runs below;
// where two virtual keys share a Qt key the main keyboard's comes first.
constexpr std::array<std::pair<uint8_t, int>, 28> kNamedKeys = {{
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},      {0x0D, Qt::Key_Return},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp},   {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},     {0x26, Qt::Key_Up},       {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert},   {0x2E, Qt::Key_Delete},   {0x6A, Qt::Key_Asterisk},
    {0x6B, Qt::Key_Plus},      {0xBD, Qt::Key_Minus},    {0xBF, Qt::Key_Slash},    {0xBA, Qt::Key_Semicolon},
    {0xBB, Qt::Key_Equal},     {0xBC, Qt::Key_Comma},    {0x6D, Qt::Key_Minus},    {0xBE, Qt::Key_Period},
    {0x6F, Qt::Key_Slash},     {0xC0, Qt::Key_QuoteLeft}, {0xDB, Qt::Key_BracketLeft}, {0xDD, Qt::Key_BracketRight},
}};

constexpr uint8_t kVkF1 = 0x70;
constexpr int kFunctionKeys = 24;

}  // namespace

uint8_t VirtualKeyOfQtKey(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<uint8_t>(qtKey);
  // The keypad's Enter shares the code of Return, so translating back gives Key_Return.
  if (qtKey == Qt::Key_Enter) return 0x0D;
  // F5 lies 4 above F1 and so gives 0x70 + 4 = 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) return static_cast<uint8_t>(kVkF1 + qtKey - Qt::Key_F1);
  // Key_Minus gives 0xBD, which stands before 0x6D; translated back, both codes give Key_Minus.
  for (const auto& [vk, key] : kNamedKeys)
    if (key == qtKey) return vk;
  return 0;
}

uint16_t ShortCutOfQtKey(int qtKey, int modifiers) {
  const uint8_t vk = VirtualKeyOfQtKey(qtKey);
  if (vk == 0) return 0;
  // Ctrl+S gives 0x53 | 0x4000 = 0x4053.
  uint16_t shortCut = vk;
  if (modifiers & Qt::ShiftModifier) shortCut |= kShortCutShift;
  if (modifiers & Qt::ControlModifier) shortCut |= kShortCutCtrl;
  if (modifiers & Qt::AltModifier) shortCut |= kShortCutAlt;
  return shortCut;
}

int QtKeyOfShortCut(uint16_t shortCut) {
  const uint8_t vk = shortCut & 0xFF;
  int key = 0;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    key = vk;
  } else if (vk >= kVkF1 && vk < kVkF1 + kFunctionKeys) {
    key = Qt::Key_F1 + (vk - kVkF1);
  } else {
    for (const auto& [code, qtKey] : kNamedKeys)
      if (code == vk) {
        key = qtKey;
        break;
      }
  }
  // Tested before the modifiers are added; afterwards an unknown key with Ctrl would no longer be
  // 0.
  if (key == 0) return 0;
  if (shortCut & kShortCutShift) key |= Qt::ShiftModifier;
  if (shortCut & kShortCutCtrl) key |= Qt::ControlModifier;
  if (shortCut & kShortCutAlt) key |= Qt::AltModifier;
  return key;
}

}  // namespace zn
