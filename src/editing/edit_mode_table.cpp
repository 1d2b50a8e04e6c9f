#include "editing/edit_mode_table.h"

#include <algorithm>
#include <iterator>

namespace zn {
namespace {

struct TModeName {
  int32_t ModeID;
  const char* Name;
};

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

bool ModeShowsHandles(int32_t modeID) {
  return modeID == kModeObject || modeID == kModeText || modeID == kModeSketch;
}

bool ModeEmptiesSelection(int32_t modeID) {
  return modeID == kModeCreate || modeID == kModePaste || modeID == kModeVectorBrush || modeID == kModeCurve ||
         modeID == kModePolyline;
}

bool ModeKeepsFirstOnly(int32_t modeID) { return modeID == kModeNodeEdit || modeID == kModeText; }

}  // namespace zn
