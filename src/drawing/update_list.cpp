#include "drawing/update_list.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "geometry/vector2d.h"

namespace zn {

namespace {

int32_t RectW(const TRect& r) { return r.Right - r.Left; }
int32_t RectH(const TRect& r) { return r.Bottom - r.Top; }

// Only rectangles of a sensible size take part in merging.
bool IsUsable(const TRect& r) {
  return RectW(r) >= 1 && RectW(r) <= kMaxMergeSize && RectH(r) >= 1 && RectH(r) <= kMaxMergeSize;
}

bool Contains(const TRect& outer, const TRect& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Grows Area by R when R continues it exactly along one side.
bool MergeInto(TRect& area, const TRect& r) {
  if (area.Left == r.Left && area.Right == r.Right) {
    if (r.Top == area.Bottom) {
      area.Bottom = r.Bottom;
      return true;
    }
    if (r.Bottom == area.Top) {
      area.Top = r.Top;
      return true;
    }
  }
  if (area.Top == r.Top && area.Bottom == r.Bottom) {
    if (r.Left == area.Right) {
      area.Right = r.Right;
      return true;
    }
    if (r.Right == area.Left) {
      area.Left = r.Left;
      return true;
    }
  }
  return false;
}

}  // namespace

TRect TUpdateList::ClipToSize(const TRect& r) const { return IntersectIntRect(r, {0, 0, Width, Height}); }

void TUpdateList::AddRect(const TRect& r, bool background) {
  if (IsIntRectEmpty(r)) return;
  const TRect clipped = ClipToSize(r);
  if (IsIntRectEmpty(clipped) || ContainsRect(clipped)) return;
  if (TryMerge(clipped)) return;
  Subtract(clipped);
  Areas.push_back({clipped, background ? -NextSeq : NextSeq});
  ++NextSeq;
}

// The newest areas are tried, newest first; the area that takes R in moves to
// the end of the list with its old priority.
bool TUpdateList::TryMerge(const TRect& r) {
  if (!IsUsable(r)) return false;
  const int32_t first = std::max(Count() - kMergeCandidates, 0);
  for (int32_t i = Count() - 1; i >= first; --i) {
    TUpdateArea grown = Areas[i];
    if (!MergeInto(grown.Rect, r)) continue;
    Areas.erase(Areas.begin() + i);
    Subtract(grown.Rect);
    Areas.push_back(grown);
    return true;
  }
  return false;
}

// A split area's pieces take its place in the order right, left, bottom, top.
void TUpdateList::Subtract(const TRect& r) {
  std::vector<TUpdateArea> result;
  result.reserve(Areas.size());
  for (const TUpdateArea& area : Areas) {
    const TRect& a = area.Rect;
    // The cut inside the area: R itself may reach far beyond any area.
    const TRect cut = IntersectIntRect(a, r);
    if (IsIntRectEmpty(cut)) {
      result.push_back(area);
      continue;
    }
    const TRect pieces[] = {
        {cut.Right, cut.Top, a.Right, cut.Bottom},  // right
        {a.Left, cut.Top, cut.Left, cut.Bottom},    // left
        {a.Left, cut.Bottom, a.Right, a.Bottom},    // bottom
        {a.Left, a.Top, a.Right, cut.Top},          // top
    };
    for (const TRect& piece : pieces)
      if (RectW(piece) >= 1 && RectH(piece) >= 1) result.push_back({piece, area.Priority});
  }
  Areas = std::move(result);
}

bool TUpdateList::ContainsRect(const TRect& r) const {
  for (const TUpdateArea& area : Areas)
    if (Contains(area.Rect, r)) return true;
  return false;
}

const TUpdateArea* TUpdateList::GetTopArea() const {
  if (Areas.empty()) return nullptr;
  const TUpdateArea* best = &Areas.back();
  for (const TUpdateArea& area : Areas)
    if (area.Priority > best->Priority) best = &area;
  return best;
}

std::optional<TUpdateArea> TUpdateList::PopTopArea() {
  if (Areas.empty()) return std::nullopt;
  auto best = Areas.begin();
  for (auto it = Areas.begin(); it != Areas.end(); ++it)
    if (it->Priority > best->Priority) best = it;
  const TUpdateArea top = *best;
  Areas.erase(best);
  return top;
}

void TUpdateList::InvalidateAll() {
  Clear();
  AddRect({0, 0, Width, Height}, false);
}

void TUpdateList::InvalidateTiled(int32_t tileSize) {
  ZN_ASSERT_MSG(tileSize > 0, "Tile size must be positive");
  Clear();
  for (int64_t y = 0; y <= Height; y += tileSize)
    for (int64_t x = 0; x <= Width; x += tileSize) {
      const auto left = static_cast<int32_t>(x);
      const auto top = static_cast<int32_t>(y);
      AddRect({left, top, static_cast<int32_t>(std::min<int64_t>(x + tileSize, INT32_MAX)),
               static_cast<int32_t>(std::min<int64_t>(y + tileSize, INT32_MAX))},
              true);
    }
}

void TUpdateList::SetSize(int32_t width, int32_t height, bool invalidateIfChanged) {
  const bool changed = width != Width || height != Height;
  Width = width;
  Height = height;
  if (changed && invalidateIfChanged) InvalidateAll();
}

void TUpdateList::Scroll(int32_t dx, int32_t dy, bool invalidateExposed) {
  if (dx == 0 && dy == 0) return;
  // A move by the view's size or more leaves nothing of the old areas and
  // exposes everything, as any farther move does; clamping to it keeps the
  // offsets below from overflowing.
  dx = std::clamp(dx, -std::max(Width, 0), std::max(Width, 0));
  dy = std::clamp(dy, -std::max(Height, 0), std::max(Height, 0));
  std::vector<TUpdateArea> moved;
  moved.reserve(Areas.size());
  for (const TUpdateArea& area : Areas) {
    const TRect r = ClipToSize(OffsetIntRect(area.Rect, dx, dy));
    if (IsUsable(r)) moved.push_back({r, area.Priority});
  }
  Areas = std::move(moved);
  if (!invalidateExposed) return;
  const TRect s = OffsetIntRect({0, 0, Width, Height}, dx, dy);
  AddRect({0, 0, Width, s.Top}, false);
  AddRect({0, s.Bottom, Width, Height}, false);
  AddRect({0, s.Top, s.Left, s.Bottom}, false);
  AddRect({s.Right, s.Top, Width, s.Bottom}, false);
}

}  // namespace zn
