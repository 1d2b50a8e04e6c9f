#pragma once
// TGeoEffect: the effect engine. It holds the source geometry (the outline
// of the objects an effect group holds, in local coordinates), its own
// parameter block and the placement of its effect object, and computes the
// effect's result from them. Each kind is a descendant: the vector kinds
// (outline, block and drop shadow, multi-outline and multi-inline) build
// curves through the welder; the raster kinds are kept as stored and drawn
// by their own classes (raster/), which paint bitmaps instead of curves.
//
// Lengths are millimetres. With RelativeUnits the effect publishes its
// distances as fractions of SizeRef, the size reference of its source, so
// that presets scale with the object they are applied to.
//
// Threads: the GUI thread changes an engine; painter threads paint it under
// the document's read lock. The computed result is a counted compound that
// Update builds under the engine's own lock, so two painters never build it
// at once and a painter keeps the result it paints alive.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "drawing/overlay/focus_info.h"
#include "drawing/shapes/editing_interfaces.h"
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/data/param_changes.h"
#include "foundation/data/param_obj.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/curve/compound_geo.h"
#include "geometry/matrix_obj.h"

class QPainter;

namespace zn {

class IznLinkObj;
class TEditStateData;
class THandlePainter;
class TWorkSpace;

// Overlay layers of the effect handles: the handles at rest, the frames of
// a running drag, the hovered handle and its hint balloon.
inline constexpr int32_t kEffectHandleLayer = 100;
inline constexpr int32_t kEffectDragLayer = 101;
inline constexpr int32_t kEffectHoverLayer = 1063;
inline constexpr int32_t kEffectHintLayer = 1064;
// Reach of handles and frames, and the distance within which a dragged
// length snaps to zero, in view pixels.
inline constexpr float kHandleGrabPixels = 8;
inline constexpr float kHandleSnapPixels = 3;
// EndDrag's result bit: a change record waits to be applied.
inline constexpr uint8_t kEffectDragChanged = 4;
// The cursor (TFocusInfo.Cursor) over what an effect draws.
inline constexpr int16_t kEffectBodyCursor = -20;

// The sizing cursor of a frame code 10 to 17 (an edge or a corner; the
// tens are ignored, so 20 to 27 answer alike); 0 for other codes.
int16_t FrameSizeCursor(int32_t frameCode);

// What the pointer over a handle is told: the cursor, the caption, the text
// of the hint balloon ("Title:| body"), and where the balloon points (the
// handle's document position, else the pointer).
struct THandleText {
  int16_t Cursor = 0;
  std::string Caption;
  std::string Balloon;
  bool AtHandle = false;
  TPoint2D Anchor;
};

// Effect kinds: 1 to 5 vector, 6 to 10 raster.
enum : int32_t {
  kEffectOutline = 1,
  kEffectBlockShadow = 2,
  kEffectDropShadow = 3,
  kEffectMultiOutline = 4,
  kEffectMultiInline = 5,
  kEffectSoftShadow = 6,
  kEffectGlow = 7,
  kEffectShading = 8,
  kEffectFire = 9,
  kEffectReflection = 10,
};

// Property ids the vector effects share.
enum : int32_t {
  kPropFxHorzOffset = 20006,
  kPropFxVertOffset = 20007,
  kPropFxFarScale = 20012,
  kPropFxDistanceRel = 20015,
  kPropFxDistance = 20016,
  kPropFxInsetRel = 20017,
  kPropFxInset = 20018,
  kPropFxJoin = 20019,
  kPropFxFill = 20020,
  kPropFxSecondFill = 20021,
  kPropFxCount = 20022,
  kPropFxMode = 20023,
  kPropFxInward = 100521,
};

// The object kind of an effect object of Kind in the link tree (210 to 286);
// -1 for an unknown kind.
int32_t EffectIdOfKind(int32_t kind);
// "fxOutline" ...; "Effect" for an unknown kind.
std::string EffectNameOfKind(int32_t kind);
inline bool IsVectorEffectKind(int32_t kind) { return kind >= 0 && kind <= 5; }
inline bool IsRasterEffectKind(int32_t kind) { return kind >= 6 && kind <= 10; }

// max(width / 10, height, 1) of R; 1 for a rectangle that is not valid.
float ComputeSizeRef(const TRect2D& r);
// The bounding box of R's corners through M; the empty rectangle for an
// R that is not valid.
TRect2D PlacedBounds(const TRect2D& r, const TAffineMatrix& m);
// The welder's join code of a stored join style 0 to 4.
uint8_t JoinToWeldJoin(int32_t join);
inline uint32_t OpaqueColor(uint32_t c) { return (c & 0xFFFFFFu) | 0xFF000000u; }
// An RGB colour reference: 0x10 in the top byte, the colour below.
inline bool IsRgbFillRef(uint32_t ref) { return (ref & 0xFF000000u) == 0x10000000u; }

class TGeoEffect : public TRefObj {
 public:
  // ---- Identity ----
  virtual int32_t GetEffectKind() const = 0;
  int32_t GetEffectID() const { return EffectIdOfKind(GetEffectKind()); }
  std::string GetEffectName() const { return EffectNameOfKind(GetEffectKind()); }
  // The effect's curves are real artwork: welding, cutting and the raster
  // effects beside it take them in.
  virtual bool IsVectorKind() const { return IsVectorEffectKind(GetEffectKind()); }
  bool IsRasterKind() const { return IsRasterEffectKind(GetEffectKind()); }
  // A new engine of the same kind on the same source with a copy of the
  // parameters, placement, units and size reference; no result.
  virtual TRef<TGeoEffect> Clone() const = 0;

