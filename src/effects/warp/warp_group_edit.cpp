// The warp group's geometry: bounds, drawing of its children, transforms,
// hit tests, the warp's handle drags, the mapping it lends its children,
// and what it offers text wrapping and its frame.

#include "document/document_work_space.h"
#include "document/edit/edit_state_data.h"
#include "document/group/child_geometry.h"
#include "document/shapes/geo_utils.h"
#include "document/undo/preview_undo.h"
#include "drawing/draw_surface.h"
#include "drawing/view/view_layer.h"
#include "effects/warp/warp_group.h"
#include "foundation/general_utils.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

constexpr TRect2D kEditBox{0, 0, kWarpBoxSize, kWarpBoxSize};

template <class I, class F>
TRect2D UnionOfChildren(const TZnLink& link, TRect2D r, F&& boundsOf) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i)
    if (const TRef<I> child = Supports<I>(link.GetChildObj(i))) r = RectUnion(r, boundsOf(*child));
  return r;
}

}  // namespace

// ---- Bounds --------------------------------------------------------------------

TRect2D TznWarpGroup::GetLocalBounds() const { return kEditBox; }

// The warp is brought up to date before its matrix is read, since parameters may have changed
// since the last use. Without a warp the placement is the identity.
TAffineMatrix TznWarpGroup::GetPlacement() const {
  TWarpShape* warp = GetWarp();
  if (!warp) return {};
  warp->Update();
  return warp->GetObjectMatrix();
}

TRect2D TznWarpGroup::GetBounds(const IMatrix* matrix) const {
  TWarpShape* warp = GetWarp();
  if (!warp) return kEmptyShapeRect;
  warp->Update();
  return warp->GetResultBounds(matrix);
}

TAffineMatrix TznWarpGroup::GetPreviewPlacement() const {
  // The preview state's warp counts only while a preview runs; otherwise the committed placement
  // answers.
  TWarpShape* warp = InPreview ? GetWarp(true) : nullptr;
  if (!warp) return GetPlacement();
  warp->Update();
  return warp->GetObjectMatrix();
}

TRect2D TznWarpGroup::GetPreviewBounds(const IMatrix* matrix) const {
  TWarpShape* warp = InPreview ? GetWarp(true) : nullptr;
  if (!warp) return GetBounds(matrix);
  warp->Update();
  return warp->GetResultBounds(matrix);
}

TRect2D TznWarpGroup::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  const TRect2D r = UnionOfChildren<IDrawBounds>(*this, kEmptyShapeRect,
                                                 [&](IDrawBounds& c) { return c.GetDrawBounds(matrix, inflate); });
  // An invalid union is returned ungrown, so a caller can still tell that no child has anything to
  // draw.
  return RectIsValid(r) ? RectInflate(r, inflate) : r;
}

TRect2D TznWarpGroup::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  TWarpShape* warp = GetWarp(true);
  // The union starts from the warp's own result, unlike GetDrawBounds, so the preview area covers
  // the envelope even where no child draws.
  const TRect2D own = warp ? warp->GetResultBounds(matrix) : kEmptyShapeRect;
  return UnionOfChildren<IDrawBounds>(*this, own,
                                      [&](IDrawBounds& c) { return c.GetPreviewDrawBounds(matrix, inflate); });
}

// ---- Drawing and transforms ------------------------------------------------------

void TznWarpGroup::Draw(TDrawSurface& surface) {
  if (surface.IsAborted()) return;
  // The state stays alive while a painter thread draws it.
  const TRef<TWarpGroupData> state = InPreview && PreviewState ? PreviewState : State;
  // Updated before the children draw, because they map their outlines and fills through this warp.
  if (state->Warp) state->Warp->Update();
  PrepareGraphics(surface);
  for (int32_t i = 0; i < GetChildCount() && !surface.IsAborted(); ++i)
    if (const TRef<IDrawable> child = Supports<IDrawable>(GetChildObj(i))) child->Draw(surface);
}

