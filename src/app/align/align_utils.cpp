/*
 * Computes how far objects must move to be aligned or evenly distributed. The geometry works on
 * plain boxes: BoxesOf reads them from the objects, a box function returns one offset per box, and
 * OffsetsToMatrices turns the offsets into translations. All these lists run parallel to the
 * object list; an entry without a value marks an object that is not moved. A wholly empty list
 * means there is nothing to do.
 */
#include "app/align/align_utils.h"

#include <algorithm>
#include <numeric>

#include "drawing/shapes/shape_interfaces.h"

namespace zn {
namespace {

// The coordinate of Pos between Lo and Hi; 0 for "no change".
double PositionOf(uint8_t pos, double lo, double hi) {
  switch (pos) {
    case kAlignPosStart: return lo;
    case kAlignPosCentre: return (lo + hi) / 2;
    case kAlignPosEnd: return hi;
    // Not a usable coordinate; AlignBoxesToPoint ignores the target on an axis without a position.
    default: return 0;
  }
}

float XPosition(uint8_t pos, const TRect2D& r) { return static_cast<float>(PositionOf(pos, r.Left, r.Right)); }
float YPosition(uint8_t pos, const TRect2D& r) { return static_cast<float>(PositionOf(pos, r.Top, r.Bottom)); }

// Where a block of Size starts when placed at Pos inside [Lo, Hi]; Current
// for "no change".
double BlockStart(uint8_t pos, double lo, double hi, double size, double current) {
  switch (pos) {
    case kAlignPosStart: return lo;
    // Half of the free space goes before the block: size 40 in 0 to 200 starts at 80.
    case kAlignPosCentre: return lo + (hi - lo - size) / 2;
    case kAlignPosEnd: return hi - size;
    default: return current;
  }
}

// The box of the last object that has one.
std::optional<TRect2D> LastBox(const TAlignBoxes& boxes) {
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
    if (*it) return *it;
  // Reached when the list is empty or no object has a box.
  return std::nullopt;
}

// The reference rectangle of one axis: the page, the last object or the union.
TRect2D Reference(uint8_t ref, const TRect2D& unionRect, const TRect2D& pageRect, const TAlignBoxes& boxes) {
  if (ref == kAlignRefPage) return pageRect;
  if (ref == kAlignRefActive) {
    if (const std::optional<TRect2D> last = LastBox(boxes)) return *last;
  }
  // Also the fallback when the last object is wanted but no object has a box.
  return unionRect;
}

// A box reduced to the axis being distributed. Index remembers its place in the caller's list,
// since sorting changes the order.
struct TAxisBox {
  size_t Index;
  double Start;
  double Size;
};

}  // namespace

// ---- Boxes -----------------------------------------------------------------

TRect2D UnionOfBoxes(const TAlignBoxes& boxes) {
  // The first box found starts the union, so the default rectangle is never merged into it.
  std::optional<TRect2D> u;
  for (const std::optional<TRect2D>& box : boxes)
    if (box) u = u ? RectUnion(*u, *box) : *box;
  return u.value_or(TRect2D{});
}

TAlignOffsets AlignBoxesToPoint(const TAlignBoxes& boxes, uint8_t hPos, uint8_t vPos, float x, float y) {
  TAlignOffsets offsets(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    // Left without a value instead of a zero offset, so this object gets no matrix.
    if (!boxes[i]) continue;
    const TRect2D& b = *boxes[i];
    // Each box moves by the distance from its own anchor to the target: with x = 100 and
    // kAlignPosEnd, a box from 20 to 60 moves by 40. An axis without a position gets 0.
    const float dx = hPos >= kAlignPosStart && hPos <= kAlignPosEnd ? x - XPosition(hPos, b) : 0.0f;
    const float dy = vPos >= kAlignPosStart && vPos <= kAlignPosEnd ? y - YPosition(vPos, b) : 0.0f;
    offsets[i] = TPoint2D{dx, dy};
  }
  return offsets;
}

TAlignOffsets AlignBoxesSelection(const TAlignBoxes& boxes, const TRect2D& pageRect, uint8_t refMode, uint8_t hPos,
                                  uint8_t vPos) {
  TRect2D u = UnionOfBoxes(boxes);
  if (!RectIsValid(u)) return {};
  if (refMode == kAlignRefActive) {
    const std::optional<TRect2D> last = LastBox(boxes);
    if (!last || !RectIsValid(*last)) return {};
    // The last object is now its own reference, so its offset is 0 and the others move to it.
    u = *last;
  }
  if (refMode != kAlignRefPage) return AlignBoxesToPoint(boxes, hPos, vPos, XPosition(hPos, u), YPosition(vPos, u));
  // The page as reference moves the whole group as one block.
  const double left = BlockStart(hPos, pageRect.Left, pageRect.Right, RectWidth(u), u.Left);
  const double top = BlockStart(vPos, pageRect.Top, pageRect.Bottom, RectHeight(u), u.Top);
  const TPoint2D shift{static_cast<float>(left - u.Left), static_cast<float>(top - u.Top)};
  TAlignOffsets offsets(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i]) offsets[i] = shift;
  return offsets;
}

TAlignOffsets AlignBoxesToReferences(const TAlignBoxes& boxes, const TRect2D& pageRect, uint8_t hRef, uint8_t vRef,
                                     uint8_t hPos, uint8_t vPos) {
  const TRect2D u = UnionOfBoxes(boxes);
  if (!RectIsValid(u)) return {};
  // Each axis may have its own reference. The page counts here as a target for each single box,
  // not for the group as a block.
  const TRect2D s = Reference(hRef, u, pageRect, boxes);
  const TRect2D r = Reference(vRef, u, pageRect, boxes);
  return AlignBoxesToPoint(boxes, hPos, vPos, XPosition(hPos, s), YPosition(vPos, r));
}

