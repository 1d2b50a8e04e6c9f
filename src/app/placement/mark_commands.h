#pragma once
// Registration marks around the selection, and clipping groups: the
// topmost selected object becomes the mask of a new group of the selection.
#include <cstdint>

#include "app/placement/placement_scene.h"
#include "drawing/zn_link.h"
#include "foundation/undo/undo_record.h"

namespace zn {

// Settings of the mark's size: the half width of its arms (S) and their
// half length (L), millimetres.
inline constexpr int32_t kMarkArmWidthSetting = 300020;   // fallback 5
inline constexpr int32_t kMarkArmLengthSetting = 300021;  // fallback 15
// The clip mode a new clipping group gets.
inline constexpr int32_t kClipModeSetting = 300041;       // fallback 1
// How far outside the selection's bounds the marks stand.
inline constexpr float kMarkMargin = 20;

// A curve object at (X, Y) of two closed diamonds crossing each other, a
// tall one (S wide, L high) and a wide one (L wide, S high), filled with the
// registration colour.
TRef<TZnLink> MakeRegistrationMark(float x, float y);
// "Insert Registration Marks": one mark at each corner of the selection's
// bounds grown by 20 mm, (left, top), (right, top), (right, bottom),
// (left, bottom), appended to the active page. Null without a page or
// valid bounds.
TRef<TZnUndo> InsertRegistrationMarks(const TPlacementScene& scene);

// "Create Clipping Group": the topmost selected object (by index) takes the
// mask fill and the selection is grouped, both in one batch; a part that
// cannot be built (or throws) is left out, null when both are.
TRef<TZnUndo> CreateClippingGroup(const TPlacementScene& scene);
// The clip mode (setting 300041) set on the selected objects that take it;
// run after the group was made and selected. Null when none takes it.
TRef<TZnUndo> ClipModeStep(const TPlacementScene& scene);

}  // namespace zn
