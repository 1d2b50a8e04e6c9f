/*
 * Implements a dimension or guide as an object of the document tree, lying against a linked
 * object, its parent or its own size block. Edits go to a clone of the state while a preview runs
 * and reach the committed state in CommitPreview; outside a preview they hit the committed state
 * directly. Points, frame, label and bounds are worked out on request from the state and the
 * current reference rectangle. Only the last valid frame is cached, and it is saved ahead of the
 * state.
 */
#include "effects/dimension/dim_obj.h"

#include <algorithm>
#include <cmath>

#include "document/document_work_space.h"
#include "document/persist/link_factory.h"
#include "document/zn_document.h"
#include "effects/dimension/dim_label.h"
#include "drawing/link_numbers.h"
#include "drawing/link_tree_utils.h"
#include "drawing/shapes/preview_data.h"
#include "foundation/general_utils.h"
#include "foundation/stream/guarded_stream_io.h"
#include "foundation/text/work_space.h"
#include "geometry/matrix_obj.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

constexpr char kObjectTag[] = "<TznDimObj>";
constexpr char kObjectEndTag[] = "</TznDimObj>";
// A page whose larger side is this long draws dimensions at scale 1.
constexpr float kScalePageSide = 297;
// The flags of a child whose change moves a linked dimension.
constexpr TznStatusFlags kChildChangeFlags{lsBoundsChanged, lsChangingGeo, lsChangingPos, lsDeleting,
                                           lsChangingLink,  lsChangedDrw,  lsChangedGeo,  lsChangedPos,
                                           lsAdded,         lsChangedLink};
// The flags of a measured object whose change moves a following dimension.
constexpr TznStatusFlags kLinkedChangeFlags{lsChangingDrw, lsChangingGeo, lsChangingPos,
                                            lsChangedDrw,  lsChangedGeo,  lsChangedPos};

// How deep this thread is in asking other objects for the bounds a
// dimension lies against.
thread_local int32_t referenceLookups = 0;

// Counts by scope, so that the depth drops again on every way out of a lookup. It cannot be
// copied, since a copy would count down once too often.
class TReferenceLookup {
 public:
  TReferenceLookup() { ++referenceLookups; }
  ~TReferenceLookup() { --referenceLookups; }
  TReferenceLookup(const TReferenceLookup&) = delete;
  TReferenceLookup& operator=(const TReferenceLookup&) = delete;
};

// A null link, or one that offers no shape bounds, gives false.
bool ShapeBoundsOf(const TZnLink* link, TRect2D& r, bool preview = false) {
  const TReferenceLookup lookup;
  const auto* info = dynamic_cast<const IShapeBoundsInfo*>(link);
  return info && info->GetShapeBounds(preview, r, nullptr);
}

// The guide parameters of MakeXGuide (X) and MakeYGuide.
void SetGuideParams(TDimParamObj& p, bool x, float textSize) {
  // Places the guide from the line position to the far edge of the reference rectangle, through
  // coordinate 0 of the measured axis. The start depends on the text size: size 4 puts it at -12.
  p.SetInt(kDimKindSlot, x ? dkXGuide : dkYGuide);
  p.SetFloat(kDimFirstX, 0);
  p.SetFloat(kDimFirstY, 0);
  p.SetBool(kDimFirstAbsolute, true);
  p.SetFloat(kDimSecondX, x ? 0.0f : 1.0f);
  p.SetFloat(kDimSecondY, x ? 1.0f : 0.0f);
  p.SetBool(kDimSecondRelative, true);
  p.SetFloat(kDimLinePos, -3 * textSize);
  p.SetFloat(kDimLineOffset, 0);
  p.SetBool(kDimLineAbsolute, true);
  p.SetBool(kDimShowLabel, false);
}

}  // namespace

const TLinkClass TznDimObj::LinkClass{"TznDimObj", &TznEditableShape::LinkClass, NewLinkOf<TznDimObj>};

TznDimObj::TznDimObj() : State(MakeRef<TDimData>()) {
  DataRec.TypeCode = kTypeCodeDimension;
  Frame = ComputeDimFrame(*State, kEmptyShapeRect);
}

TznDimObj::~TznDimObj() = default;

// Falls back to the committed state without a preview, so callers that edit GetState(true) work in
// both situations.
TDimData& TznDimObj::GetState(bool preview) const { return preview && PreviewState ? *PreviewState : *State; }

