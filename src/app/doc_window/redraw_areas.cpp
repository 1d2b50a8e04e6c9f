/*
 * Walks down from a page and grows one rectangle over the redraw areas it meets, using the update
 * flags to skip branches that hold none.
 */
#include "app/doc_window/redraw_areas.h"

#include <algorithm>

namespace zn {
namespace {

TRect2D Union(const TRect2D& a, const TRect2D& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// A link's own flag and its child status are tested apart, so a link without areas of its own
// still leads to children that have some.
void Collect(IznLinkObj* link, TRect2D& area) {
  if (link->HasStatus(lsUpdateArea, false))
    for (const TRect2D& r : link->GetRedrawAreas()) area = Union(area, RectNormalize(r));
  if (!link->GetChildStatus().Contains(lsUpdateArea)) return;
  for (int32_t i = 0; i < link->GetCount(); ++i) {
    TRef<IznLinkObj> child;
    if (link->GetChild(i, child) && child) Collect(child.get(), area);
  }
}

}  // namespace

TRect2D CollectRedrawAreas(IznLinkObj* page) {
  TRect2D area = kNoRedrawArea;
  if (page && page->HasStatus(lsUpdateArea, true)) Collect(page, area);
  return area;
}

}  // namespace zn
