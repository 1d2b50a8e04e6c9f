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
    // The parametric shapes show theirs in the object tree.
    SetShapeIcon(name, context.ObjectKindIcons.back());
  }
  // Curves show whether they are filled or open lines.
  const auto iconOf = [&](std::string_view name) {
    const auto* it = std::find(kObjectKindIconNames.begin(), kObjectKindIconNames.end(), name);
    return context.ObjectKindIcons[static_cast<size_t>(it - kObjectKindIconNames.begin())];
  };
  CurveIconIndices() = {iconOf("OM_Curve"), iconOf("OM_CurveOpen")};
}

}  // namespace zn