TAlignOffsets DistributeBoxes(const TAlignBoxes& boxes, const TDistributeParams& params) {
  std::vector<TAxisBox> items;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i]) continue;
    const TRect2D& b = *boxes[i];
    items.push_back(params.Horizontal ? TAxisBox{i, b.Left, RectWidth(b)} : TAxisBox{i, b.Top, RectHeight(b)});
  }
  const size_t n = items.size();
  // With one box there is no neighbour to space from, and the divisions by n - 1 below would fail.
  if (n < 2) return {};
  // Equal starts keep their order in the list.
  std::stable_sort(items.begin(), items.end(), [](const TAxisBox& a, const TAxisBox& b) { return a.Start < b.Start; });
  const double sum = std::accumulate(items.begin(), items.end(), 0.0,
                                     [](double s, const TAxisBox& item) { return s + item.Size; });

  std::vector<double> newStarts(n);
  if (params.Mode == kDistEdges || params.Mode == kDistCentres) {
    // A fixed step is used as given, and AsColumns then has no effect. Otherwise, with three boxes
    // over 90, the step is 45 and puts the last anchor 90 after the first; as columns it is 30,
    // three columns filling the 90.
    const double step = params.FixedStep  ? params.Distance
                        : params.AsColumns ? params.Distance / static_cast<double>(n)
                                           : params.Distance / static_cast<double>(n - 1);
    const bool centres = params.Mode == kDistCentres;
    // The first box in sorted order stays where it is in all modes; the others are placed from it.
    const double first = centres ? items[0].Start + items[0].Size / 2 : items[0].Start;
    for (size_t k = 0; k < n; ++k) {
      const double at = first + static_cast<double>(k) * step;
      newStarts[k] = centres ? at - items[k].Size / 2 : at;
    }
  } else {
    // Sizes 10, 20 and 30 over 100 leave 40 for two gaps of 20: from 0 the new starts are 0, 30
    // and 70, and the last box ends at 100. When the sizes exceed the distance the gap is negative
    // and the boxes overlap.
    const double gap = params.FixedStep ? params.Distance : (params.Distance - sum) / static_cast<double>(n - 1);
    newStarts[0] = items[0].Start;
    for (size_t k = 1; k < n; ++k) newStarts[k] = newStarts[k - 1] + items[k - 1].Size + gap;
  }

  TAlignOffsets offsets(boxes.size());
  for (size_t k = 0; k < n; ++k) {
    // The new start as a single first, so that the moved box lands exactly
    // where a box placed at that start would.
    const float d = static_cast<float>(newStarts[k]) - static_cast<float>(items[k].Start);
    // Written back through Index, so offsets follow the caller's order again and not the sorted
    // one.
    offsets[items[k].Index] = params.Horizontal ? TPoint2D{d, 0} : TPoint2D{0, d};
  }
  return offsets;
}

// ---- Objects ---------------------------------------------------------------

TInterfaceList FilterSizeable(const TInterfaceList& items) {
  // Keeps the order of the list, on which the "last object" reference depends.
  TInterfaceList result;
  for (const TRef<IInterface>& item : items)
    if (Supports<ISizeable>(item)) result.push_back(item);
  return result;
}

TAlignBoxes BoxesOf(const TInterfaceList& items) {
  TAlignBoxes boxes(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    if (const TRef<ISizeable> sizeable = Supports<ISizeable>(items[i])) {
      // An object without extent (an empty group) reports an inverted box;
      // it must not be moved by a box that is not there.
      const TRect2D b = sizeable->GetBounds(nullptr);
      // A box of zero width or height, such as that of a straight line, still counts; only
      // inverted ones are dropped.
      if (b.Right >= b.Left && b.Bottom >= b.Top) boxes[i] = b;
    }
  return boxes;
}

TRect2D GetUnionBounds(const TInterfaceList& items) { return UnionOfBoxes(BoxesOf(items)); }

TAlignMatrices OffsetsToMatrices(const TAlignOffsets& offsets) {
  // Same length as the offsets, so matrix i still belongs to object i; entries without an offset
  // keep their default value.
  TAlignMatrices matrices(offsets.size());
  for (size_t i = 0; i < offsets.size(); ++i)
    if (offsets[i]) matrices[i] = TMatrixObj::CreateScaleOffset(1, 1, offsets[i]->X, offsets[i]->Y);
  return matrices;
}

TAlignMatrices AlignToPoint(const TInterfaceList& items, uint8_t hPos, uint8_t vPos, float x, float y) {
  return OffsetsToMatrices(AlignBoxesToPoint(BoxesOf(items), hPos, vPos, x, y));
}

TAlignMatrices AlignSelection(const TInterfaceList& items, const TRect2D& pageRect, uint8_t refMode, uint8_t hPos,
                              uint8_t vPos) {
  return OffsetsToMatrices(AlignBoxesSelection(BoxesOf(items), pageRect, refMode, hPos, vPos));
}

TAlignMatrices AlignToReferences(const TInterfaceList& items, const TRect2D& pageRect, uint8_t hRef, uint8_t vRef,
                                 uint8_t hPos, uint8_t vPos) {
  return OffsetsToMatrices(AlignBoxesToReferences(BoxesOf(items), pageRect, hRef, vRef, hPos, vPos));
}

TAlignMatrices Distribute(const TInterfaceList& items, const TDistributeParams& params) {
  return OffsetsToMatrices(DistributeBoxes(BoxesOf(items), params));
}

}  // namespace zn
