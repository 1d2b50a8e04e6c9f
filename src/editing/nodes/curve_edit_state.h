#pragma once
// TCurveEditState: the node editor of one editable curve. Hover feedback
// over nodes, handles and the outline; clicking, Shift-clicking and
// band-selecting nodes; dragging a node, a slider, a joint, an arc's weight
// handle or the outline itself; moving the selected nodes or a whole
// contour; node operations on double and right click; arrow-key nudges of
// the selected nodes.
//
// The editor never changes the curve: every finished gesture leaves one
// change in PendingChange and reports it through the mouse-up result bits
// (or, for actions, OnPendingUndo); the host applies it as an undo step and
// calls SetHotSpot with the change's focus afterwards.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/base_curve.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "editing/nodes/hot_handles.h"
#include "editing/nodes/node_drag.h"

namespace zn {

class TCurveLayerMaker;
class TEditBand;
class TWorkSpace;

// The node-edit modes whose overlays the editor draws.
inline constexpr int32_t kNodeEditModeID = 3;
inline constexpr int32_t kCurveDrawModeID = 31;
inline constexpr int32_t kPolylineDrawModeID = 32;

// Drag states.
enum TNodeDragState : int32_t {
  ndsIdle = 0,
  ndsBand = 1,
  ndsHandle = 2,
  ndsOutline = 3,
  ndsSelected = 4,
  ndsDouble = 5,
  ndsRight = 6,
  ndsClose = 7,
  ndsDone = 8,
  ndsNewContour = 9,
  ndsExtend = 10,
  ndsContour = 14,
};

// Pointer tolerance of the hit tests, in screen pixels.
inline constexpr float kNodeHitPixels = 8;

inline bool ShiftHeld(const TMouseData& mouse, TShiftStateBit bit) { return (mouse.Shift & ShiftBit(bit)) != 0; }

// Mouse-up result: the press led to no edit.
inline constexpr uint8_t kCurveUpNothing = 0x10;

// Edit kinds: the curve object's own node editor, and the append tool's
// editor that begins new contours and extends open ones point by point.
inline constexpr int32_t kEditKindNodes = 0;
inline constexpr int32_t kEditKindAppend = 1;

// Actions the editor publishes.
inline constexpr int32_t kActionDeleteNodes = 500104;
inline constexpr int32_t kActionMakeSharp = 500282;
inline constexpr int32_t kActionMakeRound = 500283;

class TCurveEditState : public TCurveMouseEditor {
 public:
  // WorkSpace formats lengths and points in status texts and captions.
  explicit TCurveEditState(const TWorkSpace& workSpace);
  ~TCurveEditState() override;

