/*
 * Searches a tree of links recursively and returns the first childless link that is editable in
 * the mode and hit strongly enough.
 */
#include "editing/deep_pick.h"

#include "drawing/shapes/editing_interfaces.h"

namespace zn {
namespace {

// Strong hits, then real hits: hit priorities above these.
constexpr uint8_t kStrongHit = 2;
constexpr uint8_t kRealHit = 1;

TRef<IznLinkObj> Search(IznLinkObj& link, uint8_t threshold, int32_t mode, const TPoint2D& p, float scale) {
  const int32_t count = link.GetCount();
  if (count == 0) {
    const TRef<IEditable> editable = Supports<IEditable>(&link);
    const bool hit = editable && editable->SupportsEditMode(mode) && editable->HitTest(0, p, scale) > threshold;
    return hit ? TRef<IznLinkObj>(&link) : nullptr;
  }
  // The outermost call has threshold 0 and so tries 2, 1, 0. A bottom leaf with hit priority 3
  // therefore beats a top leaf with priority 2, because the whole list is searched at one level
  // before the next.
  for (const uint8_t level : {kStrongHit, kRealHit, threshold})
    for (int32_t i = count - 1; i >= 0; --i) {
      TRef<IznLinkObj> child;
      if (!link.GetChild(i, child) || !child) continue;
      if (TRef<IznLinkObj> found = Search(*child, level, mode, p, scale)) return found;
    }
  return nullptr;
}

}  // namespace

TRef<IznLinkObj> DeepestEditableAt(IznLinkObj& group, int32_t mode, const TPoint2D& p, float scale) {
  return Search(group, 0, mode, p, scale);
}

}  // namespace zn
