/*
 * Binds a clone to its source, keeps that binding current, and works out where the copies stand
 * and what area they cover. SetSource records the source's link number and its size at that
 * moment; ResolveSource looks the number up again when the pointer no longer fits. Placed bounds
 * and copy transforms run through ComputeLayout, which combines the source's current bounds, the
 * recorded RefSize and the clone's state. LoadStream restores the record without a source, which
 * ResolveSource then has to find, for instance on lsAdded.
 */
#include "effects/clone/clone_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/pages/page_obj.h"
#include "document/persist/link_factory.h"
#include "drawing/link_numbers.h"
#include "foundation/stream/guarded_stream_io.h"
#include "geometry/geometry_stream_io.h"
#include "geometry/matrix_obj.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// LoadStream reads both tags but compares neither, so a reader depends on the order of the fields,
// not on this text.
constexpr char kCloneObjectTag[] = "<TZnCloneObj>";
constexpr char kCloneObjectEndTag[] = "</TznCloneObj>";
// A child change that moves or redraws the clone's copies.
constexpr TznStatusFlags kCloneChildChangeFlags{lsBoundsChanged, lsChangingDrw, lsChangingGeo, lsChangingPos,
                                           lsDeleting,      lsChangingLink, lsChangedDrw,  lsChangedGeo,
                                           lsChangedPos,    lsAdded,        lsChangedLink};
constexpr TznStatusFlags kSourceChangeFlags{lsChangingDrw, lsChangingGeo, lsChangingPos,
                                            lsChangedDrw,  lsChangedGeo,  lsChangedPos};

TznPageObj* PageOf(const TZnLink* link) {
  for (TZnLink* p = link ? link->GetParentLink() : nullptr; p; p = p->GetParentLink())
    if (auto* page = dynamic_cast<TznPageObj*>(p)) return page;
  return nullptr;
}

bool IsPageSourceKind(int32_t kind) { return kind == kClonePage; }

// The three corners as six singles, as a matrix is stored.
void WriteTriPoints(TStream& s, const TTriPoints& t) {
  for (const TPoint2D& p : {t.P0, t.P1, t.P2}) WritePoint(s, p);
}

TTriPoints ReadTriPoints(TStream& s) {
  TTriPoints t;
  for (TPoint2D* p : {&t.P0, &t.P1, &t.P2}) *p = ReadPoint(s);
  return t;
}

}  // namespace

const TLinkClass TZnCloneObj::LinkClass{"TZnCloneObj", &TznEditableShape::LinkClass, NewLinkOf<TZnCloneObj>};

// CloneData exists from the start, because the other methods use it without a null check;
// SetCloneData keeps this up by ignoring null.
TZnCloneObj::TZnCloneObj() : CloneData(MakeRef<TCloneData>()) { StoredRecord.TypeCode = kTypeCodeClone; }

TZnCloneObj::~TZnCloneObj() = default;

// ---- Binding the source -----------------------------------------------------------

