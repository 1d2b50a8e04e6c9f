#include "images/filters/lut_grid.h"

#include <memory>

#include "images/filters/color_filter.h"

namespace zn {

void BuildLutFromGrid17(TImageLut33& lut, const std::vector<TColor32>& grid) {
  lut.Reset();
  if (grid.size() != size_t(kFilterGridEntries)) return;
  // The 17-level grid sits in the low corner of a scratch table, where grid
  // coordinate n stands for 8n (255 at 16). A channel value of 4n therefore
  // lands on coordinate n / 2, which is the colour 8n of the full table, and
  // 128 on coordinate 16, which is 255.
  auto scratch = std::make_unique<TImageLut33>();
  scratch->Table.fill(0);
  for (int32_t b = 0; b < kFilterGridSide; ++b)
    for (int32_t g = 0; g < kFilterGridSide; ++g)
      for (int32_t r = 0; r < kFilterGridSide; ++r)
        scratch->Entry(r, g, b) = grid[size_t(b * 289 + g * 17 + r)];
  scratch->LutAlpha = false;
  const auto half = [](int32_t n) { return n >= 32 ? 128u : uint32_t(4 * n); };
  for (int32_t b = 0; b <= 32; ++b)
    for (int32_t g = 0; g <= 32; ++g)
      for (int32_t r = 0; r <= 32; ++r)
        lut.Entry(r, g, b) = scratch->MapColor(0xFF000000u | half(r) << 16 | half(g) << 8 | half(b));
  lut.Table[kLut33WhiteEntry] = grid.back();
}

}  // namespace zn
