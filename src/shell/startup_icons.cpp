#include <algorithm>

#include "document/curve_object/zn_curve_obj.h"
#include "document/parametric/shape_icons.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"

namespace zn {

void RegisterNodeCursors(TShellContext& context) {
  int16_t slots[kNodeCursorCount];
  std::copy(context.NodeCursors.begin(), context.NodeCursors.end(), slots);
  context.Cursors.LoadNodeCursors(context.Folders.Cursors, slots);
}

void RegisterCursorTable(TShellContext& context) { context.Cursors.LoadCursorTable(context.Folders.Cursors); }

// From here on the editors show the numbered cursors; this does not depend
// on the pictures having loaded.
void PointNodeCursors(TShellContext& context) {
  context.NodeCursors = kNodeCursorIds;
  context.LastCursor = kLastCursorId;
}

void RegisterObjectKindIcons(TShellContext& context) {
  TImageList& list16 = context.Images.List(0);
  context.ObjectKindIcons.clear();
  for (const char* name : kObjectKindIconNames) {
    context.ObjectKindIcons.push_back(context.Images.AddResourceIcon(name, list16, 16));
    // Parametric shapes and curves (filled or open) show theirs in the
    // object tree.
    const int32_t index = context.ObjectKindIcons.back();
    if (!SetShapeIcon(name, index)) SetCurveIcon(name, index);
  }
}

}  // namespace zn
