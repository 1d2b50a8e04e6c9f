// Duplicate, delete, group, ungroup, break and combine: the structural
// edits of the selection.
#include <algorithm>
#include <map>

#include "geometry/curve/compound_geo.h"
#include "output/cut_dialog/cut_arranger.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cutting/cut_group_viewer.h"

namespace zn {

namespace {

// Removes the given curves (all of Geo's) from Geo, last to first.
void RemoveCurves(TCompoundGeo& geo, const std::vector<TGeoCurve*>& curves) {
  // Extract shifts the later curves down by one, so going backwards leaves the indices still to
  // visit valid. Curves are matched by address, not by content.
  for (int32_t i = geo.GetCount() - 1; i >= 0; --i)
    if (std::find(curves.begin(), curves.end(), geo.GetCurve(i)) != curves.end()) geo.Extract(i);
}

}  // namespace

// Dereferences the model's viewer without a test, so call it only inside a change run by Bracket,
// which has already found the viewer non-null.
TCutGroupViewer& TCutArranger::Viewer() const { return *Model.Viewer(); }

// The manager and viewer are tested before BeginChange, so a refused command opens no undo step
// and Change may use both freely. Change must return false only if it left the job as it was,
// because that result picks CancelChange over EndChange.
bool TCutArranger::Bracket(bool refit, const std::function<bool()>& change) {
  if (!Model.Manager() || !Model.Viewer()) return false;
  Model.BeginChange();
  if (!change()) {
    Model.CancelChange();
    return false;
  }
  Model.EndChange(refit);
  return true;
}

// The bound callbacks hold this pointer, so the arranger has to outlive every use of the command
// table. They also drop the bool result.
void TCutArranger::BindCommands() {
  TCutCommandTable& table = Model.Commands;
  // Takes only members without parameters; commands that need an argument, such as the weed boxes
  // and 5 degree turns, get their own lambda.
  auto bind = [&](TCutCommand command, bool (TCutArranger::*run)()) { table.Bind(command, [this, run] { (this->*run)(); }); };
  bind(TCutCommand::Duplicate, &TCutArranger::DuplicateSelection);
  bind(TCutCommand::Delete, &TCutArranger::DeleteSelection);
  table.Bind(TCutCommand::AddWeedBox, [this] { AddWeedBox(true); });
  table.Bind(TCutCommand::AddSpeedBox, [this] { AddWeedBox(false); });
  bind(TCutCommand::Group, &TCutArranger::GroupSelection);
  bind(TCutCommand::Ungroup, &TCutArranger::UngroupSelection);
  bind(TCutCommand::BreakContours, &TCutArranger::BreakSelection);
  bind(TCutCommand::CombineContours, &TCutArranger::CombineSelection);
  bind(TCutCommand::SpeedBoxButton, &TCutArranger::SpeedBox);
  bind(TCutCommand::DeleteWeedBoxes, &TCutArranger::DeleteWeedBoxes);
  bind(TCutCommand::FlattenWeedBoxes, &TCutArranger::FlattenWeedBoxes);
  bind(TCutCommand::AddAlignMarks, &TCutArranger::AddAlignMarks);
  bind(TCutCommand::AutoNest, &TCutArranger::AutoNest);
  bind(TCutCommand::AutoGroup, &TCutArranger::AutoGroup);
  bind(TCutCommand::ResetOrigin, &TCutArranger::ResetOrigin);
  table.Bind(TCutCommand::RotateLeft5, [this] { RotateSelection(-kRotateStep); });
  table.Bind(TCutCommand::RotateRight5, [this] { RotateSelection(kRotateStep); });
  bind(TCutCommand::Rotate90, &TCutArranger::RotateSelection90);
  bind(TCutCommand::RotateAll, &TCutArranger::RotateAll);
  bind(TCutCommand::FitToMedia, &TCutArranger::FitSelectionToMedia);
}

// The copies land one selection height plus WeedOffset further along y: with bounds 40 high and an
// offset of 5 they move by 45.
bool TCutArranger::DuplicateSelection() {
  if (!Model.ArrangeMode() || !HasSelection()) return false;
  std::vector<TGeoCurve*> sources = Model.SelectedCurves();
  // Sorting by Tag hands out new group numbers in the order of the old ones. With tags 7, 3, 7 and
  // a highest number of 9, group 3 becomes 10 and both curves of group 7 become 11.
  std::stable_sort(sources.begin(), sources.end(), [](const TGeoCurve* a, const TGeoCurve* b) { return a->Tag < b->Tag; });
  return Bracket(false, [&] {
    TCompoundGeo& geo = *Model.JobGeometry();
    const TRect2D bounds = CurvesBounds(sources);
    TAffineMatrix offset;
    offset.DY = RectHeight(bounds) + Model.Manager()->WeedOffset;
    std::map<int32_t, int32_t> newIDs;
    int32_t nextID = Model.MaxGroupID();
    for (TGeoCurve* source : sources) {
      // The originals lose their selection here and the copies gain it below, so a following move
      // or repeated duplicate acts on the copies.
      TCutDialogModel::SetCurveSelected(source, false);
      // An entry is made only for a tag not met before, and nextID advances only then; curves that
      // shared a group therefore share the new one.
      auto [it, added] = newIDs.try_emplace(source->Tag, nextID + 1);
      if (added) ++nextID;
      const TRef<IMatrix> map = AffineToIMatrix(AffineConcat(source->GetMatrix(), offset));
      TGeoCurvePtr copy = TGeoCurve::CreateTransformed(*source, map.get());
      copy->Tag = it->second;
      copy->Tag2 = source->Tag2 | kCutCurveSelected;
      geo.Add(std::move(copy));
    }
    Viewer().RebuildCurrentColor();
    // An empty list reports no change, which makes Bracket cancel the step.
    return !sources.empty();
  });
}

bool TCutArranger::DeleteSelection() {
  if (!Model.ArrangeMode() || !HasSelection()) return false;
  const std::vector<TGeoCurve*> doomed = Model.SelectedCurves();
  return Bracket(false, [&] {
    RemoveCurves(*Model.JobGeometry(), doomed);
    Viewer().RebuildCurrentColor();
    return !doomed.empty();
  });
}

// There is no selection test up front: when the loop finds no selected curve, any stays false and
// Bracket cancels the step.
bool TCutArranger::GroupSelection() {
  TCompoundGeo* geo = Model.JobGeometry();
  if (geo == nullptr) return false;
  return Bracket(false, [&] {
    // Read once before the loop, since all selected curves must get the same number: a highest
    // number of 6 puts them all in group 7.
    const int32_t id = Model.MaxGroupID() + 1;
    bool any = false;
    for (int32_t i = 0; i < geo->GetCount(); ++i)
      if (TGeoCurve* c = geo->GetCurve(i); TCutDialogModel::IsCurveSelected(c)) c->Tag = id, any = true;
    return any;
  });
}

bool TCutArranger::UngroupSelection() {
  TCompoundGeo* geo = Model.JobGeometry();
  if (geo == nullptr) return false;
  return Bracket(false, [&] {
    // Counted up locally so that each curve gets a number of its own: from 6, three selected
    // curves become 7, 8 and 9.
    int32_t id = Model.MaxGroupID();
    bool any = false;
    for (int32_t i = 0; i < geo->GetCount(); ++i)
      if (TGeoCurve* c = geo->GetCurve(i); TCutDialogModel::IsCurveSelected(c)) c->Tag = ++id, any = true;
    return any;
  });
}

// Replaces each selected curve by one curve per contour, each in its own group and selected.
bool TCutArranger::BreakSelection() {
  if (!HasSelection()) return false;
  const std::vector<TGeoCurve*> sources = Model.SelectedCurves();
  return Bracket(false, [&] {
    TCompoundGeo& geo = *Model.JobGeometry();
    int32_t id = Model.MaxGroupID();
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
      const TGeoCurve& source = **it;
      const TAffineMatrix matrix = source.GetMatrix();
      std::vector<TGeoCurvePtr> pieces;
      for (int32_t k = 0; k < source.GetContourCount(); ++k) {
        // The piece takes over the source's matrix and its contour is added without a map, so the
        // points stay in local coordinates and the piece lies where the contour was.
        TGeoCurvePtr piece = TGeoCurve::Create(&matrix);
        piece->BeginUpdate(kArrangeMergeTol);
        piece->AddContour(*source.GetContour(k), nullptr);
        piece->EndUpdate();
        piece->Color = source.Color;
        piece->Tag = ++id;
        // Keeps the source's other Tag2 bits and makes sure the selected bit is set.
        piece->Tag2 = source.Tag2 | kCutCurveSelected;
        piece->Closed = source.Closed;
        pieces.push_back(std::move(piece));
      }
      for (TGeoCurvePtr& piece : pieces) geo.Add(std::move(piece));
    }
    // The sources go last because the loop above still reads their contours and attributes.
    // Matching by address leaves the new pieces alone.
    RemoveCurves(geo, sources);
    Viewer().RebuildCurrentColor();
    return !sources.empty();
  });
}

