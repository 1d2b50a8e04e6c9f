// Span table: nesting of the span contours. Tiny contours and duplicate
// loops are dropped (with Cleanup), and every contour toggles its parity
// once for each larger contour that contains it.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "curves/weld/span_list.h"

namespace zn::weld {
namespace {

// Larger areas first; then single loops over fewer coincident segments;
// then by bounds.
bool NestsBefore(TSpanContour* a, TSpanContour* b) {
  const double areaA = std::fabs(a->GetArea());
  const double areaB = std::fabs(b->GetArea());
  if (areaA != areaB) return areaA > areaB;
  const TRect2D ra = a->GetBounds();
  const TRect2D rb = b->GetBounds();
  return std::tuple(a->LoopOverlap(), ra.Left, ra.Top, ra.Right, ra.Bottom) <
         std::tuple(b->LoopOverlap(), rb.Left, rb.Top, rb.Right, rb.Bottom);
}

}  // namespace

void TSpanList::Nest() {
  std::vector<TSpanContour*> sorted;
  for (const auto& c : Contours) {
    if (Cleanup && std::fabs(c->GetArea()) < kMinSpanContourArea)
      c->Dropped = true;
    else
      sorted.push_back(c.get());
  }
  std::stable_sort(sorted.begin(), sorted.end(), NestsBefore);
  const size_t n = sorted.size();

  // Neighbours from the end: Q at I, R at I + 1.
  for (size_t next = n; next-- > 1;) {
    TSpanContour& q = *sorted[next - 1];
    TSpanContour& r = *sorted[next];
    if (q.Dropped || r.Dropped || !q.IsDuplicate(r)) continue;
    if (Cleanup)
      q.Dropped = r.Dropped = true;
    else
      r.DuplicateOf = static_cast<int32_t>(next - 1);
  }
  if (!Cleanup) {
    // A run of duplicates points at its first entry.
    for (size_t j = 1; j < n; ++j)
      if (sorted[j]->DuplicateOf >= 0 && sorted[j - 1]->DuplicateOf >= 0)
        sorted[j]->DuplicateOf = sorted[j - 1]->DuplicateOf;
  }

  for (size_t i = 0; i < n; ++i) {
    TSpanContour& q = *sorted[i];
    if (q.Dropped) continue;
    for (size_t j = i + 1; j < n; ++j) {
      TSpanContour& r = *sorted[j];
      if (r.Dropped) continue;
      if (r.DuplicateOf == static_cast<int32_t>(i))
        r.Parity = !sorted[j - 1]->Parity;  // a duplicate cancels its predecessor
      else if (r.IsInside(q))
        r.Parity = !r.Parity;
    }
  }
}

}  // namespace zn::weld
