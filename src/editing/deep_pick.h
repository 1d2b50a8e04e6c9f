#pragma once
// Picking inside groups: the innermost object under the pointer that node
// editing may edit (so that a curve inside a group can be node-edited), and
// the member of an effect group that a press picks.
#include <cstdint>

#include "drawing/link_interfaces.h"
#include "geometry/vector2d.h"

namespace zn {

// The deepest object without children below Group that supports edit mode
// Mode and whose hit test at P lies above a threshold. The children of a
// link are searched topmost first, for strong hits (above 2), then for real
// hits (above 1), then with the threshold of the level above; the first hit
// ends the search. Null when nothing is hit.
TRef<IznLinkObj> DeepestEditableAt(IznLinkObj& group, int32_t mode, const TPoint2D& p, float scale);

}  // namespace zn