  // ---- Source ----
  TCompoundGeo* GetSource() const { return Source.get(); }
  // Replaces the source. With KeepRelative the distances follow the change
  // of size reference (a source twice as large doubles them); without, the
  // size reference is taken afresh. The result is dropped.
  void SetSource(TRef<TCompoundGeo> source, bool keepRelative);
  // Multiplies the effect's distances by |Factor|; nothing in the base.
  virtual void ScaleBy(float /*factor*/) {}

  // ---- Parameters ----
  const TParamObj& GetParams() const { return *Params; }
  // The block edits go to: the pending block during a preview, else Params.
  TParamObj& GetEditParams() { return PendingParams ? *PendingParams : *Params; }
  int32_t GetInt(int32_t index) const { return Params->GetInt(index); }
  float GetFloat(int32_t index) const { return Params->GetFloat(index); }
  bool GetBool(int32_t index) const { return Params->GetBool(index); }
  void SetInt(int32_t index, int32_t value) { GetEditParams().SetInt(index, value); }
  void SetFloat(int32_t index, float value) { GetEditParams().SetFloat(index, value); }
  void SetBool(int32_t index, bool value) { GetEditParams().SetBool(index, value); }
  // The parameters as the effect is written into effect group texts (the
  // clipboard of effects and preset files), which other documents read:
  // a copy of Params in the base.
  virtual std::unique_ptr<TParamObj> MakeSaveParams() const { return Params->Clone(); }
  // Takes the library items the parameters name into the owner's document
  // (once the owner is in one); nothing in the base.
  virtual void AttachTextures() {}
  // Writes the kind's defaults into Params.
  virtual void SetDefaultParams() = 0;
  // Whether the slots hold values the kind can build from (finite
  // distances, a sane count); readers refuse records that fail it.
  virtual bool ParamsInRange() const { return true; }
  float ToRelative(float x) const;
  float FromRelative(float x) const { return x * SizeRef; }

  // Property preview: edits go to a copy until CommitParams or
  // EndParamPreview.
  void BeginParamPreview();
  void EndParamPreview() { PendingParams.reset(); }
  std::unique_ptr<TParamChanges> GetPendingChanges() const;
  // Makes the pending block the parameters and drops the result when a slot
  // that shapes it changed.
  void CommitParams();
  // Applies a change record's new (Redo) or old values to the edit block
  // and drops the result.
  void ApplyParamChanges(const TParamChanges* changes, bool redo);

  // ---- Properties and fill ----
  virtual void GetPropList(TDataList& /*list*/) {}
  // True when the id is the effect's.
  virtual bool SetPropData(const TData& /*data*/) { return false; }
  // The effect's own fill reference (the slot FillSlot names); false for
  // effects without one.
  virtual bool GetFill(int32_t& fillRef) const;
  // Gradients and textures are refused silently (true all the same).
  virtual bool SetFill(int32_t fillRef);
  // Reports every fill reference the effect uses: its own fill, and the
  // textures a raster kind draws with. An empty Report is not called.
  virtual void EnumFills(const std::function<void(int32_t)>& report) const;
  // Replaces each of those references by Map's answer for it; nothing for
  // an empty Map.
  virtual void ReplaceFill(const std::function<int32_t(int32_t)>& map);
  // The ARGB screen colour of a fill reference, through the owner's
  // document for references other than RGB colours.
  uint32_t GetFillColor(uint32_t fillRef) const;