// Carries the warp along first, then the children, and decides whether the children's bent
// geometry survives a preview. Outside a preview that geometry is always rebuilt at the end,
// whatever keepChildWarp_ says.
void TznWarpGroup::ApplyTransform(const IMatrix* matrix, int32_t flags) {
  if (!matrix) return;
  MarkStreamStale();
  // Inside another warp group this group's own warp stays put and only the children receive the
  // matrix.
  if (!HasStatus(sfWarpChild, false)) {
    // Any bit in the low byte of flags keeps the bent geometry without looking at the matrix.
    if ((flags & 0xFF) != 0) {
      keepChildWarp_ = true;
    } else {
      // A move, turn or uniform scale bends the children the same way.
      TAffineParams p;
      AffineDecompose(IMatrixToAffine(*matrix), p);
      // Scaling by 2 in both directions with a turn has no skew and equal scales, so the flag is
      // true; scaling by 2 across and 1 down gives false, as the children would bend differently.
      keepChildWarp_ = AlmostZero(static_cast<float>(p.Skew)) &&
                       AlmostEqual(static_cast<float>(p.ScaleY), static_cast<float>(p.ScaleX));
    }
    if (TWarpShape* warp = GetWarp(true)) {
      warp->Transform(*matrix, false);
      warp->Update();
    }
  }
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<ISizeable> child = Supports<ISizeable>(GetChildObj(i))) child->ApplyTransform(matrix, flags);
  if (!InPreview) InvalidateChildWarps();
}

// The bounds, widened by twice the tolerance (6 for a tolerance of 3), reject distant points
// before any child is asked. Inside them the answer is at least 1 even if no child is hit, and the
// highest child result wins.
uint8_t TznWarpGroup::HitTest(uint8_t flags, const TPoint2D& p, float tolerance) {
  const TRect2D r = GetBounds(nullptr);
  if (!RectIsValid(r) || !PtInRect2D(p, r, 2 * tolerance)) return 0;
  uint8_t best = 1;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IEditable> child = Supports<IEditable>(GetChildObj(i)))
      best = std::max(best, child->HitTest(flags, p, tolerance));
  return best;
}

// ---- Handle drags ----------------------------------------------------------------

bool TznWarpGroup::MouseDown(IEditMode* mode, uint8_t /*shift*/, const TMouseData& mouse, uint8_t context) {
  // The mode of an earlier drag is let go first, so a press that starts nothing leaves none
  // behind.
  dragMode_.Reset();
  TWarpShape* warp = GetWarp();
  // The create bit is masked out because the warp already exists; a press here can only edit it.
  if (!warp || !warp->BeginEdit(mode, context & ~kShapeEditCreate, mouse, DocumentWorkSpace(this))) return false;
  dragMode_ = TRef<IEditMode>(mode);
  return true;
}

uint8_t TznWarpGroup::MouseMove(const TMouseData& mouse, uint8_t /*shift*/) {
  TWarpShape* warp = GetWarp();
  return warp ? warp->TrackEdit(mouse) : 0;
}

// Finishes the drag and packs the parameter difference into an undo step. Undo stays null when
// there is no warp, EndEdit yields no parameters, or no change results from the comparison.
uint8_t TznWarpGroup::MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) {
  undo.Reset();
  TWarpShape* warp = GetWarp();
  if (!warp) return 0;
  // The release position is tracked once more, so the last stretch of the drag counts even without
  // a final MouseMove.
  warp->TrackEdit(mouse);
  std::unique_ptr<TGeoParamObj> params;
  const uint8_t result = warp->EndEdit(mouse, params);
  if (params && warp->GetParams()) {
    // The drag leaves the warp as it was; running the step applies the new
    // values.
    if (std::unique_ptr<TParamChanges> change = params->CreateChanges(warp->GetParams()->Slots)) {
      auto list = std::make_unique<TParamListChanges>();
      list->Add(std::move(change));
      TReleaseList<TPreviewData> items;
      // Detach gives up the temporary's reference, leaving the item list as its holder.
      items.Add(MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(list)).Detach());
      undo = MakeRef<TznUndo_PreviewChanges>(kWarpNodeEditCaption, -1, std::move(items));
    }
  }
  dragMode_.Reset();
  return result;
}

void TznWarpGroup::DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) {
  if (TWarpShape* warp = GetWarp(); warp && matrix) warp->DrawHandles(kind, canvas, *matrix);
}

