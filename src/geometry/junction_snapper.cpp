#include "geometry/junction_snapper.h"

#include <algorithm>

#include "foundation/assertion.h"

namespace zn {

TJunctionPtSnapper::TJunctionPtSnapper(std::vector<TJunctionPt*>* points, int32_t cellShift)
    : points_(points), cellShift_(cellShift) {
  ZN_ASSERT_MSG(cellShift >= 0 && cellShift <= 30, "cell shift out of range");
}

int32_t TJunctionPtSnapper::CellOf(int32_t coord) const {
  return static_cast<int32_t>(static_cast<uint32_t>(coord) >> cellShift_);
}

void TJunctionPtSnapper::Snap() {
  if (!points_) return;
  BuildBlocks();
  LinkBlocks();
  GroupBlocks();

  // Each point's Group still holds its block's index.
  for (TJunctionPt* pt : *points_) {
    TJGroup& g = groups_[static_cast<size_t>(blocks_[static_cast<size_t>(pt->Group)].Group)];
    g.SumX += pt->X;
    g.SumY += pt->Y;
    ++g.Count;
  }
  for (TJGroup& g : groups_) {
    if (g.Count > 1) {
      g.SumX /= g.Count;  // truncates toward zero
      g.SumY /= g.Count;
    }
  }
  for (TJunctionPt* pt : *points_) {
    const TJGroup& g = groups_[static_cast<size_t>(blocks_[static_cast<size_t>(pt->Group)].Group)];
    pt->X = static_cast<int32_t>(g.SumX);
    pt->Y = static_cast<int32_t>(g.SumY);
    pt->Group = g.Index;
  }
}

void TJunctionPtSnapper::BuildBlocks() {
  groups_.clear();
  blocks_.clear();
  if (!points_) return;
  std::stable_sort(points_->begin(), points_->end(), [this](const TJunctionPt* a, const TJunctionPt* b) {
    const int32_t ax = CellOf(a->X), bx = CellOf(b->X);
    if (ax != bx) return ax < bx;
    return CellOf(a->Y) < CellOf(b->Y);
  });
  blocks_.reserve(points_->size());
  for (TJunctionPt* pt : *points_) {
    const int32_t cx = CellOf(pt->X), cy = CellOf(pt->Y);
    if (blocks_.empty() || blocks_.back().CellX != cx || blocks_.back().CellY != cy) {
      TJBlock& b = blocks_.emplace_back();
      b.CellX = cx;
      b.CellY = cy;
      b.Index = static_cast<int32_t>(blocks_.size()) - 1;
    }
    pt->Group = blocks_.back().Index;
  }
}

// One merge walk over the blocks in (CellX, CellY) order: Q moves down the
// column to the right while B moves down its own column, so every block finds
// its right-hand neighbours without a search.
void TJunctionPtSnapper::LinkBlocks() {
  const int64_t n = static_cast<int64_t>(blocks_.size());
  // Rows and columns in 64 bits: the grid may reach the top of the 32-bit range.
  auto isAt = [&](int64_t k, int64_t col, int64_t row) {
    return k < n && blocks_[k].CellX == col && blocks_[k].CellY == row;
  };
  int64_t q = -1;  // search position in the next column; -1 when that column is empty
  for (int64_t i = 0; i + 1 < n; ++i) {
    TJBlock* b = &blocks_[i];
    const int64_t col = b->CellX;
    const int64_t row = b->CellY;
    if (isAt(i + 1, col, row + 1)) b->LinkS = &blocks_[i + 1];

    if (i == 0 || blocks_[i - 1].CellX != b->CellX) {
      int64_t j = i + 1;
      while (j < n && blocks_[j].CellX == b->CellX) ++j;
      q = (j < n && blocks_[j].CellX == col + 1) ? j : -1;
    }
    if (q < 0) continue;
    while (q + 1 < n && blocks_[q + 1].CellX == col + 1 && blocks_[q].CellY < row - 1) ++q;

    const int64_t qRow = blocks_[q].CellY;
    if (qRow == row - 1) {
      b->LinkNE = &blocks_[q];
      if (isAt(q + 1, col + 1, row)) b->LinkE = &blocks_[q + 1];
      if (isAt(q + 1, col + 1, row + 1))
        b->LinkSE = &blocks_[q + 1];
      else if (isAt(q + 2, col + 1, row + 1))
        b->LinkSE = &blocks_[q + 2];
    } else if (qRow == row) {
      b->LinkE = &blocks_[q];
      if (isAt(q + 1, col + 1, row + 1)) b->LinkSE = &blocks_[q + 1];
    } else if (qRow == row + 1) {
      b->LinkSE = &blocks_[q];
    }
  }
}

// Blocks are visited in order; a block whose links already reach a group
// joins the first such group, otherwise it starts a new one. Fills never
// enter grouped blocks and groups are never merged, so groups may touch.
void TJunctionPtSnapper::GroupBlocks() {
  groups_.clear();
  for (TJBlock& b : blocks_) b.Group = -1;
  for (TJBlock& b : blocks_) {
    if (b.Group >= 0) continue;
    int32_t group = -1;
    for (TJBlock* link : {b.LinkNE, b.LinkE, b.LinkSE, b.LinkS}) {
      if (link && link->Group >= 0) {
        group = link->Group;
        break;
      }
    }
    if (group < 0) {
      group = static_cast<int32_t>(groups_.size());
      groups_.emplace_back().Index = group;
    }
    FillGroup(&b, group);
  }
}

// Depth-first fill along the links (NE, E, SE, S first to last) through
// blocks without a group. An explicit stack keeps long chains of cells off
// the call stack; blocks are visited in the same order as by recursion.
void TJunctionPtSnapper::FillGroup(TJBlock* start, int32_t group) {
  // Kept from group to group: a weld fills thousands of small groups.
  std::vector<TJBlock*>& stack = fillStack_;
  stack.assign(1, start);
  while (!stack.empty()) {
    TJBlock* b = stack.back();
    stack.pop_back();
    if (b->Group >= 0) continue;
    b->Group = group;
    for (TJBlock* link : {b->LinkS, b->LinkSE, b->LinkE, b->LinkNE})
      if (link && link->Group < 0) stack.push_back(link);
  }
}

}  // namespace zn
