#pragma once
// Filling a 33-level colour lookup table from a 17-level filter grid.
#include <vector>

#include "foundation/bitmap/color32.h"
#include "images/image_lut.h"

namespace zn {

// Lut's table from Grid (BuildFilterGrid's layout: 17 x 17 x 17 colours,
// index b * 289 + g * 17 + r, plus white last). Every grid entry of Lut is
// the 17-level grid interpolated at its colour (the same tetrahedral mapping
// as the table's own), with alpha 255; the white entry is Grid's last entry
// as it stands. A grid of another size leaves the identity table.
void BuildLutFromGrid17(TImageLut33& lut, const std::vector<TColor32>& grid);

}  // namespace zn
