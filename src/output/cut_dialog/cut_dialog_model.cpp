/*
 * Runs the editing of a cut job: it builds the job, chooses the colour and tile on show, selects
 * and transforms curves, and reads and writes settings as typed values by property id. The
 * viewer's OnChange event leads to JobChanged, which refills the host's lists and then either
 * redraws or fits the view again. Selection is a flag in each curve's Tag2 with SelectionBounds as
 * its cached box, so code that changes one must update the other. Geometry edits run between
 * BeginChange and EndChange or CancelChange. Property requests try the model's own ids first, then
 * the added levels in order.
 */
#include "output/cut_dialog/cut_dialog_model.h"

#include <cmath>
#include <cstdio>

#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"
#include "geometry/curve/compound_geo.h"
#include "output/cut_dialog/cut_auto_group.h"

namespace zn {

namespace {

// Margin (mm) of the grouping of nearby curves when a job is built.
constexpr float kAutoGroupMargin = 5;
// Hit radius of curves in pixels.
constexpr float kCurveHitRadius = 5;

// Accepts a bool, an integer or a float, tried in that order, so that differently typed controls
// can set the same property. Integer 2 gives true and float 0.0 gives false. On a false return the
// value must not be used.
bool ReadBool(const TData& data, bool& value) {
  if (data.GetBool(value)) return true;
  int32_t i = 0;
  if (data.GetInt(i)) {
    value = i != 0;
    return true;
  }
  float f = 0;
  if (!data.GetFloat(f)) return false;
  value = f != 0;
  return true;
}

bool ReadInt(const TData& data, int32_t& value) {
  if (data.GetInt(value)) return true;
  float f = 0;
  if (!data.GetFloat(f) || !std::isfinite(f)) return false;
  value = static_cast<int32_t>(std::lround(f));
  return true;
}

// A float that is NaN or infinite fails at once, without trying the integer form. The value may
// already have been written by then, so callers may use it only after a true return.
bool ReadFloat(const TData& data, float& value) {
  if (data.GetFloat(value)) return std::isfinite(value);
  int32_t i = 0;
  if (!data.GetInt(i)) return false;
  value = static_cast<float>(i);
  return true;
}

std::unique_ptr<TData> Bool(int32_t id, bool value) { return std::make_unique<TDataBool>(id, value); }
std::unique_ptr<TData> Int(int32_t id, int32_t value) { return std::make_unique<TDataInt>(id, value); }
std::unique_ptr<TData> Float(int32_t id, float value) { return std::make_unique<TDataFloat>(id, value); }

}  // namespace

// Changes its argument: a box flat in one direction is widened to 0.5 there, so a straight
// horizontal or vertical line still counts. A box of width 0 and height 20 becomes 0.5 by 20 and
// passes. A box flat in both directions, or one with swapped edges, is refused.
bool IsValidCutBox(TRect2D& r) {
  const bool flatX = AlmostZero(RectWidth(r));
  const bool flatY = AlmostZero(RectHeight(r));
  if (flatX && flatY) return false;
  if (flatX) r.Right = r.Left + 0.5f;
  if (flatY) r.Bottom = r.Top + 0.5f;
  return r.Right > r.Left && r.Bottom > r.Top;
}

// Lends the maker a pointer to the model's own message object, which is why the destructor and
// SetCutMaker take it back. The job itself is not built here; that needs BuildJob.
TCutDialogModel::TCutDialogModel(TRef<TCutMaker> maker) : maker_(std::move(maker)) {
  if (maker_) maker_->Messages = &cutMessages_;
  ReadMediaSize();
}

// The maker is held by reference and may outlive the model, so both links that point back here,
// the change event and the message object, are cut first.
TCutDialogModel::~TCutDialogModel() {
  if (TCutGroupViewer* viewer = Viewer()) viewer->OnChange = {};
  if (maker_) maker_->Messages = nullptr;
}

// ---- The job ----

TCompoundGeo* TCutDialogModel::JobGeometry() const {
  TGeoGroupManager* manager = Manager();
  return manager ? manager->Geometry.get() : nullptr;
}

TGeoCutGroup* TCutDialogModel::CurrentGroup() const {
  TCutGroupViewer* viewer = Viewer();
  return viewer ? viewer->CurrentGroup() : nullptr;
}

TGeoCutTile* TCutDialogModel::CurrentTile() const {
  TCutGroupViewer* viewer = Viewer();
  return viewer ? viewer->CurrentTile() : nullptr;
}

// Without a viewer the result is -1, which HasCurrentColor reads as no restriction to one colour.
int32_t TCutDialogModel::ColorIndex() const {
  TCutGroupViewer* viewer = Viewer();
  return viewer ? viewer->ColorIndex : -1;
}

bool TCutDialogModel::ArrangeMode() const {
  TCutGroupViewer* viewer = Viewer();
  return viewer && viewer->ArrangeMode;
}

void TCutDialogModel::ReadMediaSize() {
  if (!maker_) return;
  JobMediaWidth = maker_->MediaWidth();
  JobMediaLength = maker_->MediaHeight();
}

// Without a host the viewer keeps the size it already has.
void TCutDialogModel::TakeViewSize(TCutGroupViewer& viewer) const {
  if (!Host) return;
  viewer.ViewWidth = Host->ViewWidth();
  viewer.ViewHeight = Host->ViewHeight();
}

// Carries the model's tile and side view settings over to a viewer and starts it at colour 0, tile
// 0.
void TCutDialogModel::AttachViewer() {
  TCutGroupViewer* viewer = Viewer();
  if (!viewer) return;
  TakeViewSize(*viewer);
  viewer->SetArrangeMode(TileViewBox);
  viewer->SideView = SideViewBox ? 1 : 0;
  viewer->SetColorIndex(0);
  viewer->SetTileIndex(0);
  // Bound last, so the setup calls above do not run JobChanged through this binding while the
  // viewer is half prepared.
  viewer->OnChange = TCutViewerEvent::Bind<&TCutDialogModel::ViewerChanged>(this);
}

void TCutDialogModel::ViewerChanged(TCutGroupViewer*) { JobChanged(); }

// The old viewer and maker are unhooked before maker_ is replaced, since afterwards they can no
// longer be reached from here. A null maker is accepted and leaves the model without a job.
void TCutDialogModel::SetCutMaker(TRef<TCutMaker> maker) {
  if (TCutGroupViewer* viewer = Viewer()) viewer->OnChange = {};
  if (maker_) maker_->Messages = nullptr;
  maker_ = std::move(maker);
  if (maker_) maker_->Messages = &cutMessages_;
  ReadMediaSize();
  AttachViewer();
  if (TGeoGroupManager* manager = Manager()) manager->Refresh();
  if (Host) {
    Host->FillColorList();
    Host->FillTileList();
  }
  SelectColorAndTile(0, 0, false);
  ZoomToAll(true);
  UpdateControls();
}

// Builds the groups, attaches the viewer, groups nearby curves and only then fills the host's
// lists, so that the lists show the finished grouping.
void TCutDialogModel::BuildJob() {
  if (!maker_) return;
  // Silenced while the groups are rebuilt, so JobChanged does not run on a job in between.
  // AttachViewer binds the event again.
  if (TCutGroupViewer* viewer = Viewer()) viewer->OnChange = {};
  maker_->BuildGroups(false);
  AttachViewer();
  AutoGroupAll(kAutoGroupMargin);
  if (Host) {
    Host->FillColorList();
    Host->FillTileList();
  }
  if (TGeoGroupManager* manager = Manager()) {
    // Every group is laid out afresh before colour 0 is shown.
    Viewer()->SetColorIndex(-1);
    Viewer()->RebuildCurrentColor();
    manager->Refresh();
  }
  // The viewer was put at colour -1 above, so choosing colour 0 counts as a colour change: this
  // takes the full path, which clears the selection and fits the view.
  SelectColorAndTile(0, 0, true);
}

// Drops the viewer along with its undo and redo lists, then builds again from the maker.
// RevertEdits, in contrast, steps back through the undo list.
void TCutDialogModel::ResetToJob() {
  if (!maker_) return;
  maker_->Viewer.reset();
  BuildJob();
}

void TCutDialogModel::AutoGroupAll(float margin) {
  TGeoGroupManager* manager = Manager();
  if (!manager) return;
  // Numbering starts from the highest Tag in use, so new group ids can stay clear of existing
  // ones; an empty job starts from -1. With a margin of 5 the second distance passed below is 2.5.
  int32_t id = MaxGroupID();
  for (const auto& group : manager->Groups) AssignAutoGroups(*group, true, margin, margin / 2, id);
}

// ---- Showing ----

void TCutDialogModel::SelectColorAndTile(int32_t colorIndex, int32_t tileIndex, bool clearListSelection) {
  TCutGroupViewer* viewer = Viewer();
  TGeoGroupManager* manager = Manager();
  if (!viewer || !manager) return;
  // With the colour unchanged only the tile moves: the curve selection and the zoom are kept, and
  // the tile list is not refilled.
  if (colorIndex == viewer->ColorIndex) {
    viewer->SetTileIndex(tileIndex);
    // Without a current group, the tiles of all groups are brought up to date instead.
    if (TGeoCutGroup* group = viewer->CurrentGroup())
      group->UpdateTiles();
    else
      for (const auto& each : manager->Groups) each->UpdateTiles();
    viewer->UpdateLayout();
    viewer->UpdateMatrices();
    UpdateControls();
    return;
  }
  viewer->SetColorIndex(colorIndex);
  viewer->SetTileIndex(tileIndex);
  viewer->UpdateLayout();
  if (clearListSelection)
    for (const auto& group : manager->Groups) group->Selected = 0;
  // Selection does not carry over to another colour; this also empties SelectionBounds.
  DeselectAll();
  if (Host) Host->FillTileList();
  UpdateControls();
  ZoomToAll(true);
}

// Returns whether there is a layout to draw. The view is fitted only when an invalid layout was
// rebuilt just now, so a zoom chosen by the user survives ordinary repaints.
bool TCutDialogModel::PrepareView() {
  TCutGroupViewer* viewer = Viewer();
  if (!viewer) return false;
  TakeViewSize(*viewer);
  if (!viewer->LayoutValid && viewer->UpdateLayout()) viewer->ZoomToRect(viewer->GetViewBounds(), true);
  return viewer->LayoutValid != 0;
}

// Host size, arrange mode and layout come first because the view bounds and the fit depend on
// them. Pass false for repaint when calling from Redraw, or the two would call each other.
void TCutDialogModel::ZoomToAll(bool repaint) {
  TCutGroupViewer* viewer = Viewer();
  if (!viewer) return;
  TakeViewSize(*viewer);
  viewer->SetArrangeMode(TileViewBox);
  viewer->UpdateLayout();
  viewer->ZoomToRect(viewer->GetViewBounds(), true);
  if (Host) {
    Host->FillColorList();
    Host->FillTileList();
  }
  if (repaint) Redraw();
}

void TCutDialogModel::Redraw() {
  if (!JobGeometry()) return;
  if (Host) Host->UpdateScrollBars();
  // When the tiles have changed, the old zoom may no longer fit them, so the view is fitted again,
  // without a nested redraw.
  if (TGeoCutGroup* group = CurrentGroup(); group && group->UpdateTiles()) ZoomToAll(false);
  if (TGeoCutTile* tile = CurrentTile()) tile->EnsurePacked();
  PrepareView();
  if (Host) Host->RepaintView();
}

// The viewer's mode must change before UpdateSelectionBounds, which picks its source by that mode.
// The setting is also kept in TileViewBox, so it holds without a viewer and reaches the next one.
void TCutDialogModel::SetTileView(bool arrange) {
  TileViewBox = arrange;
  if (TCutGroupViewer* viewer = Viewer()) viewer->SetArrangeMode(arrange);
  UpdateSelectionBounds();
  ZoomToAll(true);
  UpdateControls();
}

void TCutDialogModel::SetSideView(bool side) {
  SideViewBox = side;
  if (TCutGroupViewer* viewer = Viewer()) viewer->SideView = side ? 1 : 0;
  ZoomToAll(true);
  UpdateControls();
}

void TCutDialogModel::UpdateControls() {
  if (Host) Host->UpdateControls();
}

void TCutDialogModel::ClearView() {
  SelectionBounds = kEmptyCutBounds;
  if (Host) Host->RepaintView();
  UpdateControls();
}

void TCutDialogModel::JobChanged() {
  TGeoGroupManager* manager = Manager();
  if (!manager) {
    ClearView();
    return;
  }
  // Read once up front, so that the tests further down agree even if a refresh step resets the
  // flag.
  const bool groupsChanged = manager->GroupsChanged != 0;
  if (groupsChanged) {
    if (Host) Host->FillColorList();
    // After a regrouping the old selection is dropped rather than carried over to the new groups.
    DeselectAll();
  }
  if ((groupsChanged || manager->TilesChanged) && Host) Host->FillTileList();
  UpdateSelectionBounds();
  UpdateControls();
  // The zoom is kept only if the groups stayed the same and the manager still calls its selection
  // valid; otherwise the whole view is fitted.
  if (!groupsChanged && manager->SelectionValid)
    Redraw();
  else
    ZoomToAll(true);
}

// The manager's colour list wins over the maker's when there is a manager. An index outside the
// list, such as -1, falls back to kContourCutFill.
uint32_t TCutDialogModel::GetDisplayColor(int32_t colorIndex, bool dim) const {
  if (!maker_) return kUnknownCutColor;
  const TGeoGroupManager* manager = Manager();
  const std::vector<int32_t>& colors = manager ? manager->Colors : maker_->Colors;
  const bool inList = colorIndex >= 0 && colorIndex < static_cast<int32_t>(colors.size());
  return maker_->GetCutColor(inList ? colors[colorIndex] : kContourCutFill, dim);
}

std::string TCutDialogModel::FormatLength(float mm) const {
  if (WorkSpace) return WorkSpace->FormatLength(1, mm);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f mm", mm);
  return text;
}

std::string TCutDialogModel::FormatSize(float width, float height) const {
  if (WorkSpace) return WorkSpace->FormatSize(width, height, 1);
  return FormatLength(width) + " x " + FormatLength(height);
}

// ---- Edit bracket ----

void TCutDialogModel::BeginChange() {
  if (TCutGroupViewer* viewer = Viewer()) viewer->BeginChange();
}

void TCutDialogModel::EndChange(bool refit) {
  if (TCutGroupViewer* viewer = Viewer()) viewer->EndChange(refit);
}

void TCutDialogModel::CancelChange() {
  if (TCutGroupViewer* viewer = Viewer()) viewer->CancelChange();
}

bool TCutDialogModel::Undo() {
  TCutGroupViewer* viewer = Viewer();
  return viewer && viewer->Undo();
}

// Relies on Undo returning false once nothing is left; that is what ends the loop.
void TCutDialogModel::RevertEdits() {
  while (Undo()) {
  }
}

bool TCutDialogModel::Redo() {
  TCutGroupViewer* viewer = Viewer();
  return viewer && viewer->Redo();
}

// ---- Selection ----

bool TCutDialogModel::IsCurveSelected(const TGeoCurve* curve) {
  return curve && (curve->Tag2 & kCutCurveSelected) != 0;
}

// Touches only the selection bit, because Tag2 may carry other bits. SelectionBounds is not
// updated here, so callers must do that.
void TCutDialogModel::SetCurveSelected(TGeoCurve* curve, bool selected) {
  if (!curve) return;
  if (selected)
    curve->Tag2 |= kCutCurveSelected;
  else
    curve->Tag2 &= ~kCutCurveSelected;
}

// A negative colour index lets every curve through; with index 2 only curves whose Color is 2
// pass.
bool TCutDialogModel::HasCurrentColor(const TGeoCurve& curve) const {
  const int32_t color = ColorIndex();
  return color < 0 || static_cast<int32_t>(curve.Color) == color;
}

int32_t TCutDialogModel::MaxGroupID() const {
  int32_t id = -1;
  if (TCompoundGeo* job = JobGeometry())
    for (int32_t i = 0; i < job->GetCount(); ++i) id = std::max(id, job->GetCurve(i)->Tag);
  return id;
}

// The pointers still belong to the job geometry, so the list must not be kept across a rebuild.
std::vector<TGeoCurve*> TCutDialogModel::SelectedCurves() const {
  std::vector<TGeoCurve*> curves;
  if (TCompoundGeo* job = JobGeometry())
    for (int32_t i = 0; i < job->GetCount(); ++i) {
      TGeoCurve* curve = job->GetCurve(i);
      if (IsCurveSelected(curve) && HasCurrentColor(*curve)) curves.push_back(curve);
    }
  return curves;
}

bool TCutDialogModel::HasSelection() const {
  // Tested on a copy, because IsValidCutBox may widen the box it is given.
  TRect2D r = SelectionBounds;
  return IsValidCutBox(r);
}

void TCutDialogModel::DeselectAll() {
  if (TCompoundGeo* job = JobGeometry())
    for (int32_t i = 0; i < job->GetCount(); ++i) SetCurveSelected(job->GetCurve(i), false);
  SelectionBounds = kEmptyCutBounds;
}

// Returns the index of the curve with the highest hit code, or -1. Codes below 1 count as misses.
int32_t TCutDialogModel::HitTestCurve(TPoint2D p, float scale) const {
  TCompoundGeo* job = JobGeometry();
  if (!job) return -1;
  int32_t best = -1;
  int32_t bestCode = 0;
  for (int32_t i = job->GetCount() - 1; i >= 0; --i) {
    const TGeoCurve* curve = job->GetCurve(i);
    if (!HasCurrentColor(*curve)) continue;
    const int32_t code = curve->HitTest(p, scale, kCurveHitRadius);
    // Since the loop runs downwards and equal codes replace the earlier find, the lower index wins
    // a tie: if curves 4 and 1 both give code 2, the result is 1.
    if (code >= 1 && code >= bestCode) {
      best = i;
      bestCode = code;
    }
  }
  return best;
}

namespace {

// For a curve that is not hit, csSet clears it while csToggle and csAdd leave it as it was. For a
// hit curve that was already selected, only csToggle clears it.
bool NewState(TCutSelectMode mode, bool hit, bool old) {
  switch (mode) {
    case csSet: return hit;
    case csToggle: return hit ? !old : old;
    case csAdd: return hit || old;
    case csAll: return true;
  }
  return old;
}

}  // namespace

// Works on all curves, not just the target, and rebuilds SelectionBounds on the way. Returns
// whether any flag changed. If there is no target curve nothing is hit, so csSet clears the whole
// selection.
bool TCutDialogModel::SelectCurves(int32_t index, TCutSelectMode mode, bool withGroup) {
  SelectionBounds = kEmptyCutBounds;
  TCompoundGeo* job = JobGeometry();
  if (!job) return false;
  const TGeoCurve* target = job->GetCurve(index);
  bool changed = false;
  for (int32_t i = 0; i < job->GetCount(); ++i) {
    TGeoCurve* curve = job->GetCurve(i);
    // With withGroup, a target with Tag 7 also brings in the other curves with Tag 7, as long as
    // they belong to the current colour.
    const bool hit =
        curve == target || (target && withGroup && HasCurrentColor(*curve) && curve->Tag == target->Tag);
    const bool old = IsCurveSelected(curve);
    const bool now = NewState(mode, hit, old);
    changed = changed || now != old;
    SetCurveSelected(curve, now);
    if (now) SelectionBounds = CutBoundsUnion(SelectionBounds, curve->GetBounds());
  }
  return changed;
}

bool TCutDialogModel::SelectInRect(const TRect2D& r, TCutSelectMode mode) {
  SelectionBounds = kEmptyCutBounds;
  TCompoundGeo* job = JobGeometry();
  if (!job) return false;
  bool changed = false;
  for (int32_t i = 0; i < job->GetCount(); ++i) {
    TGeoCurve* curve = job->GetCurve(i);
    // Curves of other colours keep their flag, even with csSet.
    if (!HasCurrentColor(*curve)) continue;
    // The test uses the curve's bounding box, not its outline; csAll ignores the rectangle.
    const bool inside = mode == csAll || RectWithin(curve->GetBounds(), r, 0);
    const bool old = IsCurveSelected(curve);
    const bool now = NewState(mode, inside, old);
    changed = changed || now != old;
    SetCurveSelected(curve, now);
    if (now) SelectionBounds = CutBoundsUnion(SelectionBounds, curve->GetBounds());
  }
  return changed;
}

// Outside arrange mode the box is that of the current tile, or empty while the layout is invalid.
// In arrange mode it is the union of the selected curves' boxes.
void TCutDialogModel::UpdateSelectionBounds() {
  SelectionBounds = kEmptyCutBounds;
  TCutGroupViewer* viewer = Viewer();
  if (!viewer) return;
  if (!viewer->ArrangeMode) {
    if (CurrentTile() && viewer->LayoutValid) SelectionBounds = viewer->TileRect;
    return;
  }
  if (TCompoundGeo* job = JobGeometry())
    for (int32_t i = 0; i < job->GetCount(); ++i)
      if (const TGeoCurve* curve = job->GetCurve(i); IsCurveSelected(curve))
        SelectionBounds = CutBoundsUnion(SelectionBounds, curve->GetBounds());
}

// Applies the map on top of the matrix each selected curve already has, all inside one edit
// bracket, so the move is one change however many curves take part.
void TCutDialogModel::TransformSelection(const TAffineMatrix& map) {
  TCompoundGeo* job = JobGeometry();
  if (!job) return;
  BeginChange();
  bool moved = false;
  for (int32_t i = 0; i < job->GetCount(); ++i) {
    TGeoCurve* curve = job->GetCurve(i);
    if (!IsCurveSelected(curve)) continue;
    curve->SetMatrix(AffineConcat(curve->GetMatrix(), map));
    moved = true;
  }
  // The bracket was opened before it was known whether anything is selected, so an edit that
  // touched nothing is cancelled rather than ended.
  if (!moved) {
    CancelChange();
    return;
  }
  // The curve matrices were set directly, so the bounds held by the job are out of date and must
  // be dropped before the rebuild.
  job->InvalidateBounds();
  Viewer()->RebuildCurrentColor();
  EndChange(false);
}

// ---- Properties ----

void TCutDialogModel::AddLevel(ICutPropertyLevel* level) {
  // Levels are asked in the order they were added. The model does not own them, so a level must be
  // removed before it is destroyed.
  if (level) levels_.push_back(level);
}

void TCutDialogModel::RemoveLevel(ICutPropertyLevel* level) { std::erase(levels_, level); }

// The first answer wins, and null means the property is not available at the moment.
std::unique_ptr<TData> TCutDialogModel::GetData(int32_t id) {
  if (!Manager()) return nullptr;
  if (auto own = GetOwnData(id)) return own;
  for (ICutPropertyLevel* level : levels_)
    if (auto value = level->GetData(id)) return value;
  return nullptr;
}

// Precondition: Manager() is not null, as GetData checks; the viewer is used without a test of its
// own.
std::unique_ptr<TData> TCutDialogModel::GetOwnData(int32_t id) {
  TGeoGroupManager& manager = *Manager();
  TCutGroupViewer& viewer = *Viewer();
  switch (id) {
    case kCutPropAlways: return Int(id, 1);
    // The 0 carries no setting; what matters is that there is an answer, which is given only in
    // arrange mode with a usable selection.
    case kCutPropSelectionCommand: return ArrangeMode() && HasSelection() ? Int(id, 0) : nullptr;
    case kCutPropShowDimensions: return Bool(id, ShowDimensions);
    case kCutPropSolidView: return Bool(id, SolidView);
    case kCutPropAllBlack: return Bool(id, AllBlack);
    case kCutPropDraftView: return Bool(id, DraftView);
    case kCutPropShowBorder: return Bool(id, ShowBorder);
    case kCutPropToolMode: return Int(id, ToolMode);
    case kCutPropApplyToAll: return Bool(id, ApplyToAll);
    case kCutPropDialogFlag: return Bool(id, manager.DialogFlag != 0);
    // Null while the list is empty, so a control bound to this id can tell that there is nothing
    // to undo.
    case kCutPropUndo: return viewer.UndoList.empty() ? nullptr : Int(id, 1);
    case kCutPropRedo: return viewer.RedoList.empty() ? nullptr : Int(id, 1);
    case kCutPropSideView: return Bool(id, SideViewBox);
    case kCutPropTileView: return Bool(id, TileViewBox);
    case kCutPropWeedOffset: return Float(id, manager.WeedOffset);
    case kCutPropMediaWidth: return Float(id, manager.MediaWidth);
    case kCutPropMediaLength: return Float(id, manager.MediaLength);
    default: return nullptr;
  }
}

// Without a job the value is reported as handled and dropped. Otherwise the return value tells
// whether the model or a level knew the id.
bool TCutDialogModel::SetData(const TData& data) {
  if (!Manager()) return true;
  // The controls show the outcome whatever happened.
  struct TRefreshAtEnd {
    TCutDialogModel& model;
    // Runs on each way out below, so a control holding a refused entry is brought back to the
    // value in force.
    ~TRefreshAtEnd() { model.UpdateControls(); }
  } refresh{*this};
  if (SetOwnData(data)) return true;
  for (ICutPropertyLevel* level : levels_)
    if (level->SetData(data)) return true;
  return false;
}

// True means the id belongs to the model, not that the value was taken. Unreadable or out of range
// values leave the setting alone and still return true, which keeps them from reaching the levels.
bool TCutDialogModel::SetOwnData(const TData& data) {
  TGeoGroupManager& manager = *Manager();
  bool b = false;
  int32_t i = 0;
  float f = 0;
  auto storeBool = [&](bool& field) {
    if (ReadBool(data, b)) field = b;
    return true;
  };
  switch (data.ID) {
    case kCutPropAlways: return true;
    case kCutPropSelectionCommand:
      if (!ReadInt(data, i) || !ArrangeMode() || !HasSelection()) return true;
      // The align mark command only switches the tool. Numbers from Duplicate to CombineContours
      // are run as commands, and any other number does nothing.
      if (i == static_cast<int32_t>(TCutCommand::AlignMarkTool))
        ToolMode = ctAlignMark;
      else if (i >= static_cast<int32_t>(TCutCommand::Duplicate) &&
               i <= static_cast<int32_t>(TCutCommand::CombineContours))
        Commands.Run(static_cast<TCutCommand>(i));
      return true;
    case kCutPropShowDimensions: return storeBool(ShowDimensions);
    case kCutPropSolidView: return storeBool(SolidView);
    case kCutPropAllBlack: return storeBool(AllBlack);
    case kCutPropDraftView: return storeBool(DraftView);
    case kCutPropShowBorder: return storeBool(ShowBorder);
    case kCutPropApplyToAll: return storeBool(ApplyToAll);
    case kCutPropToolMode:
      if (ReadInt(data, i)) ToolMode = i;
      return true;
    case kCutPropDialogFlag:
      if (ReadBool(data, b)) manager.DialogFlag = b ? 1 : 0;
      return true;
    // Counts as handled even when there was nothing to undo.
    case kCutPropUndo: (void)Undo(); return true;
    case kCutPropRedo: (void)Redo(); return true;
    case kCutPropSideView:
      if (ReadBool(data, b)) SetSideView(b);
      return true;
    case kCutPropTileView:
      if (ReadBool(data, b)) SetTileView(b);
      return true;
    // A negative size or offset (or no media width at all) would leave
    // nothing to lay tiles on; such entries are not taken.
    case kCutPropWeedOffset:
      // An entry of -2 or NaN keeps the old offset, while 0 is stored.
      if (ReadFloat(data, f) && f >= 0) manager.WeedOffset = f;
      return true;
    case kCutPropMediaWidth:
      if (ReadFloat(data, f) && f > 0) manager.MediaWidth = f;
      return true;
    case kCutPropMediaLength:
      if (ReadFloat(data, f) && f >= 0) manager.MediaLength = f;
      return true;
    default: return false;
  }
}

}  // namespace zn
