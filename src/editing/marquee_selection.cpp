/*
 * Picks the objects a rubber band selects: the band's corners are sorted, then the bounds of each
 * eligible object are tested with closed comparisons, so an edge exactly on the band counts as
 * inside.
 */
#include "editing/marquee_selection.h"

#include <algorithm>

#include "drawing/shapes/editing_interfaces.h"
#include "drawing/shapes/shape_interfaces.h"

namespace zn {

TInterfaceList ObjectsInMarquee(const TInterfaceList& objects, const TRect2D& band, bool touching) {
  const TRect2D b{std::min(band.Left, band.Right), std::min(band.Top, band.Bottom), std::max(band.Left, band.Right),
                  std::max(band.Top, band.Bottom)};
  TInterfaceList taken;
  for (const auto& item : objects) {
    TRef<IEditable> editable = Supports<IEditable>(item);
    TRef<ISizeable> sizeable = Supports<ISizeable>(item);
    if (!editable || !sizeable || (editable->GetEditFlags() & kEditFlagNoMarquee)) continue;
    const TRect2D r = sizeable->GetBounds(nullptr);
    // Written as a negated test so that bounds with a NaN side fail it and are skipped too.
    if (!(r.Right >= r.Left && r.Bottom >= r.Top)) continue;
    const bool inside = r.Left >= b.Left && r.Right <= b.Right && r.Top >= b.Top && r.Bottom <= b.Bottom;
    const bool meets = r.Left <= b.Right && r.Right >= b.Left && r.Top <= b.Bottom && r.Bottom >= b.Top;
    if (touching ? meets : inside) taken.push_back(item);
  }
  return taken;
}

}  // namespace zn
