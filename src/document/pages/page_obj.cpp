/*
 * Puts a page into the document tree: names it, edits it with preview and undo, measures it,
 * stores it and paints its background. PageData is the committed state, and PreviewData is a copy
 * that exists from BeginPreview to EndPreview; GetPageData picks the one that property edits
 * reach. The undo record is the difference between the two, so CreatePreviewData has to run before
 * CommitPreview makes them one object. The joint bounds of the children are cached under
 * boundsLock_ until a status change drops them, and the paper size server is told which sizes are
 * in use.
 */
#include "document/pages/page_obj.h"

#include <QPainterPath>
#include <QPolygonF>

#include "document/def_props.h"
#include "document/doc_resource_list.h"
#include "document/document_work_space.h"
#include "document/fill_brush.h"
#include "document/fill_ref_use.h"
#include "document/pages/paper_size_lookup.h"
#include "document/persist/link_factory.h"
#include "drawing/draw_surface.h"
#include "drawing/link_tree_utils.h"
#include "foundation/data/data_list.h"
#include "foundation/data/param_changes_since.h"
#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"
#include "geometry/fill/fill_style.h"
#include "resources/paper_size_server.h"

namespace zn {
namespace {

// The child changes that can move the page's contents.
constexpr TznStatusFlags kContentChangeFlags = TznStatusFlags::FromBits(0x003FE800);
// Fill references $80000000..$8FFFFFFF paint nothing.
bool IsClearFillRef(int32_t ref) { return (static_cast<uint32_t>(ref) >> 28) == 8; }
// A change mask that touches the width or the height slot.
bool TouchesSize(uint32_t mask) {
  // Bit n of a mask stands for slot n; a change to the whole block counts as a size change too.
  return (mask & kWholeBlockMask) != 0 || (mask & ((1u << kPageWidthSlot) | (1u << kPageHeightSlot))) != 0;
}
// A bounds rectangle that is real: finite, proper and not a sentinel.
bool UsableBounds(const TRect2D& r) {
  constexpr float kLimit = 2147483647.0f;
  // Written as a negated less-than so that NaN, which fails every comparison, is rejected along
  // with infinity and huge values.
  for (float v : {r.Left, r.Top, r.Right, r.Bottom})
    if (!(std::fabs(v) < kLimit)) return false;
  return RectIsValid(r);
}
TRect2D MapAndGrow(TRect2D r, const IMatrix* matrix, float inflate) {
  // The matrix comes first, so inflate is measured in the units of the mapped rectangle and is not
  // scaled by the matrix.
  if (matrix) r = matrix->TransformRect(r);
  return RectInflate(r, inflate);
}

}  // namespace

const TLinkClass TznPageObj::LinkClass{"TznPageObj", &TznDrawShape::LinkClass, NewLinkOf<TznPageObj>};

TPageIconIndices& PageIconIndices() {
  // One set shared by all pages and returned by reference, so a change made through it shows in
  // every page's icon.
  static TPageIconIndices indices;
  return indices;
}

TznPageObj::TznPageObj() : PageData(MakeRef<TPageData>()) {
  SetExpanded(true);
  // The same code under which LoadLinkObj and RegisterPageLinkClass know a page.
  DataRec.TypeCode = kTypeCodePage;
}

// ---- Tree --------------------------------------------------------------------

std::string TznPageObj::GetDisplayName() const {
  const TZnLink* parent = GetParentLink();
  // Counted from 1 by position under the parent, with master pages in the same count; a page
  // without a parent gets 0. The third child, named Cover, reads: Page 3  "Cover".
  const int32_t number = (parent ? parent->IndexOfChild(this) : -1) + 1;
  std::string name = PageData->IsMasterPage() ? "Master Page " : "Page ";
  name += std::to_string(number);
  const std::u16string pageName = PageData->Name.GetText();
  if (!pageName.empty()) name += "  \"" + Utf16ToUtf8(pageName) + "\"";
  return name;
}

int32_t TznPageObj::GetIconIndex() const {
  const TPageIconIndices& icons = PageIconIndices();
  const bool active = HasStatus(sfActive, false);
  if (PageData->IsMasterPage()) return active ? icons.MasterActive : icons.Master;
  return active ? icons.Active : icons.Other;
}

std::string TznPageObj::GetHint(const TWorkSpace& units) const {
  return GetDisplayName() + "\r" + PaperSizeName + " " + units.FormatSize(GetPageWidth(), GetPageHeight(), kFormatAddSuffix);
}

bool TznPageObj::CanDrop(const TInterfaceList& items, uint8_t mode, bool) const {
  const int32_t kind = GetFirstLinkKind(items);
  if (kind <= 0) return false;
  // Modes 1 and 3 take only other pages, mode 2 only kinds numbered above a page's; any other mode
  // refuses.
  if (mode == 1 || mode == 3) return kind == kPageObjKind;
  return mode == 2 && kind > kPageObjKind;
}

void TznPageObj::Assign(const TZnLink& source) {
  TznDrawShape::Assign(source);
  const auto* page = dynamic_cast<const TznPageObj*>(&source);
  if (!page) return;
  // Cloned and not shared, so later edits to one page do not show in the other. A running preview
  // of the source is not taken over.
  PageData = ClonePageData(*page->PageData);
  ContentBounds = page->ContentBounds;
  ContentBoundsValid = page->ContentBoundsValid;
  DataRec = page->DataRec;
}

// ---- Status ------------------------------------------------------------------

void TznPageObj::DoStatusSet(TznStatusFlags flags) {
  TznDrawShape::DoStatusSet(flags);
  if (!flags.Contains(lsBoundsChanged)) return;
  {
    // GetPageRect fills the cache under the same lock, so the flag must not be cleared while it is
    // still adding up the children.
    const std::lock_guard<std::mutex> lock(boundsLock_);
    ContentBoundsValid = false;
  }
  Thumbnail.reset();
}

void TznPageObj::DoChildStatusSet(TznStatusFlags flags) {
  TznDrawShape::DoChildStatusSet(flags);
  // A child's change is passed on as a bounds change of the page itself, the flag on which
  // DoStatusSet drops the cached bounds and the thumbnail.
  if (flags.Intersects(kContentChangeFlags)) ChangeStatus({lsBoundsChanged}, true, true);
}

void TznPageObj::StatusNotify(TznStatusFlag flag) {
  TznDrawShape::StatusNotify(flag);
  if (flag == lsDeleting) {
    // Takes back the use counted when the page was added.
    AddPaperSizeUsage(false, -1);
    Thumbnail.reset();
  } else if (flag == lsAdded) {
    // Must come before the count: it may turn paper id -1 into a list index, and AddPaperSizeUsage
    // skips negative ids.
    UpdatePaperSize();
    AddPaperSizeUsage(false, 1);
  }
}

// ---- Properties ----------------------------------------------------------------

std::unique_ptr<TData> TznPageObj::GetPropData(int32_t id) { return GetPageData().GetPropData(id); }

bool TznPageObj::ExecutePropAction(int32_t id) { return IsPageProp(id) || TGroupFillStyle::HandlesDataID(id); }

bool TznPageObj::SetPropData(const TData* data) {
  if (!data) return false;
  TPageData& current = GetPageData();
  TFillPosInfo info;
  // An item takes one of three ways: texture data changes only the fill matrix, fill data changes
  // the fill reference, and the rest goes to ApplyProp, which tries the fill style only while the
  // page is selected.
  if (TFillStyle::IsTextureDataID(data->ID)) {
    GetFillPosInfo(InPreview, info);
    TAffineMatrix m;
    if (TFillStyle::ApplyTextureData(info, data, m)) current.Style.SetFillMatrix(m);
    return true;
  }
  const int32_t oldRef = current.Style.GetFillRef();
  int32_t ref = oldRef;
  if (!TFillStyle::ApplyFillData(data, ref)) return current.ApplyProp(data, HasStatus(sfSelected, true));
  current.Style.SetParam(kFillRefSlot, ref);
  TAffineMatrix m;
  // The fill matrix was made for the old fill. It is kept when the two references are compatible
  // and replaced by the one GetFillRefTransform supplies when they are not.
  if (ref != oldRef && !FillRefsCompatible(this, oldRef, ref) && GetFillRefTransform(this, m, ref))
    current.Style.SetFillMatrix(m);
  return true;
}

void TznPageObj::GetPropList(TDataList& list, uint8_t flags) {
  TznDrawShape::GetPropList(list, flags);
  const bool onlyExisting = (flags & 1) != 0;
  const TPageData& data = GetPageData();
  PublishPageProps(data, list, onlyExisting);
  // An unselected page lists no fill properties, the same condition under which SetPropData
  // withholds the fill style.
  if (!HasStatus(sfSelected, true)) return;
  data.Style.PublishData(list, onlyExisting);
  TFillPosInfo info;
  GetFillPosInfo(InPreview, info);
  TFillStyle::PublishTextureData(info, list, onlyExisting);
}

// ---- Preview -------------------------------------------------------------------

void TznPageObj::BeginPreview() {
  TznDrawShape::BeginPreview();
  PreviewData = ClonePageData(*PageData);
  // The clone brings the masks of PageData along. Cleared here, they show just what this preview
  // has changed, which is what PreviewUpdated goes by.
  PreviewData->ClearChangeMasks();
}

void TznPageObj::EndPreview() {
  // Drops only this reference. After CommitPreview PageData holds the same object, which lives on;
  // without a commit the edits are gone.
  PreviewData.Reset();
  TznDrawShape::EndPreview();
}

void TznPageObj::PreviewUpdated(bool interactive) {
  if (!InPreview || !PreviewData) return;
  // Both masks are read before UpdatePaperSize, which may itself write the paper size slot.
  const uint32_t styleMask = PreviewData->Style.ChangeMask;
  const uint32_t sizeMask = PreviewData->Size.ChangeMask;
  TznStatusFlags flags{lsNewSelFlag};
  if (!interactive) {
    Thumbnail.reset();
    if (styleMask != 0) {
      AddRedrawArea(GetPreviewDrawBounds(nullptr, 0));
      flags += {lsChangedDrw};
    }
    if (sizeMask != 0) {
      if (TouchesSize(sizeMask)) {
        AddRedrawArea(GetPreviewDrawBounds(nullptr, 0));
        // UpdatePaperSize works on the preview data here and may find a list index for it. Then
        // the use moves from the old paper, still in PageData, to the new one; for a change from
        // index 2 to 5, 2 loses one and 5 gains one. After a commit both calls would reach the
        // same data.
        UpdatePaperSize();
        AddPaperSizeUsage(false, -1);
        AddPaperSizeUsage(true, 1);
        flags += {lsChangingGeo, lsChangedDrw, lsChangedGeo};
      } else {
        flags += {lsChangedDrw, lsChangedGeo};
      }
    }
  } else if (sizeMask != 0) {
    if (TouchesSize(sizeMask)) AddRedrawArea(GetPreviewDrawBounds(nullptr, 0));
    // While the user is still dragging, only the changing flags are raised. The thumbnail and the
    // paper counts wait for the final call, and a change of fill alone raises just lsNewSelFlag.
    flags = {lsNewSelFlag, lsChangingDrw, lsChangingGeo};
  }
  ChangeStatus(flags, true, true);
}

void TznPageObj::ApplyPreviewData(TPreviewData* data, bool redo) {
  auto* params = dynamic_cast<TPreviewData_ParamChanges*>(data);
  if (!params) {
    TznDrawShape::ApplyPreviewData(data, redo);
    return;
  }
  // Undo and redo write to the preview data, so BeginPreview must have run, and the result reaches
  // PageData only through CommitPreview.
  if (!PreviewData || !params->Changes) return;
  TParamObj* blocks[] = {&PreviewData->Style, &PreviewData->Name, &PreviewData->Size};
  for (int32_t i = 0; i < params->Changes->GetCount(); ++i) {
    const TParamChanges* change = params->Changes->GetItem(i);
    // Each change finds its block by type id; one that matches none of the three is passed over.
    for (TParamObj* block : blocks)
      if (change->TypeID == block->TypeID) block->ApplyChanges(change, redo);
  }
  MarkStreamStale();
}

TRef<TPreviewData> TznPageObj::CreatePreviewData() {
  if (!PreviewData) return nullptr;
  auto changes = std::make_unique<TParamListChanges>();
  changes->Add(ChangesSince(PreviewData->Style, PageData->Style));
  changes->Add(ChangesSince(PreviewData->Name, PageData->Name));
  changes->Add(ChangesSince(PreviewData->Size, PageData->Size));
  // Blocks that are all unchanged give no undo record.
  if (changes->GetCount() == 0) return nullptr;
  MarkStreamStale();
  return MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(changes));
}

