/*
 * Builds curve objects, describes them in the object tree, copies them and reacts to their status
 * changes. An object starts with an empty curve and a default state; SetCurve then installs the
 * real curve, brings placement and matrix into step and refreshes the cached geometry. Status
 * notices keep the use of the fill resource up to date and rebuild a warped outline that has
 * become invalid. The tree icons are one set shared by all curve objects.
 */
#include "document/curve_object/zn_curve_obj.h"

#include <cstdio>

#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/curve_preview_data.h"
#include "document/fill_ref_use.h"
#include "document/persist/link_factory.h"
#include "foundation/text/utf_text.h"

namespace zn {

const TLinkClass TznCurveObj::LinkClass{"TznCurveObj", &TznEditableShape::LinkClass, NewLinkOf<TznCurveObj>};

// Curve and state both exist from the start; many methods use FillData without a null check.
TznCurveObj::TznCurveObj() : Curve(std::make_unique<TBaseCurve>()), FillData(MakeRef<TCurveFillData>()) {
  StoredRecord.TypeCode = kTypeCodeCurve;
}

TznCurveObj::~TznCurveObj() {
  // A curve tool gets its mouse editor back.
  ReleaseLocalEditor();
}

void TznCurveObj::SetCurve(std::unique_ptr<TBaseCurve> curve) {
  Curve = curve ? std::move(curve) : std::make_unique<TBaseCurve>();
  FillData->SetPlacement(Curve->GetMatrix());
  // The placement's own decomposition is what the curve follows from now on.
  Curve->SetMatrix(FillData->GetPlacement());
  // Both stored streams are out of date: the state has a new placement and the curve has new
  // nodes.
  MarkStateStale();
  MarkCurveStale();
  UpdateGeometry(FillData.get());
}

TCurveFillData &TznCurveObj::GetState(bool preview) const { return preview && PreviewData ? *PreviewData : *FillData; }

// ---- Tree
// --------------------------------------------------------------------

std::string TznCurveObj::GetDisplayName() const {
  // A name given to the object takes the place of the node count.
  const std::u16string name = FillData->Name.GetText();
  if (!name.empty()) return TznEditableShape::GetDisplayName() + " (" + Utf16ToUtf8(name) + ")";
  const int32_t nodes = Curve ? Curve->GetControlPtCount() : 0;
  const int32_t contours = Curve ? Curve->GetContourCount() : 0;
  char text[64];
  // The contour count appears from two contours on: three contours with 12 nodes read "Curve [x
  // 3], (12 Nodes.)".
  if (contours < 2)
    std::snprintf(text, sizeof text, "Curve, (%d Nodes.)", nodes);
  else
    std::snprintf(text, sizeof text, "Curve [x %d], (%d Nodes.)", contours, nodes);
  return text;
}

int32_t TznCurveObj::GetIconIndex() const {
  return FillData->FillStyle->GetLineMode() ? CurveIconIndices().OpenCurve : CurveIconIndices().Curve;
}

uint8_t TznCurveObj::GetStateIndex() const {
  const uint8_t index = TznEditableShape::GetStateIndex();
  // Only index 1 is turned into 3 for a locked or hidden curve; other indexes pass unchanged.
  return index == 1 && (IsLocked() || IsHidden()) ? 3 : index;
}

void TznCurveObj::Assign(const TZnLink &source) {
  TznEditableShape::Assign(source);
  const auto *other = dynamic_cast<const TznCurveObj *>(&source);
  if (!other) return;
  // A source without a curve leaves this object's curve as it is.
  if (other->Curve) Curve = other->Curve->Clone();
  // A clone, so later edits of one object's state do not reach the other.
  FillData = other->FillData->Clone();
  StoredRecord = other->StoredRecord;
}

void TznCurveObj::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  // Only the fill counts as a use of a resource, not the line colour.
  if (flag == lsDeleting) {
    // Here -1 stands for no reference: deleting goes from the fill's reference to none, and adding
    // goes the other way.
    UpdateFillRefUse(this, FillData->GetFillRef(), -1);
  } else if (flag == lsAdded) {
    UpdateFillRefUse(this, -1, FillData->GetFillRef());
  } else if (flag == lsInvalidWarpGeo) {
    // The warped curve has to be freed first, since UpdateGeometry builds a warp only when none is
    // cached.
    FillData->FillStyle->FreeCurves(kFreeWarpedCurve | kFreeOutlineCurve);
    UpdateGeometry(FillData.get());
  }
}

// ---- Creation
// ------------------------------------------------------------------

TRef<TznCurveObj> NewCurveObject(std::unique_ptr<TBaseCurve> curve, const TFillStyle *style) {
  auto obj = MakeRef<TznCurveObj>();
  // The style goes in before the curve, because SetCurve builds the cached geometry from it. Its
  // values are cloned, so the caller keeps its own style.
  if (style) obj->GetFillData().SetFillStyle(TFillStyle::CloneValues(style));
  obj->SetCurve(std::move(curve));
  return obj;
}

void RegisterCurveLinkClass() { RegisterLinkClass<TznCurveObj>(kTypeCodeCurve); }

TCurveIconIndices &CurveIconIndices() {
  static TCurveIconIndices indices;
  return indices;
}

bool SetCurveIcon(std::string_view name, int32_t index) {
  if (name == "OM_Curve")
    CurveIconIndices().Curve = index;
  else if (name == "OM_CurveOpen")
    CurveIconIndices().OpenCurve = index;
  else
    return false;
  return true;
}

}  // namespace zn