void TznDimObj::SetState(TRef<TDimData> data) {
  // Null is ignored, which keeps State non-null for the many places that use it unchecked.
  if (data) State = std::move(data);
}

// Starts from fresh data, so earlier parameters and text are gone. The style is asked for before
// the guide parameters are set.
void TznDimObj::MakeXGuide(const TPoint2D& pageSize) {
  SetState(MakeRef<TDimData>());
  State->Size.SetFloat(0, pageSize.X);
  State->Size.SetFloat(1, pageSize.Y);
  SetGuideParams(State->Params, true, GetStyle().TextSize);
}

void TznDimObj::MakeYGuide(const TPoint2D& pageSize) {
  SetState(MakeRef<TDimData>());
  State->Size.SetFloat(0, pageSize.X);
  State->Size.SetFloat(1, pageSize.Y);
  SetGuideParams(State->Params, false, GetStyle().TextSize);
}

// ---- Reference rectangle -----------------------------------------------------------

void TznDimObj::SetLink(TZnLink* obj) {
  // Null is let through even when nothing is linked, so that the follow flag is still cleared
  // below.
  if (obj == Linked.get() && obj) return;
  Linked.Reset();
  if (obj) {
    // The object needs a number of its own, because IsFollowing finds it again by that number once
    // the pointer no longer fits.
    if (obj->GetLinkNumber() == 0) obj->SetLinkNumber(NextLinkNumber());
    SetSrcLinkNumber(obj->GetLinkNumber());
    Linked = TRef<TZnLink>(obj);
  }
  State->Params.SetBool(kDimFollowObject, Linked != nullptr);
  Frame = GetFrame(false);
}

// Besides answering, this refreshes Linked. The held object counts while its number matches and it
// has the same parent; without a parent it counts regardless of the follow flag. Otherwise it is
// dropped and searched for by number. Linked can therefore be set although the result is false.
bool TznDimObj::IsFollowing() {
  const TZnLink* parent = GetParentLink();
  if (Linked && Linked->GetLinkNumber() == GetSrcLinkNumber()) {
    if (!parent) return true;
    if (Linked->GetParentLink() == parent) return State->Params.GetBool(kDimFollowObject);
  }
  // Look the measured object up again on the own page.
  Linked.Reset();
  if (!parent || GetSrcLinkNumber() < 1) return false;
  TZnLink* found = const_cast<TZnLink*>(parent)->FindByLinkNumber(GetSrcLinkNumber(), true);
  // The dimension itself is refused because it would ask itself for its reference rectangle
  // without end. Objects outside the tree or being deleted are no reference either.
  if (!found || found == this || !found->GetParentLink() || found->HasStatus(lsDeleting, false)) return false;
  Linked = TRef<TZnLink>(found);
  return State->Params.GetBool(kDimFollowObject);
}

// Tries the followed object, then the parent, then the rectangle of the size block, so a dimension
// without usable neighbours still has something to lie against.
TRect2D TznDimObj::GetRefRect(bool preview) {
  TRect2D r;
  if (IsFollowing() && ShapeBoundsOf(Linked.get(), r, preview)) return r;
  return GetParentRect(preview);
}

TRect2D TznDimObj::GetParentRect(bool preview) const {
  TRect2D r;
  if (ShapeBoundsOf(GetParentLink(), r, preview)) return r;
  return State->Size.GetBaseRect();
}

// True while the calling thread is inside ShapeBoundsOf at whatever depth; lookups on other
// threads do not show.
bool TznDimObj::LookingUpReference() { return referenceLookups > 0; }

// ---- Points, frame, label --------------------------------------------------------

bool TznDimObj::GetPoints(bool preview, TDimPoints& points) {
  const TDimData& state = GetState(preview);
  // A free dimension skips the lookup, as its points come from the placement alone.
  const TRect2D ref = state.Params.Kind() == dkFree ? kEmptyShapeRect : GetRefRect();
  return ComputeDimPoints(state, ref, GetStyle().Gap, points);
}

TTriPoints TznDimObj::GetFrame(bool preview) {
  const TDimData& state = GetState(preview);
  if (state.Params.Kind() == dkFree) return ComputeDimFrame(state, kEmptyShapeRect);
  const TRect2D ref = GetRefRect();
  const TTriPoints frame = ComputeDimFrame(state, ref);
  // The cached frame is replaced only against a valid rectangle, so a reference that is gone for
  // the moment does not overwrite the last good one. This cache is what SaveStream writes.
  if (RectIsValid(ref)) Frame = frame;
  return frame;
}

