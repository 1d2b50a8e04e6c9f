#pragma once
// The selection and conversion commands under the action ids the document
// editor and the curve action engine publish them with.
#include <cstdint>

#include "foundation/undo/undo_record.h"

namespace zn {

class TZnDocument;

enum : int32_t {
  kActionDuplicate = 500126,
  kActionBringToFront = 500127,
  kActionSendToBack = 500128,
  kActionBringForward = 500129,
  kActionSendBackward = 500130,
  kActionGroup = 500131,
  kActionUngroup = 500132,
  kActionUngroupAll = 500133,
  kActionCombine = 500134,
  kActionBreakApart = 500135,
  kActionConvertToCurves = 500136,
  kActionFlattenClones = 500183,
  kActionFlattenPen = 500204,
  kActionFlattenFills = 500313,
  kActionUnlockAll = 500328,  // works on the active page, not through this table
};

// A command of the document: a new undo step, or null.
using TDocCommand = TRef<TZnUndo> (*)(const TZnDocument* doc);

// The command behind an action id; null for other ids.
TDocCommand FindSelectionCommand(int32_t actionID);

// "Ungroup": the inherited fills of the selected links' children copied
// in, then the selected groups dissolved. Null when nothing is to ungroup.
TRef<TZnUndo> UngroupWithFills(const TZnDocument* doc);
// "Ungroup All": the same with the fills of all descendants copied in and
// the groups dissolved down to their leaves.
TRef<TZnUndo> UngroupAllWithFills(const TZnDocument* doc);

}  // namespace zn
