#pragma once
// The envelope warp command: the selected objects of the working parent go
// into a new warp group, as flat copies, bent by a warp of the chosen kind.
#include <cstdint>

#include "document/undo/link_change_undo.h"

namespace zn {

class TZnDocument;
class TDocEditor;

// The command property whose value names the warp kind.
inline constexpr int32_t kPropWarpSelected = 100117;

// The step "Warp Selected" (run in object mode) that replaces the selected
// children of the working parent by a warp group of Kind (1 circle, 2 tube,
// 3 envelope, 4 flag, 5 perspective 2D, 6 waves, 7 straight flag, 8
// perspective 3D, 22/23 and 32/33 their presets, other values up to 38 an
// envelope) at the first one's place; null for another kind, an empty
// selection or objects that give no copy.
TRef<TznUndo_LinkChange> WarpSelected(const TZnDocument* doc, int32_t kind);

// Binds the command to its property and switches to node editing after it.
void RegisterWarpCommand(TDocEditor& editor);

}  // namespace zn
