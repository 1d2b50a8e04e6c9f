#pragma once
// Aligning, distributing and spacing objects by their bounding rectangles.
// Nothing here moves an object: given the objects (their ISizeable bounds
// without a matrix, in document millimetres) each routine returns one
// translation per object, and the caller wraps objects and matrices into one
// undo step. An empty result means "nothing to do"; callers then do nothing.
//
// Positions on one axis (one byte each, horizontal and vertical apart):
// 0 no change, 1 left / top, 2 centre, 3 right / bottom.
//
// Every routine works on two levels: on boxes (one optional rectangle per
// object; no rectangle means the object has no ISizeable and does not take
// part) returning offsets, and on interface lists returning matrices. The
// box level is what the tests drive with exact coordinates.
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/interface_list.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

enum : uint8_t { kAlignPosNone = 0, kAlignPosStart = 1, kAlignPosCentre = 2, kAlignPosEnd = 3 };

// Reference of AlignSelection and AlignToReferences.
enum : uint8_t {
  kAlignRefObjects = 0,  // the union of the objects (2 means the same)
  kAlignRefPage = 1,     // the page: as a block (AlignSelection) or per object
  kAlignRefUnion = 2,
  kAlignRefActive = 3,   // the last object of the list
};

// Distribute modes: gaps between objects, their starts, their centres.
enum : uint8_t { kDistSpaces = 0, kDistEdges = 1, kDistCentres = 2 };

using TAlignBoxes = std::vector<std::optional<TRect2D>>;
using TAlignOffsets = std::vector<std::optional<TPoint2D>>;
using TAlignMatrices = std::vector<TRef<IMatrix>>;

struct TDistributeParams {
  bool FixedStep = false;  // Distance is the step or gap itself
  bool Horizontal = true;
  bool AsColumns = false;  // without FixedStep: Distance / n instead of / (n - 1)
  uint8_t Mode = kDistSpaces;
  float Distance = 0;
};

// ---- Boxes -----------------------------------------------------------------

// The union of the given rectangles (zero-size ones included); not valid
// when there are none.
TRect2D UnionOfBoxes(const TAlignBoxes& boxes);
// Each box's Pos (on both axes) brought to X and Y; an axis at position 0
// does not move. No entry for an object without a box.
TAlignOffsets AlignBoxesToPoint(const TAlignBoxes& boxes, uint8_t hPos, uint8_t vPos, float x, float y);
// RefMode 1 moves the whole union as one block onto the page position;
// any other mode aligns each object to the union (3: to the last object's
// box). Empty when the reference is not valid.
TAlignOffsets AlignBoxesSelection(const TAlignBoxes& boxes, const TRect2D& pageRect, uint8_t refMode, uint8_t hPos,
                                  uint8_t vPos);
// A separate reference per axis: 1 the page, 3 the last object, else the
// union. Empty when the union is not valid.
TAlignOffsets AlignBoxesToReferences(const TAlignBoxes& boxes, const TRect2D& pageRect, uint8_t hRef, uint8_t vRef,
                                     uint8_t hPos, uint8_t vPos);
// Distributes the objects along one axis in the order of their starts;
// empty for fewer than two boxes.
TAlignOffsets DistributeBoxes(const TAlignBoxes& boxes, const TDistributeParams& params);

// ---- Objects ---------------------------------------------------------------

// The items that support ISizeable, in order; empty when there are none.
TInterfaceList FilterSizeable(const TInterfaceList& items);
// The bounds of each item (none for an item without ISizeable or with an
// empty, inverted box).
TAlignBoxes BoxesOf(const TInterfaceList& items);
// The union of the items' bounds; not valid when none reports bounds.
TRect2D GetUnionBounds(const TInterfaceList& items);
// One translation matrix per offset (null where there is none); empty for
// no offsets.
TAlignMatrices OffsetsToMatrices(const TAlignOffsets& offsets);

TAlignMatrices AlignToPoint(const TInterfaceList& items, uint8_t hPos, uint8_t vPos, float x, float y);
TAlignMatrices AlignSelection(const TInterfaceList& items, const TRect2D& pageRect, uint8_t refMode, uint8_t hPos,
                              uint8_t vPos);
TAlignMatrices AlignToReferences(const TInterfaceList& items, const TRect2D& pageRect, uint8_t hRef, uint8_t vRef,
                                 uint8_t hPos, uint8_t vPos);
TAlignMatrices Distribute(const TInterfaceList& items, const TDistributeParams& params);

}  // namespace zn