std::string TznDimObj::GetLabelText(bool preview) {
  std::string own = GetState(preview).GetText();
  if (!own.empty()) return own;
  TDimPoints p;
  if (!GetPoints(preview, p)) return {};
  // The distance along the dimension line, formatted without the rounding, zero trimming and shown
  // value that DimDrawnText applies.
  return DimLengthText(LabelWorkSpace(), std::hypot(p[1].X - p[2].X, p[1].Y - p[2].Y));
}

TDimStyle TznDimObj::GetStyle() const {
  float docScale = 1;
  TRect2D page;
  // Sizes follow the parent's larger side: 594 gives scale 2. In preview mode, or without parent
  // bounds, the scale stays 1.
  if (!PreviewMode && ShapeBoundsOf(GetParentLink(), page))
    docScale = std::max(page.Right - page.Left, page.Bottom - page.Top) / kScalePageSide;
  TDimStyle style =
      MakeDimStyle(Settings(), docScale, PreviewMode, IsGuide(), State->Params.GetBool(kDimShowLabel));
  if (PreviewMode) {
    style.LineColor = PreviewLineColor;
    style.TextColor = PreviewTextColor;
  }
  return style;
}

const TZnDocument* TznDimObj::Document() const {
  const TRef<IznLinkObj> root = GetRootLink(const_cast<TznDimObj*>(this));
  return dynamic_cast<const TZnDocument*>(root.get());
}

// Null when the root of the tree is not a document. The document holds the settings, so the
// pointer is for immediate use.
const TDimSettings* TznDimObj::Settings() const {
  const TZnDocument* document = Document();
  return document ? document->DimSettings.get() : nullptr;
}

const TWorkSpace& TznDimObj::LabelWorkSpace() const {
  return DocumentWorkSpace(const_cast<TznDimObj*>(this));
}

// ---- Tree ------------------------------------------------------------------------

std::string TznDimObj::GetDisplayName() const {
  // The const is cast away because working out the label can refresh Linked and the cached frame.
  const std::string label = const_cast<TznDimObj*>(this)->GetLabelText(false);
  switch (State->Params.Kind()) {
    case dkXGuide:
      return "Guide: (x: " + label + ")";
    case dkYGuide:
      return "Guide: (y: " + label + ")";
    default:
      return "Dim: (" + label + ")";
  }
}

std::string TznDimObj::GetHint(const TWorkSpace& /*units*/) const { return const_cast<TznDimObj*>(this)->GetLabelText(false); }

int32_t TznDimObj::GetObjKind() const {
  switch (State->Params.Kind()) {
    case dkFree:
      return kObjKindFreeDim;
    case dkXGuide:
    case dkYGuide:
      return kObjKindGuide;
    default:
      return kObjKindDynamicDim;
  }
}

void TznDimObj::Assign(const TZnLink& source) {
  TznEditableShape::Assign(source);
  const auto* dim = dynamic_cast<const TznDimObj*>(&source);
  if (!dim) return;
  // The state has to be replaced before SetLink, which writes the follow flag into it and computes
  // the frame from it.
  SetState(dim->State->Clone());
  Frame = dim->Frame;
  SetLink(dim->Linked.get());
  // SetLink has set the flag by whether there is a link, so the source's own choice is put back.
  State->Params.SetBool(kDimFollowObject, dim->State->Params.GetBool(kDimFollowObject));
  // Comes last, so that the copying above does not count as a change.
  State->ClearChangeMasks();
}

void TznDimObj::DoChildStatusSet(TznStatusFlags flags) {
  TznEditableShape::DoChildStatusSet(flags);
  // A change below this object is passed on as a change of its own bounds.
  if (flags.Intersects(kChildChangeFlags)) ChangeStatus({lsBoundsChanged}, true, true);
}

void TznDimObj::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  // Only a notice about the source link matters, and only while the linked object reports a change
  // of drawing, geometry or position.
  if (flag != lsInvalidSrcLink || !Linked || !Linked->GetStatus().Intersects(kLinkedChangeFlags)) return;
  // The label moved away from where it was last drawn.
  AddRedrawArea(DrawBounds);
  AddRedrawArea(GetDrawBounds(nullptr, 0));
  AddRedrawArea(GetPreviewDrawBounds(nullptr, 0));
}

