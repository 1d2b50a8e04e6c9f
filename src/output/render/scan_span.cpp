/*
 * Chooses the next span of a tool path by its distance from the previous span's X1, and takes it
 * out of the list so that it cannot be chosen twice. TakeNextOverlappingSpan may find none, while
 * TakeNearestSpan ignores rows and overlap and so empties any list in the end. Neither turns the
 * span it returns; OrientFrom does that.
 */
#include "output/render/scan_span.h"

#include <cmath>
#include <utility>

namespace zn {
namespace {

// Larger than any distance on a page, so that the first candidate wins.
constexpr float kFarAway = 2147483648.0f;

}  // namespace

void TScanSpan::Reverse() {
  std::swap(X1, X2);
  Direction = -Direction;
}

float TScanSpan::DistanceTo(const TScanSpan& other) const {
  return std::min(std::fabs(other.X1 - X2), std::fabs(other.X1 - X1));
}

bool TScanSpan::Overlaps(const TScanSpan& other) const {
  // Touching ends count: 0 to 5 overlaps 5 to 9.
  return GetMaxX() >= other.GetMinX() && GetMinX() <= other.GetMaxX();
}

void TScanSpan::OrientFrom(const TScanSpan* previous) {
  // With the previous exit at 10, a span from 2 to 12 is reversed, as 2 is less than 8; a tie
  // leaves it alone.
  if (previous != nullptr && std::fabs(X1 - previous->X1) < std::fabs(X2 - previous->X1)) Reverse();
}

const TScanSpan* TSpanList::GetSpan(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &spans_[static_cast<size_t>(index)];
}

TScanSpan TSpanList::Take(int32_t index) {
  const TScanSpan span = spans_[static_cast<size_t>(index)];
  spans_.erase(spans_.begin() + index);
  return span;
}

std::optional<TScanSpan> TakeNextOverlappingSpan(TSpanList& list, const TScanSpan& previous) {
  // The first span's row stands for the whole list; 64 bits keep the subtraction from overflowing.
  if (list.Empty() || std::abs(int64_t{list.GetFirstStart()} - previous.Row) > 1) return std::nullopt;
  int32_t best = -1;
  float bestDistance = kFarAway;
  for (int32_t k = 0; k < list.Count(); ++k) {
    const TScanSpan& span = *list.GetSpan(k);
    // Stopping here relies on spans sorted from left to right.
    if (span.GetMinX() > previous.GetMaxX()) break;
    if (!span.Overlaps(previous)) continue;
    const float distance = span.DistanceTo(previous);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = k;
    }
  }
  if (best < 0) return std::nullopt;
  return list.Take(best);
}

std::optional<TScanSpan> TakeNearestSpan(TSpanList& list, const TScanSpan* previous) {
  if (list.Empty()) return std::nullopt;
  if (previous == nullptr) return list.Take(0);
  int32_t best = 0;
  float bestDistance = list.GetSpan(0)->DistanceTo(*previous);
  for (int32_t k = 1; k < list.Count(); ++k) {
    const float distance = list.GetSpan(k)->DistanceTo(*previous);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = k;
    }
  }
  return list.Take(best);
}

}  // namespace zn
