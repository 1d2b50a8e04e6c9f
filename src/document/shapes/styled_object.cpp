/*
 * Works on a fill style for the objects that own one: gathers and translates its resource
 * references, applies fill items, and derives bounds and an output node from it. The functions
 * keep no state; whatever changes is written to the style, list or parent passed in.
 */
#include "document/shapes/styled_object.h"

#include "document/doc_resource_list.h"
#include "document/fill_ref_use.h"
#include "drawing/shapes/draw_shape.h"

namespace zn {

void CollectStyleResources(const TFillStyle& style, TDocResourceList& list) {
  list.AddFillRef(style.GetFillRef());
  if (style.HasOutline()) list.AddFillRef(style.GetLineColor());
}

void TranslateStyleResources(TFillStyle& style, const TDocResourceList& list) {
  style.SetParam(kFillRefSlot, list.TranslateFillRef(style.GetFillRef()));
  // Without an outline -1 is stored and the old line reference is not translated, matching
  // CollectStyleResources, which never listed it.
  style.SetParam(kLineColorSlot, style.HasOutline() ? list.TranslateFillRef(style.GetLineColor()) : -1);
}

bool ApplyFillItem(IznLinkObj* link, TFillStyle& style, const TData* item) {
  const int32_t oldRef = style.GetFillRef();
  int32_t ref = oldRef;
  if (!TFillStyle::ApplyFillData(item, ref)) return false;
  style.SetParam(kFillRefSlot, ref);
  TAffineMatrix m;
  // The matrix is replaced only when the reference changed to an incompatible fill that has a
  // transform of its own; otherwise the present placement stays.
  if (ref != oldRef && !FillRefsCompatible(link, oldRef, ref) && GetFillRefTransform(link, m, ref))
    style.SetFillMatrix(m);
  return true;
}

TRect2D StyleDrawBounds(const TFillStyle& style, const IMatrix* matrix, const TRect2D& fallback, float inflate) {
  TRect2D r;
  if (!style.GetTotalBounds(matrix, r)) r = fallback;
  // An invalid rectangle is answered before inflating, so callers get kEmptyShapeRect exactly and
  // not a grown version of it.
  if (!RectIsValid(r)) return kEmptyShapeRect;
  return RectInflate(r, inflate);
}

void AddStyledOutputNode(TcmfGeneric& parent, const TFillStyle& style, const TGroupAttrs& attrs,
                         const TRect2D& drawBounds, TGeoCurvePtr fill) {
  auto node = MakeRef<TcmfGeo>();
  node->SetAttrs(attrs.FillRef, style.GetLineColor(), attrs.FillFlags, attrs.Transparency, attrs.FillMatrix,
                 attrs.Bounds, attrs.TextureBounds, attrs.ObjectMatrix, drawBounds);
  node->SetFillPath(std::move(fill));
  // The node gets a clone, as the style keeps its cached outline.
  if (const TGeoCurve* outline = style.GetCurve(kOutlineCurve)) node->SetOutlinePath(outline->Clone());
  parent.AddChild(std::move(node));
}

}  // namespace zn