void TZnCloneObj::SetSource(TZnLink* source) {
  // Binding the same object again keeps the clone's placement and base sizes. Any other call drops
  // the old source first, so a source turned down below leaves the clone unbound, which
  // MakeCloneOf reads as failure.
  if (source && source == Source.get()) return;
  Source.Reset();
  if (!source) return;
  if (IsPageSourceKind(CloneKind)) {
    if (auto* page = dynamic_cast<TznPageObj*>(source)) SetSourcePage(page);
    return;
  }
  const auto* sizeable = dynamic_cast<const ISizeable*>(source);
  if (!sizeable || dynamic_cast<TZnCloneObj*>(source) || dynamic_cast<TznPageObj*>(source)) return;
  // A link number of 0 means none yet. The source needs one, because UsableSource and
  // ResolveSource recognise it by number.
  if (source->GetLinkNumber() == 0) source->SetLinkNumber(NextLinkNumber());
  SetSrcLinkNumber(source->GetLinkNumber());
  SourcePlacement = sizeable->GetPlacement();
  // SourceBox is used here for the local bounds and overwritten with the size of the document
  // bounds a few lines on, so the corners have to be taken from it now. They go through the
  // placement first and through toBox after that.
  SourceBox = sizeable->GetLocalBounds();
  SourceCorners = RectToTriPoints(SourceBox);
  for (TPoint2D* p : {&SourceCorners.P0, &SourceCorners.P1, &SourceCorners.P2})
    *p = AffineTransformPt(SourcePlacement, *p);
  const TRect2D b = sizeable->GetBounds(nullptr);
  const float w = b.Right - b.Left;
  const float h = b.Bottom - b.Top;
  SourceBox = {0, 0, w, h};
  TAffineMatrix toBox;
  AffineRectToRect(b, SourceBox, toBox);
  for (TPoint2D* p : {&SourceCorners.P0, &SourceCorners.P1, &SourceCorners.P2}) *p = AffineTransformPt(toBox, *p);
  RefSize = std::max(w, h);
  // A new clone starts where its source is: the first copy over the source,
  // a circle array around it.
  const TPoint2D at = CloneKind == kCloneCircle ? TPoint2D{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}
                                                : TPoint2D{b.Left, b.Top};
  CloneData->SetPlacement(TAffineMatrix{at.X, at.Y, 1, 0, 0, 1});
  if (CloneKind == kCloneMatrix) {
    // A new matrix normally starts with one tile: a source 20 wide has a frame of 20, and 21 / 20
    // is cut to 1. A source 1 wide starts with two, since the added unit holds another.
    CloneData->SetBase(0, w + 1);
    CloneData->SetBase(1, h + 1);
  } else if (CloneKind == kCloneCircle) {
    // The tangent of 45 degrees is 1, so the radius is half the width plus 1. For a width of 20
    // that is 11, and the circle layout then fits 4 copies.
    CloneData->SetBase(0, static_cast<float>(w / (2 * std::tan(std::numbers::pi / 4)) + 1));
    CloneData->SetBase(1, 0);
  } else {
    CloneData->SetBase(0, 1);
    CloneData->SetBase(1, 1);
  }
  Source = TRef<TZnLink>(source);
}

// Sets no placement, so the clone stays where its state puts it.
void TZnCloneObj::SetSourcePage(TznPageObj* page) {
  if (page->GetLinkNumber() == 0) page->SetLinkNumber(NextLinkNumber());
  SetSrcLinkNumber(page->GetLinkNumber());
  SourcePlacement = TAffineMatrix{};
  SourceBox = {0, 0, page->GetPageWidth(), page->GetPageHeight()};
  SourceCorners = RectToTriPoints(SourceBox);
  RefSize = std::max(SourceBox.Right, SourceBox.Bottom);
  CloneData->SetBase(0, 1);
  CloneData->SetBase(1, 1);
  Source = TRef<TZnLink>(page);
}

// Tests the binding without changing it. The number must still match, and a source that has left
// the tree or is being deleted no longer counts, even though Source still holds it.
TZnLink* TZnCloneObj::UsableSource() const {
  TZnLink* source = Source.get();
  if (!source || source->GetLinkNumber() != GetSrcLinkNumber()) return nullptr;
  if (!source->GetParentLink() || source->HasStatus(lsDeleting, false)) return nullptr;
  return source;
}

bool TZnCloneObj::ResolveSource() {
  TznPageObj* ownPage = PageOf(this);
  // The bound source is kept when it stands where it should: a page clone's source must not be the
  // clone's own page, an object must be on that page. An object clone moved to another page
  // therefore drops its source and looks for the same number there. A clone without a parent has
  // no page to compare with and keeps its source.
  if (Source && Source->GetLinkNumber() == GetSrcLinkNumber()) {
    const bool page = IsPageSourceKind(CloneKind);
    if (!GetParentLink() || (page && Source.get() != ownPage) || (!page && PageOf(Source.get()) == ownPage))
      return UsableSource() != nullptr;
  }
  Source.Reset();
  if (GetSrcLinkNumber() < 1 || !ownPage) return false;
  TZnLink* found = nullptr;
  if (IsPageSourceKind(CloneKind)) {
    if (TZnLink* pages = ownPage->GetParentLink())
      for (int32_t i = 0; i < pages->GetChildCount() && !found; ++i)
        if (TZnLink* p = pages->GetChildObj(i); p && p->GetLinkNumber() == GetSrcLinkNumber()) found = p;
  } else {
    found = ownPage->FindByLinkNumber(GetSrcLinkNumber(), true);
  }
  if (!found || found == this) return false;
  Source = TRef<TZnLink>(found);
  return UsableSource() != nullptr;
}

