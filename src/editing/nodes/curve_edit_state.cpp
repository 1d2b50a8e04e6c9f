// TCurveEditState: hot spot, selection, working chain, actions and the
// properties the editor publishes.
#include "editing/nodes/curve_edit_state.h"

#include <cmath>

#include "curves/edit/curve_chopper.h"
#include "document/edit/edit_band.h"
#include "drawing/view/view_layer.h"
#include "editing/nodes/curve_layer_maker.h"
#include "editing/nodes/node_editor_maker.h"

namespace zn {
namespace {

// Properties of the current contour.
constexpr int32_t kPropContourIndex = 100291;
constexpr int32_t kPropContourOpen = 100292;
constexpr int32_t kPropContourLength = 100293;
constexpr int32_t kPropContourArea = 100294;
constexpr int32_t kPropContourClosed = 100290;
// Published only when more than one node is selected; the value is always 0, so its presence is
// the message.
constexpr int32_t kPropMultiSelection = 100471;

}  // namespace

// The layer maker is given a reference to this object and reads its state when drawing, so the two
// belong together for life.
TCurveEditState::TCurveEditState(const TWorkSpace& workSpace)
    : workSpace_(workSpace), layers_(std::make_unique<TCurveLayerMaker>(*this)) {}

// Defined here, where TCurveLayerMaker is a complete type, as the owning pointer needs for its
// deletion.
TCurveEditState::~TCurveEditState() = default;

// The pointers are stored before CancelDrag, which uses window and view. The selection count comes
// before RebuildHot, because BuildHandles depends on it. A null curve is accepted; the helpers
// then leave count, chain and handles empty.
void TCurveEditState::Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) {
  modeID_ = modeID;
  view_ = viewLayer;
  window_ = window;
  curve_ = curve;
  CancelDrag();
  RefreshSelCount();
  RebuildHot();
  if (editKind_ == kEditKindAppend) CreateEditBand();
}

// Order matters: SetHot may draw layers again, so HideOverlays comes last. ClearSelection is still
// needed because SetHot returns early when the hot spot was already empty.
void TCurveEditState::Detach() {
  FreeEditBand();
  SetHot({});
  ClearSelection();
  HideOverlays();
}

void TCurveEditState::HideOverlays() {
  if (band_) band_->Show(false);
  if (!view_) return;
  view_->BeginUpdate();
  for (int32_t id :
       {kNodeLayerContour, kNodeLayerSelection, kNodeLayerMarkers, kNodeLayerDebugPanel, kNodeLayerChainPreview})
    view_->SetLayer(id, nullptr);
  view_->EndUpdate();
}

// Rebuilds the handles and redraws the editor's layers; modes other than the three listed are
// ignored.
void TCurveEditState::ModeChanged(int32_t modeID) {
  if (modeID != kNodeEditModeID && modeID != kCurveDrawModeID && modeID != kPolylineDrawModeID) return;
  // Done before the view test, so handles can be hit even without a view.
  BuildHandles();
  if (!view_) return;
  view_->BeginUpdate();
  try {
    layers_->ShowAllContours(true);
    layers_->ShowSelection(true);
    layers_->ShowMarkers(true);
    if (editKind_ == kEditKindAppend) {
      const bool current = GetCurrentNodeIndex() >= 0;
      if (!current) layers_->ShowAppendPreview(true);
      if (band_) {
        // Close needs an open contour to close.
        const TBaseContour* contour = current ? GetCurrentContour() : nullptr;
        band_->ApplyEnabled = contour && contour->IsOpen;
        band_->Show(true);
      }
    }
  } catch (...) {
    // BeginUpdate must be matched on the failing path too, or the view would stay in its update
    // bracket.
    view_->EndUpdate();
    throw;
  }
  view_->EndUpdate();
}

