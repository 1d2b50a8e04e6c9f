// TznLogoShape: identity, properties, previews, bounds, drawing, handle
// editing and curves. Storing and loading are in logo_shape_store.cpp.
#include "effects/logo3d/logo_shape.h"

#include "document/edit/edit_state_data.h"
#include "document/shapes/app_draw_options.h"
#include "document/undo/preview_undo.h"
#include "drawing/draw_surface.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/view/view_layer.h"
#include "drawing/shapes/preview_data.h"
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/document_lock.h"
#include "foundation/general_utils.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

constexpr int32_t kPropObjKind = 100176;
constexpr int32_t kPropIsLogo = 100454;
constexpr int32_t kPropEffectSwitch = 168;
// Larger than any page: drawn everywhere until the faces are built.
constexpr TRect2D kWholeArea{-100000.0f, -100000.0f, 100000.0f, 100000.0f};

TRect2D MapRect(const TRect2D& r, const TAffineMatrix& m) { return BoundsRect(AffineTransformRect(m, r)); }

// A null matrix or an invalid rectangle comes back unchanged, so callers can still recognise an
// invalid result with RectIsValid.
TRect2D MapRect(const TRect2D& r, const IMatrix* matrix) {
  return matrix && RectIsValid(r) ? MapRect(r, IMatrixToAffine(*matrix)) : r;
}

// DX and DY are left out, so two placements that differ only by a shift count as the same here.
// PreviewUpdated uses this to tell a move from a reshape.
bool SameLinearPart(const TAffineMatrix& a, const TAffineMatrix& b) {
  return AlmostZero(DistSqrXY(a.M11, a.M12, b.M11, b.M12)) && AlmostZero(DistSqrXY(a.M21, a.M22, b.M21, b.M22));
}

}  // namespace

const TLinkClass TznLogoShape::LinkClass{"TznLogoShape", &TznEditableShape::LinkClass, NewLinkOf<TznLogoShape>};

TznLogoShape::TznLogoShape() : Logo(std::make_unique<TGeoLogo>()) {
  Logo->Link = this;
  StoredRecord.TypeCode = kTypeCodeLogoShape;
}

TznLogoShape::~TznLogoShape() = default;

// The engine derives a placement from the outline and leaves it in its own Matrix. That must be
// copied into State before PlaceLogo, which copies the other way and would otherwise overwrite it
// with the old placement.
void TznLogoShape::SetOutline(const TCompoundGeo* geo) {
  Logo->SetOutline(geo);
  State.Matrix = Logo->Matrix;
  PlaceLogo();
  MarkStreamStale();
}

// State.Matrix is the master and the engine's Matrix follows it. Code that changes the committed
// placement has to come through here, or the built faces stay at the old place.
void TznLogoShape::PlaceLogo() {
  Logo->Matrix = State.Matrix;
  Logo->Apply();
}

// The engine itself stays, because its Link points at this object; only its contents are replaced.
// Parameters and outline are cloned so that the two logos share neither. A source of another class
// gets just the base class's part.
void TznLogoShape::Assign(const TZnLink& source) {
  TznEditableShape::Assign(source);
  const auto* other = dynamic_cast<const TznLogoShape*>(&source);
  if (!other) return;
  State = other->State;
  Logo->SetParams(other->Logo->Params->CloneParams());
  const TRef<TCompoundGeo> outline = other->Logo->Logo->Source ? other->Logo->Logo->Source->Clone() : nullptr;
  Logo->SetOutline(outline.get());
  // SetOutline has changed the engine's Matrix, so the placement copied from the source is put
  // back here.
  PlaceLogo();
  MarkStreamStale();
}

// ---- Properties ------------------------------------------------------------------

std::unique_ptr<TData> TznLogoShape::GetPropData(int32_t id) {
  // Ids the logo handles are answered from a freshly published list and cloned, since that list is
  // gone on return. An id that is handled but not published gives null.
  if (!TGeoLogo::HandlesProp(id)) return TznEditableShape::GetPropData(id);
  TDataList list;
  Logo->PublishProps(list);
  const TData* item = list.Find(id);
  return item ? item->Clone() : nullptr;
}

