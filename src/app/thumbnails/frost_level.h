#pragma once
// The frost level of master pages as the page thumbnail list and the
// document window's "Frost Master Page" button switch it: on (1) or off
// (0). The level itself is the one the master-page painter reads.
#include <cstdint>

namespace zn {

// (level + 1) mod 2: from the first level 1 to 0 and back. The new level.
int32_t ToggleFrostLevel();
// Level 1 for true, 0 for false (the window's Boolean property).
void SetFrostShown(bool shown);
// The level is not 0.
bool FrostShown();

}  // namespace zn