// Sets the spot from outside. Unlike SetHot it keeps the selection, and it rebuilds even if the
// spot is unchanged.
void TCurveEditState::SetHotSpot(int32_t code, float position) {
  FreeChain();
  RefreshSelCount();
  THitPair spot{curve_ ? code : -1, position};
  if (curve_ && spot.Code >= 0) {
    // A slider end that meets the neighbour's arc is that joint.
    TNodeInfo info;
    const int32_t n = spot.Code / 8;
    curve_->GetNodeInfoAt(n, info);
    // Gives a joint one code only, whichever arc it was reached from. If the arc start of node 4
    // joins node 3, the spot becomes the shared end of node 3. At most one of the two tests can
    // apply, as a shared end is no arc start.
    if ((spot.Code & 7) == kHandleArcEnd && info.JoinNext) spot.Code = 8 * n + kHandleSharedEnd;
    if ((spot.Code & 7) == kHandleArcStart && info.JoinPrev && info.PrevIndex >= 0)
      spot.Code = 8 * info.PrevIndex + kHandleSharedEnd;
  }
  hotSpot_ = spot;
  RebuildHot();
  ModeChanged(modeID_);
}

// The code wins over the position; -1 means that nothing is hot.
int32_t TCurveEditState::GetCurrentNodeIndex() const {
  if (!curve_) return -1;
  if (hotSpot_.Code >= 0) return hotSpot_.Code / 8;
  if (hotSpot_.Position >= 0) return DecodeCurvePosition(hotSpot_.Position).Node;
  return -1;
}

// A single contour is current even with nothing hot; with several, an empty hot spot falls back to
// the contour of node 0. Null for a hot index beyond the last node.
TBaseContour* TCurveEditState::GetCurrentContour() const {
  if (!curve_) return nullptr;
  if (curve_->GetContourCount() == 1) return curve_->GetContour(0);
  int32_t n = GetCurrentNodeIndex();
  if (n < 0) n = 0;
  if (n >= curve_->GetControlPtCount()) return nullptr;
  return curve_->GetContour(curve_->FindContourOfNode(n));
}

// Searches in order of priority: nodes of the current contour, arc ends, arc middles, then the
// outline. A hit in an earlier group wins even if something in a later group is nearer. Only nodes
// come back as a code; the rest come back as positions.
THitPair TCurveEditState::HitTestCurve(const TPoint2D& pt, float scale) const {
  if (!curve_) return {};
  const float tol = kNodeHitPixels * scale;
  float best = tol * tol;
  int32_t code = -1;
  float pos = -1;
  TPoint2D p;
  if (const TBaseContour* contour = GetCurrentContour())
    for (int32_t i = contour->First; i <= contour->Last; ++i)
      if (curve_->GetNodePoint(i, true, p) && PtDistSqr(p, pt) < best) {
        best = PtDistSqr(p, pt);
        code = 8 * i;
      }
  if (code >= 0) return {code, -1.0f};
  const int32_t count = curve_->GetControlPtCount();
  auto rounded = [&](int32_t i) {
    const TControlPt* r = curve_->GetControlPt(i);
    // An arc needs both sliders, so a node with either at 0 has no arc points to hit.
    return r->Slider1 != 0 && r->Slider2 != 0;
  };
  for (int32_t i = 0; i < count; ++i) {
    if (!rounded(i)) continue;
    for (const auto& [part, at] : {std::pair{kHandleArcStart, 0.0f}, std::pair{kHandleArcEnd, kPieceEndParam}})
      if (curve_->GetHandlePoint(8 * i + part, p, true) && PtDistSqr(p, pt) < best) {
        // best is still the full tolerance when this loop starts, since a node hit would have
        // returned. It shrinks with each match, so the nearest arc end wins.
        best = PtDistSqr(p, pt);
        pos = 2.0f * i + at;
      }
  }
  if (pos >= 0) return {-1, pos};
  for (int32_t i = 0; i < count; ++i)
    if (rounded(i) && curve_->GetHandlePoint(8 * i + kHandleArcMiddle, p, true) && PtDistSqr(p, pt) < tol * tol)
      return {-1, 2.0f * i + 0.5f};
  // A negative position here tells callers that nothing was hit.
  return {-1, curve_->FindPositionAt(pt, true, tol)};
}

