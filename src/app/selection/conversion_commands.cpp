/*
 * Builds the undo steps that replace selected objects by curves or by the objects they show. Three
 * of the commands pass a per-child step to RebuildMarkedSelection, which supplies the children and
 * the lists to fill. CombineSelected and FlattenPenStyles write their own link changes, because
 * they merge several objects into one or add an object beside each. Both reindex before they read
 * positions, as the recorded indexes must match the parent's present order.
 */
#include "app/selection/conversion_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "app/selection/curve_conversion.h"
#include "app/selection/curve_obj_maker.h"
#include "app/selection/selection_helpers.h"
#include "document/shapes/geo_source.h"
#include "document/undo/undo_builders.h"
#include "drawing/link_tree_utils.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "geometry/fill/fill_placement.h"

namespace zn {
namespace {

// The line style property of objects with a pen.
constexpr int32_t kPropLineStyle = 10212;

// Adapts a converter to the per-child form RebuildMarkedSelection takes. It passes true for
// grouping, so a child that turns into several objects is replaced by one group.
TRebuildItemStep ReplaceBy(TLinkList (*convert)(TZnLink*, bool)) {
  return [convert](TZnLink* child, TRebuildLists& lists) { lists.Replace(child, convert(child, true)); };
}

// An object without curves gives an empty list, so callers need no separate test for the
// interface.
TGeoCurveList CurvesOf(TZnLink* link) {
  const TRef<IGeoSource> source = Supports<IGeoSource>(link);
  return source ? source->GetCurves() : TGeoCurveList();
}

// One curve object per contour of Link's curves.
TLinkList ContoursApart(TZnLink* link) {
  TLinkList pieces;
  for (const TGeoCurvePtr& curve : CurvesOf(link)) {
    if (!curve) continue;
    for (int32_t k = 0; k < curve->GetContourCount(); ++k) {
      const TGeoContour& contour = *curve->GetContour(k);
      // Each piece gets the matrix of the whole curve and the contour's local splines, so it stays
      // in place without its points being transformed.
      auto base = std::make_unique<TBaseCurve>(&curve->GetMatrix());
      base->BeginUpdate(kTakenCurveMinDist);
      base->AddSplineList(contour.GetLocalSplineList(), true, contour.IsClosed());
      base->EndUpdate();
      // Either flag is enough to close the piece; MakeCurveObj turns a curve that is not closed
      // into a bare line.
      base->Closed = contour.IsClosed() || curve->Closed;
      pieces.push_back(MakeCurveObj(std::move(base), static_cast<int32_t>(curve->Color), FillStyleOf(*curve)));
    }
  }
  return pieces;
}

// The pen outline of a selected child with a visible pen, filled with the
// line colour; null when it has none.
TRef<TZnLink> PenOutlineOf(TZnLink* child) {
  const TRef<IFilledObj> filled = Supports<IFilledObj>(child);
  // FlattenPenStyles walks all the children of the parent, so unselected ones are turned away
  // here.
  if (!filled || !child->HasStatus(sfSelected, false)) return nullptr;
  const TRef<ISharedObj> shared = filled->GetSharedStyle(false);
  const auto* style = shared ? dynamic_cast<const TFillStyle*>(shared->GetParam()) : nullptr;
  // A line style of 0 or below, or a width of almost zero, counts as no visible pen.
  if (!style || style->GetLineStyle() <= 0 || AlmostZero(style->GetLineWidth())) return nullptr;
  const TGeoCurve* outline = style->GetCurve(kOutlineCurve);
  if (!outline) return nullptr;
  // The cached outline carries no fill of its own: it shows the line colour.
  TGeoCurvePtr painted = outline->Clone();
  // The colour goes onto the clone, so the outline held by the style stays as it is.
  painted->Color = static_cast<uint32_t>(style->GetLineColor());
  painted->FillStyle = nullptr;
  return CurveObjFromGeoCurve(painted.get());
}

}  // namespace

TRef<TznUndo_LinkChange> FlattenClonesSelected(const TZnDocument* doc) {
  return RebuildMarkedSelection(doc, "Flatten Clones", ReplaceBy(FlattenCloneToList));
}

TRef<TznUndo_LinkChange> ConvertSelectedToCurves(const TZnDocument* doc) {
  return RebuildMarkedSelection(doc, "Convert to Curves", ReplaceBy(ConvertLinkToCurveObjs));
}

TRef<TznUndo_LinkChange> BreakCurvesApart(const TZnDocument* doc) {
  // The filter lets through curve objects themselves, not objects derived from them.
  return RebuildMarkedSelection(
      doc, "Break Curves apart", [](TZnLink* child, TRebuildLists& lists) { lists.Replace(child, ContoursApart(child)); },
      IsPlainCurveObj);
}

TRef<TznUndo_LinkChange> CombineSelected(const TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  const TInterfaceList& selection = SelectionOf(doc);
  ReindexParentsOf(selection);
  auto combined = std::make_unique<TBaseCurve>();
  combined->BeginUpdate(kTakenCurveMinDist);
  // Both start at -1 for "not found yet". A colour that is negative as a signed number does not
  // count as a fill, so the search goes on with the next curve.
  int32_t fill = -1;
  int32_t firstIndex = -1;
  TLinkChanges changes;
  std::vector<TZnLink*> taken;
  for (const TRef<IInterface>& item : selection) {
    TZnLink* link = AsLink(item);
    // An object listed twice is taken once; otherwise its contours would be added twice and its
    // removal recorded twice.
    if (!link || link->GetParentLink() != parent || std::find(taken.begin(), taken.end(), link) != taken.end())
      continue;
    const TGeoCurveList curves = CurvesOf(link);
    // Objects without curves get no removal record and so keep their place.
    if (curves.empty()) continue;
    for (const TGeoCurvePtr& curve : curves) {
      if (!curve) continue;
      combined->AddGeoCurve(*curve, true);
      if (fill < 0) fill = static_cast<int32_t>(curve->Color);
    }
    // This follows selection order, not child order: with the object at 4 selected before the one
    // at 2, the result goes to 4.
    if (firstIndex < 0) firstIndex = link->GetIndex();
    taken.push_back(link);
    changes.push_back(MakeLinkChange(link, parent, link->GetIndex(), nullptr, -1));
  }
  combined->EndUpdate();
  if (changes.empty()) return nullptr;
  // Set before MakeCurveObj, which would otherwise make a bare line from a curve that is not
  // closed.
  combined->Closed = true;
  TRef<TZnLink> obj = MakeCurveObj(std::move(combined), fill, nullptr);
  changes.push_back(MakeLinkChange(obj.get(), nullptr, -1, parent, firstIndex));
  return MakeLinkChangeStep("Combine Selected", std::move(changes));
}

TRef<TZnUndo> FlattenPenStyles(const TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  ReindexParentsOf(SelectionOf(doc));
  // The loop below goes by the selected status of the children; this test ends the command early
  // when the selection has none under the parent.
  if (FilterLinksByParent(SelectionOf(doc), parent).empty()) return nullptr;
  parent->ReindexChildren(false);
  TLinkChanges changes;
  TInterfaceList penned;
  for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
    TZnLink* child = parent->GetChildObj(i);
    TRef<TZnLink> outline = PenOutlineOf(child);
    if (!outline) continue;
    penned.emplace_back(static_cast<IznLinkObj*>(child));
    // Each outline already planned shifts the later children up by one. With penned children at 1
    // and 3, the first outline goes to 1 + 1 = 2; the second child then stands at 4, and its
    // outline goes to 3 + 2 = 5.
    const int32_t k = static_cast<int32_t>(penned.size());
    changes.push_back(MakeLinkChange(outline.get(), nullptr, -1, parent, i + k));
  }
  TRef<TznUndo_LinkChange> outlines = MakeLinkChangeStep("Flatten Penstyles", std::move(changes));
  if (!outlines) return nullptr;
  TDataInt penOff(kPropLineStyle, 0);
  // The outlines have been copied by now, while the pens were still on.
  TRef<TznUndo_PreviewChanges> pensOff = MakePropChangeUndo(&penOff, penned, -1);
  // If no property change results, the link change is returned alone instead of in a batch.
  if (!pensOff) return outlines;
  auto batch = MakeRef<TznBatchUndo>("Flatten Pen");
  batch->Add(pensOff.Detach());
  batch->Add(outlines.Detach());
  return batch;
}

}  // namespace zn