// Null and values the engine refuses return false without touching the stored state, and nothing
// is passed on to the base class.
bool TznLogoShape::SetPropData(const TData* data) {
  if (!data || !Logo->ApplyProp(*data)) return false;
  MarkStreamStale();
  // While DragParams exists the rebuild and the redraw are left out; CommitPreview does them once
  // the copy has been taken over.
  if (!Logo->DragParams) {
    PlaceLogo();
    ChangeStatus({lsChangedGeo, lsChangedDrw}, true, true);
    AddRedrawArea(kWholeArea);
  }
  return true;
}

void TznLogoShape::GetPropList(TDataList& list, uint8_t flags) {
  TznEditableShape::GetPropList(list, flags);
  const bool onlyExisting = (flags & 1) != 0;
  Logo->PublishProps(list);
  list.SetInt(kPropObjKind, kLogoObjKind, onlyExisting);
  list.SetBool(kPropIsLogo, true, onlyExisting);
  list.SetBool(kPropEffectSwitch, true, false);
}

// ---- Preview -----------------------------------------------------------------------

void TznLogoShape::BeginPreview() {
  TznEditableShape::BeginPreview();
  // From here on EditState answers this copy, so transforms leave the committed State alone until
  // CommitPreview.
  PreviewState = State;
  Logo->BeginParamsCopy();
}

// Both working copies are dropped without being taken over. A commit has to come first: after this
// reset CommitPreview finds no PreviewState and returns early.
void TznLogoShape::EndPreview() {
  TznEditableShape::EndPreview();
  Logo->DropParamsCopy();
  PreviewState.reset();
}

// Answers null outside a preview or when the engine has no parameter changes to report. The change
// carries parameters only, not the placement.
TRef<TPreviewData> TznLogoShape::CreatePreviewData() {
  if (!PreviewState) return nullptr;
  std::unique_ptr<TParamChanges> changes = Logo->CreateParamChanges();
  if (!changes) return nullptr;
  MarkStreamStale();
  return MakeRef<TPreviewData_ParamChange>(static_cast<IznLinkObj*>(this), std::move(changes));
}

// Plays a recorded change forwards when redo is true and backwards otherwise. Parameter changes go
// straight to the engine and are followed by a rebuild here; single property changes go through
// SetPropData, which does its own rebuild and redraw.
void TznLogoShape::ApplyPreviewData(TPreviewData* data, bool redo) {
  TznEditableShape::ApplyPreviewData(data, redo);
  MarkStreamStale();
  if (auto* change = dynamic_cast<TPreviewData_ParamChange*>(data)) {
    Logo->ApplyParamChanges(change->Change.get(), redo);
    if (!Logo->DragParams) PlaceLogo();
    ChangeStatus({lsChangedGeo, lsChangedDrw}, true, true);
    AddRedrawArea(kWholeArea);
  } else if (auto* prop = dynamic_cast<TPreviewData_PropChange*>(data)) {
    SetPropData(redo ? prop->NewData.get() : prop->OldData.get());
  }
}

// Reports only what differs between committed and preview placement. If just DX goes from 0 to 10,
// moved is true and reshaped false, so the flags are lsNewSelFlag with the drawing and position
// pair. A rotation adds the geometry flag. With invalidate set, the "changing" flags are sent in
// place of the "changed" ones.
void TznLogoShape::PreviewUpdated(bool invalidate) {
  TznEditableShape::PreviewUpdated(invalidate);
  if (!InPreview || !PreviewState) return;
  const TAffineMatrix& a = State.Matrix;
  const TAffineMatrix& b = PreviewState->Matrix;
  const bool reshaped = !SameLinearPart(a, b);
  const bool moved = reshaped || a.DX != b.DX || a.DY != b.DY;
  TznStatusFlags flags{lsNewSelFlag};
  if (moved) flags += invalidate ? TznStatusFlags{lsChangingDrw, lsChangingPos} : TznStatusFlags{lsChangedDrw, lsChangedPos};
  if (reshaped) flags += invalidate ? TznStatusFlags{lsChangingGeo} : TznStatusFlags{lsChangedGeo};
  ChangeStatus(flags, true, true);
  if (moved) AddRedrawArea(kWholeArea);
}

