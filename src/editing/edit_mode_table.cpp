/*
 * Answers what sets one edit mode apart from another: its name, required edit flags, context byte,
 * cursors, bottom band and treatment of the selection. Each function takes a mode number, a
 * template id or a text kind and looks it up in constant data, so nothing here holds state and
 * calls may come in any order. Numbers without an entry are not errors but get a fallback, such as
 * the arrow cursor or a null band.
 */
#include "editing/edit_mode_table.h"

#include <algorithm>
#include <iterator>

namespace zn {
namespace {

struct TModeName {
  int32_t ModeID;
  const char* Name;
};

// The entry for 0 is what makes EditModeName return an empty string instead of "EditMode 0". The
// table also names modes that kGenericEditModes leaves out, such as guide, zoom and pan.
constexpr TModeName kModeNames[] = {
    {0, ""},
    {kModeObject, "Object mode"},
    {kModeNodeEdit, "Node Edit mode"},
    {kModeCreate, "Create.."},
    {kModePaste, "Pasting.."},
    {kModeGuide, "Guide mode"},
    {kModeGroup, "Group mode"},
    {kModeText, "Text mode"},
    {kModeSketch, "Sketching.."},
    {kModeCurve, "Creating Curve.."},
    {kModePolyline, "Creating Polyline.."},
    {kModeErase, "Erase mode"},
    {kModeFill, "Fill mode"},
    {kModeEffect, "Effect mode"},
    {kModeVectorBrush, "Vector Brush"},
    {kModeSmoothLine, "Smooth line"},
    {kModeZoom, "Zoom mode"},
    {kModePan, "Pan mode"},
};

// Values are positional, in the field order of TModeBand: create mode shows its Apply button
// disabled, while smooth line mode shows it enabled and captioned "Create".
constexpr TModeBand kModeBands[] = {
    {kModeCreate, "Creating Box Shape...", false, true, false, nullptr},
    {kModePaste, "Pasting: ", true, false, false, nullptr},
    {kModeSketch, "Freehand Sketch..", false, false, false, nullptr},
    {kModeErase, "Vector Eraser Tool..", false, false, false, nullptr},
    {kModeVectorBrush, "Vector Brush Tool..", false, false, false, nullptr},
    {kModeSmoothLine, "Smooth line..", false, true, true, "Create"},
};

struct TTemplateCursor {
  int32_t FirstID;
  int32_t LastID;
  int16_t Cursor;
};

// Both ends of a range are inclusive, so 502 and 503 share cursor 125. The ranges do not overlap,
// so their order does not change the result.
constexpr TTemplateCursor kTemplateCursors[] = {
    {500, 500, 123},   {501, 501, 127},   {502, 503, 125},   {504, 504, 124},   {1000, 1000, 318},
    {1100, 1100, 311}, {1200, 1200, 104}, {1201, 1201, 315}, {1210, 1211, 102}, {1220, 1220, 103},
    {1300, 1300, 316}, {1301, 1301, 317}, {1400, 1401, 310},
};

// Cursors of this program's own cursor table.
constexpr int16_t kCursorNodeEditStart = 1;
constexpr int16_t kCursorPaste = 280;
constexpr int16_t kCursorNodeEdit = 320;
constexpr int16_t kCursorDrawing = 321;

}  // namespace

bool IsGenericEditMode(int32_t modeID) {
  return std::find(std::begin(kGenericEditModes), std::end(kGenericEditModes), modeID) != std::end(kGenericEditModes);
}

std::string EditModeName(int32_t modeID) {
  for (const TModeName& entry : kModeNames)
    if (entry.ModeID == modeID) return entry.Name;
  return "EditMode " + std::to_string(modeID);
}

// ModeAcceptsEditable demands every bit returned here, so adding a flag to a group narrows what
// its modes can edit.
int32_t RequiredEditFlags(int32_t modeID) {
  switch (modeID) {
    case kModeSketch:
    case kModeCurve:
    case kModePolyline:
      return kDisplayFlagsDrawing;
    case kModeText:
      return kDisplayFlagsText;
    default:
      return kDisplayFlagsDefault;
  }
}

uint8_t EditContextOf(int32_t modeID) {
  switch (modeID) {
    case kModeObject:
      return kEditContextObject;
    case kModeNodeEdit:
      return kEditContextNodeEdit;
    case kModeCreate:
      return kEditContextCreate;
    default:
      return kEditContextNone;
  }
}

// Node edit starts with cursor 1 here but rests with 320 in DefaultFocusCursorOf; paste uses 280
// in both.
int16_t StartCursorOf(int32_t modeID) {
  if (modeID == kModeNodeEdit) return kCursorNodeEditStart;
  if (modeID == kModePaste) return kCursorPaste;
  return kCursorArrow;
}

int16_t DefaultFocusCursorOf(int32_t modeID) {
  switch (modeID) {
    case kModeNodeEdit:
      return kCursorNodeEdit;
    case kModeSketch:
    case kModeCurve:
    case kModePolyline:
      return kCursorDrawing;
    case kModePaste:
      return kCursorPaste;
    case kModeText:
      return kCursorIBeam;
    default:
      return kCursorArrow;
  }
}

int16_t TextTemplateCursor(int32_t textKind) {
  switch (textKind) {
    case 1:
      return 125;
    case 2:
      return 127;
    case 4:
      return 176;
    default:
      return kCursorIBeam;
  }
}

int16_t TemplateCursorOf(int32_t templateID) {
  for (const TTemplateCursor& entry : kTemplateCursors)
    if (templateID >= entry.FirstID && templateID <= entry.LastID) return entry.Cursor;
  return kCursorCross;
}

// The pointer refers to the constant table, so it stays valid for the whole run and must not be
// freed.
const TModeBand* ModeBandOf(int32_t modeID) {
  for (const TModeBand& band : kModeBands)
    if (band.ModeID == modeID) return &band;
  return nullptr;
}

bool ModeShowsHandles(int32_t modeID) {
  return modeID == kModeObject || modeID == kModeText || modeID == kModeSketch;
}

bool ModeEmptiesSelection(int32_t modeID) {
  return modeID == kModeCreate || modeID == kModePaste || modeID == kModeVectorBrush || modeID == kModeCurve ||
         modeID == kModePolyline;
}

bool ModeKeepsFirstOnly(int32_t modeID) { return modeID == kModeNodeEdit || modeID == kModeText; }

}  // namespace zn