  // ---- Result ----
  // -1 behind the source, +1 in front of it, 0 undecided.
  virtual int32_t GetStackSide() const { return 0; }
  virtual int32_t GetHitPriority() const { return 0; }
  bool IsValid() const;
  virtual void Invalidate();
  // Takes in the library textures the parameters name (AttachTextures),
  // then computes the result when it is missing; true when it computed one.
  bool Update();
  // The result (computed when missing); null when there is none.
  TRef<TCompoundGeo> GetResult();
  // New curves of the result through Placement and then Matrix (null =
  // identity), followed by the source's with WithSource; null when there
  // is neither.
  TRef<TCompoundGeo> BuildGeometry(const IMatrix* matrix, bool withSource);
  // The result computed when missing, then new clones, in local
  // coordinates, of its curves and of the source's, in the order the kind
  // stacks them; null for kinds that give no curves.
  virtual TRef<TCompoundGeo> GetCombinedGeometry() { return nullptr; }
  // Local bounds of what the effect draws: the result's, else the source's,
  // else the empty rectangle.
  virtual TRect2D GetLocalBounds();
  // Whether document point P (with the view's Scale) hits the result
  // placed by At.
  virtual bool HitTest(const TAffineMatrix& at, const TPoint2D& p, float scale);
  // Paints the result through At and Matrix: filled curves filled, the
  // others (and everything in wireframe) stroked. Painters pass the
  // placement they hold rather than share the engine's. A raster effect
  // builds its bitmap here when missing, stopping early once *Abort turns
  // non-zero (null: never). Paints off the screen (previews, exports)
  // pass UseCache false, so that they neither use nor replace what a kind
  // keeps for repainting the views.
  virtual void Paint(QPainter& painter, const TAffineMatrix& at, const IMatrix* matrix, bool wireframe,
                     const std::atomic<uint8_t>* abort = nullptr, bool useCache = true);

  // ---- Handles (effect_handles.cpp) ----
  // A handle drag edits a copy of Params (the drag block); Params change
  // only through the change record EndDrag hands out, which the effect
  // object turns into one undo step. Positions are document coordinates;
  // Scale is the document length of one view pixel.
  //
  // The handle code under P; -1 for none.
  virtual int32_t HitTestHandle(const TPoint2D& /*p*/, float /*scale*/) { return -1; }
  // Starts dragging the handle under the pointer in Mode's view; false when
  // no handle is hit.
  bool BeginDrag(IEditMode* mode, const TMouseData& event);
  // Moves the dragged handle and shows the drag layer in place of the
  // handle layer; true when the drag block changed. False without a drag.
  bool DragTo(const TMouseData& event);
  // Ends the drag: kEffectDragChanged with Changes (Params to the drag
  // block) when they differ, else 0 and null. Params stay as they were.
  uint8_t EndDrag(const TMouseData& event, std::unique_ptr<TParamChanges>& changes);
  // Drops a running drag with nothing changed and its layer removed; false
  // when none runs.
  bool CancelDrag();
  bool IsDragging() const { return DragState != nullptr; }
  // The drag block while a drag runs; null otherwise.
  const TParamObj* GetDragParams() const { return DragParams.get(); }
  // The handle layer through the view matrix.
  void BuildOverlays(const TEditLayerCallback& callback, const IMatrix& view);
  // Removes every handle layer.
  void ClearOverlays(const TEditLayerCallback& callback);
  // The hovered handle (highlight layer, cursor, caption), none during a
  // drag; else the cursor over what the effect draws; else null.
  virtual std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& event, const IMatrix& view);
  // The hint balloon of the hovered handle inside ViewRect; null without
  // one.
  std::unique_ptr<TLayerObject> GetHintLayer(const TRect& viewRect, const TMouseData& event, const IMatrix& view);
  // The frame of R (local, through Placement when Transformed) at P: 14 to
  // 17 the corners top-left, top-right, bottom-right, bottom-left; 10 to 13
  // the edges top, right, bottom, left; 18 inside; -1 elsewhere.
  int32_t HitTestFrame(const TRect2D& r, const TPoint2D& p, bool transformed, float scale) const;

