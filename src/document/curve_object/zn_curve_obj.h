#pragma once
// TznCurveObj: the document's free vector curve, the object that drawing
// and sketching, welding and the other selection commands, tracing and
// imports produce. It owns one editable curve (TBaseCurve, in the curve's
// own coordinates) and a state TCurveFillData with the fill and line style,
// the placement that maps the curve onto the page, the generic flags and
// the name. The curve's matrix is kept equal to the committed placement.
//
// Stored as type code 100 with stream kinds 1 (the state) and 3 (the
// curve). A record without a curve stream loads as an object with an empty
// curve, so that every geometry operation can rely on a curve being there.
//
// Node editing: between BeginEdit and EndEdit the object hosts a node
// editor (curve_mouse_editor.h) and, on request, a curve tool's mouse
// editor in its place. Every change of the nodes becomes an undo step
// "Curve edit" that applies the change only when it is run; the drag that
// creates a new curve ends in the step "Create curve" instead.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "curves/base_curve.h"
#include "document/curve_object/curve_fill_data.h"
#include "document/fill_source.h"
#include "document/output_tree/cmf_source.h"
#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "document/shapes/geo_source.h"
#include "document/shapes/text_wrap_source.h"
#include "drawing/shapes/editable_shape.h"

namespace zn {

class ILocalCurveEditor;
class TCurveChange;
class TCurveMouseEditor;
class TPreviewData_CurveEdit;

// The object kind of curves in the link tree.
inline constexpr int32_t kCurveObjKind = 300;
// The capability bits of the curves a curve object hands out.
inline constexpr uint32_t kCurveObjCurveCaps = 7;
// Edit flags: a curve, a locked curve, and the bit added for a hidden one.
inline constexpr uint16_t kCurveEditFlags = 0x52;
inline constexpr uint16_t kCurveEditFlagsLocked = 0x1052;
inline constexpr uint16_t kCurveEditFlagHidden = 0x1000;
// Undo captions.
inline constexpr char kCurveEditCaption[] = "Curve edit";
inline constexpr char kCreateCurveCaption[] = "Create curve";
// MouseDown flags value of the drag that creates the object.
inline constexpr uint8_t kCurveCreateFlags = 8;
// Published property ids.
inline constexpr int32_t kPropFillRefValue = 1255;
inline constexpr int32_t kPropCurveClosed = 1345;
inline constexpr int32_t kPropLocalCurveTool = 1284;
inline constexpr int32_t kPropMatrixHash = 11008;
inline constexpr int32_t kPropObjKindCode = 100176;
// Pick radius of hit tests, in screen pixels.
inline constexpr float kCurveHitRadius = 5.0f;

// What GetEditCurve lends the edit modes: the object's curve.
class TCurveEditHandle final : public IEditCurve {
 public:
  TBaseCurve *Curve = nullptr;
};

class TznCurveObj : public TznEditableShape,
                    public ICmfSource,
                    public IPersistantLink,
                    public IResourceUser,
                    public IFilledObj,
                    public ITextWrapSource,
                    public IGeoSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass *GetLinkClass() const override { return &LinkClass; }

  // A default state, an empty curve, type code 100.
  TznCurveObj();

  // ---- Curve and state ----
  // Null only while a caller is building the object.
  TBaseCurve *GetCurve() const { return Curve.get(); }
  // Takes Curve over (null gives an empty curve); its matrix becomes the
  // placement, and the cached geometry follows.
  void SetCurve(std::unique_ptr<TBaseCurve> curve);
  TCurveFillData &GetFillData() const { return *FillData; }
  // The preview copy while one exists and Preview asks for it, else the state.
  TCurveFillData &GetState(bool preview) const;
  bool IsLocked() const { return FillData->IsLocked(); }
  bool IsHidden() const { return !FillData->IsShown(); }

