#pragma once
// The action and property ids of the curve action engine. Kept apart from
// the engine so that checks of the GUI definition can list them without
// linking the engine.
#include <array>
#include <cstdint>

#include "app/selection/selection_actions.h"
#include "app/welding/weld_actions.h"

namespace zn {

enum : int32_t {
  // The node editor's active contour.
  kActionDeleteContour = 500196,
  kActionReverseContour = 500198,
  kActionExtractContour = 500195,
  kActionCloseContour = 500213,
  kActionAutoCloseContour = 500214,
  // Stripes cut out of the selection.
  kActionStripes = 500343,
  // The outline and cut-contour dialog (two menu places) and the engraving
  // fill dialog.
  kActionContourOutline = 500222,
  kActionContourOutlineTwin = 500223,
  kActionEngravingFill = 500376,
  // Image clip paths.
  kActionResetClipPath = 500209,
  kActionExtractClipPath = 500210,
  kActionCropClipPath = 500221,
};

// Every action the engine publishes, in publishing order.
inline constexpr std::array<int32_t, 27> kCurveActionIDs = {
    kActionDeleteContour,   kActionReverseContour,  kActionExtractContour,  kActionCloseContour,
    kActionAutoCloseContour, kActionCurveAltWeld,   kActionStripes,         kActionConvertToCurves,
    kActionFlattenPen,      kActionCombine,         kActionSimplify,        kActionContourOutline,
    kActionContourOutlineTwin, kActionEngravingFill, kActionWeld,           kActionPunchOut,
    kActionPunchOutByFirst, kActionPunchOutKeep,    kActionPunchInside,     kActionPunchInsideKeep,
    kActionWeldToEach,      kActionWeldToEachKeep,  kActionReduceNodes,     kActionBreakApart,
    kActionResetClipPath,   kActionExtractClipPath, kActionCropClipPath,
};

// Properties of the engine's settings, and the node alignment request.
enum : int32_t {
  kPropReduceTolerance = 100295,
  kPropAlignNodes = 100471,
  kPropReduceMode = 100472,
  kPropShowExactSegments = 100473,
};
// The stored settings the engine starts from.
enum : int32_t {
  kSettingReduceTolerance = 300035,
  kSettingReduceMode = 300036,
  kSettingShowExactSegments = 300037,
};

}  // namespace zn
