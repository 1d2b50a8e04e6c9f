#pragma once
// Spans of a scan-line row and the choices a tool path makes among them:
// which span to travel to next when zig-zagging from row to row.
#include <cstdint>
#include <optional>
#include <vector>

namespace zn {

// A span made by the scan buffer has X1 at its right end and X2 at its left;
// a path over the span runs from X2 to X1. Direction is +1 when X1 > X2, -1
// when X1 < X2 and 0 when they are equal.
struct TScanSpan {
  int32_t Row = 0;
  int32_t Direction = 0;
  float X1 = 0;
  float X2 = 0;

  float GetMaxX() const { return Direction < 0 ? X2 : X1; }
  float GetMinX() const { return Direction < 0 ? X1 : X2; }
  // Exchanges the ends and negates Direction.
  void Reverse();
  // How far Other's X1 lies from the nearer end of this span.
  float DistanceTo(const TScanSpan& other) const;
  bool Overlaps(const TScanSpan& other) const;
  // Reverses the span when its X1 end lies nearer to Previous's exit (X1)
  // than its X2 end does; nothing without Previous.
  void OrientFrom(const TScanSpan* previous);
};

// The spans of one row, in order.
class TSpanList {
 public:
  TSpanList() = default;
  explicit TSpanList(std::vector<TScanSpan> spans) : spans_(std::move(spans)) {}

  int32_t Count() const { return static_cast<int32_t>(spans_.size()); }
  bool Empty() const { return spans_.empty(); }
  // Null out of range.
  const TScanSpan* GetSpan(int32_t index) const;
  // The row of the first span; -1 for an empty list.
  int32_t GetFirstStart() const { return spans_.empty() ? -1 : spans_.front().Row; }
  void Add(const TScanSpan& span) { spans_.push_back(span); }
  // Removes and returns the span at Index (in range).
  TScanSpan Take(int32_t index);

  const std::vector<TScanSpan>& Spans() const { return spans_; }

 private:
  std::vector<TScanSpan> spans_;
};

// The span of List, at most one row from Previous, that overlaps Previous
// and lies nearest to its exit (the first of equals), taken out of List;
// the scan ends at the first span starting right of Previous. Empty when
// List is empty, its first span is more than one row away or none overlaps.
std::optional<TScanSpan> TakeNextOverlappingSpan(TSpanList& list, const TScanSpan& previous);
// Without Previous the first span, else the nearest to Previous's exit (the
// first of equals), taken out of List; empty for an empty list.
std::optional<TScanSpan> TakeNearestSpan(TSpanList& list, const TScanSpan* previous);

}  // namespace zn