  // ---- Tree (zn_curve_obj.cpp) ----
  // The name in parentheses after the base name, or the node count.
  std::string GetDisplayName() const override;
  int32_t GetIconIndex() const override;
  uint8_t GetStateIndex() const override;
  int32_t GetObjKind() const override { return kCurveObjKind; }
  // From another curve object: its curve (when it has one), state and
  // stored record.
  void Assign(const TZnLink &source) override;
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Properties (curve_obj_props.cpp) ----
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData *data) override;
  // Flags bit 0: only update properties already listed.
  void GetPropList(TDataList &list, uint8_t flags) override;
  void GetEditPropList(TDataList &list, uint8_t flags) override;

  // ---- Preview (curve_obj_preview.cpp) ----
  void BeginPreview() override;
  void EndPreview() override;
  void PreviewUpdated(bool before) override;
  void ApplyPreviewData(TPreviewData *data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;
  // Applies (Redo) or reverts the pending node change to the curve.
  void ApplyPendingCurveEdit(bool redo);
  TPreviewData_CurveEdit *GetPendingEdit() const { return PendingEdit.get(); }

  // ---- Geometry (curve_obj_geometry.cpp) ----
  // Brings the fill style's cached curves of State in step with the nodes
  // and the placement. Every change of either calls it on the GUI thread,
  // so that the bounds, hit tests and painters only read the caches.
  void UpdateGeometry(TCurveFillData *state);
  TRect2D GetDrawBounds(const IMatrix *matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix *matrix, float inflate) const override;
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override { return FillData->GetPlacement(); }
  TRect2D GetBounds(const IMatrix *matrix) const override;
  TRect2D GetPreviewLocalBounds() const override { return GetLocalBounds(); }
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix *matrix) const override;
  void ApplyTransform(const IMatrix *matrix, int32_t flags) override;
  uint8_t HitTest(uint8_t flags, const TPoint2D &p, float scale) override;

  // ---- Drawing (curve_obj_draw.cpp) ----
  void DrawNormal(TDrawSurface &surface) override;
  void DrawPreview(TDrawSurface &surface) override;
  // Draws the curve in State's style; a preview draws outside the view too.
  void DrawCurve(const TCurveFillData &state, TDrawSurface &surface, bool preview) const;

  // ---- Editing (curve_obj_edit.cpp) ----
  uint16_t GetEditFlags() override;
  bool SupportsEditMode(int32_t mode) override;
  bool MouseDown(IEditMode *mode, uint8_t flags, const TMouseData &mouse, uint8_t context) override;
  uint8_t MouseMove(const TMouseData &mouse, uint8_t shift) override;
  uint8_t MouseUp(const TMouseData &mouse, TRef<TZnUndo> &undo) override;
  void BeginEdit(IEditMode *mode) override;
  TznEditableShape *EndEdit() override;
  bool SetLocalEditor(IInterface *editor) override;
  IEditCurve *GetEditCurve() override;
  void NotifyEdit() override {}
  bool PaintEditOverlay(int32_t stage, TCanvasEx &canvas, const IMatrix *matrix, void *userData,
                        const TEditPaintCheck &check) override;
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface *context, int32_t value,
                          const TEditLayerCallback &callback) override;
  void RefreshEditState(const TEditLayerCallback &callback, IInterface *context) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData &mouse, const TRect &r,
                                           const IMatrix *matrix) override;
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t mode, uint8_t shift, const TMouseData &mouse, const TRect &r,
                                             const IMatrix *matrix) override;
  // Drops the curve tool's mouse editor; the node editor takes over again.
  void ReleaseLocalEditor();
  // The editor that gets the mouse: the curve tool's, else the node editor.
  TCurveMouseEditor *ActiveMouseEditor() const;
  TCurveMouseEditor *GetNodeEditor() const { return NodeEditor.get(); }
  TCurveMouseEditor *GetLocalMouseEditor() const { return LocalMouseEditor.get(); }

  // ---- ICmfSource (curve_obj_output.cpp) ----
  void BuildOutputNode(TcmfGeneric &parent, float precision) override;

  // ---- IPersistantLink (curve_obj_persist.cpp) ----
  TObjDataRec *GetDataRec() override { return &StoredRecord; }
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1, 3}); }
  bool SaveStream(TDataStream &stream, int32_t kind) override;
  // Null for another type code or a stream that cannot be read.
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec *rec, IDataBlockServer *server);

  // ---- IResourceUser (curve_obj_persist.cpp) ----
  void CollectResources(TDocResourceList &list) override;
  void PrepareResources() override {}
  void TranslateResources(const TDocResourceList &list) override;

  // ---- IFilledObj (the flag chooses the preview state) ----
  int32_t GetFillRef(bool preview) override { return GetState(preview).GetFillRef(); }
  TRef<ISharedObj> GetSharedStyle(bool preview) override;
  void GetFillPosInfo(bool preview, TFillPosInfo &info) override { GetGroupAttrs(preview, info); }
  bool SetFillMatrix(const TAffineMatrix &m, bool preview) override;
  bool SetFillRef(int32_t ref, bool preview) override;
  // Always true.
  bool GetGroupAttrs(bool preview, TGroupAttrs &attrs) const;

  // ---- ITextWrapSource (curve_obj_geometry.cpp) ----
  bool GetWrapInfo(TRect2D &bounds, float &distance, int32_t &key, int32_t &mode) override;
  TRef<TCompoundGeo> GetWrapOutline() override;

  // ---- IGeoSource (curve_obj_geometry.cpp) ----
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t caps) override;
  uint32_t GetCurveCaps() override { return kCurveObjCurveCaps; }
  // Changes with the nodes, the placement and the warp state; never 1.
  uint32_t GetGeometryCRC() override;

  TObjDataRec StoredRecord;

 protected:
  ~TznCurveObj() override;

 private:
  // Stored streams that no longer match the object.
  void MarkStateStale() { StoredRecord.Block(1) = 0; }
  void MarkCurveStale() { StoredRecord.Block(3) = 0; }
  bool IsWarpChild() const { return HasStatus(sfWarpChild, false); }
  // The fill curve of the fill style (warped, else source); null when none
  // is cached.
  const TGeoCurve *CachedFillCurve(const TCurveFillData &state) const;
  // A new geometric curve of what is drawn: a copy of the cached fill curve,
  // else one made from the nodes; null without a curve.
  TGeoCurvePtr MakeFillCurve(const TCurveFillData &state) const;
  // Wraps Change as the undo step "Curve edit"; null for an empty change.
  TRef<TZnUndo> MakeCurveEditUndo(TCurveChange change, int32_t toolId);
  TRef<TZnUndo> MakeCreateUndo();
  void HandlePendingUndo(TCurveMouseEditor *editor);
  void AttachMouseEditor(TCurveMouseEditor &editor);

  std::unique_ptr<TBaseCurve> Curve;
  TRef<TCurveFillData> FillData;
  TRef<TCurveFillData> PreviewData;
  TRef<TPreviewData_CurveEdit> PendingEdit;
  bool PendingRedo = true;
  uint8_t MouseFlags = 0;
  std::unique_ptr<TCurveMouseEditor> NodeEditor;
  TRef<IEditMode> EditMode;
  TRef<ILocalCurveEditor> LocalEditor;
  std::unique_ptr<TCurveMouseEditor> LocalMouseEditor;
  TCurveEditHandle EditHandle;
};

// The change key from a geometry checksum: one more inside a warp group,
// and never 1, which the text-wrap sources keep for "no key".
uint32_t FinishGeometryKey(uint32_t crc, bool warpChild);

// A new curve object owning Curve (null: an empty curve), placed by the
// curve's matrix, with Style's values (null: the default style). The
// caller holds the one reference.
TRef<TznCurveObj> NewCurveObject(std::unique_ptr<TBaseCurve> curve, const TFillStyle *style = nullptr);

// Registers the curve class under type code 100 with the link factory.
void RegisterCurveLinkClass();

// Icon indexes of closed and open curves in the object tree, -1 until the
// shell hands every registered object-kind icon to SetCurveIcon by name.
struct TCurveIconIndices {
  int32_t Curve = -1;
  int32_t OpenCurve = -1;
};
TCurveIconIndices &CurveIconIndices();
// Keeps Index as the closed ("OM_Curve") or open ("OM_CurveOpen") curve's
// icon; false (and nothing kept) for another name.
bool SetCurveIcon(std::string_view name, int32_t index);

}  // namespace zn
