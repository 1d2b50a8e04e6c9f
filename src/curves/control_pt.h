#pragma once
// The node record of editable curves: one vertex of a contour's control
// polygon with the two sliders and the conic weight that round it into a
// corner arc. 24 bytes, the same layout in memory, in change records and in
// stored curves.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

// Flag bits of TControlPt.Flags.
inline constexpr uint32_t kNodeRedundant = 0x01;     // redundant-node mark of clean-ups
inline constexpr uint32_t kNodeContourStart = 0x02;  // first node of a contour
inline constexpr uint32_t kNodeClosed = 0x04;        // the contour is closed (on its first node only)
inline constexpr uint32_t kNodeSelected = 0x08;
inline constexpr uint32_t kNodeDelete = 0x10;   // change mark: delete the record
inline constexpr uint32_t kNodeReplace = 0x20;  // change mark: replace the record
inline constexpr uint32_t kNodeInsert = 0x40;   // change mark: a new record
inline constexpr uint32_t kNodeScratch = 0x80;  // saved selection bit; scratch mark of single operations
inline constexpr uint32_t kNodeContourFlags = kNodeContourStart | kNodeClosed;
inline constexpr uint32_t kNodeChangeMarks = kNodeDelete | kNodeReplace | kNodeInsert;

struct TControlPt {
  float X = 0;
  float Y = 0;
  // Weight of the corner arc; 0 = no arc (a straight chamfer).
  float Weight = 0;
  // 0..1: where the corner arc starts on the edge towards the previous node
  // and ends on the edge towards the next one, as fractions of those edges
  // measured from this node. Both 0: a sharp corner; both 1: a pure conic
  // control point.
  float Slider1 = 0;
  float Slider2 = 0;
  uint32_t Flags = 0;

  TPoint2D Pt() const { return {X, Y}; }
  void SetPt(const TPoint2D& p) {
    X = p.X;
    Y = p.Y;
  }

  friend bool operator==(const TControlPt&, const TControlPt&) = default;
};

inline constexpr size_t kControlPtSize = 24;
static_assert(sizeof(TControlPt) == kControlPtSize && offsetof(TControlPt, Flags) == 20);

using TControlPtArray = std::vector<TControlPt>;

// The stored bytes of Count records (Count * 24, little-endian) and back.
void StoreControlPts(const TControlPt* records, size_t count, uint8_t* bytes);
void LoadControlPts(const uint8_t* bytes, size_t count, TControlPt* records);

}  // namespace zn
