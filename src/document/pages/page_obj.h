#pragma once
// TznPageObj: one page of a document, a child of the document's page list;
// the objects drawn on the page are its children. Its state is a TPageData
// (size, paper size, background fill, bleed, crop marks, border, name,
// master-page settings); during a live preview a copy of it is edited and
// then committed or dropped. The page also caches the bounds of its contents
// and a thumbnail.
//
// Paper sizes: when the page is added to a document (lsAdded) it finds its
// paper size from its width and height and counts one use of it; when it is
// deleted (lsDeleting) it gives that use back.
//
// Stored as type code 203 with stream kind 1 (its TPageData).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "document/pages/page_data.h"
#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "drawing/shapes/draw_shape.h"
#include "drawing/shapes/editing_interfaces.h"
#include "foundation/bitmap/bitmap32.h"
#include "geometry/fill/fill_placement.h"

namespace zn {

// The object kind of pages in the link tree.
inline constexpr int32_t kPageObjKind = 3;
// The frame drawn around a thumbnail.
inline constexpr TColor32 kThumbnailFrameColor = 0xFF998888;
// The layer capabilities of a page: bits 1 and 2 (edit modes test bit 2).
inline constexpr uint8_t kPageLayerCaps = 6;

// Image indexes of the page icons in the object tree; -1 until start-up
// assigns them.
struct TPageIconIndices {
  int32_t MasterActive = -1;
  int32_t Master = -1;
  int32_t Active = -1;
  int32_t Other = -1;
};
TPageIconIndices& PageIconIndices();

class TznPageObj : public TznDrawShape,
                   public IPersistantLink,
                   public IResourceUser,
                   public IEditableLayer,
                   public IFilledObj,
                   public IShapeBoundsInfo {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // Expanded, default state, type code 203, no paper size looked up yet.
  TznPageObj();

  // ---- Tree ----
  // "Page n" (n its 1-based place), "Master Page n" for a master page, then
  // two blanks and the name in double quotes when it has one.
  std::string GetDisplayName() const override;
  int32_t GetIconIndex() const override;
  // Display name, CR, paper size name, a blank, the size with its unit.
  std::string GetHint(const TWorkSpace& units) const override;
  int32_t GetObjKind() const override { return kPageObjKind; }
  bool CanDrag() const override { return true; }
  // Pages go above (1) or below (3) a page; objects onto it (2).
  bool CanDrop(const TInterfaceList& items, uint8_t mode, bool isMove) const override;
  void Assign(const TZnLink& source) override;

  // ---- Status ----
  void DoStatusSet(TznStatusFlags flags) override;
  void DoChildStatusSet(TznStatusFlags flags) override;
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Properties (Flags bit 0: only update properties already listed) ----
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;

  // ---- Preview ----
  void BeginPreview() override;
  void EndPreview() override;
  // Interactive: the change is still being dragged or typed.
  void PreviewUpdated(bool interactive) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;

  // ---- Drawing ----
  // The background fill over the page grown by its bleed.
  void DrawNormal(TDrawSurface& surface) override;
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;

  // ---- Page ----
  // The preview copy while a preview runs, else the stored data.
  TPageData& GetPageData() const;
  float GetPageWidth() const { return PageData->GetWidth(); }
  float GetPageHeight() const { return PageData->GetHeight(); }
  void SetPageWidth(float value) { PageData->SetWidth(value); }
  void SetPageHeight(float value) { PageData->SetHeight(value); }
  // Takes Data (null is ignored).
  void SetPageData(TRef<TPageData> data);
  // Null drops the thumbnail.
  void SetThumbnail(std::unique_ptr<TBitmap32> bitmap);
  const TBitmap32* GetThumbnail() const { return Thumbnail.get(); }
  // The union of the children's bounds (the empty rectangle without any).
  TRect2D GetPageRect() const;
  // The sibling shown as master page under this one; null when none is
  // chosen, the index is no sibling, or it is the page itself.
  TznPageObj* GetMasterPage() const;
  // The page drawn into a bitmap of at most MaxWidth x MaxHeight pixels on
  // Background, with a frame; null for a page without width or height.
  std::unique_ptr<TBitmap32> RenderThumbnail(int32_t maxWidth, int32_t maxHeight, TColor32 background);
  // Finds the paper size of the current data and its name.
  void UpdatePaperSize();
  // Adds Delta uses of the paper size of the stored (or, Preview, the
  // preview) data, when it has one.
  void AddPaperSizeUsage(bool preview, int32_t delta);

  // ---- IPersistantLink ----
  TObjDataRec* GetDataRec() override { return &DataRec; }
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1}); }
  bool SaveStream(TDataStream& stream, int32_t kind) override;
  // Reads stream kind 1 into the stored data; the paper size is looked up
  // again when the page is added.
  bool LoadStream(TDataStream& stream, int32_t kind);
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  // ---- IResourceUser ----
  void CollectResources(TDocResourceList& list) override;
  void PrepareResources() override {}
  void TranslateResources(const TDocResourceList& list) override;

  // ---- IEditableLayer ----
  uint8_t GetLayerCaps() override { return kPageLayerCaps; }
  TRef<IznLinkObj> GetLayerLink() override { return TRef<IznLinkObj>(this); }

  // ---- IFilledObj (the flag chooses the preview copy) ----
  int32_t GetFillRef(bool preview) override;
  TRef<ISharedObj> GetSharedStyle(bool preview) override;
  void GetFillPosInfo(bool preview, TFillPosInfo& info) override;
  bool SetFillMatrix(const TAffineMatrix& m, bool preview) override;
  bool SetFillRef(int32_t ref, bool preview) override;

  // ---- IShapeBoundsInfo ----
  bool GetShapeBounds(bool preview, TRect2D& r, const IMatrix* matrix) const override;
  std::string GetDescription() const override { return GetDisplayName(); }

  TRef<TPageData> PageData;
  TRef<TPageData> PreviewData;
  TObjDataRec DataRec;
  std::string PaperSizeName;
  int32_t PaperSizeId = -1;
  // Filled on first use after a change; painters may ask from their threads.
  mutable TRect2D ContentBounds = kEmptyShapeRect;
  mutable bool ContentBoundsValid = false;
  std::unique_ptr<TBitmap32> Thumbnail;

 protected:
  ~TznPageObj() override = default;

 private:
  TPageData& ChosenData(bool preview) const;
  // The stored stream no longer matches the state.
  void MarkStreamStale() { DataRec.Block(1) = 0; }

  mutable std::mutex boundsLock_;
};

// Draws Link (DrawSelf) and its drawable children into Bitmap through
// Matrix, over what the bitmap holds; guides (kind 112) only WithGuides.
void RenderLinkToBitmap(IznLinkObj* link, TBitmap32& bitmap, const IMatrix* matrix, bool drawSelf, bool withGuides);
// The default border, bleed and crop marks of a new page from the settings
// 300038 to 300040, each falling back to the page's present value.
void ApplyNewPageDefaults(TznPageObj& page);
// Registers the page class under type code 203 with the link factory.
void RegisterPageLinkClass();

}  // namespace zn