void TznPageObj::CommitPreview() {
  // PageData takes over the preview object itself, not a copy, so until EndPreview an edit to one
  // is an edit to both.
  if (PreviewData) PageData = PreviewData;
  TznDrawShape::CommitPreview();
}

// ---- Bounds --------------------------------------------------------------------

TRect2D TznPageObj::GetPageRect() const {
  // Gives the joint bounds of the children, not the paper's rectangle. The lock is held during the
  // whole walk and std::mutex is not recursive, so a child's GetBounds must not call back here or
  // raise lsBoundsChanged on this page.
  const std::lock_guard<std::mutex> lock(boundsLock_);
  if (ContentBoundsValid) return ContentBounds;
  ContentBoundsValid = true;
  ContentBounds = kEmptyShapeRect;
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    const TRef<ISizeable> sizeable = Supports<ISizeable>(GetChildObj(i));
    // Children that cannot report a size add nothing; with no usable child the result stays
    // kEmptyShapeRect.
    if (!sizeable) continue;
    const TRect2D r = sizeable->GetBounds(nullptr);
    if (UsableBounds(r)) ContentBounds = RectUnion(ContentBounds, r);
  }
  return ContentBounds;
}

TRect2D TznPageObj::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  float bleed = PageData->Size.GetFloat(kPageBleedSlot);
  // The larger bleed is used so that the area covers the page both before and during the preview:
  // 3 stored and 5 previewed give 5.
  if (PreviewData) bleed = std::max(bleed, PreviewData->Size.GetFloat(kPageBleedSlot));
  const TRect2D page = RectInflate({0, 0, GetPageWidth(), GetPageHeight()}, bleed);
  return MapAndGrow(RectUnion(page, GetPageRect()), matrix, inflate);
}

