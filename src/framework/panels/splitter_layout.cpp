/*
 * Works out sizes for splitter bars and stacked panes from plain integers, without state or
 * widgets. ComputeSplit, LargestSplitSize and SnapSplitSize serve a single drag;
 * SplitterPaneHeight and GrowSplitterPane share out a frame's height.
 */
#include "framework/panels/splitter_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zn {
namespace {

// Above this height the frame keeps 100 pixels free below its panes.
constexpr int32_t kReservedFrameHeight = 200;
constexpr int32_t kReservedBelowPanes = 100;

// The control grows with the pointer on top and left bars, shrinks on the
// others.
bool GrowsWithPointer(TSplitAlign align) { return align == saTop || align == saLeft; }

}  // namespace

TSplitDrag ComputeSplit(TSplitAlign align, int32_t controlSize, int32_t delta, int32_t minSize, int32_t maxSize) {
  TSplitDrag drag;
  drag.Split = delta;
  const int32_t unclamped = GrowsWithPointer(align) ? controlSize + delta : controlSize - delta;
  // MinSize wins when maxSize is smaller, a case std::clamp does not allow.
  drag.NewSize = std::max(minSize, std::min(unclamped, maxSize));
  const int32_t correction = drag.NewSize - unclamped;
  // The offset stops with the size: a top control of 100 moved by -90 with a minimum of 30 gets
  // size 30 and offset -90 + 20 = -70.
  drag.Split += GrowsWithPointer(align) ? correction : -correction;
  return drag;
}

int32_t LargestSplitSize(int32_t parentExtent, int32_t minSize, int32_t othersExtent, int32_t controlExtent) {
  // With a parent of 352, minimum 1, a pane of 124 and a bar of 4, this is 352 - 1 - 128 + 124 =
  // 347.
  return parentExtent - minSize - othersExtent + controlExtent;
}

int32_t SnapSplitSize(int32_t newSize, int32_t minSize, bool autoSnap) {
  return autoSnap && newSize <= minSize ? 0 : newSize;
}

int32_t SplitterPaneHeight(int32_t frameHeight, int32_t count) {
  if (count <= 0) return 0;
  const int32_t height = frameHeight > kReservedFrameHeight ? frameHeight - kReservedBelowPanes : frameHeight;
  // Count panes have one bar fewer between them: 352 pixels and 2 panes give (252 - 8 + 4) / 2 =
  // 124.
  return std::max(1, (height - kSplitterBarHeight * count + kSplitterBarHeight) / count);
}

std::vector<int32_t> GrowSplitterPane(std::vector<int32_t> heights, size_t index, int32_t wanted, int32_t visible,
                                      int32_t frameHeight) {
  int32_t need = wanted - visible;
  if (need < 1 || heights.size() < 2 || index >= heights.size()) return heights;
  const int32_t others = std::accumulate(heights.begin(), heights.end(), 0) - heights[index];
  // If the panes would still overflow the frame, the others also give up the excess.
  if (frameHeight < wanted + std::max(others - need, 0)) need += others + heights[index] - frameHeight;
  const int32_t taken = std::min(others, need);
  for (size_t i = 0; i < heights.size(); ++i) {
    if (i == index) continue;
    if (others <= 0) {
      heights[i] = 0;
      continue;
    }
    // Half pixels go to the even neighbour, as the frame's rounding does.
    const auto loss = static_cast<int32_t>(std::lrint(static_cast<double>(taken) * heights[i] / others));
    heights[i] = std::max(0, heights[i] - loss);
  }
  heights[index] = wanted;
  return heights;
}

}  // namespace zn
