#pragma once
// TznEffectObj: the document object that carries one effect engine in the
// link tree (object kind = the engine's effect id, 210 to 286; stored as
// type code 104). It lives in an effect group beside the objects the effect
// decorates; the group hands its engine the source geometry. The object
// places the engine (its placement follows the group's transforms), paints
// it, hit-tests it, publishes its properties and stores it.
//
// An effect object is active only inside an effect group that holds at
// least one source; an inactive one draws nothing and is never hit. It has
// no selection bounds of its own.
//
// Stored block 1: the tag "<TznEffectObj>", the kind (int32), the engine's
// local bounds (4 singles), the placement (6 singles), the engine record,
// the tag "</TznEffectObj>". A loaded engine gets a rectangle of the stored
// bounds as a stand-in source (stamp 1) until its group hands it the real
// one, rescaling the stored distances to it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/output_tree/cmf_source.h"
#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "document/shapes/geo_source.h"
#include "document/shapes/special_objects.h"
#include "drawing/shapes/drag_cancel.h"
#include "drawing/shapes/editable_shape.h"
#include "effects/engine/effect_content_painter.h"
#include "effects/engine/geo_effect.h"

namespace zn {

// The stamp of the stand-in source of a loaded engine.
inline constexpr int32_t kPlaceholderStamp = 1;
// The caption of the undo step of a handle drag.
inline constexpr char kNodeEditEffectCaption[] = "NodeEdit Effect";
// Fill reference property of objects.
inline constexpr int32_t kPropEffectFill = 10210;

class TznEffectObj : public TznEditableShape,
                     public IPersistantLink,
                     public IGeoSource,
                     public IEffectKind,
                     public IResourceUser,
                     public ICmfSource,
                     public IEffectContentPainter,
                     public IDragCancel {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  TznEffectObj();
  // An effect object of Kind with default parameters on Source (null:
  // none); null for a kind that is no effect.
  static TRef<TznEffectObj> Create(int32_t kind, TRef<TCompoundGeo> source);

  TGeoEffect* GetEngine() const { return Engine.get(); }
  void SetEngine(TRef<TGeoEffect> engine);
  // Inside an effect group with at least one source.
  bool IsActive() const;
  const TAffineMatrix& GetCommittedPlacement() const { return Data->Placement; }
  // Places the effect anew (the group does when it rebuilds the effect).
  void SetPlacement(const TAffineMatrix& m);

  // ---- Tree ----
  std::string GetDisplayName() const override;
  uint8_t GetStateIndex() const override;
  int32_t GetObjKind() const override;
  // From another effect object: a copy of its engine, placement and record.
  void Assign(const TZnLink& source) override;
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Properties ----
  // The engine's value of an effect property (and of the effect's fill), so
  // that the commands of the property panels reach the effect.
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;

  // ---- Preview: placement copy and the engine's parameter preview ----
  void BeginPreview() override;
  void EndPreview() override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;
  // Marks the object as part of the new selection and reports what the
  // preview's placement changed.
  void PreviewUpdated(bool invalidate) override;

  // ---- Drawing and bounds ----
  void DrawNormal(TDrawSurface& surface) override;
  void DrawPreview(TDrawSurface& surface) override;
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override { return Data->Placement; }
  TRect2D GetBounds(const IMatrix*) const override { return kEmptyShapeRect; }
  TRect2D GetPreviewBounds(const IMatrix*) const override { return kEmptyShapeRect; }
  TAffineMatrix GetPreviewPlacement() const override;
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;

  // ---- Editing ----
  uint16_t GetEditFlags() override { return 82; }
  bool SupportsEditMode(int32_t mode) override { return mode == 1 || mode == 3 || mode == 5 || mode == 42; }
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  // The engine's handles (effect_obj_edit.cpp): a press on one starts a
  // drag that the drag layer previews; the release gives one undo step
  // ("NodeEdit Effect") when the drag changed the effect.
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override;
  uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) override;
  uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) override;
  bool SetLocalEditor(IInterface* /*editor*/) override { return false; }
  void NotifyEdit() override {}
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                          const TEditLayerCallback& callback) override;
  void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                           const IMatrix* matrix) override;
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                             const IMatrix* matrix) override;
  // ---- IDragCancel: Escape drops a handle drag ----
  bool CancelMouseDrag() override;

  // ---- IEffectKind ----
  int32_t GetEffectKind() override { return Engine ? Engine->GetEffectKind() : -1; }

  // ---- IPersistantLink ----
  TObjDataRec* GetDataRec() override { return &StoredRecord; }
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1}); }
  bool SaveStream(TDataStream& stream, int32_t kind) override;
  // The stored block; false when it cannot be read whole or names no effect.
  bool LoadStream(TDataStream& stream);
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  // ---- IGeoSource: the placed curves of a vector effect ----
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t mask) override;
  uint32_t GetCurveCaps() override;
  uint32_t GetGeometryCRC() override { return Engine ? static_cast<uint32_t>(Engine->SourceStamp) : 0; }

  // ---- IResourceUser ----
  void CollectResources(TDocResourceList& list) override;
  void PrepareResources() override {}
  void TranslateResources(const TDocResourceList& list) override;

  // ---- ICmfSource: one filled node per effect curve, or the raster ----
  void BuildOutputNode(TcmfGeneric& parent, float precision) override;

  // ---- IEffectContentPainter: the group's other children ----
  void PaintSiblings(TDrawSurface& surface) override;

 protected:
  ~TznEffectObj() override = default;

 private:
  // The placement a painter holds while it paints: a commit replaces it.
  struct TPlacementData : TRefObj {
    explicit TPlacementData(const TAffineMatrix& m) : Placement(m) {}
    const TAffineMatrix Placement;
  };
  void Paint(TDrawSurface& surface, const TRef<TPlacementData>& at);
  // A vector effect's parameters changed: its group builds it anew and
  // hands the raster effects the new outline.
  void RefreshGroupEffects();
  void AddRasterNode(TcmfGeneric& parent);
  // The engine's local bounds placed by Placement, then Matrix, grown.
  TRect2D DrawBoundsAt(const TAffineMatrix& placement, const IMatrix* matrix, float inflate) const;
  // LoadStream's reading; short reads raise.
  bool ReadBlock(TDataStream& stream);
  void MarkStreamStale() { StoredRecord.Block(1) = 0; }
  // The fill references the engine's committed parameters use.
  std::vector<int32_t> UsedFills() const;
  // Runs Change and moves the document's usage counts from the fills used
  // before to those used after, while the object is in a document.
  void ChangeFills(const std::function<void()>& change);

  TRef<TGeoEffect> Engine;
  TRef<TPlacementData> Data;
 public:
  // The engine still has the stand-in source of a loaded object: its group
  // hands over the real one keeping the distances relative.
  bool StandInSource = false;
  // The bounds a loaded block stored; written back while the stand-in
  // source lasts, so that an untouched object saves what it loaded.
  TRect2D StoredBounds;

 private:
  TRef<TPlacementData> PreviewData;
  // The engine's parameters changed in this preview: every preview update
  // counts as a move, a new placement and a new shape, which the placement
  // alone does not show.
  bool previewOverride_ = false;
  TObjDataRec StoredRecord;
  // Between being added to a document and deleted from it the object's
  // fills count as used there.
  bool countsFillUse_ = false;
};

// Registers the effect object (104) and effect group (201) classes.
void RegisterEffectLinkClasses();

}  // namespace zn
