#pragma once
// The object-tree icons of the parametric shapes: one index each into the
// program's 16-pixel icon list, -1 until start-up registers the icons. The
// shell hands every registered object-kind icon to SetShapeIcon by name;
// the shapes read their indices through ShapeIcons().
#include <cstdint>
#include <string_view>

namespace zn {

struct TShapeIcons {
  int32_t Box = -1;
  int32_t Arrow = -1;
  int32_t Circle = -1;
  int32_t Ring = -1;
  int32_t Pie = -1;
  int32_t Arc = -1;
  int32_t Spiral = -1;
  int32_t Triangle = -1;
  int32_t Polygon = -1;
  int32_t Star = -1;
  int32_t Chaos = -1;
};

TShapeIcons& ShapeIcons();

// Keeps Index as the icon of the shape figure that the icon Name shows;
// false (and nothing kept) for a name that is no shape's.
bool SetShapeIcon(std::string_view name, int32_t index);

}  // namespace zn