  // ---- TCurveMouseEditor ----
  void Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) override;
  void Detach() override;
  void SetHotSpot(int32_t code, float position) override;
  void PublishProps(TDataList& list, uint8_t flags) override;
  void PublishActions(TDataList& list, uint8_t flags) override;
  void ModeChanged(int32_t modeID) override;
  void HideOverlays() override;
  bool MouseDown(uint8_t flags, const TMouseData& mouse) override;
  uint8_t MouseMove(const TMouseData& mouse) override;
  uint8_t MouseUp(const TMouseData& mouse) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse) override;
  std::unique_ptr<TLayerObject> GetHintLayer(int32_t mode, uint8_t shift, const TMouseData& mouse) override;

  // Kind 1 also forgets any begun contour.
  void SetEditKind(int32_t kind);
  int32_t GetEditKind() const { return editKind_; }

  // ---- Actions (each leaves a change and fires OnPendingUndo) ----
  void DeleteNodes();
  void MakeSharp();
  void MakeRound();
  // Moves the selected nodes by Offset (document units); False when no node
  // is selected.
  bool NudgeSelectedNodes(const TPoint2D& offset);

  // ---- State ----
  // The node of the hot spot: its code's node, else its position's node;
  // -1 when none.
  int32_t GetCurrentNodeIndex() const;
  // The contour holding the current node (node 0 when none); null without a
  // curve or when the node lies outside every contour.
  TBaseContour* GetCurrentContour() const;
  // The nearest node of the current contour, else slider point or joint,
  // else arc midpoint, else outline point within 8 pixels (document
  // coordinates, Scale the pixel size). Only node points come back as
  // codes: a slider-1 point as the position 2n, a slider-2 point or joint
  // as 2n + 0.9999, an arc midpoint as 2n + 0.5.
  THitPair HitTestCurve(const TPoint2D& pt, float scale) const;
  // Moves the hot spot to Spot: a spot on an unselected node (or none)
  // clears the selection first.
  void SetHot(const THitPair& spot);
  // Clears every node's selection, keeping it as the saved selection; True
  // when something was selected.
  bool ClearSelection();
  // Selects or deselects one node (Shift-click).
  void ToggleNodeSelection(int32_t index);

  TBaseCurve* GetCurve() const { return curve_; }
  IViewLayer* GetViewLayer() const { return view_; }
  const THitPair& GetHotSpot() const { return hotSpot_; }
  int32_t GetDragState() const { return dragState_; }
  int32_t GetSelCount() const { return selCount_; }
  bool IsDragging() const { return dragging_; }
  const THandleList& GetHandles() const { return handles_; }
  // The working chain's hot node (document coordinates), null when none.
  const TCurveNode* GetChainNode() const { return chainHot_; }
  bool IsNearHot(int32_t index) const;
  // The drag offset of the running gesture, snapped for moves of selected
  // nodes.
  TPoint2D GetDragOffset() const;
  float PixelSize() const { return curData_.Scale; }
  int32_t GetModeID() const { return modeID_; }
  const TWorkSpace& WorkSpace() const { return workSpace_; }
  // Append kind: the start of a contour being begun and the far end of the
  // segment being drawn (document coordinates), when set.
  const TPoint2D* GetAppendStart() const { return appendStartSet_ ? &appendStart_ : nullptr; }
  const TPoint2D* GetAppendEnd() const { return appendEndSet_ ? &appendEnd_ : nullptr; }
  TEditBand* GetBand() const { return band_.get(); }

 private:
  void RefreshSelCount();
  // The actions' handlers; without a selection the current node is
  // selected first.
  void RunDeleteAction(void*) { DeleteNodes(); }
  void RunSharpAction(void*) { MakeSharp(); }
  void RunRoundAction(void*) { MakeRound(); }
  void SelectCurrentIfNone();
  void MarkNeighbourhood();
  void RebuildHot();
  void FreeChain();
  void BuildHandles();
  TNodeDragInput DragInput() const;
  // The hot position's fraction on its node's pieces (0..2).
  float HotFraction() const;
  void SetDragState(int32_t state);
  void CancelDrag();
  // Frees a waiting change and takes Change (stamped with the editor's
  // focus pair); True when there is one.
  bool TakeChange(TCurveChange change, const THitPair& after);
  bool TakeChange(std::unique_ptr<TControlPtChange> change, const THitPair& after);
  bool TakeChange(std::unique_ptr<TCurveUndo> change, const THitPair& after);
  // Runs an action's change maker on the curve and hands the result over.
  template <class Maker>
  void RunAction(Maker&& maker);
  // A change of the current contour from the working chain (changed nodes
  // only, curve coordinates); null when nothing changed.
  std::unique_ptr<TControlPtChange> ChainChange(int32_t contourIndex);
  // Mouse-up handlers by drag state.
  void EndBand(const TMouseData& mouse);
  void EndHandleDrag(bool joinEnds);
  void EndSelectedMove();
  void EndDoubleClick();
  void EndRightClick();
  void EndContourDrag();
  void LayersOff();
  void ShowDragLayers();
  void UpdateBand(const TMouseData& mouse);
  // ---- Append kind (curve_edit_append.cpp) ----
  void ResetAppend();
  void CreateEditBand();
  void FreeEditBand();
  // Serves a press on the band's buttons; False when it is none.
  bool BandPress(const TMouseData& mouse, bool& result);
  // A press on nothing: begins or continues a contour, or picks the open
  // contour to extend (its last node becomes Hit).
  void AppendPress(const TMouseData& mouse, THitPair& hit);
  void UpdateBandClose();
  void DragAppend();
  void DragNewContour();
  void EndClose();
  void EndNewContour();
  void EndExtend();

  const TWorkSpace& workSpace_;
  int32_t editKind_ = kEditKindNodes;
  int32_t modeID_ = -1;
  IViewLayer* view_ = nullptr;
  IMouseEditWindow* window_ = nullptr;
  TBaseCurve* curve_ = nullptr;
  std::unique_ptr<TCurveLayerMaker> layers_;

  int32_t dragState_ = ndsIdle;
  uint8_t resultFlags_ = 0;
  TMouseData downData_;
  TMouseData curData_;
  bool dragging_ = false;
  bool snapDrag_ = false;

  THitPair hotSpot_;
  bool arrowGrab_ = false;
  int32_t selCount_ = 0;
  // The working chain, document coordinates, every node with its Backup.
  TCurveNodeChainPtr chain_;
  TCurveNode* chainHot_ = nullptr;
  // The curve's stamp when the chain was built: a press on a curve changed
  // since (without SetHotSpot) rebuilds the chain first.
  uint32_t chainStamp_ = 0;
  THandleList handles_;
  // The hot node, the node before it and the two after it.
  std::vector<int32_t> nearHot_;

  TPoint2D appendStart_;
  bool appendStartSet_ = false;
  int32_t appendContour_ = -1;
  TPoint2D appendEnd_;
  bool appendEndSet_ = false;
  std::unique_ptr<TEditBand> band_;
};

}  // namespace zn
