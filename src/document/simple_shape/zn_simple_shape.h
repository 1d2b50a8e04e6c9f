#pragma once
// TznSimpleShape: the document object that holds one parametric shape (box,
// arrow, circle, spiral or star). The shape computes its own outline from
// its parameter block; the object adds fill and line style, the generic
// flags, a name, live preview, drawing, bounds, properties, undo through
// change records and storage. Its object kind is the shape's own kind code.
//
// Stored as type code 103 with one stream (kind 1, the state).
//
// Editing: the shape's handles are dragged through the object; a finished
// drag becomes the undo step "Node edit shape" (applied when the step runs)
// when a parameter changed, or "Create Shape" when the drag made a new
// shape, whose step inserts a copy with the final parameters.
//
// Threads: every change builds the shape's geometry and the fill style's
// cached curves on the GUI thread; drawing, bounds and hit tests only read
// them, drawing under the document's read lock.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/fill_source.h"
#include "document/output_tree/cmf_source.h"
#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "document/shapes/geo_source.h"
#include "document/shapes/text_wrap_source.h"
#include "document/simple_shape/simple_shape_data.h"
#include "drawing/shapes/editable_shape.h"
#include "drawing/shapes/preview_data.h"

namespace zn {

// Edit flags: a shape, a locked shape, and the bit added for a hidden one.
inline constexpr uint16_t kShapeEditFlags = 0x42;
inline constexpr uint16_t kShapeEditFlagsLocked = 0x1042;
inline constexpr uint16_t kShapeEditFlagHidden = 0x1000;
// Capability bits of the curves handed out: with and without generic slot 1.
inline constexpr uint32_t kShapeCurveCapsFull = 7;
inline constexpr uint32_t kShapeCurveCaps = 5;
// Undo captions.
inline constexpr char kCreateShapeCaption[] = "Create Shape";
inline constexpr char kNodeEditShapeCaption[] = "Node edit shape";
// Pick radius of hit tests and the margin around the bounds, in pixels.
inline constexpr float kShapeHitRadius = 5.0f;
inline constexpr float kShapeHitMargin = 2.0f;

class TznSimpleShape : public TznEditableShape,
                       public ICmfSource,
                       public IPersistantLink,
                       public IResourceUser,
                       public IFilledObj,
                       public ITextWrapSource,
                       public IGeoSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // A default box, type code 103.
  TznSimpleShape();

  // ---- State ----
  TSimpleShapeData& GetStateData() const { return *State; }
  // The preview copy while one exists and Preview asks for it, else the state.
  TSimpleShapeData& GetState(bool preview) const;
  // Replaces the committed shape (null keeps it) and brings the caches up
  // to date.
  void SetShape(TRef<TGeoShape> shape);
  bool IsLocked() const { return State->IsLocked(); }
  bool IsHidden() const { return !State->IsShown(); }

  // ---- Tree (zn_simple_shape.cpp) ----
  // The base name, followed by the user-given name in parentheses.
  std::string GetDisplayName() const override;
  int32_t GetIconIndex() const override;
  uint8_t GetStateIndex() const override;
  int32_t GetObjKind() const override;
  // From another simple shape: a clone of its state and its stored record.
  void Assign(const TZnLink& source) override;
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Properties (simple_shape_props.cpp) ----
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;

  // ---- Preview (simple_shape_preview.cpp) ----
  void BeginPreview() override;
  void EndPreview() override;
  void PreviewUpdated(bool before) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;

