/*
 * Maps action ids to the condition under which a welding action applies and to the command that
 * runs it. Both lookups go through FindBinding to one constant table, so an action's condition and
 * command cannot drift apart. Small templates give the differing command functions the one
 * signature the table stores.
 */
#include "app/welding/weld_actions.h"

#include <algorithm>
#include <iterator>

#include "app/welding/curve_edit_commands.h"
#include "app/welding/punch_out.h"
#include "app/welding/weld_commands.h"

namespace zn {
namespace {

// The commands return different undo types, so each is wrapped in a function that returns the
// common base reference.
template <auto F>
TRef<TZnUndo> AsDocCommand(const TZnDocument* doc) {
  return F(doc);
}

// Inverted, Subtract, KeepCutter, CutterOnTop.
template <bool Inverted, bool Subtract, bool KeepCutter, bool CutterOnTop>
TRef<TZnUndo> PunchOutCommand(const TZnDocument* doc) {
  // The values are matched by position, so their order must follow the fields of TPunchOutFlags.
  return PunchOutSelected(doc, {Inverted, Subtract, KeepCutter, CutterOnTop});
}

struct TWeldBinding {
  int32_t ActionID;
  TWeldCondition Condition;
  TDocCommand Command;
};

using enum TWeldCondition;

// Node reduction has a condition but a null command, because ReduceNodes also needs a mode and a
// tolerance.
constexpr TWeldBinding kBindings[] = {
    {kActionCurveAltWeld, HasSingle, AsDocCommand<CurveAltWeld>},
    {kActionSimplify, HasSelection, AsDocCommand<SimplifySelected>},
    {kActionWeld, HasSeveral, AsDocCommand<WeldSelected>},
    {kActionPunchOut, HasSeveral, PunchOutCommand<false, true, false, true>},
    {kActionPunchOutByFirst, HasSeveral, PunchOutCommand<false, true, false, false>},
    {kActionPunchOutKeep, HasSeveral, PunchOutCommand<false, true, true, true>},
    {kActionPunchInside, HasSeveral, PunchOutCommand<true, true, false, true>},
    {kActionPunchInsideKeep, HasSeveral, PunchOutCommand<true, true, true, true>},
    {kActionWeldToEach, HasSeveral, PunchOutCommand<false, false, false, true>},
    {kActionWeldToEachKeep, HasSeveral, PunchOutCommand<false, false, true, true>},
    {kActionReduceNodes, HasSingleCurveLike, nullptr},
};

const TWeldBinding* FindBinding(int32_t actionID) {
  const auto it = std::find_if(std::begin(kBindings), std::end(kBindings),
                               [actionID](const TWeldBinding& b) { return b.ActionID == actionID; });
  return it == std::end(kBindings) ? nullptr : it;
}

}  // namespace

bool FindWeldCondition(int32_t actionID, TWeldCondition& condition) {
  const TWeldBinding* binding = FindBinding(actionID);
  // For an unknown id the caller's condition keeps its old value.
  if (binding) condition = binding->Condition;
  return binding != nullptr;
}

TDocCommand FindWeldCommand(int32_t actionID) {
  const TWeldBinding* binding = FindBinding(actionID);
  return binding ? binding->Command : nullptr;
}

}  // namespace zn
