#pragma once
// TGenericEditMode: the edit mode through which a document window's mouse
// and keyboard reach the document for most tools: selecting and editing
// objects (mode 1), node editing (3), creating (4), pasting (5), text (20),
// sketching and drawing curves and polylines (30 to 32), erasing and the
// vector brush (40, 43), effects (42) and smooth lines (44). The application
// manager makes one per mode number through the factory of this library.
//
// A mode is valid while it has a mode info, a view, a document and a
// selection (between Initialize and Finalize); most operations do nothing
// otherwise. It keeps the objects of the edited layer it may edit, decides
// whether the selection can be edited, and shows its marks as overlay layers
// of the view: the selection decoration (320), the transform handles (1700,
// 1710), the hint balloon (1064) and the edit overlays of the object in edit.
// Marks never draw on the view directly; the view composes the layers when
// it paints.
//
// GUI thread only. Timers run on the clock of the services.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/api/edit_ids.h"
#include "app/api/editing_interfaces.h"
#include "document/edit/edit_band.h"
#include "document/edit/repo_layer.h"
#include "drawing/preview/preview_obj.h"
#include "drawing/view/view_layer.h"
#include "editing/edit_mode_services.h"
#include "editing/edit_window_binding.h"
#include "editing/virtual_keyboard.h"
#include "foundation/data/data_action.h"
#include "framework/status/app_status.h"