  // The effect object that holds the engine (not counted); null for a free
  // engine.
  IznLinkObj* Owner = nullptr;
  int32_t SourceStamp = 0;
  TAffineMatrix Placement;
  bool RelativeUnits = true;
  float SizeRef = 1.0f;

 protected:
  // Takes Params (the kind's block) and Source, and writes the defaults.
  TGeoEffect(std::unique_ptr<TParamObj> params, TRef<TCompoundGeo> source);
  ~TGeoEffect() override;
  // A copy of this engine's shared fields into a new engine of the kind.
  void CopyInto(TGeoEffect& other) const;
  // GetCombinedGeometry of a kind: clones of the result's curves followed
  // by clones of the source's, or the source's first with SourceFirst; an
  // empty compound when there are neither.
  TRef<TCompoundGeo> CombineWithSource(bool sourceFirst);
  // The kind's result from Source and Params; null when there is none.
  virtual TRef<TCompoundGeo> BuildResult() { return nullptr; }
  // The slot mask whose change forces a rebuild at a commit; a commit that
  // changes only other slots recolours the built result instead.
  virtual uint32_t ReshapeMask() const { return 0xFFFFFFFFu; }
  // The slot of the effect's own fill reference; -1 for none.
  virtual int32_t FillSlot() const { return -1; }
  // The colour code the result curves carry.
  virtual uint32_t ResultColor() const { return 0; }
  // A distance slot as a property: relative to SizeRef under RelId while
  // RelativeUnits, else as a length under AbsId.
  void PublishDistance(TDataList& list, int32_t relId, int32_t absId, int32_t slot) const;
  // Stores Data into Slot when its id is RelId (a fraction of SizeRef) or
  // AbsId (a length), raised to at least 0 with NonNegative; true when the
  // id was one of the two.
  bool TakeDistance(const TData& data, int32_t relId, int32_t absId, int32_t slot, bool nonNegative);

  // ---- Handle hooks; every one does nothing in the base ----
  // Updates the drag block from the drag state (DraggedHandle, DragMoved).
  virtual void DragHandle(const TMouseData& /*event*/) {}
  // Layers through the view matrix: the handles at rest, the frames of the
  // running drag, the hovered Handle drawn plain and highlighted.
  virtual std::unique_ptr<TVectorLayer> MakeHandleLayer(const IMatrix& /*view*/) { return nullptr; }
  virtual std::unique_ptr<TVectorLayer> MakeDragLayer(const IMatrix& /*view*/) { return nullptr; }
  virtual std::unique_ptr<TVectorLayer> MakeHoverLayer(int32_t /*handle*/, const IMatrix& /*view*/) {
    return nullptr;
  }
  // The texts of Handle; false for a code the effect does not have.
  virtual bool DescribeHandle(int32_t /*handle*/, THandleText& /*text*/) { return false; }
  // The work space the texts of handles show lengths in: that of the
  // document the effect's object is in; millimetres outside a document.
  const TWorkSpace& ShownWorkSpace() const;
  // Whether the pointer lies on what the effect draws.
  virtual bool HitsBody(const TMouseData& /*event*/) { return false; }

  // Of Handles (positions by Position), the one nearest to P within the
  // grab reach, an earlier one winning ties; -1.
  int32_t NearestHandle(const TPoint2D& p, float scale, std::initializer_list<int32_t> handles,
                        const std::function<TPoint2D(int32_t)>& position) const;
  // The drag block while a drag runs and FromDrag, else Params.
  const TParamObj& HandleParams(bool fromDrag) const;
  int32_t DraggedHandle() const;
  // Passes Event to the drag state (snapping with Snap); true once the
  // pointer has left the start.
  bool DragMoved(const TMouseData& event, bool snap);
  // The drag's move from its start in local coordinates.
  TPoint2D DragDelta() const;

  TRef<TCompoundGeo> Source;
  std::unique_ptr<TParamObj> Params;
  std::unique_ptr<TParamObj> PendingParams;
  std::unique_ptr<TParamObj> DragParams;
  std::unique_ptr<TEditStateData> DragState;

 private:
  mutable std::mutex resultLock_;
  TRef<TCompoundGeo> result_;
};

// Whether the float slots given are finite numbers below 1e7 in size.
bool SlotsFinite(const TParamObj& params, std::initializer_list<int32_t> slots);
// Distances of a block scaled by |Factor|: the slots given.
void ScaleSlots(TParamObj& params, float factor, std::initializer_list<int32_t> slots);

}  // namespace zn