TRect2D TznPageObj::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  if (!PreviewData) return GetDrawBounds(matrix, inflate);
  const TRect2D page{0, 0, PreviewData->GetWidth(), PreviewData->GetHeight()};
  return MapAndGrow(RectUnion(page, GetPageRect()), matrix, inflate);
}

bool TznPageObj::GetShapeBounds(bool, TRect2D& r, const IMatrix* matrix) const {
  // The bare page, without bleed or contents, unlike GetDrawBounds.
  r = {0, 0, GetPageWidth(), GetPageHeight()};
  if (matrix) r = matrix->TransformRect(r);
  return true;
}

TznPageObj* TznPageObj::GetMasterPage() const {
  const TZnLink* parent = GetParentLink();
  if (!parent || !PageData->Size.GetBool(kPageShowMasterSlot)) return nullptr;
  // The slot counts from 0 among all children of the parent. The cast turns a child that is not a
  // page into null, and the check below keeps a page from being its own master.
  auto* master = dynamic_cast<TznPageObj*>(parent->GetChildObj(PageData->Size.GetInt(kPageMasterIndexSlot)));
  return master == this ? nullptr : master;
}

// ---- Page data -----------------------------------------------------------------

TPageData& TznPageObj::GetPageData() const { return InPreview && PreviewData ? *PreviewData : *PageData; }

