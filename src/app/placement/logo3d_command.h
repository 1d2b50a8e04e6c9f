#pragma once
// The "Logo 3D" command: the selected objects of the working parent are
// replaced by one 3-D logo whose outline is their curves, each curve
// coloured with the display colour of its fill.
#include <cstdint>

#include "document/undo/link_change_undo.h"

namespace zn {

class TZnDocument;

// The warp kind value of the warp command property that makes a 3-D logo.
inline constexpr int32_t kWarpKindLogo3D = 100;

// The step "Logo 3D" (run in object mode) that removes the selected
// children of the working parent and appends the logo to it; null without
// a colour server or a selection, and when the selection gives no curves
// (the objects then stay where they are).
TRef<TznUndo_LinkChange> MakeLogo3D(const TZnDocument* doc);

}  // namespace zn