// ---- Preview ---------------------------------------------------------------------

void TznDimObj::BeginPreview() {
  TznEditableShape::BeginPreview();
  PreviewState = State->Clone();
  // The masks start empty, so that what they show later comes from this preview alone.
  PreviewState->ClearChangeMasks();
  TransformedSpan.reset();
}

void TznDimObj::EndPreview() {
  TznEditableShape::EndPreview();
  PreviewState.Reset();
  TransformedSpan.reset();
}

void TznDimObj::PreviewUpdated(bool invalidate) {
  TznEditableShape::PreviewUpdated(invalidate);
  if (!InPreview || !PreviewState) return;
  // The label is compared too, since its text can differ without a geometry change in the preview
  // state.
  const bool changed = PreviewState->GeometryChanged() || GetLabelText(true) != GetLabelText(false);
  const TRect2D r = invalidate ? GetDrawBounds(nullptr, 0) : GetPreviewDrawBounds(nullptr, 0);
  if (changed) AddRedrawArea(r);
  ChangeStatus({lsNewSelFlag}, true, true);
}

void TznDimObj::ApplyPreviewData(TPreviewData* data, bool redo) {
  auto* params = dynamic_cast<TPreviewData_ParamChanges*>(data);
  if (!params) return;
  MarkStreamStale();
  // Goes to the preview clone if there is one, else to the committed state; the flag passes on
  // whether the change is redone or undone.
  GetState(true).ApplyChanges(params->Changes.get(), redo);
  ChangeStatus({lsChangedGeo, lsChangedDrw}, true, true);
}

TRef<TPreviewData> TznDimObj::CreatePreviewData() {
  if (!PreviewState) return nullptr;
  // The difference is taken against the committed state, so it has to be asked for before
  // CommitPreview.
  std::unique_ptr<TParamListChanges> changes = PreviewState->CreateChanges(*State);
  if (!changes) return nullptr;
  MarkStreamStale();
  return MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(changes));
}

void TznDimObj::CommitPreview() {
  TznEditableShape::CommitPreview();
  if (!PreviewState) return;
  // The reference may have moved in the same preview. Take a reference from 0 to 100 and a first
  // point at 0, both moved by 10: against the old rectangle the point is stored as 0.1, which
  // would put it at 20 in the moved one. Storing the span again against the preview rectangle
  // gives 0, and the point stays at 10.
  if (TransformedSpan) {
    const TRect2D ref = GetRefRect(true);
    if (RectIsValid(ref)) StoreDimSpan(PreviewState->Params, ref, *TransformedSpan);
  }
  PreviewState->CommitTo(State);
}

// ---- Bounds and placement ----------------------------------------------------------

bool TznDimObj::GetShapeBounds(bool preview, TRect2D& r, const IMatrix* matrix) const {
  // Set before the checks, so a caller that gets false finds an empty rectangle and not old
  // values.
  r = kEmptyShapeRect;
  auto* self = const_cast<TznDimObj*>(this);
  TDimPoints p;
  if (!IsGuide() || !self->GetPoints(preview, p)) return false;
  // The guide line runs between points 1 and 3.
  TPoint2D a = p[1], b = p[3];
  if (matrix) {
    a = matrix->TransformPt(a);
    b = matrix->TransformPt(b);
  }
  // A guide without a label reaches far along its line: an x guide at 50 gives x 50 to 50 and y
  // -10000 to 10000. This comes after the mapping, so the matrix does not scale the reach.
  if (!GetState(preview).Params.GetBool(kDimShowLabel)) {
    if (IsXKind()) {
      a.Y = -10000;
      b.Y = 10000;
    } else {
      a.X = -10000;
      b.X = 10000;
    }
  }
  r = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
  return true;
}

TRect2D TznDimObj::GetLocalBounds() const { return State->Size.GetBaseRect(); }

TAffineMatrix TznDimObj::GetPlacement() const { return State->GetPlacement(); }

