#pragma once
// Auto Dimension: a dimension or guide made for the selection in one step.
// With one selected object the new object is linked to it and follows it
// (a selected dimension stands for the object it measures); with several
// it measures the union of their bounds and stays where it is put.
//
// Codes: 1 width, 2 height, 3 distance from the page's left edge, 4 to its
// right edge, 5 from its top edge, 6 to its bottom edge; 10 to 15 guides
// at the left, right, top and bottom edges and the horizontal and vertical
// centres (never linked); 20 and 21 guides 100 units right of and above
// one object that follow it. Other codes make a default free dimension.
#include <cstdint>

#include "effects/dimension/dim_obj.h"
#include "foundation/interface_list.h"
#include "foundation/undo/undo_record.h"

namespace zn {

inline constexpr char kAutoDimensionCaption[] = "Auto Dimension";

// The new object of Code for Selection on a page of PageSize with labels of
// TextSize; null when the selection gives no valid bounds, a selected
// dimension measures nothing, or codes 20 and 21 lack a single object.
TRef<TznDimObj> MakeAutoDimension(int32_t code, const TInterfaceList& selection, const TPoint2D& pageSize,
                                  float textSize);
// The undo step "Auto Dimension" that inserts that object after Parent's
// last child; null when there is none.
TRef<TZnUndo> MakeAutoDimensionStep(int32_t code, const TInterfaceList& selection, TZnLink* parent,
                                    const TPoint2D& pageSize, float textSize);

}  // namespace zn
