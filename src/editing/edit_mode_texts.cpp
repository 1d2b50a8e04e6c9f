/*
 * Builds the strings an edit mode shows in the status line, zone captions and hint balloons.
 * Numbers go through FormatText with the user's separators and lengths through the workspace
 * passed in, so these functions keep no state. The arguments of each format must stay in the order
 * of its placeholders.
 */
#include "editing/edit_mode_texts.h"

#include <algorithm>

#include "document/edit/repo_layer.h"
#include "editing/edit_mode_table.h"
#include "foundation/text/text_format.h"
#include "foundation/text/work_space.h"

namespace zn {

std::string EditStatusText(int32_t modeID, int32_t selectedCount, const TRect2D& selBounds,
                           const std::string& singleHint, const TWorkSpace& workSpace) {
  std::string text = EditModeName(modeID);
  // Without a selection the mode name stands alone and the hint is ignored.
  if (selectedCount <= 0) return text;
  // A selection without bounds of its own (an effect picked alone) has no
  // size to tell.
  if (selBounds.Right < selBounds.Left || selBounds.Bottom < selBounds.Top) {
    const TFormatArg count[] = {selectedCount};
    text += ": " + FormatText("%d Objects Selected.", count, LocaleNumberSeparators());
  } else {
    const TFormatArg args[] = {selectedCount,
                               workSpace.FormatLength(kFormatAddSuffix, selBounds.Right - selBounds.Left),
                               workSpace.FormatLength(kFormatAddSuffix, selBounds.Bottom - selBounds.Top)};
    text += ": " + FormatText("%d Objects Selected.  Width: %s, Height: %s", args, LocaleNumberSeparators());
  }
  // A hint "a|b" on one object puts "(a b)  " before the text. Characters are replaced one for
  // one, so CR LF leaves two blanks.
  if (selectedCount == 1 && !singleHint.empty()) {
    std::string hint = singleHint;
    std::replace_if(hint.begin(), hint.end(), [](char c) { return c == '|' || c == '\r' || c == '\n'; }, ' ');
    text = "(" + hint + ")  " + text;
  }
  return text;
}

std::string ZoneCaption(int32_t zoneID, float x, float y) {
  const TFormatArg args[] = {zoneID, x, y};
  return FormatText("zone %d x: %f  y: %f", args, LocaleNumberSeparators());
}

// In these texts "|" follows the heading and "\r" parts the sentences, the same marks that
// EditStatusText turns into blanks.
std::string HandleOperationHint(uint8_t operation) {
  switch (operation) {
    case kRepoMoveOrigin:
      return "Rotation Origin: |This is the center that objects are rotated about.\rIf you hold down the \"Ctrl\" "
             "Key, the origin will snap to the corners of the current selection";
    case kRepoRotate:
      return "Rotation Nodes: |These nodes allow you to rotate the current selection.\rTo prevent the angles "
             "snapping to 45 degree steps, hold down the Ctrl key";
    case kRepoSkew:
      return "Rotation Origin: |This is the center that objects are rotated about.\rThe \"Ctrl\" Key will snap to "
             "the corners of the current selection";
    case kRepoResize:
      return "Resizing Nodes: |These nodes allow you to resize the current selection.\rTo switch to Rotating, click "
             "on the selected items twice.";
    default:
      return {};
  }
}

std::string ShapeHint(int32_t index, const TRect2D& bounds, const TWorkSpace& workSpace) {
  // Position is the left top corner, and Size is the extent from there to the right bottom one.
  const TFormatArg args[] = {
      index, workSpace.FormatSize(bounds.Right - bounds.Left, bounds.Bottom - bounds.Top, kFormatAddSuffix),
      workSpace.FormatPoint(bounds.Left, bounds.Top, kFormatAddSuffix)};
  return FormatText("Shape %d.|Size: %s\rPosition: %s", args, LocaleNumberSeparators());
}

}  // namespace zn