bool TZnCloneObj::PageCloneValid() const {
  const auto* source = dynamic_cast<const TznPageObj*>(UsableSource());
  const TznPageObj* own = PageOf(this);
  // Only a master page may be shown, and not by a clone that itself stands on a master page. A
  // clone on no page passes the second test.
  return source && source->PageData->IsMasterPage() && !(own && own->PageData->IsMasterPage());
}

void TZnCloneObj::SetCloneData(TRef<TCloneData> data) {
  if (data) CloneData = std::move(data);
}

// ---- Layout -------------------------------------------------------------------------

bool TZnCloneObj::SourceBounds(bool preview, TRect2D& b) const {
  TZnLink* source = UsableSource();
  if (!source) return false;
  if (const auto* page = dynamic_cast<const TznPageObj*>(source)) {
    b = {0, 0, page->GetPageWidth(), page->GetPageHeight()};
    return true;
  }
  const auto* sizeable = dynamic_cast<const ISizeable*>(source);
  if (!sizeable) return false;
  b = preview ? sizeable->GetPreviewBounds(nullptr) : sizeable->GetBounds(nullptr);
  return true;
}

bool TZnCloneObj::ComputeLayout(bool preview, TCloneFrame& frame, TCloneLayout& layout) const {
  TRect2D b;
  // The current bounds are scaled to the recorded RefSize: a source bound at 100 and since grown
  // to 200 is drawn at half size.
  if (!SourceBounds(preview, b) || !MakeCloneFrame(b, RefSize, frame)) return false;
  const TCloneData& state = GetState(preview);
  return CloneLayoutOf(CloneKind, frame, state.Base(0), state.Base(1), layout);
}

std::vector<TAffineMatrix> TZnCloneObj::CopyTransforms(bool preview) const {
  TCloneFrame frame;
  TCloneLayout layout;
  std::vector<TAffineMatrix> copies;
  // Without a layout the list is empty, so callers draw and hit nothing and need no test of their
  // own.
  if (!ComputeLayout(preview, frame, layout)) return copies;
  const TAffineMatrix placement = GetState(preview).GetPlacement();
  for (const TAffineMatrix& m : layout.Copies)
    copies.push_back(AffineConcat(AffineConcat(frame.Matrix, m), placement));
  return copies;
}

// ---- Tree ---------------------------------------------------------------------------

std::string TZnCloneObj::GetDisplayName() const {
  if (!IsPageSourceKind(CloneKind)) return TznEditableShape::GetDisplayName();
  std::string name = "Clone Page";
  const auto* source = dynamic_cast<const TznPageObj*>(Source.get());
  if (!source) return name + " [Missing Src]";
  const TZnLink* pages = source->GetParentLink();
  int32_t position = 0;
  if (pages)
    for (int32_t i = 0; i < pages->GetChildCount(); ++i)
      if (pages->GetChildObj(i) == source) position = i;
  // A page without a parent counts as the first, since the position stays 0 and is shown from 1.
  name += " (Pg." + std::to_string(position + 1) + ")";
  if (!PageCloneValid()) name += " <Invalid>";
  return name;
}

int32_t TZnCloneObj::GetObjKind() const {
  return CloneKind >= kCloneSingle && CloneKind <= kClonePage ? kCloneObjKindBase + CloneKind : 0;
}

void TZnCloneObj::Assign(const TZnLink& source) {
  TznEditableShape::Assign(source);
  const auto* other = dynamic_cast<const TZnCloneObj*>(&source);
  if (!other) return;
  CloneKind = other->CloneKind;
  // The state is copied, so later edits of one clone leave the other alone, while both refer to
  // the same source object.
  CloneData = other->CloneData->Clone();
  Source = other->Source;
  SetSrcLinkNumber(other->GetSrcLinkNumber());
  SourceCorners = other->SourceCorners;
  SourcePlacement = other->SourcePlacement;
  SourceBox = other->SourceBox;
  RefSize = other->RefSize;
}

