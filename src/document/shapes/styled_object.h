#pragma once
// What the document objects that keep their own fill style (the curve
// object, the simple shape) do alike with it: the resources it uses, fill
// items applied from the inspector, drawing bounds and the output node.
#include <cstdint>

#include "document/fill_source.h"
#include "document/output_tree/cmf_node.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/fill/fill_style.h"

namespace zn {

class TData;
class TDocResourceList;
class IznLinkObj;

// The fill and, with a line, the line colour.
void CollectStyleResources(const TFillStyle& style, TDocResourceList& list);
// Both references translated; the line colour becomes none without a line.
void TranslateStyleResources(TFillStyle& style, const TDocResourceList& list);
// False when Item is not a fill item. Otherwise the style takes the new
// fill reference; a new kind of fill starts from its own default placement
// (the fill matrix) for Link.
bool ApplyFillItem(IznLinkObj* link, TFillStyle& style, const TData* item);
// The bounds of the style's cached curves through Matrix, else Fallback;
// grown by Inflate; kEmptyShapeRect when neither is valid.
TRect2D StyleDrawBounds(const TFillStyle& style, const IMatrix* matrix, const TRect2D& fallback, float inflate);
// A geometry node with Attrs, the style's line colour, DrawBounds, Fill as
// its fill path and a copy of the style's cached outline, added to Parent.
void AddStyledOutputNode(TcmfGeneric& parent, const TFillStyle& style, const TGroupAttrs& attrs,
                         const TRect2D& drawBounds, TGeoCurvePtr fill);

}  // namespace zn
