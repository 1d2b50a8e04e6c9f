#pragma once
// The numbers the text object and the edit modes exchange while a text is
// edited: mode ids, key codes, screen layer ids, change codes and mouse
// results. The edit modes live above the text library, so the text object
// keeps its own names for them.
#include <cstdint>

namespace zn {

// Edit mode ids.
inline constexpr int32_t kTextEditObjectMode = 1;
inline constexpr int32_t kTextEditNodeMode = 3;
inline constexpr int32_t kTextEditTextMode = 20;

// The property that inserts its text at the caret (the character map).
inline constexpr int32_t kTextInsertTextProp = 100394;

// The press context bit of a creation press.
inline constexpr uint8_t kTextCreationPress = 8;
// Key and button bits of a shift state.
inline constexpr uint8_t kTextShiftKey = 0x01;
inline constexpr uint8_t kTextCtrlKey = 0x04;
inline constexpr uint8_t kTextRightButton = 0x10;
inline constexpr uint8_t kTextDoubleClick = 0x40;

// Key codes.
enum : uint16_t {
  kTextKeyBackspace = 8,
  kTextKeyTab = 9,
  kTextKeyReturn = 13,
  kTextKeyEnd = 35,
  kTextKeyHome = 36,
  kTextKeyLeft = 37,
  kTextKeyUp = 38,
  kTextKeyRight = 39,
  kTextKeyDown = 40,
  kTextKeyDelete = 46,
  kTextKeyA = 65,
  kTextKeyC = 67,
  kTextKeyV = 86,
  kTextKeyX = 88,
};

// Screen layers of a text in edit.
enum : int32_t {
  kTextHandleLayer = 101,
  kTextSelectionLayer = 200,
  kTextCaretLayer = 201,
  kTextSpellingLayer = 204,
  kTextFrameFeedbackLayer = 404,
  // The edit window's selection decoration: a path drag moves the text off
  // it, so it goes until the window draws it again.
  kTextDecorationLayer = 320,
  // One handle drawn highlighted, with its guide and distance.
  kTextHighlightLayer = 1063,
};

// Codes of IEditMode::HandleObjectChange.
enum : int32_t {
  kTextChangeStarting = 2,
  kTextChangeShown = 4,
  // An undo step that the mode records without running it again.
  kTextChangeRecordStep = 12,
};

// Results of MouseUp: 16 the press is over; with 4 an undo step waits.
inline constexpr uint8_t kTextMouseUpDone = 16;
inline constexpr uint8_t kTextMouseUpInserted = 132;

// Drag kinds of a text's drag state.
inline constexpr int32_t kTextDragSelect = 0;
inline constexpr int32_t kTextDragHandle = 1;
inline constexpr int32_t kTextDragCreation = 10;

// The overlay stays hidden this long after every edit and caret move.
inline constexpr int32_t kTextOverlaySuspendMs = 1000;

// The text-mode actions a text in edit offers in place of the object actions.
enum : int32_t {
  kTextActionDelete = 500104,
  kTextActionCopy = 500239,
  kTextActionCut = 500240,
  kTextActionPaste = 500241,
  kTextActionSelectAll = 500301,
  kTextActionSelectSameFont = 500324,
  kTextActionSelectSameStyle = 500325,
  kTextActionCopyStyle = 500326,
  kTextActionPasteStyle = 500327,
};

inline constexpr char kEditTextCaption[] = "Edit Text";
inline constexpr char kPasteTextStyleCaption[] = "Paste TextStyle";
inline constexpr char kInsertTextboxCaption[] = "Insert Textbox";

}  // namespace zn
