// The curve object's properties: its state's blocks, its fill reference,
// what it publishes about itself, and while its nodes are edited the
// properties of the active mouse editor.
#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/parametric/placement_props.h"
#include "document/shapes/capability_props.h"
#include "document/shapes/styled_object.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int32_t kPropIsCurveObj = 100360;

bool IsSizeProp(int32_t id) { return id == kPropWidth || id == kPropHeight; }

// The width and height of a curve scale its nodes' extent, not the size
// block's base (1 for a curve): false for a curve without extent.
bool NodeExtent(const TRect2D &local, float &width, float &height) {
  if (!RectIsValid(local)) return false;
  width = local.Right - local.Left;
  height = local.Bottom - local.Top;
  return width > 0 && height > 0;
}

// Width and height as placed: the extent through the placement's scales.
bool PlacedSize(const TRect2D &local, const TAffineMatrix &placement, float &width, float &height) {
  // Local nodes spanning 20 by 10 under scales 2 and 3 give 40 by 30.
  if (!NodeExtent(local, width, height)) return false;
  TAffineParams p;
  AffineDecompose(placement, p);
  width = static_cast<float>(width * p.ScaleX);
  height = static_cast<float>(height * p.ScaleY);
  return true;
}

}  // namespace

// Sources are asked in order: the fill reference, the placed size, the state, then the base class.
// The size follows the preview copy during a preview, while the fill reference and the state's own
// items are read from the committed state.
std::unique_ptr<TData> TznCurveObj::GetPropData(int32_t id) {
  if (id == kPropFillRefValue) return std::make_unique<TDataInt>(id, FillData->GetFillRef());
  float width = 0, height = 0;
  if (IsSizeProp(id) && PlacedSize(GetLocalBounds(), GetState(InPreview).GetPlacement(), width, height))
    return std::make_unique<TDataFloat>(id, id == kPropWidth ? width : height);
  if (auto item = FillData->GetPropData(id)) return item;
  return TznEditableShape::GetPropData(id);
}

// Performs nothing for the ids this object knows; it only answers true for them and asks the base
// class about the rest.
bool TznCurveObj::ExecutePropAction(int32_t id) {
  return id == kPropFillRefValue || FillData->HandlesProp(id) || TznEditableShape::ExecutePropAction(id);
}

bool TznCurveObj::SetPropData(const TData *data) {
  if (!data) return false;
  TCurveFillData &target = GetState(InPreview);
  float width = 0, height = 0;
  // A new width or height is turned into a change of the placement, so the nodes keep their
  // coordinates. A curve without extent has nothing to scale and takes the general path below.
  if (IsSizeProp(data->ID) && NodeExtent(GetLocalBounds(), width, height)) {
    TAffineMatrix m = target.GetPlacement();
    bool changed = false;
    ApplyPlacementPropEdit(*data, m, width, height, false, changed);
    // An unchanged size counts as handled, but the stored state stays valid and no geometry is
    // rebuilt.
    if (!changed) return true;
    target.SetPlacement(m);
  } else if (!ApplyFillItem(this, *target.FillStyle, data) && !target.ApplyProp(*data))
    return TznEditableShape::SetPropData(data);
  // Reached after a size, fill or state change; a property passed on to the base class has already
  // returned.
  MarkStateStale();
  UpdateGeometry(&target);
  return true;
}

void TznCurveObj::GetPropList(TDataList &list, uint8_t flags) {
  TznEditableShape::GetPropList(list, flags);
  // With this set, the entries that receive it only update properties already in the list; those
  // given false are added as well.
  const bool onlyExisting = (flags & 1) != 0;
  list.SetBool(kPropCapA, true, false);
  if (!IsWarpChild() && !IsLocked()) list.SetBool(kPropCapB, true, false);
  list.SetBool(kPropCapC, true, false);
  list.SetBool(kPropCapD, true, false);
  list.SetInt(kPropMatrixHash, static_cast<int32_t>(CalcMatrixHash(Curve->GetMatrix())), false);
  list.SetInt(kPropObjKindCode, kCurveObjKind, onlyExisting);
  list.SetBool(kPropIsCurveObj, true, onlyExisting);
  list.SetBool(kPropCurveClosed, Curve->Closed, false);
  FillData->PublishProps(list, false);
  float width = 0, height = 0;
  // Replaces the sizes the state has just published, which rest on its size block's base, with the
  // extent of the placed nodes. This must follow PublishProps; for a curve without extent the
  // state's values stay.
  if (PlacedSize(GetLocalBounds(), FillData->GetPlacement(), width, height)) {
    list.RemoveID(kPropWidth);
    list.RemoveID(kPropHeight);
    list.SetFloat(kPropWidth, width, false);
    list.SetFloat(kPropHeight, height, false);
  }
  list.SetInt(kPropFillRefValue, FillData->GetFillRef(), false);
  // NodeEditor is checked first, so ActiveMouseEditor has an editor to return even when no curve
  // tool is attached.
  if (NodeEditor && EditMode && IsCurveNodeEditMode(EditMode->GetModeID())) {
    ActiveMouseEditor()->PublishProps(list, flags);
    // Reports 0 while the node editor works without a curve tool.
    list.SetInt(kPropLocalCurveTool, LocalEditor ? LocalEditor->GetEditorID() : 0, onlyExisting);
  }
}

void TznCurveObj::GetEditPropList(TDataList &list, uint8_t flags) {
  TznEditableShape::GetEditPropList(list, flags);
  // The actions are offered in edit mode 3 only, and only if an editor is there to publish them.
  if (EditMode && EditMode->GetModeID() == 3)
    if (TCurveMouseEditor *editor = ActiveMouseEditor()) editor->PublishActions(list, flags);
}

}  // namespace zn