void TZnCloneObj::DoChildStatusSet(TznStatusFlags flags) {
  TznEditableShape::DoChildStatusSet(flags);
  if (flags.Intersects(kCloneChildChangeFlags)) ChangeStatus({lsBoundsChanged}, true, true);
}

void TZnCloneObj::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  switch (flag) {
    case lsDeleting:
      ChangeStatus({sfCloneObj}, false, true);
      break;
    case lsAdded:
      ChangeStatus({sfCloneObj}, true, true);
      ResolveSource();
      break;
    case lsInvalidSrcLink:
      // Both the committed and the preview area are redrawn, because a change of the source can
      // alter the copies in either.
      if (ResolveSource() && Source->GetStatus().Intersects(kSourceChangeFlags)) {
        AddRedrawArea(GetDrawBounds(nullptr, 0));
        AddRedrawArea(GetPreviewDrawBounds(nullptr, 0));
      }
      break;
    default:
      break;
  }
}

// ---- Bounds -------------------------------------------------------------------------

TRect2D TZnCloneObj::LayoutLocal(bool preview) const {
  if (CloneKind == kCloneMatrix || CloneKind == kCloneCircle) {
    TCloneFrame frame;
    TCloneLayout layout;
    if (ComputeLayout(preview, frame, layout)) return layout.Local;
    return kEmptyShapeRect;
  }
  // One copy and a page need no layout here: their rectangle is the box noted at binding, which
  // stays available when the source is gone.
  return SourceBox;
}

TRect2D TZnCloneObj::GetLocalBounds() const { return LayoutLocal(false); }

TAffineMatrix TZnCloneObj::GetPlacement() const { return CloneData->GetPlacement(); }

TRect2D TZnCloneObj::GetPreviewLocalBounds() const { return LayoutLocal(true); }

TAffineMatrix TZnCloneObj::GetPreviewPlacement() const { return GetState(true).GetPlacement(); }

TRect2D TZnCloneObj::PlacedBounds(bool preview, const IMatrix* matrix) const {
  TCloneFrame frame;
  TCloneLayout layout;
  if (!ComputeLayout(preview, frame, layout) || !RectIsValid(layout.Local)) return kEmptyShapeRect;
  TAffineMatrix m = GetState(preview).GetPlacement();
  if (matrix) m = AffineConcat(m, IMatrixToAffine(*matrix));
  TTriPoints corners = RectToTriPoints(layout.Local);
  for (TPoint2D* p : {&corners.P0, &corners.P1, &corners.P2}) *p = AffineTransformPt(m, *p);
  return TriPointsBoundingRect(corners);
}

TRect2D TZnCloneObj::GetBounds(const IMatrix* matrix) const { return PlacedBounds(false, matrix); }

TRect2D TZnCloneObj::GetPreviewBounds(const IMatrix* matrix) const { return PlacedBounds(true, matrix); }

TRect2D TZnCloneObj::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  TRect2D r = GetBounds(matrix);
  // Only a valid rectangle is grown, so the result for a clone without a layout is not turned into
  // an area by the inflation.
  if (RectIsValid(r)) r = {r.Left - inflate, r.Top - inflate, r.Right + inflate, r.Bottom + inflate};
  return r;
}

TRect2D TZnCloneObj::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  TRect2D r = GetPreviewBounds(matrix);
  if (RectIsValid(r)) r = {r.Left - inflate, r.Top - inflate, r.Right + inflate, r.Bottom + inflate};
  return r;
}

