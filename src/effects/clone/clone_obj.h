#pragma once
// TZnCloneObj: a document object that shows a live copy of another object,
// its source, or of a whole master page. It keeps no geometry of its own:
// drawing, bounds, hits, curves and flattening all ask the source, so every
// change of the source shows in the clone at once.
//
// Kinds (object kind 100 + kind): 0 "Clone" one copy, 1 "Clone Matrix"
// copies in columns and rows filling a rectangle, 2 "Clone Circle" copies
// around a circle, 3 "Clone Page" all objects of a master page. Stored as
// type code 300, stream kind 1; the source is found again by its link
// number after loading (the file keeps the number beside the record).
//
// While the source is missing, deleted or has no size the clone draws,
// hits, lists and flattens nothing (a page clone of a page that is not a
// master page draws a grey box).
#include <cstdint>
#include <string>
#include <vector>

#include "document/persist/persistant_link.h"
#include "document/shapes/geo_source.h"
#include "document/shapes/special_objects.h"
#include "drawing/shapes/editable_shape.h"
#include "effects/clone/clone_data.h"
#include "effects/clone/clone_layout.h"
#include "geometry/fill/fill_placement.h"

namespace zn {

class TznPageObj;

inline constexpr int32_t kCloneObjKindBase = 100;

class TZnCloneObj : public TznEditableShape,
                    public IPersistantLink,
                    public IFlattenClone,
                    public IGeoSource,
                    public IFilledObj {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // Unbound, kind 2 (circle), type code 300.
  TZnCloneObj();

  // Binds Source (which must offer ISizeable; a page for kind 3): its link
  // number becomes the clone's source link number and its current bounds
  // the reference of the copies' size. Nothing for the present source.
  void SetSource(TZnLink* source);
  TZnLink* GetSource() const { return Source.get(); }
  // Finds the source again by its link number when the tree changed; true
  // when a source that is in the tree and not being deleted is bound.
  bool ResolveSource();
  // The source as it may be used now without looking it up again (const:
  // painters ask on worker threads).
  TZnLink* UsableSource() const;
  // A page clone whose page is no master page and whose source page is.
  bool PageCloneValid() const;
  void SetCloneData(TRef<TCloneData> data);
  TCloneData& GetState(bool preview) const { return preview && PreviewData ? *PreviewData : *CloneData; }

  // The frame and the layout of the copies now; false when either fails.
  bool ComputeLayout(bool preview, TCloneFrame& frame, TCloneLayout& layout) const;
  // The full transforms of the copies (frame, layout, placement).
  std::vector<TAffineMatrix> CopyTransforms(bool preview) const;

  // ---- Tree ----
  std::string GetDisplayName() const override;
  int32_t GetObjKind() const override;
  void Assign(const TZnLink& source) override;
  void DoChildStatusSet(TznStatusFlags flags) override;
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Bounds and placement ----
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override;
  TRect2D GetBounds(const IMatrix* matrix) const override;
  TRect2D GetPreviewLocalBounds() const override;
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override;
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;

  // ---- Drawing and editing (clone_draw.cpp) ----
  void Draw(TDrawSurface& surface) override;
  uint16_t GetEditFlags() override;
  bool SupportsEditMode(int32_t mode) override;
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) override;
  std::vector<TRef<TZnLink>> Flatten() override;
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t mask) override;
  uint32_t GetCurveCaps() override { return 7; }
  uint32_t GetGeometryCRC() override { return 0; }

  // ---- Properties, fill and preview (clone_props.cpp) ----
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;
  int32_t GetFillRef(bool alt) override;
  TRef<ISharedObj> GetSharedStyle(bool alt) override;
  void GetFillPosInfo(bool alt, TFillPosInfo& info) override;
  bool SetFillMatrix(const TAffineMatrix& m, bool alt) override;
  bool SetFillRef(int32_t ref, bool alt) override;
  void BeginPreview() override;
  void EndPreview() override;
  void PreviewUpdated(bool invalidate) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;

  // ---- IPersistantLink ----
  TObjDataRec* GetDataRec() override { return &StoredRecord; }
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1}); }
  bool SaveStream(TDataStream& stream, int32_t kind) override;
  bool LoadStream(TDataStream& stream, int32_t kind);
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  TRef<TCloneData> CloneData;
  TRef<TCloneData> PreviewData;
  int32_t CloneKind = kCloneCircle;
  TObjDataRec StoredRecord;
  TRef<TZnLink> Source;
  TTriPoints SourceCorners{};
  TAffineMatrix SourcePlacement;
  TRect2D SourceBox{};
  float RefSize = 0;

 protected:
  ~TZnCloneObj() override;

 private:
  void MarkStreamStale() { StoredRecord.Block(1) = 0; }
  void SetSourcePage(TznPageObj* page);
  // The source's bounds B (preview bounds when asked; the page rectangle).
  bool SourceBounds(bool preview, TRect2D& b) const;
  TRect2D LayoutLocal(bool preview) const;
  TRect2D PlacedBounds(bool preview, const IMatrix* matrix) const;
  void DrawCopies(TDrawSurface& surface, bool preview);
  void DrawPreviewFrames(TDrawSurface& surface);
  // Kind 1 and 2 property changes; true when handled.
  bool SetLayoutProp(const TData& data, TCloneData& target);
  // A circle clone's base sizes are its radius and gap angle: its width and
  // height are those of its ring of copies, which a new width or height
  // scales. True when Data is one of them.
  bool SetRingSize(const TData& data, TCloneData& target);
};

// Registers the clone under type code 300 with the link factory.
void RegisterCloneLinkClass();
// A new clone of Kind showing Source; null when it does not take the
// source (no size, a clone, a page for kinds 0 to 2).
TRef<TZnLink> MakeCloneOf(TZnLink* source, int32_t kind);

}  // namespace zn
