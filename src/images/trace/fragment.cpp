/*
 * Implements a polyline whose points sit in one vector, read forwards or backwards according to a
 * flag, so that reversal moves no data. Queries that do not depend on the walk's sense scan the
 * storage directly, while the others go through the flag. Points enter through the append and
 * prepend calls, which drop repeats and merge straight runs before the raw pushes store them. The
 * joins build on these calls, then carry over the junction flag of the end that came from the
 * other fragment.
 */
#include "images/trace/fragment.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace zn {

uint8_t OppositeDir(uint8_t dir) {
  switch (dir) {
    case kDirEast: return kDirWest;
    case kDirWest: return kDirEast;
    case kDirSouth: return kDirNorth;
    case kDirNorth: return kDirSouth;
    default: return kDirNone;
  }
}

int32_t DirIndex(uint8_t dir) {
  switch (dir) {
    case kDirSouth: return 1;
    case kDirEast: return 2;
    case kDirNorth: return 3;
    default: return 0;
  }
}

// Masking with 3 wraps negative differences: east to south is 2 - 1 = 1, a right turn, and south
// to east is -1, which becomes 3, a left turn.
int32_t TurnSteps(uint8_t a, uint8_t b) { return (DirIndex(a) - DirIndex(b)) & 3; }

TLatticePt TFragment::GetPoint(int32_t index) const {
  // The empty case comes first, so a fragment without points answers (-1, -1) for any index
  // instead of throwing.
  if (PointCount() == 0) return {-1, -1};
  if (index < 0 || index >= PointCount()) throw std::out_of_range("no such fragment point");
  return UnpackPoint(PackedAt(std::size_t(index)));
}

bool TFragment::IsClosed() const {
  return PointCount() == 0 || PackedAt(0) == PackedAt(std::size_t(PointCount()) - 1);
}

