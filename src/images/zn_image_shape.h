#pragma once
// TznImageShape: the document object of a placed bitmap (object kind 400,
// stored as type code 101). It holds the picture and an optional 8-bit mask
// as raw image data, a clip curve in picture pixel coordinates that limits
// the visible part (the picture's rectangle unless edited; its matrix is
// kept equal to the placement), and the state TPicData.
//
// Stored blocks: 1 the state, 3 the clip curve, 4 the picture, 5 the mask
// (raw image data streams). A picture or mask block that cannot be read
// leaves that part empty; a state or clip curve that cannot be read refuses
// the object.
//
// The clip curve is node-edited like a curve object's curve; its changes
// are undo steps that apply when run.
//
// Drawing composes the display bitmap once (with its half and quarter
// copies for small zoom) and maps it onto the placement, clipped by the clip
// curve. Painters run on worker threads: the composed bitmap is built under
// the object's own cache lock and read only afterwards.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "curves/base_curve.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/curve_preview_data.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/output_tree/cmf_source.h"
#include "document/persist/persistant_link.h"
#include "document/shapes/geo_source.h"
#include "document/shapes/special_objects.h"
#include "document/shapes/text_wrap_source.h"
#include "drawing/shapes/editable_shape.h"
#include "drawing/shapes/preview_data.h"
#include "images/bitmap_composer.h"
#include "images/image_loader.h"
#include "images/pic_data.h"
#include "images/raw_image_data.h"

class QPainter;

