#pragma once
// TFragment: one boundary between two colour regions of a traced raster, a
// rectilinear polyline on the lattice of pixel corners (corner (x, y) is the
// top-left corner of pixel (x, y), y downwards). Points are packed into 32
// bits, x in the low and y in the high 16 bits, and only corner points are
// kept: adding a point that continues the last step merges into it. The
// fragment carries the colour index on each side (right and left as seen
// walking from its first to its last point, y down) and the links the
// fragment graph sets.
//
// The points grow at either end and turn round in constant time (the
// storage keeps room in front and may be read backwards), and joining two
// fragments copies the shorter one's points, so a border traced row by row
// is built in time linear in its length.
#include <cstdint>
#include <vector>

#include "platform/point_rect.h"

namespace zn {

class TFragJunction;
class TFragContour;

// A lattice point; coordinates run from 0 to 65535 (the packing keeps 16 bits).
using TLatticePt = TPoint;

inline uint32_t PackPoint(const TLatticePt& p) { return (uint32_t(p.Y) << 16) | (uint32_t(p.X) & 0xFFFFu); }
inline TLatticePt UnpackPoint(uint32_t packed) { return {int32_t(packed & 0xFFFFu), int32_t(packed >> 16)}; }
inline bool PointsEqual(const TLatticePt& a, const TLatticePt& b) { return a == b; }

// Directions of a lattice step; 0 means none.
inline constexpr uint8_t kDirNone = 0, kDirEast = 1, kDirSouth = 2, kDirWest = 4, kDirNorth = 8;
uint8_t OppositeDir(uint8_t dir);
// The direction of the step from From to To (x first); none for one point.
inline uint8_t StepDirection(const TLatticePt& from, const TLatticePt& to) {
  if (to.X > from.X) return kDirEast;
  if (to.X < from.X) return kDirWest;
  if (to.Y > from.Y) return kDirSouth;
  if (to.Y < from.Y) return kDirNorth;
  return kDirNone;
}
// West 0, south 1, east 2, north 3 (quarter turns counter-clockwise on the
// screen); 0 for anything else.
int32_t DirIndex(uint8_t dir);
// Clockwise quarter turns from travelling along A to travelling along B:
// 0 straight on, 1 right, 2 back, 3 left.
int32_t TurnSteps(uint8_t a, uint8_t b);

// Owner's member West, East, North or South for a direction (South for
// none): the fragment slots of tracer nodes and graph junctions.
template <typename TOwner>
auto& DirectionSlot(TOwner& owner, uint8_t dir) {
  switch (dir) {
    case kDirWest: return owner.West;
    case kDirEast: return owner.East;
    case kDirNorth: return owner.North;
    default: return owner.South;
  }
}

enum : uint8_t { kFragStartAtJunction = 1, kFragEndAtJunction = 2, kFragClosed = 4 };

class TFragment {
 public:
  int32_t PointCount() const { return static_cast<int32_t>(store_.size() - head_); }
  // Point Index packed, walking from the first point.
  uint32_t PackedAt(std::size_t index) const {
    return flipped_ ? store_[store_.size() - 1 - index] : store_[head_ + index];
  }
  // (-1, -1) when the fragment has no points; Index must be in range otherwise.
  TLatticePt GetPoint(int32_t index) const;
  TLatticePt FirstPoint() const { return PointCount() == 0 ? TLatticePt{-1, -1} : UnpackPoint(PackedAt(0)); }
  TLatticePt LastPoint() const {
    return PointCount() == 0 ? TLatticePt{-1, -1} : UnpackPoint(PackedAt(std::size_t(PointCount()) - 1));
  }
  // From the first point towards the second; from the last towards the one
  // before it. 0 with fewer than two points.
  uint8_t StartDirection() const {
    return PointCount() < 2 ? kDirNone : StepDirection(UnpackPoint(PackedAt(0)), UnpackPoint(PackedAt(1)));
  }
  uint8_t EndDirection() const {
    const std::size_t n = std::size_t(PointCount());
    return n < 2 ? kDirNone : StepDirection(UnpackPoint(PackedAt(n - 1)), UnpackPoint(PackedAt(n - 2)));
  }
  bool IsClosed() const;  // also true when empty
  TRect GetBounds() const;
  int32_t GetLength() const;
  // Twice the shoelace sum halved with truncation; positive for a loop
  // walked clockwise on the screen.
  int32_t GetArea() const;
  // Crossings of the vertical steps from point First to point Last left of
  // (P.X, P.Y + 1/2), halfway down a row: 2 inside a clockwise loop, 0
  // outside, never odd.
  int32_t Winding2Below(const TLatticePt& p, std::size_t first, std::size_t last) const;
  void ScaleBy(int32_t factor);
  void MoveBy(int32_t dx, int32_t dy);
  void Reverse();
  // No points; the storage is kept.
  void ClearPoints();
  // A fragment with no points, colours, flags or links; the storage is kept.
  void Reset();