// Parameters and placement are both taken over before PlaceLogo, so that one rebuild covers the
// two. The bounds for the redraw are read after it, when they describe the new faces. PreviewState
// stays in place until EndPreview.
void TznLogoShape::CommitPreview() {
  TznEditableShape::CommitPreview();
  if (!PreviewState) return;
  Logo->CommitParamsCopy();
  State = *PreviewState;
  MarkStreamStale();
  PlaceLogo();
  AddRedrawArea(Logo->GetBounds());
}

TAffineMatrix TznLogoShape::GetPreviewPlacement() const {
  return InPreview && PreviewState ? PreviewState->Matrix : State.Matrix;
}

// ---- Bounds and transforms -------------------------------------------------------

TRect2D TznLogoShape::GetLocalBounds() const { return Logo->GetLocalBounds(); }

TRect2D TznLogoShape::GetBounds(const IMatrix* matrix) const { return MapRect(Logo->GetBounds(), matrix); }

// Joins the local box, mapped to the document by State.Matrix, with the engine's full bounds. The
// caller's matrix is applied to the union, and inflate is added last, so it counts in the units of
// the mapped result.
TRect2D TznLogoShape::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  // Before the first build there are no faces to measure, and a small answer could keep the logo
  // from being drawn at all.
  if (Logo->GetRebuilt() == 0) return kWholeArea;
  TRect2D r = GetLocalBounds();
  r = RectIsValid(r) ? MapRect(r, State.Matrix) : kEmptyShapeRect;
  const TRect2D full = Logo->GetFullBounds();
  if (RectIsValid(full)) r = RectUnion(r, full);
  r = MapRect(r, matrix);
  return RectIsValid(r) ? RectInflate(r, inflate) : r;
}

// Maps the local box by the preview placement first and by the caller's matrix second. Without a
// running preview the committed draw bounds answer.
TRect2D TznLogoShape::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  if (!InPreview || !PreviewState) return GetDrawBounds(matrix, inflate);
  const TRect2D local = GetLocalBounds();
  if (!RectIsValid(local)) return kEmptyShapeRect;
  return RectInflate(MapRect(MapRect(local, PreviewState->Matrix), matrix), inflate);
}

void TznLogoShape::ApplyTransform(const IMatrix* matrix, int32_t /*flags*/) {
  if (!matrix) return;
  TLogoShapeData& target = EditState();
  target.Matrix = AffineConcat(target.Matrix, IMatrixToAffine(*matrix));
  MarkStreamStale();
  // Only a change to the committed state rebuilds the logo. During a preview the faces stay as
  // built, and DrawPreview passes the changed placement to Paint.
  if (&target == &State) PlaceLogo();
}

// ---- Drawing ------------------------------------------------------------------------

void TznLogoShape::DrawNormal(TDrawSurface& surface) {
  // The read guard is held for the whole of Paint, since it reads the faces and the parameters.
  TDocumentReadGuard lock(DocumentLock());
  Paint(surface, State.Matrix);
}

void TznLogoShape::DrawPreview(TDrawSurface& surface) {
  TDocumentReadGuard lock(DocumentLock());
  Paint(surface, InPreview && PreviewState ? PreviewState->Matrix : State.Matrix);
}

void TznLogoShape::Paint(TDrawSurface& surface, const TAffineMatrix& placement) {
  const TAppDrawOptions options = GetAppDrawOptions();
  if (!options.ShowEffects || surface.IsAborted() || !surface.Graphics) return;
  // Pending changes are built before the bounds are read; otherwise the clip test below would use
  // old bounds, or the whole area if nothing has been built yet.
  Logo->Apply();
  const TRect2D r = GetDrawBounds(nullptr, 0);
  if (!RectsOverlap(r, surface.ClipRectF, 0)) return;
  Logo->Paint(*surface.Graphics, placement, surface.Matrix.get(), options.Wireframe);
}

