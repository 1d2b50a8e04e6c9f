// The generic edit mode as property provider: the selection's geometry as
// editable properties. Setting one moves, resizes or rotates the selection
// as one undo step. Setting the curve tool (1284) hands that tool to the
// one selected object, which runs it as its local editor.
#include "document/curve_object/zn_curve_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "editing/generic_edit_mode.h"
#include "editing/selection_geometry.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int32_t kSelectionProps[] = {kPropSelLeftShown, kPropSelTopShown, kPropSelWidthShown, kPropSelHeightShown,
                                       kPropAnchorX,      kPropAnchorY,     kPropSelWidth,      kPropSelHeight,
                                       kPropSelRotate,    kPropSelLeft,     kPropSelTop,        kPropSelRight,
                                       kPropSelBottom,    kPropSelCentreX,  kPropSelCentreY,    kPropSelScale,
                                       kPropSelScaleWidth, kPropSelScaleHeight, kPropSelMoveX, kPropSelMoveY};
constexpr int32_t kPropsAffineScalesLines = 2;

// Relies on the four shown-only ids being consecutive, from the left to the height; an id placed
// between them would become read-only as well.
bool ShownOnly(int32_t id) { return id >= kPropSelLeftShown && id <= kPropSelHeightShown; }

}  // namespace

bool TGenericEditMode::SelectionPropsAvailable() {
  // An object in edit that takes no handles (a text bound to its path) is
  // neither moved nor sized by itself: the selection's rows would do nothing.
  if (focusEditable_ && (focusEditable_->GetEditFlags() & kEditFlagNoHandles) != 0) return false;
  // Both extents must be positive. A flat selection, such as a horizontal line whose top equals
  // its bottom, therefore offers no geometry rows, and the resize below does not start from a zero
  // extent.
  return SelectionBoundsValid() && selBounds_.Right > selBounds_.Left && selBounds_.Bottom > selBounds_.Top;
}

// Shown-only values are refused here although GetPropList does publish them.
std::unique_ptr<TData> TGenericEditMode::GetPropData(int32_t id) {
  if (ShownOnly(id) || !SelectionPropsAvailable()) return nullptr;
  const int32_t anchor = services_.Anchor ? services_.Anchor() : 0;
  const std::optional<float> value = SelectionValueOf(id, selBounds_, anchor);
  return value ? std::make_unique<TDataFloat>(id, *value) : nullptr;
}

// The text properties are published before the selection is checked, so they appear even when
// there is no usable selection.
void TGenericEditMode::GetPropList(TDataList& list, uint8_t flags) {
  PublishTextModeProps(list, flags);
  if (!IsValid() || !SelectionPropsAvailable()) return;
  const int32_t anchor = services_.Anchor ? services_.Anchor() : 0;
  for (int32_t id : kSelectionProps)
    if (const std::optional<float> value = SelectionValueOf(id, selBounds_, anchor))
      list.SetFloat(id, *value, flags != 0);
}

bool TGenericEditMode::SetLocalCurveTool(const TData& data) {
  int32_t toolID = 0;
  if (!IsValid() || !data.GetInt(toolID)) return false;
  const std::vector<TRef<IEditable>> selected = SelectedEditables();
  // Both counts must be one: a single editable object selected together with something that is not
  // editable is refused too.
  if (selected.size() != 1 || selection_->GetList().size() != 1) return false;
  // Without the service a null tool is passed on to the object. The local reference holds the tool
  // until SetLocalEditor has returned.
  const TRef<IInterface> tool = services_.CurveTool ? services_.CurveTool(toolID) : TRef<IInterface>();
  return selected.front()->SetLocalEditor(tool.get());
}

// Offers the value to its takers in a fixed order: the curve tool, the text mode, the selection's
// geometry, and last the text defaults. The result tells whether one of them took it, not whether
// anything changed.
bool TGenericEditMode::SetPropData(const TData* data) {
  if (data && data->ID == kPropLocalCurveTool) return SetLocalCurveTool(*data);
  if (data && SetTextModeProp(*data)) return true;
  float value = 0;
  // An id that cannot apply to the selection now, or a value that is not a float, still gets its
  // chance as a text default; null data gives false.
  if (!data || ShownOnly(data->ID) || !SelectionPropsAvailable() || !data->GetFloat(value))
    return data && SetTextDefaultProp(*data);
  const int32_t anchor = services_.Anchor ? services_.Anchor() : 0;
  const bool keep = services_.KeepProportions && services_.KeepProportions();
  const std::optional<TSelectionChange> change = SelectionChangeFor(data->ID, value, selBounds_, anchor, keep);
  if (!change) return SetTextDefaultProp(*data);
  const TInterfaceList& selected = selection_->GetList();
  const int32_t transform = services_.TransformOption && services_.TransformOption() ? kPropsAffineScalesLines : 0;
  TRef<TZnUndo> undo;
  switch (change->Kind) {
    case TSelectionChange::Move:
      // A move to the place the selection already has builds no undo, so it leaves no empty step
      // in the history.
      if (change->Target.Left != selBounds_.Left || change->Target.Top != selBounds_.Top)
        undo = MakeMoveUndo(selected, change->Target.Left - selBounds_.Left, change->Target.Top - selBounds_.Top);
      break;
    case TSelectionChange::Resize:
      // The matrix maps the old bounds of the whole selection onto the target, so several objects
      // keep their arrangement within it.
      undo = MakeAffineUndo(selected, RectToRectMatrix(selBounds_, change->Target).get(), transform);
      break;
    case TSelectionChange::Rotate: {
      // Rotation is about the middle of the common bounds, not of each object: 10 to 50 across and
      // 20 to 40 down give the centre (30, 30).
      const TPoint2D centre{(selBounds_.Left + selBounds_.Right) / 2, (selBounds_.Top + selBounds_.Bottom) / 2};
      if (change->Angle != 0) undo = MakeAffineUndo(selected, RotationAbout(centre, change->Angle).get(), transform);
      break;
    }
    case TSelectionChange::None:
      break;
  }
  // Still null when nothing was to change; the property then counts as handled all the same.
  if (undo) {
    undo->UndoID = modeID_;
    AddUndo(std::move(undo), true);
  }
  return true;
}

// The items are set one after another, not as a group: each one that changes the selection adds
// its own undo step, and whether an item was accepted is not reported.
void TGenericEditMode::SetPropList(const TDataList& list) {
  for (int32_t i = 0; i < list.GetCount(); ++i) SetPropData(list.GetItem(i));
}

// Carries nothing out; it only answers whether the id is one this mode deals with at present.
// Inserting text needs the text mode and an object being created.
bool TGenericEditMode::ExecutePropAction(int32_t id) {
  if (id == kPropInsertText) return modeID_ == kModeText && creating_ != nullptr;
  if (services_.TakesTextDefault && services_.TakesTextDefault(id)) return true;
  for (int32_t known : kSelectionProps)
    if (known == id) return !ShownOnly(id);
  return false;
}

}  // namespace zn
