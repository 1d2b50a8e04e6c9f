/*
 * Supplies neutral answers for geometry, keyboard and editing, with a few working defaults built
 * on the overridable ones. GetBounds combines GetLocalBounds and GetPlacement, so an object that
 * overrides those two gets its bounds, its validity check and the size in its hint from here. The
 * editable layer is found by walking up the parent links. Input and edit calls otherwise change
 * nothing.
 */
#include "drawing/shapes/editable_shape.h"

#include "foundation/text/work_space.h"
#include "geometry/transformed_bounds.h"

namespace zn {

const TLinkClass TznEditableShape::LinkClass{"TznEditableShape", &TznDrawShape::LinkClass,
                                             NewLinkOf<TznEditableShape>};

std::string TznEditableShape::GetHint(const TWorkSpace& units) const {
  const TRect2D r = GetBounds(nullptr);
  // An object without bounds of its own (an effect) has no size to tell.
  if (r.Right < r.Left || r.Bottom < r.Top) return GetDisplayName();
  return GetDisplayName() + "\r" + units.FormatSize(RectWidth(r), RectHeight(r), kFormatAddSuffix);
}

// ---- Bounds and placement ----------------------------------------------------

bool TznEditableShape::GetShapeBounds(bool preview, TRect2D& r, const IMatrix* matrix) const {
  // R is written even when the answer is false, so a caller must not read it as a box without
  // checking the result.
  r = preview ? GetPreviewBounds(matrix) : GetBounds(matrix);
  return RectIsValid(r);
}

std::string TznEditableShape::GetDescription() const { return GetDisplayName(); }

TRect2D TznEditableShape::GetLocalBounds() const { return kEmptyShapeRect; }

TAffineMatrix TznEditableShape::GetPlacement() const { return {}; }

TRect2D TznEditableShape::GetBounds(const IMatrix* matrix) const {
  const TRect2D local = GetLocalBounds();
  // The empty marker is an inverted rectangle, with Left above Right. It is returned untouched
  // because taking the bounds of its transformed corners could turn it into a huge proper box.
  if (!RectIsValid(local)) return kEmptyShapeRect;
  TAffineMatrix placement = GetPlacement();
  // The order matters: with a placement that doubles and a matrix that moves by 10, x = 3 becomes
  // 16, not 26.
  if (matrix) placement = AffineConcat(placement, IMatrixToAffine(*matrix));
  return BoundsRect(AffineTransformRect(placement, local));
}

TRect2D TznEditableShape::GetPreviewLocalBounds() const { return GetLocalBounds(); }

TAffineMatrix TznEditableShape::GetPreviewPlacement() const { return GetPlacement(); }

// This goes to GetBounds and not through the preview box or preview placement, so an object that
// overrides either of those must override this as well.
TRect2D TznEditableShape::GetPreviewBounds(const IMatrix* matrix) const { return GetBounds(matrix); }

void TznEditableShape::ApplyTransform(const IMatrix*, int32_t) {}

// ---- Keyboard ----------------------------------------------------------------

void TznEditableShape::SetKeyboardActive(bool) {}

// The key comes by reference, so an override can change it for the caller; here it stays as it
// was.
void TznEditableShape::PreviewKey(uint16_t&, int32_t, TShiftState) {}

void TznEditableShape::KeyDown(uint16_t&, TShiftState) {}

void TznEditableShape::ReceiveText(const std::string&) {}

void TznEditableShape::EndTextInput() {}

bool TznEditableShape::WantsKeyboard() { return false; }

// ---- Editing -----------------------------------------------------------------

uint16_t TznEditableShape::GetEditFlags() { return 0; }

TRef<IEditableLayer> TznEditableShape::GetEditableLayer() {
  // The search begins at the parent, so the object itself is not considered, and the nearest layer
  // wins.
  for (TZnLink* link = GetParentLink(); link; link = link->GetParentLink())
    if (TRef<IEditableLayer> layer = Supports<IEditableLayer>(link)) return layer;
  return nullptr;
}

bool TznEditableShape::SupportsEditMode(int32_t) { return false; }

uint8_t TznEditableShape::HitTest(uint8_t, const TPoint2D&, float) { return 0; }

bool TznEditableShape::MouseDown(IEditMode*, uint8_t, const TMouseData&, uint8_t) { return false; }

uint8_t TznEditableShape::MouseMove(const TMouseData&, uint8_t) { return 0; }

uint8_t TznEditableShape::MouseUp(const TMouseData&, TRef<TZnUndo>& undo) {
  // Cleared so that the caller cannot take an earlier value for an undo step of this press.
  undo = nullptr;
  return 0;
}

void TznEditableShape::BeginEdit(IEditMode*) {}

TznEditableShape* TznEditableShape::EndEdit() { return this; }

bool TznEditableShape::SetLocalEditor(IInterface*) { return false; }

IEditCurve* TznEditableShape::GetEditCurve() { return nullptr; }

void TznEditableShape::NotifyEdit() {}

void TznEditableShape::DrawEditDecoration(uint8_t, TCanvasEx&, const IMatrix*) {}

bool TznEditableShape::PaintEditOverlay(int32_t, TCanvasEx&, const IMatrix*, void*, const TEditPaintCheck&) {
  return true;
}

void TznEditableShape::ExecuteEditCommand(int32_t, int32_t, IInterface*, int32_t, const TEditLayerCallback&) {}

void TznEditableShape::RefreshEditState(const TEditLayerCallback&, IInterface*) {}

std::unique_ptr<TFocusInfo> TznEditableShape::GetFocusInfo(int32_t, uint8_t, const TMouseData&, const TRect&,
                                                           const IMatrix*) {
  return nullptr;
}

std::unique_ptr<TLayerObject> TznEditableShape::GetEditLayer(int32_t, uint8_t, const TMouseData&, const TRect&,
                                                             const IMatrix*) {
  return nullptr;
}

}  // namespace zn