  // ---- Geometry (simple_shape_geometry.cpp) ----
  // Brings the shape's geometry and the fill style's cached curves of State
  // in step. Every change calls it on the GUI thread.
  void UpdateGeometry(TSimpleShapeData* state);
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override { return State->GetShape().GetPlacement(); }
  TRect2D GetBounds(const IMatrix* matrix) const override;
  TRect2D GetPreviewLocalBounds() const override;
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override;
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;
  // 0 missed (or locked, hidden), 2 inside, 3 on the outline, else 1.
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float scale) override;

  // ---- Drawing (simple_shape_draw.cpp) ----
  void DrawNormal(TDrawSurface& surface) override;
  void DrawPreview(TDrawSurface& surface) override;
  void DrawInteractive(TDrawSurface& surface) override;
  // The shape in State's style, as printed and exported.
  void DrawShape(const TSimpleShapeData& state, TDrawSurface& surface) const;
  // The quick form of a running edit: plain fill and line colours.
  void DrawInteractiveShape(const TSimpleShapeData& state, TDrawSurface& surface) const;

  // ---- Editing (simple_shape_edit.cpp) ----
  uint16_t GetEditFlags() override;
  bool SupportsEditMode(int32_t mode) override;
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override;
  uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) override;
  uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) override;
  void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) override;
  bool PaintEditOverlay(int32_t stage, TCanvasEx& canvas, const IMatrix* matrix, void* userData,
                        const TEditPaintCheck& check) override;
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                          const TEditLayerCallback& callback) override;
  void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                           const IMatrix* matrix) override;
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                             const IMatrix* matrix) override;

  // ---- ICmfSource (simple_shape_persist.cpp) ----
  void BuildOutputNode(TcmfGeneric& parent, float precision) override;

  // ---- IPersistantLink (simple_shape_persist.cpp) ----
  TObjDataRec* GetDataRec() override { return &StoredRecord; }
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1}); }
  bool SaveStream(TDataStream& stream, int32_t kind) override;
  // Null for another type code or a state that cannot be read.
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  // ---- IResourceUser (simple_shape_persist.cpp) ----
  void CollectResources(TDocResourceList& list) override;
  void PrepareResources() override {}
  void TranslateResources(const TDocResourceList& list) override;

  // ---- IFilledObj (the flag chooses the preview state) ----
  int32_t GetFillRef(bool preview) override { return GetState(preview).GetFillRef(); }
  TRef<ISharedObj> GetSharedStyle(bool preview) override;
  void GetFillPosInfo(bool preview, TFillPosInfo& info) override { GetGroupAttrs(preview, info); }
  bool SetFillMatrix(const TAffineMatrix& m, bool preview) override;
  bool SetFillRef(int32_t ref, bool preview) override;
  // Always true.
  bool GetGroupAttrs(bool preview, TGroupAttrs& attrs) const;

  // ---- ITextWrapSource (simple_shape_geometry.cpp) ----
  bool GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) override;
  // Modes 1 to 4 and 9: the outline; 5 to 8: the bounding rectangle; others
  // and a shape without outline: null.
  TRef<TCompoundGeo> GetWrapOutline() override;

  // ---- IGeoSource (simple_shape_geometry.cpp) ----
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t caps) override;
  uint32_t GetCurveCaps() override;
  uint32_t GetGeometryCRC() override;

  TObjDataRec StoredRecord;

 protected:
  ~TznSimpleShape() override;

 private:
  void MarkStateStale() { StoredRecord.Block(1) = 0; }
  bool IsWarpChild() const { return HasStatus(sfWarpChild, false); }
  // The drawn outline of State: the fill style's fill curve (warped, else
  // source), else the shape's own; null without geometry.
  const TGeoCurve* FillCurve(const TSimpleShapeData& state) const;
  // The undo step that inserts a copy of this object with Params.
  TRef<TZnUndo> MakeCreateUndo(IEditMode* mode, std::unique_ptr<TGeoParamObj> params);
  // Moves the uses of fill and line colour from one state's references to
  // another's (null: none).
  void MoveResourceUse(const TSimpleShapeData* from, const TSimpleShapeData* to);

  TRef<TSimpleShapeData> State;
  TRef<TSimpleShapeData> PreviewState;
  TRef<IEditMode> EditMode;
};

// A new simple shape holding Shape (null: a default box) with Style's values
// (null: the default style). The caller holds the one reference.
TRef<TznSimpleShape> NewSimpleShape(TRef<TGeoShape> shape, const TFillStyle* style = nullptr);

// Registers the simple-shape class under type code 103 with the link
// factory.
void RegisterSimpleShapeLinkClass();

}  // namespace zn