// selCount_ is a cached count, so code that changes kNodeSelected has to call this before anything
// reads it.
void TCurveEditState::RefreshSelCount() {
  selCount_ = 0;
  if (!curve_) return;
  for (const TControlPt& r : curve_->GetNodes())
    if (r.Flags & kNodeSelected) ++selCount_;
}

// Returns whether any selection was lost, so callers can skip a redraw. The snapshot must be taken
// before the flags are cleared, as the comparison rests on it.
bool TCurveEditState::ClearSelection() {
  if (!curve_) return false;
  curve_->SaveSelection();
  curve_->SetNodeFlags(kNodeSelected, false);
  RefreshSelCount();
  int32_t saved = 0, selected = 0;
  return curve_->SelectionChanged(saved, selected);
}

// Updates the flag and the count only; the caller rebuilds the hot chain and redraws. An index
// without a record is ignored.
void TCurveEditState::ToggleNodeSelection(int32_t index) {
  TControlPt* r = curve_ ? curve_->GetControlPt(index) : nullptr;
  if (!r) return;
  r->Flags ^= kNodeSelected;
  RefreshSelCount();
}

void TCurveEditState::SetHot(const THitPair& spot) {
  if (!curve_ || spot == hotSpot_) return;
  const TControlPt* node = spot.Code >= 0 ? curve_->GetControlPt(spot.Code / 8) : nullptr;
  // Pressing a node that is already selected keeps the selection, which lets the group be dragged.
  // Any other spot clears it.
  if ((spot.Code < 0 || (node && !(node->Flags & kNodeSelected))) && ClearSelection()) ModeChanged(modeID_);
  hotSpot_ = spot;
  // Must follow both the clearing and the new hot spot, because RebuildHot makes no chain for a
  // selected node.
  RebuildHot();
  if (view_) {
    view_->BeginUpdate();
    layers_->ShowSelection(true);
    layers_->ShowMarkers(true);
    view_->EndUpdate();
  }
}

bool TCurveEditState::IsNearHot(int32_t index) const {
  for (int32_t i : nearHot_)
    if (i == index) return true;
  return false;
}

// Collects the hot node, the one before and the two after, at most four. In a closed contour of
// nodes 0 to 2 with node 0 hot, the second node after is also the previous one, so it is stored
// once.
void TCurveEditState::MarkNeighbourhood() {
  nearHot_.clear();
  const int32_t n = GetCurrentNodeIndex();
  const TBaseContour* contour = GetCurrentContour();
  if (n < 0 || !contour || n < contour->First || n > contour->Last) return;
  nearHot_.push_back(n);
  const int32_t prev = contour->PrevIndex(n);
  const int32_t next = contour->NextIndex(n);
  const int32_t afterNext = next >= 0 ? contour->NextIndex(next) : -1;
  for (int32_t i : {prev, next, afterNext})
    if (i >= 0 && !IsNearHot(i)) nearHot_.push_back(i);
}

// chainHot_ points into chain_, so the two are always cleared together.
void TCurveEditState::FreeChain() {
  chain_.reset();
  chainHot_ = nullptr;
}

// Makes the private copy of nodes that a drag works on. A selected hot node gets no chain and no
// handles, since selected nodes are moved as a group through the curve.
void TCurveEditState::RebuildHot() {
  FreeChain();
  MarkNeighbourhood();
  handles_.clear();
  chainStamp_ = curve_ ? curve_->GetStamp() : 0;
  const int32_t n = GetCurrentNodeIndex();
  const TControlPt* record = curve_ ? curve_->GetControlPt(n) : nullptr;
  const TBaseContour* contour = GetCurrentContour();
  if (!record || (record->Flags & kNodeSelected) || !contour) return;
  // A hot spot with only a position has no code, so the node's own code stands in: node 3 gives
  // 24.
  const int32_t code = hotSpot_.Code >= 1 ? hotSpot_.Code : 8 * n;
  TCurveNode* hot = contour->ChainAroundNode(code);
  if (!hot) return;
  TCurveNode* first = hot;
  // Extends through a separate pointer, so hot goes on pointing at the hot node. A ring has no
  // open side to extend.
  if (!TCurveNode::IsRing(hot)) contour->ExtendChain(first, 0, true);
  chain_.reset(hot);
  chainHot_ = hot;
  hot->TransformChain(*curve_->GetIMatrix(), false);
  // Saved after the transform, so that backup and dragged values are in the same coordinates when
  // ChainChange compares them.
  hot->SaveBackupChain();
  BuildHandles();
}

