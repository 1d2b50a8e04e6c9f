#pragma once
// The arithmetic of splitter bars and of the vertical splitter frame, kept
// apart from the widgets so that it can be checked on plain numbers.
//
// A splitter bar resizes the control on one side of it (Align says which
// side); a drag is clamped to [MinSize, the largest size the parent leaves]
// and, with AutoSnap, collapses the control when it reaches MinSize. The
// frame stacks its panes top to bottom with 4-pixel bars between them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zn {

enum TSplitAlign : uint8_t { saTop, saBottom, saLeft, saRight };

inline constexpr int32_t kSplitterBarHeight = 4;
// A pane asked for the rectangle of its tool is grown to at least this.
inline constexpr int32_t kShownPaneHeight = 100;

struct TSplitDrag {
  int32_t NewSize = 0;
  int32_t Split = 0;
};

// The size the control gets for a pointer moved by Delta (along the bar's
// axis) from where the drag started, clamped to [MinSize, MaxSize], and
// the bar's offset that goes with it.
TSplitDrag ComputeSplit(TSplitAlign align, int32_t controlSize, int32_t delta, int32_t minSize, int32_t maxSize);

// The largest size the control may take: the parent's extent along the
// axis, less MinSize and the extents of the other aligned controls on that
// axis (OthersExtent includes the sized control's own).
int32_t LargestSplitSize(int32_t parentExtent, int32_t minSize, int32_t othersExtent, int32_t controlExtent);

// AutoSnap: a size at or below MinSize collapses the control.
int32_t SnapSplitSize(int32_t newSize, int32_t minSize, bool autoSnap);

// The equal pane height of Count panes in a frame of FrameHeight (100 less
// when above 200, room left for what the frame shows below): at least 1.
int32_t SplitterPaneHeight(int32_t frameHeight, int32_t count);

// Heights of the panes after pane Index was given Wanted pixels, the others
// giving up what it needs in proportion to their heights (rounded half to
// even, never below 0). Visible is how much of the pane lies inside the
// frame now. Unchanged when the pane already shows Wanted pixels or is the
// only one.
std::vector<int32_t> GrowSplitterPane(std::vector<int32_t> heights, size_t index, int32_t wanted, int32_t visible,
                                      int32_t frameHeight);

}  // namespace zn
