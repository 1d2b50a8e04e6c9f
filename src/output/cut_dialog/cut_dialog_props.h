#pragma once
// Property ids of the cut file manager's controls, the command values of
// the selection command property, the mouse tools and the drag modes. A
// control names its property; the dialog answers the value (null disables
// the control) and applies what the control submits.
#include <cstdint>

namespace zn {

// Owner id under which the dialog answers the property oracle.
inline constexpr int32_t kCutDialogOwnerID = 270;

enum TCutDialogProp : int32_t {
  kCutPropAlways = 1,            // always 1: plain command buttons
  kCutPropSelectionCommand = 2,  // 0 in arrange mode with a selection; set runs command by value
  kCutPropShowDimensions = 3,
  kCutPropSolidView = 4,
  kCutPropAllBlack = 5,
  kCutPropDraftView = 6,
  kCutPropShowBorder = 7,
  kCutPropToolMode = 11,
  kCutPropApplyToAll = 12,
  kCutPropDialogFlag = 20,
  kCutPropAutoWeed = 21,
  kCutPropTileToMedia = 22,
  kCutPropTileRotate = 23,
  kCutPropTileBox = 24,
  kCutPropOption25 = 25,
  kCutPropOption26 = 26,
  kCutPropOption27 = 27,
  kCutPropTrimLeft = 28,
  kCutPropTrimBase = 29,
  kCutPropTrimRight = 30,
  kCutPropTrimTop = 31,
  kCutPropIncluded = 32,
  kCutPropUndo = 50,
  kCutPropRedo = 51,
  kCutPropSideView = 52,
  kCutPropTileView = 53,
  // The form's own buttons, menus and lists, as commands like its tool
  // controls.
  kCutPropCommand = 60,       // runs a dialog command (TCutCommand) by value; reads -1
  kCutPropColorRow = 61,      // the colour list row clicked; reads the current colour
  kCutPropIncludeColor = 62,  // the colour of that row joins the job
  kCutPropExcludeColor = 63,  // the colour of that row is left out
  kCutPropTileRow = 64,       // the tile list entry clicked (colour * 65536 + tile);
                              // reads the current one
  kCutPropCutter = 65,        // the cutter by its place in the cutter list
  kCutPropMediaSize = 66,     // the entry of the media width list
  kCutPropDocker = 67,        // the side panel shown (1) or closed (0)
  kCutPropScrollX = 68,       // the range bars' positions (world units)
  kCutPropScrollY = 69,
  kCutPropTileWidth = 1092,
  kCutPropTileHeight = 1093,
  kCutPropPositionX = 2005,
  kCutPropPositionY = 2006,
  kCutPropSelWidth = 10049,
  kCutPropSelHeight = 10050,
  kCutPropSelLeft = 10053,
  kCutPropSelTop = 10054,
  kCutPropTileSpaceRight = 10055,
  kCutPropTileSpaceBottom = 10056,
  kCutPropBleedX = 100225,
  kCutPropBleedY = 100226,
  kCutPropWeedOffset = 100267,
  kCutPropSelScale = 100281,
  kCutPropMediaWidth = 100284,
  kCutPropMediaLength = 100285,
  kCutPropCopies = 100286,
};

// Mouse tools (property 11).
enum TCutToolMode : int32_t { ctPicker = 0, ctZoom = 3, ctPan = 4, ctAlignMark = 5 };

// The drag a press started.
enum TCutDragMode : int32_t {
  cdNone = 0,
  cdMove = 1,
  cdMarquee = 2,
  cdZoomMarquee = 3,
  cdPan = 4,
  cdHorzSplit = 6,
  cdVertSplit = 7,
};

// Flag bits of a job curve's Tag2.
inline constexpr int32_t kCutCurveSelected = 1;
inline constexpr int32_t kCutCurveWeed = 2;
inline constexpr int32_t kCutCurveAlignMark = 4;

// Selection modes of SelectCurves and SelectInRect.
enum TCutSelectMode : int32_t { csSet = 0, csToggle = 1, csAdd = 2, csAll = 3 };

}  // namespace zn