void TCurveEditState::BuildHandles() {
  handles_.clear();
  // Handles belong to a single hot node, so one selected node is enough to suppress them.
  if (!curve_ || selCount_ >= 1 || !chainHot_) return;
  THotHandleSource source;
  source.Curve = curve_;
  source.HotNode = chainHot_;
  source.HotSpot = hotSpot_;
  source.PixelSize = layers_->GetViewScale();
  if (const TBaseContour* contour = GetCurrentContour()) {
    source.HasContour = true;
    source.ContourCentre = contour->GetCentroid();
    source.NegativeArea = contour->GetArea() < 0;
  }
  handles_ = BuildHotHandles(source);
}

// ---- Changes and actions ---------------------------------------------------------

bool TCurveEditState::TakeChange(TCurveChange change, const THitPair& after) {
  // The old change goes first, so an empty new one leaves nothing pending.
  PendingChange = {};
  if (change.Empty()) return false;
  if (TControlPtChange* c = change.NodeChange()) {
    // Both spots travel with the change, so the hot spot before and after it are known along with
    // the edit.
    c->HitBefore = hotSpot_;
    c->HitAfter = after;
  }
  if (TCurveUndo* u = change.StructuralChange()) {
    u->HitBefore = hotSpot_;
    u->HitAfter = after;
  }
  change.SetToolId(ToolID);
  PendingChange = std::move(change);
  return true;
}

bool TCurveEditState::TakeChange(std::unique_ptr<TControlPtChange> change, const THitPair& after) {
  // A null change is refused here, before PendingChange is touched.
  return change && TakeChange(TCurveChange(std::move(change)), after);
}

bool TCurveEditState::TakeChange(std::unique_ptr<TCurveUndo> change, const THitPair& after) {
  return change && TakeChange(TCurveChange(std::move(change)), after);
}

template <class Maker>
void TCurveEditState::RunAction(Maker&& maker) {
  // Without a listener nobody would collect the change, so the maker isn't even called.
  if (!curve_ || !OnPendingUndo) return;
  if (TakeChange(maker(), hotSpot_)) OnPendingUndo(this);
}

void TCurveEditState::DeleteNodes() {
  if (!curve_ || !OnPendingUndo) return;
  if (selCount_ > 0) {
    // A selection takes precedence over the hot node. The spot afterwards is empty because the
    // nodes it could name are gone.
    if (TakeChange(TCurveChopper::DeleteSelectedNodes(*curve_), {})) OnPendingUndo(this);
    return;
  }
  const int32_t n = GetCurrentNodeIndex();
  TBaseContour* contour = GetCurrentContour();
  if (n < 0 || !contour) return;
  // A contour of two nodes goes whole.
  const bool made = contour->GetNodeCount() <= 2 ? TakeChange(TCurveChopper::DeleteContour(contour), {})
                                                 : TakeChange(contour->DeleteNodeChange(n), {});
  if (made) OnPendingUndo(this);
}

// The sharp and round operations work on selected nodes, so the hot node is selected for them. It
// stays selected afterwards.
void TCurveEditState::SelectCurrentIfNone() {
  if (selCount_ > 0 || !curve_) return;
  TControlPt* r = curve_->GetControlPt(GetCurrentNodeIndex());
  if (!r) return;
  curve_->SaveSelection();
  r->Flags |= kNodeSelected;
  RefreshSelCount();
  ModeChanged(modeID_);
}

void TCurveEditState::MakeSharp() {
  SelectCurrentIfNone();
  RunAction([this] { return TCurveChopper::MakeNodesSharp(*curve_); });
}

void TCurveEditState::MakeRound() {
  SelectCurrentIfNone();
  RunAction([this] { return TCurveChopper::MakeNodesRound(*curve_); });
}

