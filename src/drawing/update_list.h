#pragma once
// The invalid areas of one view: disjoint rectangles in device pixels, each
// with a priority, from which the background painter and the overlay layers
// take the next rectangle to repaint.
//
// Adding a rectangle keeps the areas disjoint and merges it into a neighbour
// that it continues exactly (same left and right edges, or same top and
// bottom), so that a run of tiles or of scrolled bands becomes one area.
// Newer areas get higher priorities than older ones, so the view repaints
// what changed last first; background areas (tiling) get negative priorities
// and come after all others, oldest first. Update lists belong to the GUI
// thread.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/point_rect.h"

namespace zn {

struct TUpdateArea {
  TRect Rect;
  int32_t Priority = 0;
  friend bool operator==(const TUpdateArea&, const TUpdateArea&) = default;
};

// Rectangles wider or taller than this are never merged with a neighbour, and
// a scroll drops areas that end up larger.
inline constexpr int32_t kMaxMergeSize = 10000;
// How many of the newest areas AddRect tries to merge with.
inline constexpr int32_t kMergeCandidates = 51;

class TUpdateList {
 public:
  TUpdateList() = default;

  // Adds R (clipped to the list's size) as a new invalid area; a background
  // area ranks below every area not added as background. See the .cpp.
  void AddRect(const TRect& r, bool background);
  // Removes R from every area; split areas keep their priority.
  void Subtract(const TRect& r);
  // True when one area contains R wholly.
  bool ContainsRect(const TRect& r) const;
  // The area to paint next, left in the list: the first of the highest
  // priority, except that the last area wins when it shares that priority.
  // Null when the list is empty; valid until the list changes.
  const TUpdateArea* GetTopArea() const;
  // Removes and returns the first area of the highest priority.
  std::optional<TUpdateArea> PopTopArea();
  int32_t Count() const { return static_cast<int32_t>(Areas.size()); }
  void Clear() { Areas.clear(); }

  // Everything invalid as one area.
  void InvalidateAll();
  // Everything invalid as background tiles of TileSize (> 0) pixels, added
  // row by row; the tiles of a row merge as they come. Fails with the
  // assertion "Tile size must be positive" otherwise.
  void InvalidateTiled(int32_t tileSize);
  // Stores the size; with InvalidateIfChanged a changed size invalidates all.
  void SetSize(int32_t width, int32_t height, bool invalidateIfChanged);
  // Moves every area by (DX, DY) with the view's contents; areas that leave
  // the view or grow too large to merge are dropped. With InvalidateExposed
  // the bands uncovered by the move are added.
  void Scroll(int32_t dx, int32_t dy, bool invalidateExposed);

  // Pairwise disjoint, in the order the rules below keep.
  std::vector<TUpdateArea> Areas;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t NextSeq = 1;

 private:
  TRect ClipToSize(const TRect& r) const;
  bool TryMerge(const TRect& r);
};

}  // namespace zn
