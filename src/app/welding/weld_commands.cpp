#include "app/welding/weld_commands.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/selection/curve_conversion.h"
#include "app/selection/curve_obj_maker.h"
#include "app/welding/weld_geometry.h"
#include "curves/weld/geo_welder.h"
#include "drawing/link_tree_utils.h"
#include "drawing/status_flags.h"

namespace zn {
namespace {

// One object's outline as simplify cuts it: normalised copies of its curves.
struct TSimplifySource {
  TZnLink* Link = nullptr;
  std::vector<TGeoCurvePtr> Curves;
};

// The objects simplify works on, in stacking order, each with its
// normalised outline curves.
std::vector<TSimplifySource> GatherSimplifySources(TZnLink* parent) {
  std::vector<TSimplifySource> sources;
  for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
    TZnLink* child = parent->GetChildObj(i);
    if (!child->HasStatus(sfSelected, true)) continue;
    TGeoCurveList curves = CurvesOf(child);
    if (curves.empty()) continue;
    TSimplifySource source{child, {}};
    for (const TGeoCurvePtr& curve : curves)
      if (TGeoCurvePtr normal = NormalizedCutCopy(*curve)) source.Curves.push_back(std::move(normal));
    // An object with no area to show (an open line) is not cut away.
    if (!source.Curves.empty()) sources.push_back(std::move(source));
  }
  return sources;
}

// Every outline curve minus the union of all curves above it, in stacking
// order. The piece of each curve is cut on its own, so it keeps its own fill
// whatever the welder drops; the cover above grows by one curve per step.
std::vector<TGeoCurvePtr> VisiblePieces(const std::vector<const TGeoCurve*>& stack) {
  std::vector<TGeoCurvePtr> pieces;
  weld::TGeoWelder welder;
  TGeoCurvePtr cover;
  for (size_t i = stack.size(); i-- > 0;) {
    auto member = TCompoundGeo::Create();
    member->Add(stack[i]->Clone());
    if (!cover) {
      pieces.push_back(stack[i]->Clone());
    } else {
      const TRef<TCompoundGeo> rest = welder.CombineWithGroup(cover.get(), member.get(), true);
      for (int32_t k = rest ? rest->GetCount() : 0; k-- > 0;)
        if (rest->GetCurve(k)->GetContourCount() > 0) pieces.push_back(rest->GetCurve(k)->Clone());
      member->Add(std::move(cover));
    }
    cover = welder.WeldGroup(member.get(), 0);
    if (cover && cover->GetContourCount() == 0) cover.reset();
  }
  std::reverse(pieces.begin(), pieces.end());
  return pieces;
}

}  // namespace

TRef<TznUndo_LinkChange> WeldSelected(const TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  const TInterfaceList& selection = SelectionOf(doc);
  ReindexParentsOf(selection);

  int32_t fill = -1;
  TZnLink* first = nullptr;
  std::vector<TReplacement> welded;
  auto group = TCompoundGeo::Create();
  for (const TRef<IInterface>& item : selection) {
    TZnLink* link = AsLink(item);
    if (!link || link->GetParentLink() != parent) continue;
    TGeoCurveList curves = CurvesOf(link);
    if (curves.empty()) continue;
    for (const TGeoCurvePtr& curve : curves) {
      if (fill < 0) fill = static_cast<int32_t>(curve->Color);
      if (TGeoCurvePtr copy = QuadraticWorldCopy(*curve, kWeldQuadTol)) group->Add(std::move(copy));
    }
    if (!first) first = link;
    welded.emplace_back(link, nullptr);
  }
  if (group->GetCount() == 0) return nullptr;

  weld::TGeoWelder welder;
  const TGeoCurvePtr union_ = welder.WeldGroup(group.get(), 0);
  // Without a union the objects stay: a step that only deleted them would
  // lose the user's work.
  if (!union_ || union_->GetContourCount() == 0) return nullptr;
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(kTakenCurveMinDist);
  curve->AddGeoCurve(*union_, true);
  curve->EndUpdate();
  curve->Closed = true;
  for (TReplacement& r : welded)
    if (r.first == first) r.second = MakeCurveObj(std::move(curve), fill, nullptr);
  return MakeLinkChangeStep(kWeldCaption, MakeReplacementChanges(parent, welded));
}

TRef<TznUndo_LinkChange> SimplifySelected(const TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  const TInterfaceList& selection = SelectionOf(doc);
  ReindexParentsOf(selection);
  if (selection.size() < 2) return nullptr;

  const std::vector<TSimplifySource> sources = GatherSimplifySources(parent);
  std::vector<const TGeoCurve*> stack;
  for (const TSimplifySource& source : sources)
    for (const TGeoCurvePtr& curve : source.Curves) stack.push_back(curve.get());
  if (stack.size() < 2) return nullptr;

  TLinkChanges changes;
  for (const TSimplifySource& source : sources)
    changes.push_back(MakeLinkChange(source.Link, parent, source.Link->GetIndex(), nullptr, -1));
  int32_t place = parent->GetChildCount() - static_cast<int32_t>(sources.size());
  for (const TGeoCurvePtr& piece : VisiblePieces(stack))
    if (TRef<TZnLink> obj = CurveObjFromGeoCurve(piece.get()))
      changes.push_back(MakeLinkChange(obj.get(), nullptr, -1, parent, place++));
  return MakeLinkChangeStep(kSimplifyCaption, std::move(changes));
}

}  // namespace zn
