/*
 * Treats the painter's shared frost level as an on/off switch and keeps no copy of it.
 */
#include "app/thumbnails/frost_level.h"

#include "drawing/generic_painters.h"

namespace zn {

int32_t ToggleFrostLevel() {
  const int32_t level = (FrostLevel() + 1) % 2;
  SetFrostLevel(level);
  return level;
}

void SetFrostShown(bool shown) { SetFrostLevel(shown ? 1 : 0); }

bool FrostShown() { return FrostLevel() != 0; }

}  // namespace zn
