#pragma once
// TJunctionPtSnapper merges junction points that lie close together in the
// welder's integer grid: points fall into square cells of 2^CellShift units,
// occupied cells that touch (also diagonally) are gathered into groups, and
// every point moves to the truncated mean of its group.
#include <cstdint>
#include <vector>

namespace zn {

// A junction point, created and owned by the caller. X and Y are
// non-negative grid coordinates; Index is the caller's; Group is written by
// the snapper.
struct TJunctionPt {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Index = 0;
  int32_t Group = 0;
};

// One occupied cell. The links name the occupied cells to the north-east
// (CellX+1, CellY-1), east (CellX+1, CellY), south-east (CellX+1, CellY+1)
// and south (CellX, CellY+1); null where that cell is empty.
struct TJBlock {
  int32_t CellX = 0;
  int32_t CellY = 0;
  int32_t Index = 0;
  int32_t Group = -1;
  TJBlock* LinkNE = nullptr;
  TJBlock* LinkE = nullptr;
  TJBlock* LinkSE = nullptr;
  TJBlock* LinkS = nullptr;
};

// A group of blocks (those whose Group is its Index). After the snap SumX
// and SumY hold the group's mean. The sums are 64-bit so that many points
// far out in the grid cannot overflow them.
struct TJGroup {
  int32_t Index = 0;
  int64_t SumX = 0;
  int64_t SumY = 0;
  int32_t Count = 0;
};

class TJunctionPtSnapper {
 public:
  static constexpr int32_t kDefaultCellShift = 5;

  // Points may be null (Snap then does nothing); the snapper reorders the
  // list by cell but never frees or adds points. CellShift must lie in 0..30.
  explicit TJunctionPtSnapper(std::vector<TJunctionPt*>* points, int32_t cellShift = kDefaultCellShift);

  int32_t CellShift() const { return cellShift_; }
  int32_t CellSize() const { return int32_t{1} << cellShift_; }

  // Rebuilds blocks and groups from the current points and moves every
  // point to its group's mean.
  void Snap();
  // The three stages of Snap.
  void BuildBlocks();
  void LinkBlocks();
  void GroupBlocks();

  std::vector<TJunctionPt*>* Points() const { return points_; }
  // In (CellX, CellY) order; the links point into this list.
  const std::vector<TJBlock>& Blocks() const { return blocks_; }
  const std::vector<TJGroup>& Groups() const { return groups_; }

 private:
  int32_t CellOf(int32_t coord) const;
  void FillGroup(TJBlock* start, int32_t group);

  std::vector<TJunctionPt*>* points_;
  int32_t cellShift_;
  // Held in place rather than each on its own: a weld snaps a few points at
  // a time, and a heap block per cell and group would cost more than the
  // snapping.
  std::vector<TJBlock> blocks_;
  std::vector<TJGroup> groups_;
  // FillGroup's stack of blocks still to visit.
  std::vector<TJBlock*> fillStack_;
};

}  // namespace zn
