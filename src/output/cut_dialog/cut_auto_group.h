#pragma once
// Automatic grouping of a colour's curves: curves whose (grown) boxes touch
// become one group, so they move and nest together.
#include <cstdint>

namespace zn {

class TGeoCutGroup;

// Boxes of the group's curves grown by Margin (Directional: twice the
// margin along the curve's own x axis), merged, grown by Growth and merged
// again, then shrunk by Growth; the curves wholly inside each box get the
// next id after LastID, which is left at the last id given. False when no
// curve got an id.
bool AssignAutoGroups(const TGeoCutGroup& group, bool directional, float margin, float growth, int32_t& lastID);

}  // namespace zn