  uint8_t RightColor() const { return uint8_t(Colors & 0xFF); }
  uint8_t LeftColor() const { return uint8_t(Colors >> 8); }
  void SetColors(uint8_t right, uint8_t left) { Colors = uint16_t(right | (left << 8)); }
  void SetRightColor(uint8_t c) { SetColors(c, LeftColor()); }
  void SetLeftColor(uint8_t c) { SetColors(RightColor(), c); }
  bool HasColor(int32_t c) const { return c == RightColor() || c == LeftColor(); }
  // The colours of the reversed fragment.
  uint16_t ColorKey() const { return uint16_t((RightColor() << 8) | LeftColor()); }

  // Whether colour C's contour walks this fragment from last to first.
  bool SideReversed(int32_t c) const { return c == RightColor() ? RightReversed : LeftReversed; }
  void SetSideReversed(int32_t c, bool value) { (c == RightColor() ? RightReversed : LeftReversed) = value; }
  // Ends and leaving directions of the fragment as colour C's contour walks it.
  TLatticePt StartOf(int32_t c) const { return SideReversed(c) ? LastPoint() : FirstPoint(); }
  TLatticePt EndOf(int32_t c) const { return SideReversed(c) ? FirstPoint() : LastPoint(); }
  uint8_t StartDirOf(int32_t c) const { return SideReversed(c) ? EndDirection() : StartDirection(); }
  uint8_t EndDirOf(int32_t c) const { return SideReversed(c) ? StartDirection() : EndDirection(); }

  void AppendPoint(const TLatticePt& p);
  void PrependPoint(const TLatticePt& p);
  // The joins below take G's points, whose first (last) is this
  // fragment's last (first) point; G is left with points of no use.
  // G's points first to last; the end junction flag follows G's end.
  void AppendFragment(TFragment& g);
  // G's points last to first; the end junction flag follows G's start.
  void AppendReversed(TFragment& g);
  // G's points put in front, G's last point first; the start junction flag
  // follows G's end.
  void PrependReversed(TFragment& g);

  bool HasFlag(uint8_t f) const { return (Flags & f) != 0; }
  void SetFlag(uint8_t f, bool on) { Flags = on ? uint8_t(Flags | f) : uint8_t(Flags & ~f); }

  uint8_t Flags = 0;
  uint16_t Colors = 0;
  TFragJunction* StartJunction = nullptr;
  TFragJunction* EndJunction = nullptr;
  bool RightReversed = false;
  bool LeftReversed = false;
  int32_t Index = 0;
  TFragContour* RightContour = nullptr;
  TFragContour* LeftContour = nullptr;

 private:
  // Storage ends: the first and last point as walked.
  void PushFront(uint32_t packed);
  void PushBack(uint32_t packed);
  uint32_t& Front() { return flipped_ ? store_.back() : store_[head_]; }
  uint32_t& Back() { return flipped_ ? store_[head_] : store_.back(); }
  // Walks the points the other way round, nothing else changed.
  void FlipPoints() { flipped_ = !flipped_; }
  // This fragment's points, then G's (walked backwards when Reversed) from
  // its second on; the shared point goes where it continues a straight
  // stretch. Built on the longer of the two.
  void JoinAtEnd(TFragment& g, bool reversed);
  void SwapPoints(TFragment& g);

  // The points are store_[head_ ..], walked from the end when flipped_.
  std::vector<uint32_t> store_;
  std::size_t head_ = 0;
  bool flipped_ = false;
};

}  // namespace zn
