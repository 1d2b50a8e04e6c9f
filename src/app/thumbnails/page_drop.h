#pragma once
// Where a page dragged in the thumbnail list goes. Only drags from the list
// itself are taken, and only above a page, below a page or over no page: a
// drop onto the middle of a page is refused. A drop over no page is taken
// but moves nothing.
#include <cstdint>

namespace zn {

enum class TPageDropMode : uint8_t { Above, Below, OnPage, Nowhere };

struct TPageDrop {
  bool Accepted = false;
  bool Moves = false;
  int32_t From = -1;
  int32_t To = -1;
  bool After = false;
};

TPageDrop DecidePageDrop(bool fromList, TPageDropMode mode, int32_t dragged, int32_t target);

}  // namespace zn
