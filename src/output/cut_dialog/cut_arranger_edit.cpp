// Duplicate, delete, group, ungroup, break and combine: the structural
// edits of the selection.
#include <algorithm>
#include <map>

#include "geometry/curve/compound_geo.h"
#include "output/cut_dialog/cut_arranger.h"
#include "output/cut_dialog/cut_job_selection.h"
#include "output/cutting/cut_group_viewer.h"

namespace zn {

namespace {

// Removes the given curves (all of Geo's) from Geo, last to first.
void RemoveCurves(TCompoundGeo& geo, const std::vector<TGeoCurve*>& curves) {
  for (int32_t i = geo.GetCount() - 1; i >= 0; --i)
    if (std::find(curves.begin(), curves.end(), geo.GetCurve(i)) != curves.end()) geo.Extract(i);
}

}  // namespace

bool TCutArranger::Bracket(bool refit, const std::function<bool()>& change) {
  if (!Viewer.Manager) return false;
  Viewer.BeginChange();
  if (!change()) {
    Viewer.CancelChange();
    return false;
  }
  Viewer.EndChange(refit);
  return true;
}

bool TCutArranger::RunSelectionCommand(int32_t command) {
  switch (command) {
    case scDuplicate: return DuplicateSelection();
    case scDelete: return DeleteSelection();
    case scWeedBox: return AddWeedBox(true);
    case scGroup: return GroupSelection();
    case scUngroup: return UngroupSelection();
    case scBreak: return BreakSelection();
    case scCombine: return CombineSelection();
    default: return false;
  }
}

bool TCutArranger::DuplicateSelection() {
  if (!Viewer.ArrangeMode || !HasSelection()) return false;
  std::vector<TGeoCurve*> sources = SelectedCurves(Viewer);
  std::stable_sort(sources.begin(), sources.end(), [](const TGeoCurve* a, const TGeoCurve* b) { return a->Tag < b->Tag; });
  return Bracket(false, [&] {
    TCompoundGeo& geo = *JobGeometry(Viewer);
    const TRect2D bounds = CurvesBounds(sources);
    TAffineMatrix offset;
    offset.DY = RectHeight(bounds) + Viewer.Manager->WeedOffset;
    std::map<int32_t, int32_t> newIDs;
    int32_t nextID = MaxGroupID(&geo);
    for (TGeoCurve* source : sources) {
      SetCurveSelected(*source, false);
      auto [it, added] = newIDs.try_emplace(source->Tag, nextID + 1);
      if (added) ++nextID;
      const TRef<IMatrix> map = AffineToIMatrix(AffineConcat(source->GetMatrix(), offset));
      TGeoCurvePtr copy = TGeoCurve::CreateTransformed(*source, map.get());
      copy->Tag = it->second;
      copy->Tag2 = source->Tag2 | kCurveSelectedBit;
      geo.Add(std::move(copy));
    }
    Viewer.RebuildCurrentColor();
    return !sources.empty();
  });
}

bool TCutArranger::DeleteSelection() {
  if (!Viewer.ArrangeMode || !HasSelection()) return false;
  const std::vector<TGeoCurve*> doomed = SelectedCurves(Viewer);
  return Bracket(false, [&] {
    RemoveCurves(*JobGeometry(Viewer), doomed);
    Viewer.RebuildCurrentColor();
    return !doomed.empty();
  });
}

bool TCutArranger::GroupSelection() {
  TCompoundGeo* geo = JobGeometry(Viewer);
  if (geo == nullptr) return false;
  return Bracket(false, [&] {
    const int32_t id = MaxGroupID(geo) + 1;
    bool any = false;
    for (int32_t i = 0; i < geo->GetCount(); ++i)
      if (TGeoCurve* c = geo->GetCurve(i); IsCurveSelected(*c)) c->Tag = id, any = true;
    return any;
  });
}

bool TCutArranger::UngroupSelection() {
  TCompoundGeo* geo = JobGeometry(Viewer);
  if (geo == nullptr) return false;
  return Bracket(false, [&] {
    int32_t id = MaxGroupID(geo);
    bool any = false;
    for (int32_t i = 0; i < geo->GetCount(); ++i)
      if (TGeoCurve* c = geo->GetCurve(i); IsCurveSelected(*c)) c->Tag = ++id, any = true;
    return any;
  });
}

bool TCutArranger::BreakSelection() {
  if (!HasSelection()) return false;
  const std::vector<TGeoCurve*> sources = SelectedCurves(Viewer);
  return Bracket(false, [&] {
    TCompoundGeo& geo = *JobGeometry(Viewer);
    int32_t id = MaxGroupID(&geo);
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
      const TGeoCurve& source = **it;
      const TAffineMatrix matrix = source.GetMatrix();
      std::vector<TGeoCurvePtr> pieces;
      for (int32_t k = 0; k < source.GetContourCount(); ++k) {
        TGeoCurvePtr piece = TGeoCurve::Create(&matrix);
        piece->BeginUpdate(kArrangeMergeTol);
        piece->AddContour(*source.GetContour(k), nullptr);
        piece->EndUpdate();
        piece->Color = source.Color;
        piece->Tag = ++id;
        piece->Tag2 = source.Tag2 | kCurveSelectedBit;
        piece->Closed = source.Closed;
        pieces.push_back(std::move(piece));
      }
      for (TGeoCurvePtr& piece : pieces) geo.Add(std::move(piece));
    }
    RemoveCurves(geo, sources);
    Viewer.RebuildCurrentColor();
    return !sources.empty();
  });
}

bool TCutArranger::CombineSelection() {
  if (!HasSelection()) return false;
  const std::vector<TGeoCurve*> sources = SelectedCurves(Viewer);
  // Curves without contours would combine into nothing; the job stays as it
  // is rather than losing them.
  if (std::none_of(sources.begin(), sources.end(), [](const TGeoCurve* c) { return c->GetContourCount() > 0; }))
    return false;
  return Bracket(false, [&] {
    TCompoundGeo& geo = *JobGeometry(Viewer);
    TGeoCurvePtr combined = TGeoCurve::Create();
    combined->BeginUpdate(kArrangeMergeTol);
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
      const TRef<IMatrix> map = AffineToIMatrix((*it)->GetMatrix());
      combined->AddCurve(*it, map.get());
    }
    combined->EndUpdate();
    combined->Closed = true;
    combined->Color = Viewer.ColorIndex >= 0 ? static_cast<uint32_t>(Viewer.ColorIndex) : sources.front()->Color;
    combined->Tag2 = kTagCombined;
    RemoveCurves(geo, sources);
    combined->Tag = MaxGroupID(&geo) + 1;
    geo.Add(std::move(combined));
    Viewer.RebuildCurrentColor();
    return true;
  });
}

}  // namespace zn
