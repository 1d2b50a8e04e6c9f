/*
 * Maps action ids to functions that build an undo step for a document, and composes the two
 * ungroup commands that also copy inherited fills. FindSelectionCommand only returns the function;
 * the caller runs it and deals with the step, which may be null.
 */
#include "app/selection/selection_actions.h"

#include <algorithm>
#include <iterator>

#include "app/selection/arrange_commands.h"
#include "app/selection/conversion_commands.h"
#include "app/selection/group_commands.h"
#include "app/selection/preview_commands.h"

namespace zn {
namespace {

// The command F as a command giving its step as a plain undo record.
template <auto F>
TRef<TZnUndo> AsDocCommand(const TZnDocument* doc) {
  // The builders return different record types. Converting to the base here gives each
  // instantiation the TDocCommand signature, so it fits the table.
  return F(doc);
}

TRef<TZnUndo> FlattenFillsOneLevel(const TZnDocument* doc) { return FlattenFillsSelected(doc, false); }

// Caption's batch of the fill flattening (when it changes anything) and the
// ungrouping; null without an ungrouping.
TRef<TZnUndo> FillsThenUngroup(const char* caption, TRef<TznUndo_PreviewChanges> fills,
                               TRef<TznUndo_LinkChange> ungroup) {
  // Without an ungrouping the fill step is dropped too, so the command never flattens fills alone.
  if (!ungroup) return nullptr;
  auto batch = MakeRef<TznBatchUndo>(caption);
  // The fills go in ahead of the ungrouping because a child inherits through its group; once moved
  // out, it would no longer find that fill among its ancestors.
  if (fills) batch->Add(fills.Detach());
  batch->Add(ungroup.Detach());
  return batch;
}

struct TBinding {
  int32_t ActionID;
  TDocCommand Command;
};

constexpr TBinding kBindings[] = {
    {kActionDuplicate, AsDocCommand<DuplicateSelected>},
    {kActionBringToFront, AsDocCommand<BringToFront>},
    {kActionSendToBack, AsDocCommand<SendToBack>},
    {kActionBringForward, AsDocCommand<BringForward>},
    {kActionSendBackward, AsDocCommand<SendBackward>},
    {kActionGroup, AsDocCommand<GroupSelected>},
    {kActionUngroup, UngroupWithFills},
    {kActionUngroupAll, UngroupAllWithFills},
    {kActionCombine, AsDocCommand<CombineSelected>},
    {kActionBreakApart, AsDocCommand<BreakCurvesApart>},
    {kActionConvertToCurves, AsDocCommand<ConvertSelectedToCurves>},
    {kActionFlattenClones, AsDocCommand<FlattenClonesSelected>},
    {kActionFlattenPen, FlattenPenStyles},
    {kActionFlattenFills, FlattenFillsOneLevel},
};

}  // namespace

TDocCommand FindSelectionCommand(int32_t actionID) {
  // The first match wins, so an id should stand in the table once.
  const auto it = std::find_if(std::begin(kBindings), std::end(kBindings),
                               [actionID](const TBinding& b) { return b.ActionID == actionID; });
  return it == std::end(kBindings) ? nullptr : it->Command;
}

TRef<TZnUndo> UngroupWithFills(const TZnDocument* doc) {
  // The two arguments may be evaluated in either order, which is fine because each builder only
  // describes its change and leaves it to the step.
  return FillsThenUngroup("Ungroup", FlattenFillsSelected(doc, false), UngroupSelected(doc));
}

TRef<TZnUndo> UngroupAllWithFills(const TZnDocument* doc) {
  // Nested groups dissolve as well, so fills inherited across several levels have to be copied,
  // hence the deep variant.
  return FillsThenUngroup("Ungroup All", FlattenFillsSelected(doc, true), UngroupAllSelected(doc));
}

}  // namespace zn