namespace zn {

class IEffectGroup;
class TGeoCurve;
class TSmoothLiner;
class TVectorEraser;
class TZnDocument;
class TZnUndo;

// Raised when the mouse window hands a click or double click to a mode,
// which expects presses, moves and releases only.
class EEditModeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Key codes the mode handles.
enum : uint16_t {
  kKeyTab = 9,
  kKeyEscape = 27,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyDelete = 46,
};
// The published action that deletes the selection.
inline constexpr int32_t kDeleteSelectionAction = 500104;
// The edit mode's place among the mouse window's clients.
inline constexpr int32_t kEditModeClientKey = 200;
// Ticks of the overlay suspension timer.
inline constexpr int32_t kOverlayTickMs = 50;
// GetHintLayerOfKind: the pointer rested (handle hints are offered).
inline constexpr uint8_t kHintKindRest = 2;
// HandleObjectChange flags.
enum : int32_t {
  kObjectChangeHideHandles = 2,
  kObjectChangeRefresh = 4,
  kObjectChangeNoExecute = 8,
};
// The union of no bounds: every real rectangle replaces it.
inline constexpr TRect2D kEmptyEditBounds{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};
// Edit flag of objects that want no transform handles while in edit.
inline constexpr uint16_t kEditFlagNoHandles = 0x800;
// Hit priorities: at most this is a weak hit (an outline's neighbourhood).
inline constexpr uint8_t kWeakHitPriority = 1;

// The running mouse operation of a mode (DragState).
enum TEditDragState : int32_t {
  edsNone = 0,
  edsHandle = 1,       // resizing, rotating or skewing by a handle
  edsOrigin = 2,       // moving the rotation origin
  edsMove = 3,         // moving the selection
  edsFocusObject = 4,  // the object in edit drags
  edsTemplate = 5,     // the creation template drags (create mode)
  edsMarquee = 6,      // a rubber band selects what it spans
  edsPaste = 8,        // placing the pasted objects
  edsSketch = 10,      // a freehand sketch
  edsCurve = 11,       // a curve or polyline
  edsNewText = 12,     // a new text is placed (text mode)
  edsStroke = 13,      // an eraser or brush stroke
  edsSmoothLine = 15,  // the smooth-line editor
};
// The quarter and half turns of the selection about its centre.
inline constexpr int32_t kQuarterTurnAction = 500224;
inline constexpr int32_t kHalfTurnAction = 500225;
inline constexpr int32_t kQuarterTurnBackAction = 500226;
// The action that switches to create mode.
inline constexpr int32_t kCreateModeAction = 500137;
// The action that accepts the band (the smooth line's "Create").
inline constexpr int32_t kApplyBandAction = 500358;
// The action that takes rotation and skew off the selected objects.
inline constexpr int32_t kResetTransformAction = 500158;
// Every action the mode publishes of its own; the object in edit adds its
// own actions beside them.
inline constexpr int32_t kEditModeActionIDs[] = {kDeleteSelectionAction, kResetTransformAction, kQuarterTurnAction,
                                                 kHalfTurnAction,        kQuarterTurnBackAction, kCreateModeAction,
                                                 kApplyBandAction};
// Undo captions of what the drawing modes insert.
inline constexpr char kBrushCaption[] = "Brush";
inline constexpr char kEraseCaption[] = "Erase from Shape";
inline constexpr char kPaintCaption[] = "Paint on Shape";
inline constexpr char kAppendSmoothLineCaption[] = "Append Smooth Line";
inline constexpr char kDrawSmoothLineCaption[] = "Draw Smooth line";
inline constexpr char kPasteCaptionPrefix[] = "Paste: ";
inline constexpr char kNewTextCaption[] = "Text";
// The text mode's properties: the character map's font and its pick.
inline constexpr int32_t kPropSymbolFont = 100393;
inline constexpr int32_t kPropInsertText = 100394;

class TGenericEditMode final : public TRefObj,
                               protected TEditWindowBinding,
                               public IAppEditMode,
                               public IMouseClient,
                               public IEditKeyboardClient,
                               public IActionPublisher,
                               public IPropHost,
                               public ISnapManager {
 public:
  TGenericEditMode(int32_t modeID, const TEditModeServices& services);
  ~TGenericEditMode() override;

  // Modes alive in the process.
  static int32_t LiveInstances();

  // IEditMode and IAppEditMode.
  int32_t GetModeID() override { return modeID_; }
  TRef<IznLinkObj> GetLayerLink() override;
  TRef<IMouseEditWindow> GetMouseWindow() override { return mouseWindow_; }
  TPreviewObj* GetPreview() override { return preview_.get(); }
  void HandleObjectChange(IInterface* object, TZnUndo* undo, int32_t flags) override;
  void SuspendOverlay(int32_t milliseconds) override;
  bool CanEditSelection() override { return canEdit_; }
  int32_t GetDocID() override;
  // Snap a document point or rectangle in place (all of its edges) at the
  // view's zoom; the snap data keeps what they snapped to.
  TPointSnapper GetPointSnapper() override;
  TRectSnapper GetRectSnapper() override;
  void Initialize(std::unique_ptr<TEditModeInfo> info) override;
  void Finalize() override;
  void Suspend() override;
  bool AcceptsLayer(IEditableLayer* layer) override;
  bool AcceptsItems(const TInterfaceList& items) override;
  TInterfaceList FilterItems(const TInterfaceList& items) override;
  uint8_t GetRequiredCaps() override { return kModeRequiredCaps; }
  int32_t GetDisplayFlags() override;
  void RebuildEditables() override;
  void CheckSelection() override;

  // IMouseClient.
  bool MouseDown(const TMouseData& mouse) override;
  void HandleMouse(const TMouseData& mouse) override;
  void TrackPosition(const TMouseData& mouse) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) override;
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData& mouse) override {
    return GetHintLayerOfKind(mouse, kHintKindRest);
  }
  int32_t GetClientKey() override { return kEditModeClientKey; }
  void UpdateOverlay() override { RefreshOverlays(true); }

  // IEditKeyboardClient.
  void SetKeyboardActive(bool active) override { keyboardActive_ = active; }
  void PreviewKey(uint16_t& key, int32_t caretPos, TShiftState shift) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void ReceiveText(const std::string& text) override;
  void EndTextInput() override;
  bool WantsKeyboard() override { return modeID_ == kModeText; }

  // IPropHost: the selection's geometry (position, size, edges, centre,
  // rotation, scale and offset fields) while the mode can edit a selection
  // with a width and a height; every change is one undo step.
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void SetPropList(const TDataList& list) override;
  void GetPropList(TDataList& list, uint8_t flags) override;
  void GetEditPropList(TDataList& list, uint8_t /*flags*/) override { GetActionList(list); }
  bool ExecutePropAction(int32_t id) override;

  // ISnapManager: the window's own snapping, then the page, guides and
  // (once the pointer rested during a drag) other objects.
  TSnapData* GetSnapData() override { return &snapData_; }
  void ClearSnap() override { InitSnapData(snapData_); }
  void SnapRect(const TRect2D& r, TSnapEdges edges, float scale) override;
  void SnapPoint(const TPoint2D& p, float scale) override;

  // IActionPublisher: delete the selection (500104), reset transformation
  // and the turns (500158, 500224 to 500226), create mode (500137) and the
  // band's Apply (500358), each while it applies; then the actions of the
  // object in edit, which replace the mode's own: the node editor's Delete
  // deletes the selected nodes, the text's Cut and Copy act on its
  // characters.
  void GetActionList(TDataList& list) override;

  // The hint for what the pointer is over; Kind's bit kHintKindRest offers
  // the handles' hints. Null when there is none.
  std::unique_ptr<TLayerObject> GetHintLayerOfKind(const TMouseData& mouse, uint8_t kind);
  // The mode's name and what is selected, as the status line shows it.
  std::string StatusText();

  using TEditWindowBinding::IsValid;
  const TInterfaceList& Editables() const { return editables_; }
  IEditable* FocusEditable() const { return focusEditable_.get(); }
  const TRect2D& SelBounds() const { return selBounds_; }
  const TRect2D& DrawBounds() const { return drawBounds_; }
  // The union of the pasted objects' bounds (paste mode).
  TRect2D PasteBounds() const;
  bool SelectionBoundsValid();
  bool HandlesAllowed();
  int32_t OverlaySuspend() const { return overlaySuspend_; }
  bool OverlayTimerRunning() const { return overlayTimer_ != nullptr; }
  bool KeyboardActive() const { return keyboardActive_; }
  TEditBand* Band() const { return band_.get(); }
  TRepoLayer& Repo() { return repo_; }
  int32_t DragState() const { return dragState_; }
  IEditable* Creating() const { return creating_.get(); }
  bool DragPaused() const { return dragPaused_; }
  bool InPreview() const { return inPreview_; }
  TVectorEraser* Eraser() const { return eraser_.get(); }
  TSmoothLiner* SmoothLiner() const { return liner_.get(); }
  // Commits the smooth line (the band's "Create" and action 500358).
  void FinishSmoothLine();

 private:
  // The current fill style new curves take; null without one.
  const TFillStyle* CurrentFill() const { return services_.CurrentFillStyle ? services_.CurrentFillStyle() : nullptr; }
  void Attach(std::unique_ptr<TEditModeInfo> info);
  void Detach() { Attach(nullptr); }
  void RegisterListeners(bool add);
  void ReleaseKeyboard();
  void ApplyInitialSelection();
  void RecomputeSelectionBounds();
  // The selected items as editables (only while the selection can be edited).
  std::vector<TRef<IEditable>> SelectedEditables();
  void SetFocusEditable(TRef<IEditable> object);
  void DropCreating();

  // Overlays.
  void RefreshOverlays(bool show);
  void ResetPreviewAndRefresh();
  void ShowDecoration(bool show);
  void ShowHandles(bool show);
  void ShowEditOverlays(IEditable* object, bool show);
  // Sets the band up for the mode; false for modes without a band.
  bool ConfigureBand();
  void CancelToObjectMode();
  // Layer 61: lines through the pointer over the whole view.
  void ShowCrossHair(const TMouseData& mouse);
  // Layer 61: the frame of the pasted objects at the pointer, captioned.
  void ShowPasteFrame(const TMouseData& mouse);
  void StopOverlayTimer();
  void EndSuspension();
  void OverlayTick();
  void PutLayer(int32_t id, std::unique_ptr<TLayerObject> layer);
  TEditLayerCallback LayerCallback() { return TEditLayerCallback::Bind<&TGenericEditMode::PutLayer>(this); }

  // Focus, hints, keys and undo.
  std::unique_ptr<TFocusInfo> DefaultFocusInfo(const TMouseData& mouse);
  // In the text mode, the focus information of a handle of the text in edit
  // under the pointer: the text's handles lie close to the selection's and
  // come first there. Null elsewhere.
  std::unique_ptr<TFocusInfo> TextHandleFocus(const TMouseData& mouse);
  std::unique_ptr<TLayerObject> ShapeHintLayer(const TMouseData& mouse);
  std::unique_ptr<TLayerObject> BalloonAt(const TPoint2D& docPoint, float centreX, const std::string& text);
  void RunPublishedAction(int32_t actionID);
  void RunDeleteSelection(void* sender);
  // The actions of the object in edit (or of the one being created),
  // published with replace under their own ids, each run through a relay
  // that looks the action up in what the object offers when it runs, so
  // that a published action never outlives the object it acts on.
  class TObjectAction {
   public:
    TObjectAction(TGenericEditMode& mode, int32_t id) : mode_(mode), id_(id) {}
    TDataActionEvent Event() { return TDataActionEvent::Bind<&TObjectAction::Run>(this); }

   private:
    void Run(void*) { mode_.RunObjectAction(id_); }
    TGenericEditMode& mode_;
    int32_t id_;
  };
  TObjectAction& ObjectAction(int32_t id);
  TRef<IPropHost> ObjectInEdit();
  void PublishObjectActions(TDataList& list);
  void RunObjectAction(int32_t id);
  void RunResetTransformation(void* sender);
  // The selection properties apply: a valid, editable selection with a
  // width and a height.
  bool SelectionPropsAvailable();
  // Hands the curve tool Data names (0: none) to the one selected object.
  bool SetLocalCurveTool(const TData& data);
  void RunCreateMode(void* sender);
  void RunApplyBand(void* sender);
  void RunQuarterTurnLeft(void* sender);
  void RunHalfTurn(void* sender);
  void RunQuarterTurnRight(void* sender);
  void RotateSelection(float angle);
  void Nudge(uint16_t key, TShiftState shift);
  // Hands the record (and its reference) to the document's undo manager;
  // without a valid mode the record is released.
  void AddUndo(TRef<TZnUndo> undo, bool execute);
  void InvalidateOracle();
  // The text in edit took a key or text: its size, its selected characters
  // and with them the published values may have changed.
  void TextEdited();
  void Log(const std::string& text, const std::string& detail = {});

  // Mouse gestures: the state machine of presses, moves and releases.
  bool PressLogic(const TMouseData& mouse);
  void MoveLogic(const TMouseData& mouse);
  void ReleaseLogic(const TMouseData& mouse);
  void SetDragState(int32_t state, uint8_t autoScroll);
  void ResetDragState();
  void ReleaseFocusObject(const TMouseData& mouse);
  void ReleaseTemplate(const TMouseData& mouse);

  // Selecting (generic_edit_mode_select.cpp): the topmost best hit among
  // the editables (priority 0 and null for none), the press on objects or
  // empty space, and the marquee.
  // The search may start from an object found before (Found) and its
  // priority (Best): another object replaces it only with a higher one.
  uint8_t HitTestEditables(const TPoint2D& p, float scale, TRef<IEditable>& found, uint8_t best = 0);
  bool SelectPress(const TMouseData& mouse);
  // The member of the effect group Link is or lies in that P picks (its
  // effect kind becomes the current one); Link when there is none.
  TRef<IznLinkObj> EffectMemberAt(TRef<IznLinkObj> link, const TPoint2D& p, float scale);
  // The effect of the current effect kind in Link's effect group; Link when
  // there is none.
  TRef<IznLinkObj> EffectOfCurrentKind(TRef<IznLinkObj> link);
  // Presses with the right or middle button.
  bool OtherButtonPress(const TMouseData& mouse);
  void ShowContextFlyout();
  // Object mode: a press near the view's left or top edge pulls a guide.
  bool EdgeGuidePress(const TMouseData& mouse);
  // The object in edit released a click that changed nothing: another
  // object under it takes over.
  void PassClickOn(const TMouseData& mouse);
  void SelectOnly(IznLinkObj* link);
  void TrackMarquee(const TMouseData& mouse);
  void ReleaseMarquee(const TMouseData& mouse);

  // Transforming (generic_edit_mode_transform.cpp): drags of the selection,
  // its handles and its rotation origin through the transform frame.
  bool HandlePress(const TMouseData& mouse);
  bool StartMove(const TMouseData& mouse);
  bool StartHandleTransform(const TMouseData& mouse);
  bool StartOriginDrag(const TMouseData& mouse);
  void TrackTransform(const TMouseData& mouse);
  void ReleaseMove(const TMouseData& mouse);
  void ReleaseHandleTransform(const TMouseData& mouse);
  void ReleaseOriginDrag(const TMouseData& mouse);
  // Escape during a drag of the selection, its handles, its origin, a
  // marquee or an object's own handles: everything goes back as it was
  // before the press.
  bool CancelDrag();
  // Escape while an object drags its own handles: the object drops the
  // drag when it can (IDragCancel); false when it cannot.
  bool CancelFocusObjectDrag();
  uint8_t TrackRepo(const TMouseData& mouse);
  void EnterPreviewState();
  void LeavePreviewState();
  void CapturePreviewBounds();
  void ApplyPreviewMatrix(const TMatrixElements& matrix);
  // Layer 60 (the dragged outline) and the live preview of the area.
  void ShowDragPreview(const TRect2D& previewArea, bool alwaysClip);
  // Layer 61: the transform frame's guides and the snap lines.
  void ShowTransformLayer();
  void PaintSnapLines(TCanvasEx& canvas);
  // The live preview's painters: a background job of the selection and a
  // direct paint of its edit overlays.
  std::unique_ptr<TPaintJob> MakePreviewJob(int32_t level, TPreviewObj* sender);
  bool PaintPreviewDirect(int32_t level, TCanvasEx& canvas, const TPreviewObj::TAbortCheck& abort,
                          TPreviewObj* sender);
  // The view matrix, after the frame's matrix during a move.
  TRef<IMatrix> PreviewMatrix();

  // Snapping (generic_edit_mode_snap.cpp).
  TSnapScene SnapSceneFor(bool forRect);
  uint8_t RepoSnapRect(const TRect2D& r, uint8_t edges, float radius, TPoint2D& shift, TPoint2D& guide);
  uint8_t RepoSnapPoint(const TPoint2D& p, float radius, TPoint2D& shift, TPoint2D& guide);

  // Creation, paste and drawing (generic_edit_mode_create.cpp).
  // The presses of the drawing modes; false when the mode leaves the press
  // to the rest of the press logic, else Taken is the press result.
  bool DrawingPress(const TMouseData& mouse, bool& taken);
  bool TemplatePress(const TMouseData& mouse);
  bool SketchPress(const TMouseData& mouse);
  bool CurvePress(const TMouseData& mouse);
  bool PastePress(const TMouseData& mouse);
  // A new curve object around a new empty open curve in the current fill
  // style drawn as a line, made Creating and handed the press with Editor
  // as its local editor; false (and nothing kept) when it refuses.
  bool StartCreating(const TMouseData& mouse, IInterface* editor);
  void ReleaseSketch(const TMouseData& mouse);
  void ReleaseCurve(const TMouseData& mouse);
  void TrackPaste(const TMouseData& mouse);
  void ReleasePaste(const TMouseData& mouse);
  void ReleaseStroke();
  void ReleaseSmoothLine(const TMouseData& mouse);
  // The records the drawing modes make.
  TRef<TZnUndo> MakeBrushUndo(const TGeoCurve& area);
  TRef<TZnUndo> MakePasteUndo(const TRect2D& placement);
  // Text mode (generic_edit_mode_text.cpp): a press edits the text under
  // the pointer or starts a new one, which waits outside the document
  // (Creating) until text arrives.
  bool TextPress(const TMouseData& mouse);
  bool StartNewText(const TMouseData& mouse);
  void ReleaseNewText(const TMouseData& mouse);
  // Inserts the waiting new text as the step "Text" and edits it; false
  // when no text waits.
  bool CommitWaitingText();
  // The text mode's own properties: the character map's font (100393) and
  // the map's pick (100394), whose text goes to the text in edit or the
  // new text waiting at the press. False for other ids and outside the
  // text mode.
  bool SetTextModeProp(const TData& data);
  void PublishTextModeProps(TDataList& list, uint8_t flags);
  // The look of new text and the text mode's switches; true when taken.
  bool SetTextDefaultProp(const TData& data);
  // Modes 40, 43 and 44 own their tool between Initialize and Finalize.
  void StartModeTool();
  void StopModeTool();

  // Application status listeners.
  void UndoBeforeChange(TAppStatus* status);
  void UndoAfterChange(TAppStatus* status);

  int32_t modeID_;
  TEditModeServices services_;
  bool keyboardActive_ = false;
  std::unique_ptr<TPreviewObj> preview_;
  TRepoLayer repo_;
  std::unique_ptr<TEditBand> band_;
  TInterfaceList editables_;
  bool canEdit_ = false;
  TRect2D selBounds_{};
  TRect2D drawBounds_{};
  TRef<IEditable> focusEditable_;
  TRef<IEditable> creating_;
  // The press that started the text waiting in Creating (text mode).
  TMouseData textPress_{};
  std::unique_ptr<IPreviewTimer> overlayTimer_;
  int32_t overlayTicksLeft_ = 0;
  int32_t overlaySuspend_ = 0;
  int16_t cursor_ = 0;
  // The object that took the running press, if any.
  TRef<IEditable> dragObject_;
  int32_t dragState_ = edsNone;
  TMouseData pressMouse_{};
  TMouseData lastMouse_{};
  bool dragStarted_ = false;
  // The template drag is a guide pulled from the view's edge.
  bool guideFromEdge_ = false;
  // Paste placement: the rectangle the pasted objects fill.
  TRect2D pasteRect_{};
  // Selecting and transforming.
  bool dragPaused_ = false;
  bool clickOnSelected_ = false;
  bool inPreview_ = false;
  int32_t affineMode_ = 0;
  uint16_t pressHandle_ = 0;
  TRect2D previewSelBounds_{};
  TRect2D previewDrawBounds_{};
  TRect2D startDrawBounds_{};
  TSnapData snapData_;
  TRef<TVectorEraser> eraser_;
  TRef<TSmoothLiner> liner_;
  bool listening_ = false;
  bool bandShown_ = false;
  // What the band's Apply and Cancel buttons (and Esc) run.
  std::function<void()> onApply_;
  std::function<void()> onCancel_;
  // The relays of the object actions published so far, by id.
  std::map<int32_t, std::unique_ptr<TObjectAction>> objectActions_;
};

}  // namespace zn