TRect TFragment::GetBounds() const {
  // An empty fragment returns this inverted rectangle unchanged.
  TRect r{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
  for (std::size_t i = head_; i < store_.size(); ++i) {
    const TLatticePt p = UnpackPoint(store_[i]);
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

int32_t TFragment::GetLength() const {
  int32_t length = 0;
  for (std::size_t i = head_ + 1; i < store_.size(); ++i) {
    const TLatticePt a = UnpackPoint(store_[i - 1]);
    const TLatticePt b = UnpackPoint(store_[i]);
    length += std::abs(b.X - a.X) + std::abs(b.Y - a.Y);
  }
  return length;
}

int32_t TFragment::GetArea() const {
  // Walked the other way round the sum changes sign.
  int64_t sum = 0;
  for (std::size_t i = head_ + 1; i < store_.size(); ++i) {
    const TLatticePt a = UnpackPoint(store_[i - 1]);
    const TLatticePt b = UnpackPoint(store_[i]);
    sum += int64_t(a.X) * b.Y - int64_t(b.X) * a.Y;
  }
  return int32_t((flipped_ ? -sum : sum) / 2);
}

int32_t TFragment::Winding2Below(const TLatticePt& p, std::size_t first, std::size_t last) const {
  int32_t w = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    const TLatticePt a = UnpackPoint(PackedAt(i - 1));
    const TLatticePt b = UnpackPoint(PackedAt(i));
    // Horizontal steps and steps at or right of P.X do not count. For the clockwise square from
    // (0,0) to (2,2) and P = (1,0), only the left side, walked upwards, counts and gives 2.
    if (a.Y == b.Y || b.X >= p.X) continue;
    if (b.Y <= p.Y && p.Y < a.Y) w += 2;
    else if (a.Y <= p.Y && p.Y < b.Y) w -= 2;
  }
  return w;
}

void TFragment::ScaleBy(int32_t factor) {
  for (std::size_t i = head_; i < store_.size(); ++i) {
    const TLatticePt p = UnpackPoint(store_[i]);
    // Results must stay within 0 to 65535, because packing cuts x to 16 bits and shifts the high
    // bits of y out.
    store_[i] = PackPoint({p.X * factor, p.Y * factor});
  }
}

void TFragment::MoveBy(int32_t dx, int32_t dy) {
  for (std::size_t i = head_; i < store_.size(); ++i) {
    const TLatticePt p = UnpackPoint(store_[i]);
    store_[i] = PackPoint({p.X + dx, p.Y + dy});
  }
}

void TFragment::Reverse() {
  FlipPoints();
  // ColorKey has the two bytes swapped: right 3 and left 7 become right 7 and left 3.
  Colors = ColorKey();
  const uint8_t ends = Flags & (kFragStartAtJunction | kFragEndAtJunction);
  Flags = uint8_t((Flags & ~(kFragStartAtJunction | kFragEndAtJunction)) |
                  ((ends & kFragStartAtJunction) ? kFragEndAtJunction : 0) |
                  ((ends & kFragEndAtJunction) ? kFragStartAtJunction : 0));
  std::swap(StartJunction, EndJunction);
  std::swap(RightContour, LeftContour);
  std::swap(RightReversed, LeftReversed);
}

void TFragment::ClearPoints() {
  store_.clear();
  head_ = 0;
  flipped_ = false;
}

void TFragment::Reset() {
  // The vector is moved out first, since assigning a fresh fragment would otherwise discard its
  // allocation.
  std::vector<uint32_t> storage = std::move(store_);
  *this = TFragment{};
  store_ = std::move(storage);
  ClearPoints();
}

void TFragment::PushBack(uint32_t packed) {
  if (!flipped_) {
    store_.push_back(packed);
    return;
  }
  // When flipped, the walked end is the front of the storage. Clearing the flag for the call makes
  // PushFront write there rather than at the back.
  flipped_ = false;
  PushFront(packed);
  flipped_ = true;
}

void TFragment::PushFront(uint32_t packed) {
  if (flipped_) {
    store_.push_back(packed);
    return;
  }
  // With 3 points the room is 8, so head_ becomes 8 and the new point lands in slot 7. Doubling
  // keeps the average cost of a push constant.
  if (head_ == 0) {
    // Room in front as large as the points (at least eight).
    const std::size_t n = store_.size(), room = std::max<std::size_t>(n, 8);
    std::vector<uint32_t> grown(room + n);
    std::copy(store_.begin(), store_.end(), grown.begin() + std::ptrdiff_t(room));
    store_.swap(grown);
    head_ = room;
  }
  store_[--head_] = packed;
}

void TFragment::SwapPoints(TFragment& g) {
  store_.swap(g.store_);
  std::swap(head_, g.head_);
  std::swap(flipped_, g.flipped_);
}

void TFragment::AppendPoint(const TLatticePt& p) {
  const uint32_t packed = PackPoint(p);
  const std::size_t n = std::size_t(PointCount());
  if (n > 0 && Back() == packed) return;
  // A line needs two earlier points. After (0,0), (4,0), adding (6,0) overwrites the last point
  // and leaves (0,0), (6,0).
  if (n >= 2) {
    const TLatticePt k = UnpackPoint(PackedAt(n - 2));
    const TLatticePt l = UnpackPoint(PackedAt(n - 1));
    if ((k.Y == l.Y && p.Y == l.Y) || (k.X == l.X && p.X == l.X)) {
      Back() = packed;
      return;
    }
  }
  PushBack(packed);
}

void TFragment::PrependPoint(const TLatticePt& p) {
  const uint32_t packed = PackPoint(p);
  const std::size_t n = std::size_t(PointCount());
  if (n > 0 && Front() == packed) return;
  if (n >= 2) {
    const TLatticePt k = UnpackPoint(PackedAt(1));
    const TLatticePt l = UnpackPoint(PackedAt(0));
    if ((k.Y == l.Y && p.Y == l.Y) || (k.X == l.X && p.X == l.X)) {
      Front() = packed;
      return;
    }
  }
  PushFront(packed);
}

// A fragment keeps no point that continues a straight stretch, so of the
// points joined only the two next to the shared point can merge: the
// shared point goes when the points either side of it and it lie on one
// line, from whichever side the join is built. The others are copied as
// they are.
void TFragment::JoinAtEnd(TFragment& g, bool reversed) {
  if (reversed) g.FlipPoints();
  const int32_t n = PointCount(), m = g.PointCount();
  // When G is longer, this fragment's points go in front of G's instead, which requires that the
  // ends really meet.
  if (m > n && n > 0 && g.PackedAt(0) == PackedAt(std::size_t(n) - 1)) {
    // The first pass offers the shared point, which is dropped as a repeat; the second may
    // overwrite it. Joining (0,0), (4,0) to (4,0), (6,0), (6,5) gives (0,0), (6,0), (6,5).
    for (int32_t i = n - 1; i >= std::max(n - 2, 0); --i) g.PrependPoint(UnpackPoint(PackedAt(std::size_t(i))));
    for (int32_t i = n - 3; i >= 0; --i) g.PushFront(PackedAt(std::size_t(i)));
    // Only the points change hands; colours, flags and links stay with their fragments.
    SwapPoints(g);
    return;
  }
  for (int32_t i = 0; i < std::min(m, 2); ++i) AppendPoint(UnpackPoint(g.PackedAt(std::size_t(i))));
  for (int32_t i = 2; i < m; ++i) PushBack(g.PackedAt(std::size_t(i)));
}

void TFragment::AppendFragment(TFragment& g) {
  const bool endAtJunction = g.HasFlag(kFragEndAtJunction);
  JoinAtEnd(g, false);
  SetFlag(kFragEndAtJunction, endAtJunction);
}

void TFragment::AppendReversed(TFragment& g) {
  const bool endAtJunction = g.HasFlag(kFragStartAtJunction);
  JoinAtEnd(g, true);
  SetFlag(kFragEndAtJunction, endAtJunction);
}

void TFragment::PrependReversed(TFragment& g) {
  // Walked backwards, G's points follow this fragment's.
  const bool startAtJunction = g.HasFlag(kFragEndAtJunction);
  // With this fragment running A to B and G running A to C, the flip gives B to A, the join B to A
  // to C, and the second flip C to A to B.
  FlipPoints();
  JoinAtEnd(g, false);
  FlipPoints();
  SetFlag(kFragStartAtJunction, startAtJunction);
}

}  // namespace zn