// Returns 0, no hit, while the draw options keep effects from being picked.
uint8_t TznLogoShape::HitTest(uint8_t /*flags*/, const TPoint2D& p, float /*tolerance*/) {
  if (!EffectsPickable(GetAppDrawOptions())) return 0;
  return Logo->HitTest(p);
}

// ---- Handle drags ---------------------------------------------------------------------

bool TznLogoShape::MouseDown(IEditMode* mode, uint8_t /*shift*/, const TMouseData& mouse, uint8_t /*context*/) {
  // The engine's Matrix is refreshed from State before each handle operation, here and in the
  // methods below, so that handles are worked out for the committed placement.
  Logo->Matrix = State.Matrix;
  return Logo->BeginDrag(mode, mouse);
}

uint8_t TznLogoShape::MouseMove(const TMouseData& mouse, uint8_t /*shift*/) {
  Logo->Matrix = State.Matrix;
  Logo->DragTo(mouse);
  return 0;
}

// The undo step exists only if EndDrag hands back changes; otherwise undo stays null. It holds a
// TPreviewData_ParamChange, the type ApplyPreviewData replays on the engine. Detach passes the
// reference to the list.
uint8_t TznLogoShape::MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) {
  undo.Reset();
  Logo->Matrix = State.Matrix;
  std::unique_ptr<TParamChanges> changes;
  const uint8_t result = Logo->EndDrag(mouse, changes);
  if (changes) {
    TReleaseList<TPreviewData> items;
    items.Add(MakeRef<TPreviewData_ParamChange>(static_cast<IznLinkObj*>(this), std::move(changes)).Detach());
    undo = MakeRef<TznUndo_PreviewChanges>(kNodeEditLogoCaption, -1, std::move(items));
  }
  return result;
}

void TznLogoShape::ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                                      const TEditLayerCallback& callback) {
  TznEditableShape::ExecuteEditCommand(mode, param, context, value, callback);
  Logo->Matrix = State.Matrix;
  // The hint layer is placed through the view matrix, so a context without one gets no hint.
  if (const TRef<IMatrix> view = EditModeViewMatrix(context)) Logo->GetHintLayer(mode, callback, *view);
}

void TznLogoShape::RefreshEditState(const TEditLayerCallback& callback, IInterface* context) {
  TznEditableShape::RefreshEditState(callback, context);
  TGeoLogo::EnumLayerIDs(callback);
}

std::unique_ptr<TFocusInfo> TznLogoShape::GetFocusInfo(int32_t mode, uint8_t /*shift*/, const TMouseData& mouse,
                                                        const TRect& /*r*/, const IMatrix* matrix) {
  if (!matrix) return nullptr;
  Logo->Matrix = State.Matrix;
  return Logo->GetFocusInfo(mode, mouse, *matrix);
}

// ---- Curves ----------------------------------------------------------------------------

TGeoCurveList TznLogoShape::GetCurves() {
  TGeoCurveList curves;
  const T3DLogo& logo = *Logo->Logo;
  // The order is back to front: shadow, side walls, front faces. Parts that have not been built
  // are skipped.
  for (const TCompoundGeo* geo : {logo.ShadowGeo.get(), logo.SideGeo.get(), logo.FrontGeo.get()}) {
    if (!geo) continue;
    for (int32_t i = 0; i < geo->GetCount(); ++i) {
      // The clone keeps the changes to the fill flags and colour below away from the logo's own
      // faces. A colour of 0xFF336699, for example, leaves as 0x10336699.
      TGeoCurvePtr copy = geo->GetCurve(i)->Clone();
      copy->Filled = true;
      copy->Closed = true;
      // A built-in RGB fill reference of the face colour.
      copy->Color = (copy->Color & 0xFFFFFFu) | 0x10000000u;
      curves.push_back(std::move(copy));
    }
  }
  return curves;
}

// The value is the front geometry's stamp rather than a checksum over its points, and 0 while no
// front exists.
uint32_t TznLogoShape::GetGeometryCRC() {
  const TCompoundGeo* front = Logo->Logo->FrontGeo.get();
  return front ? static_cast<uint32_t>(front->Stamp) : 0;
}

}  // namespace zn