bool TCutArranger::CombineSelection() {
  if (!HasSelection()) return false;
  const std::vector<TGeoCurve*> sources = Model.SelectedCurves();
  // Curves without contours would combine into nothing; the job stays as it
  // is rather than losing them.
  if (std::none_of(sources.begin(), sources.end(), [](const TGeoCurve* c) { return c->GetContourCount() > 0; }))
    return false;
  return Bracket(false, [&] {
    TCompoundGeo& geo = *Model.JobGeometry();
    TGeoCurvePtr combined = TGeoCurve::Create();
    combined->BeginUpdate(kArrangeMergeTol);
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
      // The combined curve is created without a matrix, so each source's own matrix is applied to
      // its points as they are added; otherwise curves with different matrices would lose their
      // relative places.
      const TRef<IMatrix> map = AffineToIMatrix((*it)->GetMatrix());
      combined->AddCurve(*it, map.get());
    }
    combined->EndUpdate();
    combined->Closed = true;
    // A negative colour index falls back to the first source's colour. front() is valid because
    // none_of is true for an empty list and has already returned, and it is read before
    // RemoveCurves takes the sources out.
    combined->Color = Model.ColorIndex() >= 0 ? static_cast<uint32_t>(Model.ColorIndex()) : sources.front()->Color;
    combined->Tag2 = kTagCombined;
    RemoveCurves(geo, sources);
    combined->Tag = Model.MaxGroupID() + 1;
    geo.Add(std::move(combined));
    Viewer().RebuildCurrentColor();
    return true;
  });
}

}  // namespace zn
