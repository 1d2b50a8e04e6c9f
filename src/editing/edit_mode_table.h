#pragma once
// What distinguishes the edit modes that the generic edit mode serves: their
// names in the status line, the edit flags an object needs in each, the
// context byte objects are handed with presses and hit tests, and the cursors
// shown on entry and while the pointer rests.
#include <cstdint>
#include <string>

#include "app/api/edit_ids.h"

namespace zn {

// The mode numbers one generic edit mode object is made for.
inline constexpr int32_t kGenericEditModes[] = {kModeObject,   kModeNodeEdit, kModeCreate,      kModePaste,
                                                kModeText,     kModeSketch,   kModeCurve,       kModePolyline,
                                                kModeErase,    kModeEffect,   kModeVectorBrush, kModeSmoothLine};

bool IsGenericEditMode(int32_t modeID);
// The status line's name of any mode number: "" for 0, "EditMode <n>" for a
// number that names no mode.
std::string EditModeName(int32_t modeID);
// The edit flags (IEditable::GetEditFlags) an object needs all of.
int32_t RequiredEditFlags(int32_t modeID);
// The context byte of presses and hit tests for objects the mode edits.
uint8_t EditContextOf(int32_t modeID);
// The view's cursor when the mode starts.
int16_t StartCursorOf(int32_t modeID);
// The resting cursor when nothing under the pointer chooses one; mode 4 and
// text templates of mode 20 decide elsewhere.
int16_t DefaultFocusCursorOf(int32_t modeID);
// The focus cursor of a text template of mode 20 by its text kind; the
// I-beam for other kinds.
int16_t TextTemplateCursor(int32_t textKind);
// The focus cursor of create mode by the current creation template's tool
// id; the cross for templates without a cursor of their own.
int16_t TemplateCursorOf(int32_t templateID);

// The band a mode shows at the bottom of the view while it works, or null
// for modes without one. Its Cancel button is always shown and enabled.
struct TModeBand {
  int32_t ModeID;
  const char* Caption;
  // Paste mode follows the caption with the paste caption.
  bool AppendPasteCaption;
  bool ApplyVisible;
  bool ApplyEnabled;
  // Null keeps the band's own caption.
  const char* ApplyCaption;
};
const TModeBand* ModeBandOf(int32_t modeID);

// Transform handles are offered in these modes.
bool ModeShowsHandles(int32_t modeID);
// Modes that start from an empty selection.
bool ModeEmptiesSelection(int32_t modeID);
// Modes that edit one object at a time.
bool ModeKeepsFirstOnly(int32_t modeID);

}  // namespace zn