void TznWarpGroup::ExecuteEditCommand(int32_t mode, int32_t /*param*/, IInterface* context, int32_t /*value*/,
                                      const TEditLayerCallback& callback) {
  TWarpShape* warp = GetWarp();
  if (!warp) return;
  // The overlay is laid out in view coordinates, so without a view matrix from the context no
  // layer is requested.
  if (const TRef<IMatrix> view = EditModeViewMatrix(context)) warp->GetOverlayLayer(mode, callback, *view);
}

void TznWarpGroup::RefreshEditState(const TEditLayerCallback& callback, IInterface* /*context*/) {
  if (TWarpShape* warp = GetWarp()) warp->ClearOverlayLayer(callback);
}

std::unique_ptr<TFocusInfo> TznWarpGroup::GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse,
                                                        const TRect& /*r*/, const IMatrix* matrix) {
  TWarpShape* warp = GetWarp();
  return warp && matrix ? warp->GetFocusInfo(mode, shift, mouse, *matrix, DocumentWorkSpace(this)) : nullptr;
}

std::unique_ptr<TLayerObject> TznWarpGroup::GetEditLayer(int32_t mode, uint8_t /*shift*/, const TMouseData& mouse,
                                                         const TRect& r, const IMatrix* matrix) {
  TWarpShape* warp = GetWarp();
  return warp && matrix ? warp->CreateHandleHint(mode, r, mouse, *matrix, DocumentWorkSpace(this)) : nullptr;
}

// ---- IWarpObj ----------------------------------------------------------------------

void TznWarpGroup::MapPoint(const TPoint2D& p, TPoint2D& q) const {
  // Children bend through this during a preview too, so the preview warp is used; without a warp
  // points pass unchanged.
  const TWarpShape* warp = GetWarp(true);
  q = warp ? warp->MapDocPoint(p) : p;
}

void TznWarpGroup::GetTransform(TAffineMatrix& m) const {
  const TWarpShape* warp = GetWarp(true);
  m = warp ? warp->GetTransform() : TAffineMatrix{};
}

// Not the bent result that the overload with a matrix returns, but the rectangle before bending.
// It reads the committed warp, unlike MapPoint, and GetFrame relies on that to stay steady during
// a preview.
void TznWarpGroup::GetBounds(TRect2D& r) const {
  const TWarpShape* warp = GetWarp();
  r = warp ? warp->SourceBounds : kEmptyShapeRect;
}

// ---- Curves ------------------------------------------------------------------------

TGeoCurveList TznWarpGroup::GatherCurves(std::optional<uint32_t> mask) const {
  return GatherChildCurves(*this, mask);
}

TGeoCurveList TznWarpGroup::GetCurves() { return GatherCurves(std::nullopt); }

// Any mask, even 0, sends the children through their filtered query; only GetCurves passes no mask
// at all.
TGeoCurveList TznWarpGroup::GetCurvesIf(uint32_t mask) { return GatherCurves(mask); }

uint32_t TznWarpGroup::GetGeometryCRC() { return ChildGeometryCRC(*this); }

void TznWarpGroup::GetFrame(bool /*preview*/, TRect2D& r) { GetBounds(r); }

bool TznWarpGroup::GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) {
  const int32_t wrapMode = State->Generic.GetInt(kGenericWrapMode);
  // Mode 0 means text ignores the group, and the output arguments are left untouched.
  if (wrapMode == 0) return false;
  bounds = GetBounds(nullptr);
  distance = State->Generic.GetFloat(kGenericWrapDistance);
  // The key follows the children's geometry, so a caller can compare keys to notice a changed
  // outline. The cast keeps the bits: 0xFFFFFFFF becomes -1.
  key = static_cast<int32_t>(GetGeometryCRC());
  mode = wrapMode;
  return true;
}

// The fallback rectangle is taken with the same null matrix as in GetWrapInfo, so outline and
// reported bounds agree.
TRef<TCompoundGeo> TznWarpGroup::GetWrapOutline() { return CurvesOrBoundsOutline(GetCurves(), GetBounds(nullptr)); }

}  // namespace zn