void TZnCloneObj::ApplyTransform(const IMatrix* matrix, int32_t flags) {
  if (!matrix) return;
  MarkStreamStale();
  TCloneData& target = PreviewData ? *PreviewData : *CloneData;
  const TAffineMatrix m = IMatrixToAffine(*matrix);
  const bool preview = (flags & 1) != 0;
  // A preview transform, and any transform of the other kinds, is just appended to the placement,
  // so the tiles scale with it.
  if (preview || CloneKind != kCloneMatrix) {
    target.SetPlacement(AffineConcat(target.GetPlacement(), m));
    return;
  }
  // A matrix clone grows its tile rectangle instead of stretching its tiles.
  const float w = target.Base(0);
  const float h = target.Base(1);
  // Holds the two sides of the tile rectangle as they stand after the transform; their lengths
  // become the new base sizes. Scaling a 100 x 50 rectangle by 2 gives 200 x 100 with an unscaled
  // placement, so more tiles fit instead of larger ones, while turning changes only the
  // directions. A side collapsed to zero leaves the sizes and placement untouched, since it cannot
  // be divided by.
  const TAffineMatrix scaled = AffineConcat(TAffineMatrix{0, 0, w, 0, 0, h}, AffineConcat(target.GetPlacement(), m));
  const double nw = std::hypot(scaled.M11, scaled.M12);
  const double nh = std::hypot(scaled.M21, scaled.M22);
  if (nw <= 0 || nh <= 0) return;
  target.SetBase(0, static_cast<float>(nw));
  target.SetBase(1, static_cast<float>(nh));
  target.SetPlacement(TAffineMatrix{scaled.DX, scaled.DY, static_cast<float>(scaled.M11 / nw),
                                    static_cast<float>(scaled.M12 / nw), static_cast<float>(scaled.M21 / nh),
                                    static_cast<float>(scaled.M22 / nh)});
}

// ---- Persistence ----------------------------------------------------------------------

bool TZnCloneObj::SaveStream(TDataStream& stream, int32_t kind) {
  if (kind != 1) return false;
  // The head and then the state block, the order LoadStream reads them in. The source's link
  // number is not among these fields. Either part reporting nothing written makes the save fail.
  const bool head = CountedWrite(stream, [&] {
    if (!stream.WriteAnsiString(kCloneObjectTag) || !stream.WriteInteger(CloneKind)) return false;
    TStream& raw = *stream.Stream();
    WriteTriPoints(raw, SourceCorners);
    WriteMatrix(raw, SourcePlacement);
    WriteRect(raw, SourceBox);
    return stream.WriteSingle(RefSize) && stream.WriteAnsiString(kCloneObjectEndTag);
  }) > 0;
  return head && CloneData->SaveCounted(stream) > 0;
}

bool TZnCloneObj::LoadStream(TDataStream& stream, int32_t kind) {
  if (kind != 1) return false;
  int32_t cloneKind = 0;
  TTriPoints corners{};
  TAffineMatrix placement;
  TRect2D box{};
  float refSize = 0;
  // Everything is read into locals and taken over only after the kind has been checked, so a
  // damaged record leaves the clone as it was.
  const TRef<TCloneData> data = MakeRef<TCloneData>();
  const bool read = GuardedRead([&] {
    std::string tag;
    if (!stream.ReadAnsiString(tag) || !stream.ReadInteger(cloneKind)) return false;
    TStream& raw = *stream.Stream();
    corners = ReadTriPoints(raw);
    placement = ReadMatrix(raw);
    box = ReadRect(raw);
    return stream.ReadSingle(refSize) && stream.ReadAnsiString(tag) && data->LoadFromStream(stream);
  });
  // A kind outside 0..3 has no layout: the record is damaged.
  if (!read || cloneKind < kCloneSingle || cloneKind > kClonePage) return false;
  CloneKind = cloneKind;
  SourceCorners = corners;
  SourcePlacement = placement;
  SourceBox = box;
  RefSize = refSize;
  CloneData = data;
  return true;
}

TRef<TZnLink> TZnCloneObj::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  return LoadLinkByProtocol<TZnCloneObj>(rec, server, kTypeCodeClone, StreamKinds({1}));
}

void RegisterCloneLinkClass() { RegisterLinkClass<TZnCloneObj>(kTypeCodeClone); }

TRef<TZnLink> MakeCloneOf(TZnLink* source, int32_t kind) {
  auto clone = MakeRef<TZnCloneObj>();
  // The kind has to be set before SetSource, which picks the binding and the starting sizes by it.
  clone->CloneKind = kind;
  clone->SetSource(source);
  if (!clone->Source) return nullptr;
  return clone;
}

}  // namespace zn
