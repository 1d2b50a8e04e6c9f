/*
 * Turns links into curve objects, flattens clones and makes flat copies of whole trees. Geometry
 * goes through CurveObjFromGeoCurve, which skips curves without contours, and the list functions
 * gather what is left. Several results can be wrapped in a new group, so that a caller can treat
 * them as one object. MakeFlatCopy combines these pieces recursively, choosing by child count
 * first and by object kind after that.
 */
#include "app/selection/curve_conversion.h"

#include <memory>
#include <utility>

#include "app/selection/object_kinds.h"
#include "app/selection/curve_obj_maker.h"
#include "document/group/zn_group_obj.h"
#include "document/shapes/geo_source.h"
#include "document/shapes/special_objects.h"
#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

// Keeps the list form: an empty list or a single link comes back unchanged, several links become a
// list of one group.
TLinkList GroupedIfSeveral(TLinkList links, bool grouped) {
  if (!grouped || links.size() < 2) return links;
  return {GroupOfLinks(links)};
}

TRef<TZnLink> OneOrGroup(const TLinkList& links) {
  if (links.empty()) return nullptr;
  return links.size() == 1 ? links.front() : GroupOfLinks(links);
}

int32_t EffectKindOf(TZnLink* link) {
  const TRef<IEffectKind> effect = Supports<IEffectKind>(link);
  // An object without the interface gives -1, which is below the limit of 5 in MakeFlatCopy, so it
  // is kept.
  return effect ? effect->GetEffectKind() : -1;
}

}  // namespace

TRef<TZnLink> GroupOfLinks(const TLinkList& links) {
  auto group = MakeRef<TZnGroupObj>();
  group->SetFillRef(kClearFillRef, false);
  // AddChild gets a reference of its own, as the list still holds and later releases the others.
  // Index -1 appends, which keeps the order of the list.
  for (const TRef<TZnLink>& link : links) group->AddChild(zn::AddRef(link.get()), -1, false);
  return group;
}

TRef<TZnLink> CurveObjFromGeoCurve(const TGeoCurve* curve) {
  if (!curve || curve->GetContourCount() == 0) return nullptr;
  // The contours are added in their own coordinates and the matrix is carried by the new curve, so
  // the placement is not applied twice.
  auto base = std::make_unique<TBaseCurve>(&curve->GetMatrix());
  base->BeginUpdate(kTakenCurveMinDist);
  base->AddGeoCurve(*curve, false);
  base->EndUpdate();
  base->Closed = curve->Closed;
  return MakeCurveObj(std::move(base), static_cast<int32_t>(curve->Color), FillStyleOf(*curve));
}

TRef<TZnLink> CurveObjsFromCompoundGeo(const TCompoundGeo* geo) {
  if (!geo || geo->GetCount() == 0) return nullptr;
  TLinkList links;
  for (int32_t i = 0; i < geo->GetCount(); ++i)
    if (TRef<TZnLink> link = CurveObjFromGeoCurve(geo->GetCurve(i))) links.push_back(std::move(link));
  return OneOrGroup(links);
}

TLinkList ConvertLinkToCurveObjs(TZnLink* link, bool grouped) {
  const TRef<IGeoSource> source = Supports<IGeoSource>(link);
  if (!source) return {};
  TLinkList links;
  for (const TGeoCurvePtr& curve : source->GetCurves()) {
    if (!curve) continue;
    // Closed is set before the object is made, since CurveObjFromGeoCurve passes the flag on and
    // an open curve would become a bare line.
    curve->Closed = true;
    if (TRef<TZnLink> obj = CurveObjFromGeoCurve(curve.get())) links.push_back(std::move(obj));
  }
  return GroupedIfSeveral(std::move(links), grouped);
}

TRef<TZnLink> ConvertLinkToCurveObj(TZnLink* link) { return OneOrGroup(ConvertLinkToCurveObjs(link, false)); }

TLinkList FlattenCloneToList(TZnLink* link, bool grouped) {
  const TRef<IFlattenClone> clone = Supports<IFlattenClone>(link);
  if (!clone) return {};
  return GroupedIfSeveral(clone->Flatten(), grouped);
}

TRef<TZnLink> MakeFlatCopy(TZnLink* link, bool keepAll) {
  if (!link) return nullptr;
  const int32_t kind = ObjKindOf(link);
  // Links with children are handled before the kind is looked at. The clone keeps the container's
  // own properties, while its children are dropped and built again from flat copies.
  if (link->GetChildCount() > 0) {
    TRef<TZnLink> copy = link->Clone();
    copy->ClearChildren();
    for (int32_t i = 0; i < link->GetChildCount(); ++i)
      if (TRef<TZnLink> child = MakeFlatCopy(link->GetChildObj(i), keepAll)) copy->AddChild(child.Detach(), -1, false);
    // A container whose children all gave nothing is left out too, so no empty group remains.
    return copy->GetChildCount() > 0 ? copy : nullptr;
  }
  if (IsDimensionKind(kind)) return nullptr;
  if (!keepAll && (IsImageObjKind(kind) || (IsEffectObjKind(kind) && EffectKindOf(link) > 5))) return nullptr;
  if (IsCurveObjKind(kind) || IsImageObjKind(kind) || IsEffectObjKind(kind)) return link->Clone();
  // Whatever is neither a clone nor copied as it is must give curves; otherwise the result is
  // null.
  if (!IsCloneKind(kind)) return ConvertLinkToCurveObj(link);
  TLinkList shown;
  // The shown objects may be containers, clones or other shapes themselves, so each goes through
  // the same function again.
  for (const TRef<TZnLink>& obj : FlattenCloneToList(link, false))
    if (TRef<TZnLink> flat = MakeFlatCopy(obj.get(), true)) shown.push_back(std::move(flat));
  return OneOrGroup(shown);
}

}  // namespace zn
