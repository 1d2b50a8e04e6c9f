/*
 * Places and measures runs of layout proxies by index. Range operations first cut First..Last to
 * the line, so an empty line or a range outside it makes their loops do nothing and leaves sums
 * and maxima at 0. SetPositions overwrites X, so a shift by OffsetRange must come after it.
 */
#include "text/proxy_line.h"

#include <algorithm>

namespace zn {

TProxyChar* TProxyLine::GetProxy(int32_t index) const {
  return index >= 0 && index < Count() ? Proxies[index] : nullptr;
}

void TProxyLine::ClampRange(int32_t& first, int32_t& last) const {
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
}

void TProxyLine::OffsetRange(int32_t first, int32_t last, float dx, float dy) {
  ClampRange(first, last);
  for (int32_t i = first; i <= last; ++i) {
    Proxies[i]->X += dx;
    Proxies[i]->Y += dy;
  }
}

void TProxyLine::SetLineMetrics(int32_t first, int32_t last, float y, float descent, float ascent) {
  ClampRange(first, last);
  for (int32_t i = first; i <= last; ++i) {
    TProxyChar& p = *Proxies[i];
    p.Y = y;
    p.LineDescent = descent;
    p.LineAscent = ascent;
  }
}

void TProxyLine::SetPositions(int32_t first, int32_t last, float x) {
  ClampRange(first, last);
  for (int32_t i = first; i <= last; ++i) {
    TProxyChar& p = *Proxies[i];
    p.X = x;
    // Widths 5 and 4 with a spacing of 1, laid out from X 10, give X 10 and 16 and advances 6 and
    // 4, which add up to GetWidth's 10.
    p.Advance = i == last ? p.Width : p.Width + p.SpacingAfter;
    x += p.Advance;
  }
}

void TProxyLine::GetMaxMetrics(int32_t first, int32_t last, float& descent, float& ascent) const {
  ClampRange(first, last);
  descent = 0;
  ascent = 0;
  for (int32_t i = first; i <= last; ++i) {
    descent = std::max(descent, Proxies[i]->Descent);
    ascent = std::max(ascent, Proxies[i]->Ascent);
  }
}

float TProxyLine::GetWidth(int32_t first, int32_t last) const {
  ClampRange(first, last);
  float width = 0;
  for (int32_t i = first; i <= last; ++i) {
    width += Proxies[i]->Width;
    if (i != last) width += Proxies[i]->SpacingAfter;
  }
  return width;
}

// For the text "ab", two spaces and "c", index 1 skips the b and gives 3, while index 0 gives -1
// because b follows a.
int32_t TProxyLine::WhiteRunEnd(int32_t index) const {
  int32_t i = std::max(index, 0);
  if (i < Count() && !Proxies[i]->WhiteSpace) ++i;
  if (i >= Count() || !Proxies[i]->WhiteSpace) return -1;
  while (i + 1 < Count() && Proxies[i + 1]->WhiteSpace) ++i;
  return i;
}

}  // namespace zn