// Goes by the caller's flag and not by InPreview, so the old and new state can both be reached
// during a preview.
TPageData& TznPageObj::ChosenData(bool preview) const { return preview && PreviewData ? *PreviewData : *PageData; }

void TznPageObj::SetPageData(TRef<TPageData> data) {
  // The object is shared with the caller, not cloned. Null is ignored, so PageData is not emptied
  // this way.
  if (data && data != PageData) PageData = std::move(data);
}

void TznPageObj::SetThumbnail(std::unique_ptr<TBitmap32> bitmap) { Thumbnail = std::move(bitmap); }

void TznPageObj::UpdatePaperSize() {
  TPageData& data = GetPageData();
  const int32_t id = data.Size.GetInt(kPagePaperSizeSlot);
  const float width = data.GetWidth(), height = data.GetHeight();
  // A negative id means the size was set by hand or just loaded. If the server lists a matching
  // paper, its index and name are taken; otherwise the id stays negative and the formatted
  // measurements serve as the name.
  if (id < 0) {
    const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer();
    if (!server) return;
    const int32_t found = server->IndexOfSize(width, height);
    // Without a current document the server has no list to add the size to.
    const TStoredPaperSize* item = server->GetActivePaperSize(found);
    if (item) {
      data.Size.SetInt(kPagePaperSizeSlot, found);
      PaperSizeId = found;
    }
    // PaperSizeId remembers the paper the name was made for, so an unchanged id needs no new
    // lookup.
    PaperSizeName = item ? item->GetName() : DocumentWorkSpace(this).FormatSize(width, height, kFormatDecimalOnly);
  } else if (id != PaperSizeId) {
    PaperSizeId = id;
    PaperSizeName = GetPaperSizeName(id);
    if (PaperSizeName.empty()) PaperSizeName = DocumentWorkSpace(this).FormatSize(width, height, kFormatDecimalOnly);
  }
}

void TznPageObj::AddPaperSizeUsage(bool preview, int32_t delta) {
  const int32_t id = ChosenData(preview).Size.GetInt(kPagePaperSizeSlot);
  // A size outside the list has no entry to count.
  if (id < 0) return;
  if (const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer()) server->AddUsage(id, delta);
}

// ---- Persistence -----------------------------------------------------------------