TRect2D TznDimObj::FrameBounds(const TDimData& state, const IMatrix* matrix) const {
  if (state.Params.Kind() != dkFree) return kEmptyShapeRect;
  TTriPoints t = ComputeDimFrame(state, kEmptyShapeRect);
  // The corners are mapped one by one and boxed afterwards, which keeps the box tight under
  // rotation.
  if (matrix) t = {matrix->TransformPt(t.P0), matrix->TransformPt(t.P1), matrix->TransformPt(t.P2)};
  return TriPointsBoundingRect(t);
}

TRect2D TznDimObj::GetBounds(const IMatrix* matrix) const {
  // A measuring dimension has no box of its own, so its bounds are those of what it draws.
  if (State->Params.IsMeasuring()) return const_cast<TznDimObj*>(this)->DrawnBounds(false, matrix);
  return FrameBounds(*State, matrix);
}

TRect2D TznDimObj::GetPreviewLocalBounds() const { return GetState(true).Size.GetBaseRect(); }

TAffineMatrix TznDimObj::GetPreviewPlacement() const { return GetState(true).GetPlacement(); }

TRect2D TznDimObj::GetPreviewBounds(const IMatrix* matrix) const {
  if (GetState(true).Params.IsMeasuring()) return const_cast<TznDimObj*>(this)->DrawnBounds(true, matrix);
  return FrameBounds(GetState(true), matrix);
}

void TznDimObj::ApplyTransform(const IMatrix* matrix, int32_t /*flags*/) {
  if (!matrix) return;
  MarkStreamStale();
  // Measuring kinds are moved by their span, the others by adding the matrix after their
  // placement.
  TDimData& state = GetState(true);
  if (state.Params.IsMeasuring())
    TransformSpan(state, *matrix);
  else
    state.SetFrame(AffineConcat(state.GetPlacement(), IMatrixToAffine(*matrix)));
}

void TznDimObj::TransformSpan(TDimData& state, const IMatrix& matrix) {
  TRect2D ref;
  TDimSpan span;
  if (!GetSpan(&state == PreviewState.get(), ref, span)) return;
  const bool x = state.Params.IsXKind();
  // A single coordinate cannot be mapped, so a full point on the line is taken, and before First
  // is overwritten. For an x kind with first point (0,0) and line -10, a move by (5,3) maps
  // (0,-10) to (5,-7), and the line becomes -7. Keeping one coordinate leaves the line horizontal
  // or vertical under rotation.
  const TPoint2D lineAt = matrix.TransformPt(x ? TPoint2D{span.First.X, span.Line} : TPoint2D{span.Line, span.First.Y});
  span.First = matrix.TransformPt(span.First);
  span.Second = matrix.TransformPt(span.Second);
  span.Line = x ? lineAt.Y : lineAt.X;
  StoreDimSpan(state.Params, ref, span);
  // Kept for CommitPreview, which stores it again; a direct edit of the committed state needs no
  // second pass.
  if (&state == PreviewState.get()) TransformedSpan = span;
}

// ---- Persistence -----------------------------------------------------------------

bool TznDimObj::SaveStream(TDataStream& stream, int32_t kind) {
  if (kind != 1) return false;
  // The frame is written as raw memory, so the layout of TTriPoints is part of the format. The
  // state follows after the end tag, and LoadStream reads in the same order.
  if (!stream.WriteAnsiString(kObjectTag) || !stream.WriteBuffer(&Frame, sizeof Frame) ||
      !stream.WriteAnsiString(kObjectEndTag))
    return false;
  return State->SaveCounted(stream) > 0;
}

bool TznDimObj::LoadStream(TDataStream& stream, int32_t kind) {
  if (kind != 1) return false;
  // Read into a local first, so that a failed read leaves the cached frame alone.
  TTriPoints frame;
  const bool read = GuardedRead([&] {
    std::string tag;
    return stream.ReadAnsiString(tag) && stream.ReadBuffer(&frame, sizeof frame) && stream.ReadAnsiString(tag) &&
           State->LoadFromStream(stream);
  });
  if (read) Frame = frame;
  return read;
}

TRef<TZnLink> TznDimObj::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  // Kind 1 is the one stream kind that SaveStream and LoadStream accept.
  return LoadLinkByProtocol<TznDimObj>(rec, server, kTypeCodeDimension, StreamKinds({1}));
}

// Uses the type code that the constructor puts into DataRec, so the two must stay equal.
void RegisterDimensionLinkClass() { RegisterLinkClass<TznDimObj>(kTypeCodeDimension); }

}  // namespace zn