namespace zn {

class TWarpChain;

inline constexpr int32_t kImageObjKind = 400;
// Edit flags of an image and the bit added for a locked or hidden one.
inline constexpr uint16_t kImageEditFlags = 0x4A;
inline constexpr uint16_t kImageEditFlagLocked = 0x1000;
// Mask values below this count as transparent for hit tests.
inline constexpr uint32_t kMaskHitThreshold = 24;
// Size of an image object without picture.
inline constexpr float kNoPictureSize = 10;
// Hit test margins in tolerances: around the drawn bounds and the frame.
inline constexpr float kImageHitBoundsMargin = 5;
inline constexpr float kImageHitFrameMargin = 4;
inline constexpr char kImageCurveEditCaption[] = "Curve edit";

class TznImageShape : public TznEditableShape,
                      public ICmfSource,
                      public IPersistantLink,
                      public IGeoSource,
                      public ITextWrapSource,
                      public IClipImage {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // No picture, default state, type code 101.
  TznImageShape();

  // ---- Content (zn_image_shape.cpp) ----
  // Takes over Raw's reference (null: none). A new picture marks block 4
  // for writing and takes its top-left pixel as the key colour.
  void SetImageData(TRef<TRawImageData> raw);
  void SetMaskData(TRef<TRawImageData> raw);
  TRawImageData* GetImageData() const { return ImageData.get(); }
  TRawImageData* GetMaskData() const { return MaskData.get(); }
  // ---- IClipImage ----
  // Takes Curve over (null: none).
  void SetClipCurve(std::unique_ptr<TBaseCurve> curve) override;
  // The picture's rectangle, closed and filled, under the placement; none
  // without picture.
  void ResetClipCurve() override;
  TBaseCurve* GetClipCurve() override { return ClipCurve.get(); }
  TBaseCurve* GetClipCurve() const { return ClipCurve.get(); }
  TPicData& GetPicData(bool usePreview = false) const;
  // (W, H) of the picture from its header; (10, 10) without.
  TPoint2D GetImageSize() const;
  // The picture's rectangle mapped by State's placement (committed state
  // when null).
  TTriPoints GetImageFrame(const TPicData* state = nullptr) const;
  // Drops the composed bitmap: callers that change the picture of a drawn
  // object, and previews that change the image parameters.
  void ClearComposeCache();
  // The composed bitmap, built on first need; null without a picture.
  TRef<TBitmapComposeData> BuildComposeData();
  TComposeSettings FillComposeSettings(const TPicData& state) const;
  bool IsLocked() const { return PicData->IsLocked(); }
  bool IsHidden() const { return !PicData->IsShown(); }

  // ---- Tree ----
  // "Image (W x H)", prefixed "Masked " with a mask.
  std::string GetDisplayName() const override;
  std::string GetHint(const TWorkSpace& units) const override;
  uint8_t GetStateIndex() const override;
  int32_t GetObjKind() const override { return kImageObjKind; }
  // From another image: a clone of its state and clip curve, shared
  // picture, mask and composed bitmap, and its stored record.
  void Assign(const TZnLink& source) override;
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Properties (image_shape_props.cpp) ----
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;

  // ---- Preview (image_shape_preview.cpp) ----
  void BeginPreview() override;
  void EndPreview() override;
  void PreviewUpdated(bool before) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;

  // ---- Geometry and hits (image_shape_geometry.cpp) ----
  // Keeps the size block's base size equal to the picture's.
  void UpdateFillStyle(TPicData& state);
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override { return PicData->GetPlacement(); }
  TRect2D GetBounds(const IMatrix* matrix) const override;
  TRect2D GetPreviewLocalBounds() const override { return GetLocalBounds(); }
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override;
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;
  // 0 missed (locked, hidden, outside), 1 near, 2 inside, 3 on the clip
  // outline; a transparent mask pixel counts as near.
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  uint16_t GetEditFlags() override;
  // Selection (1), node editing (3) and mode 5.
  bool SupportsEditMode(int32_t mode) override { return mode == 1 || mode == 3 || mode == 5; }

  // ---- Clip curve editing (image_shape_edit.cpp) ----
  // With a clip curve, a node editor on it for the edit's duration.
  void BeginEdit(IEditMode* mode) override;
  TznEditableShape* EndEdit() override;
  // Only in the node-edit (3) and sketch (30) modes, unlocked and shown;
  // the lent tool's editor gets the mouse while there is one.
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override;
  // A curve tool of the node-edit or sketch mode lends its mouse editor for
  // the clip curve (null takes it back); false outside those modes or for
  // an editor that is no curve tool.
  bool SetLocalEditor(IInterface* editor) override;
  // Kind 1: the placement's origin; kind 2: the clip curve, its bounds'
  // corners and the picture's rectangle.
  void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) override;
  uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) override;
  // A change the node editor leaves becomes the step "Curve edit".
  uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) override;
  IEditCurve* GetEditCurve() override;
  bool PaintEditOverlay(int32_t stage, TCanvasEx& canvas, const IMatrix* matrix, void* userData,
                        const TEditPaintCheck& check) override;
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                          const TEditLayerCallback& callback) override;
  void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                           const IMatrix* matrix) override;
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                             const IMatrix* matrix) override;
  // Applies (Redo) or reverts the clip curve change of the running preview.
  void ApplyPendingCurveEdit(bool redo);
  // The node editor of the clip curve while the object is edited; null
  // otherwise.
  TCurveMouseEditor* GetNodeEditor() const { return NodeEditor.get(); }
  // The lent tool's editor while there is one, else the node editor.
  TCurveMouseEditor* ActiveMouseEditor() const { return LocalMouseEditor ? LocalMouseEditor.get() : NodeEditor.get(); }
  // Hands a lent editor back; the node editor takes the mouse again.
  void DropLocalEditor();

  // ---- Drawing (image_shape_draw.cpp) ----
  void DrawNormal(TDrawSurface& surface) override;
  void DrawPreview(TDrawSurface& surface) override;
  void DrawInteractive(TDrawSurface& surface) override;
  void DrawWithPicData(const TPicData& state, TDrawSurface& surface);
  // Inside a warp: the picture through the warp chain's mesh over the part
  // of the surface it reaches, clipped by the warped clip outline; the bent
  // pixel grid over it in the wireframe view.
  void DrawWarpedPicture(const TPicData& state, const TBitmapComposeData& data, TDrawSurface& surface, bool wireframe);
  // 20 x 20 cells of the picture through Placement, Chain and View.
  void DrawWarpGrid(QPainter& painter, const TWarpChain& chain, const TAffineMatrix& placement,
                    const IMatrix& view) const;
  // ICmfSource: an image node with a copy of the composed bitmap, the
  // placement and the clip outline.
  void BuildOutputNode(TcmfGeneric& parent, float precision) override;

  // ---- Storage (image_shape_persist.cpp) ----
  TObjDataRec* GetDataRec() override { return &StoredRecord; }
  TStreamKinds GetStreamKinds() const override;
  bool SaveStream(TDataStream& stream, int32_t kind) override;
  // Null for another type code, an unreadable state or clip curve.
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  // ---- IGeoSource (image_shape_geometry.cpp) ----
  // The clip outline on the page; nothing without a clip curve.
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t caps) override;
  // 1, or 5 when the clip curve has more than 5 nodes.
  uint32_t GetCurveCaps() override;
  uint32_t GetGeometryCRC() override;

  // ---- ITextWrapSource (image_shape_geometry.cpp) ----
  // Box text flows around the image while its wrap mode (generic slot 3) is
  // set, at the distance of slot 4.
  bool GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) override;
  // The clip outline; without a clip curve the bounds as one closed curve.
  TRef<TCompoundGeo> GetWrapOutline() override;

  TObjDataRec StoredRecord;

 protected:
  ~TznImageShape() override;

 private:
  void MarkStateStale() { StoredRecord.Block(1) = 0; }
  // The clip curve as a closed geometric curve under State's placement.
  TGeoCurvePtr MakeClipGeo(const TPicData& state) const;
  void AttachMouseEditor(TCurveMouseEditor& editor);

  TRef<TPicData> PicData;
  TRef<TPicData> PreviewPicData;
  std::unique_ptr<TBaseCurve> ClipCurve;
  TRef<TRawImageData> ImageData;
  TRef<TRawImageData> MaskData;
  std::unique_ptr<TCurveMouseEditor> NodeEditor;
  TRef<IEditMode> EditMode;
  TRef<ILocalCurveEditor> LocalEditor;
  std::unique_ptr<TCurveMouseEditor> LocalMouseEditor;
  TCurveEditHandle EditHandle;
  TRef<TPreviewData_CurveEdit> PendingEdit;
  bool PendingRedo = true;
  mutable std::mutex ComposeLock;
  TRef<TBitmapComposeData> ComposeData;
};

// A new image object holding the picture and mask of Loaded, placed with
// its top-left at Origin and PixelSize millimetres a pixel, with the clip
// curve of its rectangle.
TRef<TznImageShape> NewImageObject(const TLoadedImage& loaded, const TPoint2D& origin = {0, 0}, float pixelSize = 1);

// Loads an image file into a new image object (see NewImageObject); null
// with the reason in Error when the file cannot be read.
TRef<TznImageShape> LoadImageFileAsObject(const std::string& fileName, std::string& error,
                                          const TPoint2D& origin = {0, 0}, float pixelSize = 1);

// Registers the image class under type code 101 with the link factory.
void RegisterImageLinkClass();

}  // namespace zn
