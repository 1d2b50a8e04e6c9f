/*
 * Holds one shared set of icon indices and fills it by name. A table ties each icon name to a
 * member of the set, so a new shape icon needs both a member and a row.
 */
#include "document/parametric/shape_icons.h"

namespace zn {
namespace {

struct TIconName {
  std::string_view Name;
  int32_t TShapeIcons::*Index;
};

constexpr TIconName kIconNames[] = {
    {"OM_Square", &TShapeIcons::Box},   {"OM_Arrow", &TShapeIcons::Arrow},     {"OM_Circle", &TShapeIcons::Circle},
    {"OM_Donut", &TShapeIcons::Ring},   {"OM_Packman", &TShapeIcons::Pie},     {"OM_Arc", &TShapeIcons::Arc},
    {"OM_Spiral", &TShapeIcons::Spiral}, {"OM_Polygon", &TShapeIcons::Polygon}, {"OM_Star", &TShapeIcons::Star},
    {"OM_Chaos", &TShapeIcons::Chaos}, {"OM_Triangle", &TShapeIcons::Triangle},
};

}  // namespace

TShapeIcons& ShapeIcons() {
  static TShapeIcons icons;
  return icons;
}

bool SetShapeIcon(std::string_view name, int32_t index) {
  for (const TIconName& n : kIconNames)
    if (n.Name == name) {
      // Registering a name again replaces its earlier index.
      ShapeIcons().*n.Index = index;
      return true;
    }
  return false;
}

}  // namespace zn
