#pragma once
// TznLogoShape: the document object that shows a 3-D extruded logo (object
// kind 700, stored as type code 105 with stream kinds 1 and 3). Its
// TGeoLogo does the geometry, painting and handle editing; the object keeps
// the placement of the logo's normalised picture in the document and stores
// the parameters (stream 1) and the outline (stream 3).
//
// A logo gets its outline once (SetOutline, loading or Assign); afterwards
// only its parameters (properties, handle drags and their undo steps) and
// its placement (transforms) change.
#include <cstdint>
#include <memory>
#include <optional>

#include "document/persist/persistant_link.h"
#include "document/shapes/geo_source.h"
#include "drawing/shapes/editable_shape.h"
#include "effects/logo3d/geo_logo.h"

namespace zn {

inline constexpr char kLogo3DCaption[] = "Logo 3D";
inline constexpr char kNodeEditLogoCaption[] = "NodeEdit Logo";

// The object's placement with its stored form.
struct TLogoShapeData {
  TAffineMatrix Matrix;
  bool SaveToStream(TDataStream& stream) const;
  // False when the tag differs or the bytes are not all there.
  bool LoadFromStream(TDataStream& stream);
};

class TznLogoShape : public TznEditableShape, public IPersistantLink, public IGeoSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  TznLogoShape();

  // The outline in document space; the placement starts where it lies and
  // the extrusion is built at once, so that bounds, hits and the selection
  // are the logo's before anything draws it.
  void SetOutline(const TCompoundGeo* geo);
  TGeoLogo& GetLogo() const { return *Logo; }
  const TLogoShapeData& GetState() const { return State; }

  // ---- Tree ----
  int32_t GetObjKind() const override { return Logo ? kLogoObjKind : 0; }
  void Assign(const TZnLink& source) override;

  // ---- Properties ----
  bool ExecutePropAction(int32_t id) override { return TGeoLogo::HandlesProp(id); }
  // The logo's own values answer (its side colour as the fill among them),
  // so that a value typed for one reaches the logo.
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;

  // ---- Preview ----
  void BeginPreview() override;
  void EndPreview() override;
  void PreviewUpdated(bool invalidate) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;

  // ---- Drawing and bounds ----
  void DrawNormal(TDrawSurface& surface) override;
  void DrawPreview(TDrawSurface& surface) override;
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override { return State.Matrix; }
  TRect2D GetBounds(const IMatrix* matrix) const override;
  TRect2D GetPreviewLocalBounds() const override { return GetLocalBounds(); }
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override { return GetBounds(matrix); }
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;

  // ---- Editing: the rotate and light handles ----
  uint16_t GetEditFlags() override { return 82; }
  bool SupportsEditMode(int32_t mode) override { return mode == 1 || mode == 3 || mode == 5; }
  bool SetLocalEditor(IInterface* /*editor*/) override { return false; }
  void NotifyEdit() override {}
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override;
  uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) override;
  uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) override;
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                          const TEditLayerCallback& callback) override;
  void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                           const IMatrix* matrix) override;

  // ---- IGeoSource: shadow, side and front faces as filled curves ----
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t mask) override { return mask == 0 ? GetCurves() : TGeoCurveList{}; }
  uint32_t GetCurveCaps() override { return 0; }
  uint32_t GetGeometryCRC() override;

  // ---- IPersistantLink (logo_shape_store.cpp) ----
  TObjDataRec* GetDataRec() override { return &StoredRecord; }
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1, 3}); }
  bool SaveStream(TDataStream& stream, int32_t kind) override;
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);
  // Stream 1: placement and parameters; false, with the object unchanged,
  // when it is damaged.
  bool LoadParamStream(TDataStream& stream);

  TObjDataRec StoredRecord;

 protected:
  ~TznLogoShape() override;

 private:
  void MarkStreamStale() { StoredRecord.Block(1) = 0; }
  TLogoShapeData& EditState() { return InPreview && PreviewState ? *PreviewState : State; }
  // Rebuilds what changed and paints under Placement.
  void Paint(TDrawSurface& surface, const TAffineMatrix& placement);
  // Moves the committed logo to the state's placement and rebuilds.
  void PlaceLogo();

  std::unique_ptr<TGeoLogo> Logo;
  TLogoShapeData State;
  std::optional<TLogoShapeData> PreviewState;
};

// Registers the logo under type code 105 with the link factory.
void RegisterLogoShapeLinkClass();

// Stream 3: the outline's curves; null when it has none or is damaged.
TRef<TCompoundGeo> ReadLogoOutline(TDataStream& stream);
bool WriteLogoOutline(TDataStream& stream, const TCompoundGeo& outline);

}  // namespace zn
