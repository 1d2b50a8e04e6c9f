#include "output/render/scan_buffer.h"

#include <algorithm>
#include <cmath>

#include "foundation/checked_int.h"
#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

// Halving a conic 24 times leaves pieces of 1/16,777,216 of it: flat for
// any curve on a page, and a bound on the work for damaged coordinates.
constexpr int32_t kMaxCurveDepth = 24;

}  // namespace

TScanBuffer::TScanBuffer(int32_t rowCount) : rows_(static_cast<size_t>(std::max(rowCount, 0)), -1) {}

void TScanBuffer::AddLink(int32_t row, int32_t direction, float x) {
  int32_t& head = rows_[static_cast<size_t>(row)];
  links_.push_back({direction, x, head});
  head = static_cast<int32_t>(links_.size() - 1);
}

void TScanBuffer::AddEdge(const TPoint2D& p, const TPoint2D& q) {
  const double minY = std::min(p.Y, q.Y);
  const double maxY = std::max(p.Y, q.Y);
  // The negated tests also refuse NaN coordinates.
  if (!(maxY > 0) || !(minY < RowCount()) || q.Y == p.Y) return;
  const int32_t direction = q.Y > p.Y ? 1 : -1;
  const double dy = double{q.Y} - p.Y;
  const double dx = double{q.X} - p.X;
  const int32_t first = ClampedToInt(std::max(minY, 0.0) + 0.5, 0);
  // Rows whose sample line r + 0.5 is at most maxY.
  const int32_t last = ClampedToInt(std::min(std::floor(maxY - 0.5), static_cast<double>(RowCount() - 1)), -1);
  for (int32_t r = first; r <= last; ++r) {
    const double t = (r + 0.5 - p.Y) / dy;
    AddLink(r, direction, static_cast<float>(p.X + t * dx));
  }
}

void TScanBuffer::AddCurve(const TPoint2D& p0, const TPoint2D& control, const TPoint2D& p2, float tolerance,
                           float weight) {
  AddCurveDepth(p0, control, p2, tolerance, weight, 0);
}

void TScanBuffer::AddCurveDepth(const TPoint2D& p0, const TPoint2D& control, const TPoint2D& p2, float tolerance,
                                float weight, int32_t depth) {
  // A conic lies within the triangle of its points: one that lies wholly
  // above or below the rows crosses none of them.
  const float minY = std::min({p0.Y, control.Y, p2.Y});
  const float maxY = std::max({p0.Y, control.Y, p2.Y});
  if (maxY <= 0 || minY >= RowCount()) return;
  const TPoint2D mid = ConicPoint(p0, control, p2, 0.5f, weight);
  if (depth < kMaxCurveDepth && LineDistSqr(p0, p2, mid) > tolerance) {
    TPoint2D a0, a1, a2, b0, b1, b2;
    float wa, wb;
    ConicSplitHalf(p0, control, p2, weight, a0, a1, a2, b0, b1, b2, wa, wb);
    AddCurveDepth(a0, a1, a2, tolerance, wa, depth + 1);
    AddCurveDepth(b0, b1, b2, tolerance, wb, depth + 1);
    return;
  }
  AddEdge(p0, mid);
  AddEdge(mid, p2);
}

void TScanBuffer::SortRows() {
  std::vector<TScanLink> row;
  for (int32_t& head : rows_) {
    if (head < 0 || links_[static_cast<size_t>(head)].Next < 0) continue;
    row.clear();
    for (int32_t k = head; k >= 0; k = links_[static_cast<size_t>(k)].Next) row.push_back(links_[static_cast<size_t>(k)]);
    std::sort(row.begin(), row.end(), [](const TScanLink& a, const TScanLink& b) { return a.X < b.X; });
    // Rewrite the row's pool slots in sorted order; the chain keeps its
    // slots, so the links of other rows stay where they are.
    int32_t k = head;
    for (const TScanLink& link : row) {
      TScanLink& slot = links_[static_cast<size_t>(k)];
      const int32_t next = slot.Next;
      slot = {link.Direction, link.X, next};
      k = next;
    }
  }
}

const TScanLink* TScanBuffer::GetRow(int32_t row) const {
  if (row < 0 || row >= RowCount()) return nullptr;
  const int32_t head = rows_[static_cast<size_t>(row)];
  return head < 0 ? nullptr : &links_[static_cast<size_t>(head)];
}

const TScanLink* TScanBuffer::NextLink(const TScanLink& link) const {
  return link.Next < 0 ? nullptr : &links_[static_cast<size_t>(link.Next)];
}

std::vector<TScanLink> TScanBuffer::RowToList(int32_t row) const {
  std::vector<TScanLink> list;
  for (const TScanLink* link = GetRow(row); link != nullptr; link = NextLink(*link)) list.push_back(*link);
  return list;
}

TSpanList TScanBuffer::GetRowSpans(int32_t row) const {
  TSpanList spans;
  const TScanLink* left = GetRow(row);
  while (left != nullptr) {
    const TScanLink* right = NextLink(*left);
    if (right == nullptr) break;
    spans.Add({row, right->X > left->X ? 1 : (right->X < left->X ? -1 : 0), right->X, left->X});
    left = NextLink(*right);
  }
  return spans;
}

}  // namespace zn
