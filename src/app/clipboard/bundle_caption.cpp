/*
 * Builds the caption of a clipboard bundle from an object count and a rectangle, and computes such
 * a rectangle as the union of the valid bounds in a list of links.
 */
#include "app/clipboard/bundle_caption.h"

#include "app/welding/weld_geometry.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/text/work_space.h"

namespace zn {

std::string BundleCaption(int32_t count, const TRect2D& bounds, const TWorkSpace& units) {
  std::string caption = std::to_string(count) + " Items.";
  if (!RectIsValid(bounds)) return caption;
  return caption + "  (" + units.FormatPoint(bounds.Left, bounds.Top, 0) + " -> " +
         units.FormatPoint(bounds.Right, bounds.Bottom, 0) + ")";
}

TRect2D SizedBounds(const TReleaseList<TZnLink>& objects) {
  TRect2D bounds = kNoBounds;
  for (TZnLink* link : objects) {
    const TRef<ISizeable> sizeable = Supports<ISizeable>(link);
    // An object without ISizeable gets kNoBounds, so the validity test below skips it just like
    // one whose own bounds are invalid.
    const TRect2D r = sizeable ? sizeable->GetBounds(nullptr) : kNoBounds;
    if (RectIsValid(r)) bounds = RectUnion(bounds, r);
  }
  return bounds;
}

}  // namespace zn
