#pragma once
// Lays a test stream out in lines without a packer: every character 10 wide
// on a grid, lines 45 apart (ascent 35, descent 10, first baseline at 35).
#include <algorithm>
#include <vector>

#include "text/text_stream.h"

namespace zn::test {

inline constexpr float kCellWidth = 10;
inline constexpr float kLinePitch = 45;

// Lines start at the listed indexes (0 must be one of them); characters
// after LastPlaced (when not negative) are left out as overflow.
inline void PlaceLines(TZNTextStream& stream, const std::vector<int32_t>& starts, int32_t lastPlaced = -1) {
  const auto lines = stream.MakeProxyLines();
  int32_t index = 0, line = -1;
  float x = 0;
  for (const TProxyLine* l : *lines)
    for (TProxyChar* p : l->Proxies) {
      p->LineStart = std::find(starts.begin(), starts.end(), index) != starts.end();
      if (p->LineStart) {
        ++line;
        x = 0;
      }
      p->X = x;
      p->Y = 35 + kLinePitch * static_cast<float>(line);
      p->Advance = kCellWidth;
      p->LineAscent = 35;
      p->LineDescent = 10;
      p->NotPlaced = lastPlaced >= 0 && index > lastPlaced;
      x += kCellWidth;
      ++index;
    }
  stream.ApplyPlacements(*lines);
  stream.UpdateBounds();
}

}  // namespace zn::test