// Gives true only if a change was made and handed to OnPendingUndo.
bool TCurveEditState::NudgeSelectedNodes(const TPoint2D& offset) {
  if (!curve_ || selCount_ == 0 || !OnPendingUndo) return false;
  if (!TakeChange(TCurveChopper::MoveSelectedNodes(*curve_, offset), hotSpot_)) return false;
  OnPendingUndo(this);
  return true;
}

// Turns the dragged chain into a change holding only the nodes that differ from the curve. It
// takes chain_ over, so the drag can't go on afterwards. Null when there is no chain or nothing
// differs.
std::unique_ptr<TControlPtChange> TCurveEditState::ChainChange(int32_t contourIndex) {
  if (!chain_ || !curve_) return nullptr;
  TCurveNode* chain = chain_.release();
  chainHot_ = nullptr;
  // Nodes the drag left alone take their exact records back, so that the
  // round trip through document coordinates changes nothing.
  std::vector<TCurveNode*> untouched;
  for (TCurveNode* node : chain->ToList()) {
    const TCurveNode& b = *node->Backup;
    // Exact comparison is intended: the backup is a copy, so a node that wasn't moved matches to
    // the last bit. It must happen before the transform below, as the backups aren't converted
    // with the nodes.
    if (node->X == b.X && node->Y == b.Y && node->Weight == b.Weight && node->Slider1 == b.Slider1 &&
        node->Slider2 == b.Slider2)
      untouched.push_back(node);
  }
  chain->TransformChain(*curve_->GetIMatrix(), true);
  for (TCurveNode* node : chain->ToList()) {
    std::unique_ptr<TCurveNode> record = curve_->NewNodeAt(node->Index);
    bool same = false;
    for (TCurveNode* u : untouched) same = same || u == node;
    if (same) node->CopyValues(*record);
    // The backup is replaced by the curve's own record, so pruning compares in curve coordinates.
    // Untouched nodes now equal it exactly and drop out.
    node->Backup = std::move(record);
  }
  TCurveNode* first = TCurveNode::PruneUnchanged(chain->GetFirst(), true);
  // Every node matched its record, for example after a drag back to the start.
  if (!first) return nullptr;
  return std::make_unique<TControlPtChange>(contourIndex, first);
}

// ---- Properties ------------------------------------------------------------------

void TCurveEditState::PublishProps(TDataList& list, uint8_t flags) {
  // Publishes nothing without a current contour.
  const TBaseContour* contour = GetCurrentContour();
  if (!curve_ || !contour) return;
  const bool only = flags != 0;
  list.SetInt(kPropContourIndex, contour->Index, only);
  list.SetBool(kPropContourOpen, contour->IsOpen, only);
  list.SetFloat(kPropContourLength, contour->GetLength(), only);
  list.SetFloat(kPropContourArea, contour->GetArea(), only);
  list.SetBool(kPropContourClosed, !contour->IsOpen, only);
  if (selCount_ > 1) list.SetInt(kPropMultiSelection, 0, only);
}

void TCurveEditState::PublishActions(TDataList& list, uint8_t /*flags*/) {
  // Offered even with nothing to delete, since DeleteNodes checks for a target itself. The other
  // two actions are listed only when a node is selected or hot.
  list.SetAction(kActionDeleteNodes, true, TDataActionEvent::Bind<&TCurveEditState::RunDeleteAction>(this));
  if (selCount_ > 0 || GetCurrentNodeIndex() >= 0) {
    list.SetAction(kActionMakeSharp, true, TDataActionEvent::Bind<&TCurveEditState::RunSharpAction>(this));
    list.SetAction(kActionMakeRound, true, TDataActionEvent::Bind<&TCurveEditState::RunRoundAction>(this));
  }
}

// Registers the maker as a factory, so it must run before an editor is requested through that
// factory.
void InstallNodeEditor() { SetNodeEditorFactory(&MakeNodeEditor); }

std::unique_ptr<TCurveMouseEditor> MakeNodeEditor(const TWorkSpace& workSpace) {
  return std::make_unique<TCurveEditState>(workSpace);
}

}  // namespace zn