bool TznPageObj::SaveStream(TDataStream& stream, int32_t kind) {
  // The committed state is saved even during a preview, and a count of 0 bytes means failure.
  return kind == 1 && PageData->SaveCounted(stream) > 0;
}

bool TznPageObj::LoadStream(TDataStream& stream, int32_t kind) {
  if (kind != 1 || !PageData->LoadFromStream(stream)) return false;
  // The stored index is dropped in favour of the measurements: UpdatePaperSize finds the paper
  // again from the width and height once the page is added.
  PageData->Size.SetInt(kPagePaperSizeSlot, -1);
  return true;
}

TRef<TZnLink> TznPageObj::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  return LoadLinkByProtocol<TznPageObj>(rec, server, kTypeCodePage, StreamKinds({1}));
}

void RegisterPageLinkClass() { RegisterLinkClass<TznPageObj>(kTypeCodePage); }

// ---- Resources and fill ----------------------------------------------------------

void TznPageObj::CollectResources(TDocResourceList& list) { list.AddFillRef(PageData->Style.GetFillRef()); }

void TznPageObj::TranslateResources(const TDocResourceList& list) {
  // Swaps the reference that CollectResources handed in for the one the list now gives for it.
  PageData->Style.SetParam(kFillRefSlot, list.TranslateFillRef(PageData->Style.GetFillRef()));
}

int32_t TznPageObj::GetFillRef(bool preview) { return ChosenData(preview).Style.GetFillRef(); }

TRef<ISharedObj> TznPageObj::GetSharedStyle(bool preview) { return ChosenData(preview).Style.MakeSharedCopy(); }

// The page reports the data it shows, whatever the flag.
void TznPageObj::GetFillPosInfo(bool, TFillPosInfo& info) {
  const TPageData& data = GetPageData();
  info = TFillPosInfo{};
  info.FillRef = data.Style.GetFillRef();
  info.FillFlags = data.Style.GetFillFlags();
  info.FillMatrix = data.Style.GetFillMatrix();
  // The page is its own coordinate origin, so its bounds start at 0, 0 and the object matrix keeps
  // its default.
  info.Bounds = {0, 0, data.GetWidth(), data.GetHeight()};
  info.TextureBounds = SquareRect(info.Bounds);
  info.ObjectMatrix = TAffineMatrix{};
}

bool TznPageObj::SetFillMatrix(const TAffineMatrix& m, bool preview) {
  ChosenData(preview).Style.SetFillMatrix(m);
  return true;
}

bool TznPageObj::SetFillRef(int32_t ref, bool preview) {
  ChosenData(preview).Style.SetParam(kFillRefSlot, ref);
  return true;
}

// ---- Drawing -------------------------------------------------------------------

void TznPageObj::DrawNormal(TDrawSurface& surface) {
  if (surface.IsAborted() || IsClearFillRef(PageData->Style.GetFillRef()) || !surface.Graphics) return;
  const TRef<TBorrowedFillBrush> brush = CreateFillBrush(this, false, surface.DeviceRectF, surface.Matrix.get());
  if (!brush) return;
  const TRect2D r = RectInflate({0, 0, GetPageWidth(), GetPageHeight()}, PageData->Size.GetFloat(kPageBleedSlot));
  QPolygonF corners;
  // Each corner is mapped by itself, so the outline also fits under a matrix that turns or slants
  // the page.
  for (const TPoint2D& p : {TPoint2D{r.Left, r.Top}, TPoint2D{r.Right, r.Top}, TPoint2D{r.Right, r.Bottom},
                            TPoint2D{r.Left, r.Bottom}}) {
    const TPoint2D q = surface.Matrix->TransformPt(p);
    corners << QPointF(q.X, q.Y);
  }
  QPainterPath path;
  path.addPolygon(corners);
  // QPainterPath::addPolygon leaves the outline open, so the last side is closed here.
  path.closeSubpath();
  brush->FillPath(surface.Graphics.get(), &path);
}

void ApplyNewPageDefaults(TznPageObj& page) {
  TPageSizeObj& size = page.PageData->Size;
  // The slot's present value is the fallback in each case, so a missing setting leaves the page's
  // own default in place.
  size.SetBool(kPageBorderSlot, DefPropBool(kNewPageBorderSetting, size.GetBool(kPageBorderSlot)));
  size.SetFloat(kPageBleedSlot, DefPropFloat(kNewPageBleedSetting, size.GetFloat(kPageBleedSlot)));
  size.SetInt(kPageCropMarksSlot, DefPropInt(kNewPageCropMarksSetting, size.GetInt(kPageCropMarksSlot)));
}

}  // namespace zn
