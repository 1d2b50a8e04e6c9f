#pragma once
// The welding commands under the action ids the curve action engine
// publishes them with, and when each applies.
#include <cstdint>

#include "app/selection/selection_actions.h"

namespace zn {

enum : int32_t {
  kActionReduceNodes = 500200,
  kActionCurveAltWeld = 500202,
  kActionWeld = 500206,
  kActionPunchOut = 500207,
  kActionPunchOutKeep = 500208,
  kActionPunchInside = 500216,
  kActionPunchInsideKeep = 500217,
  kActionWeldToEach = 500218,
  kActionWeldToEachKeep = 500219,
  kActionSimplify = 500220,
  kActionPunchOutByFirst = 500339,
};

// What the selection must be for an action to be published.
enum class TWeldCondition : uint8_t {
  HasSelection,        // at least one object
  HasSeveral,          // at least two
  HasSingle,           // exactly one
  HasSingleCurveLike,  // exactly one, a curve or an image object
};

// The condition of a welding action; false for other ids.
bool FindWeldCondition(int32_t actionID, TWeldCondition& condition);
// The command behind a welding action that needs nothing but the document;
// null for other ids (node reduction takes its settings: ReduceNodes).
TDocCommand FindWeldCommand(int32_t actionID);

}  // namespace zn
