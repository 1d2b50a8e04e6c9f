/*
 * Handles the life of a simple shape object: its construction, copying, naming and the counting of
 * the resources it uses. The object holds a committed state and, during an edit, a preview copy;
 * GetState chooses between them for the methods that can work on either. A change to a state is
 * followed by UpdateGeometry, since painters only read the cached curves. Resource uses follow the
 * status notifications rather than construction or copying, so an object that has not been added
 * to a document counts none.
 */
#include "document/simple_shape/zn_simple_shape.h"

#include "document/fill_ref_use.h"
#include "document/parametric/shape_param_blocks.h"
#include "document/persist/link_factory.h"
#include "foundation/data/data_list.h"
#include "foundation/text/utf_text.h"
#include "foundation/undo/debug_log.h"

namespace zn {

const TLinkClass TznSimpleShape::LinkClass{"TznSimpleShape", &TznEditableShape::LinkClass, NewLinkOf<TznSimpleShape>};

TznSimpleShape::TznSimpleShape() : State(MakeRef<TSimpleShapeData>()) {
  StoredRecord.TypeCode = kTypeCodeSimpleShape;
  // Gives the default shape its curves at once, so even an object that is never changed can be
  // drawn.
  UpdateGeometry(State.get());
}

TznSimpleShape::~TznSimpleShape() = default;

TSimpleShapeData& TznSimpleShape::GetState(bool preview) const {
  // Falls back to the committed state when there is no copy, so callers need not check whether a
  // preview is running.
  return preview && PreviewState ? *PreviewState : *State;
}

void TznSimpleShape::SetShape(TRef<TGeoShape> shape) {
  State->SetShape(std::move(shape));
  MarkStateStale();
  UpdateGeometry(State.get());
}

// ---- Tree
// --------------------------------------------------------------------

std::string TznSimpleShape::GetDisplayName() const {
  const std::u16string name = State->Name.GetText();
  const std::string base = TznEditableShape::GetDisplayName();
  return name.empty() ? base : base + " (" + Utf16ToUtf8(name) + ")";
}

int32_t TznSimpleShape::GetIconIndex() const { return State->GetShape().GetIconIndex(); }

uint8_t TznSimpleShape::GetStateIndex() const {
  const uint8_t index = TznEditableShape::GetStateIndex();
  // Only the base index 1 is replaced, for a locked or hidden shape; other indexes pass through
  // unchanged.
  return index == 1 && (IsLocked() || IsHidden()) ? 3 : index;
}

int32_t TznSimpleShape::GetObjKind() const {
  // The kind code the shape publishes (its mode's, for a star).
  TDataList props;
  State->GetShape().PublishProps(props, false);
  // Stays 0 if the shape publishes no kind item.
  int32_t kind = 0;
  if (const TData* item = props.Find(kPropObjKind)) item->GetInt(kind);
  return kind;
}

void TznSimpleShape::Assign(const TZnLink& source) {
  TznEditableShape::Assign(source);
  const auto* other = dynamic_cast<const TznSimpleShape*>(&source);
  if (!other) return;
  // The state is cloned, so later edits of either object leave the other alone.
  State = other->State->Clone();
  StoredRecord = other->StoredRecord;
}

void TznSimpleShape::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  if (flag == lsDeleting) {
    MoveResourceUse(State.get(), nullptr);
  } else if (flag == lsAdded) {
    MoveResourceUse(nullptr, State.get());
  } else if (flag == lsInvalidWarpGeo) {
    DebugLog("SimpShape", "invalid WarpGeo");
    // UpdateGeometry skips the warp while a warped curve is cached, so the stale curve has to be
    // freed before the call.
    State->FillStyle->FreeCurves(kFreeWarpedCurve | kFreeOutlineCurve);
    UpdateGeometry(State.get());
  }
}

void TznSimpleShape::MoveResourceUse(const TSimpleShapeData* from, const TSimpleShapeData* to) {
  // Both the fill and the line colour count as uses of their resources.
  UpdateFillRefUse(this, from ? from->GetFillRef() : -1, to ? to->GetFillRef() : -1);
  // -1 stands for no reference. For a line colour reference of 7, deletion passes 7 and -1, and
  // adding passes -1 and 7.
  UpdateFillRefUse(this, from ? from->FillStyle->GetLineColorOrNone() : -1,
                   to ? to->FillStyle->GetLineColorOrNone() : -1);
}

// ---- Creation
// ------------------------------------------------------------------

TRef<TznSimpleShape> NewSimpleShape(TRef<TGeoShape> shape, const TFillStyle* style) {
  auto obj = MakeRef<TznSimpleShape>();
  // The style goes in before the shape, because SetShape ends with UpdateGeometry, which fills the
  // curves of the style then in place. The values are cloned, so the caller's style is not shared.
  if (style) obj->GetStateData().SetFillStyle(TFillStyle::CloneValues(style));
  obj->SetShape(std::move(shape));
  return obj;
}

void RegisterSimpleShapeLinkClass() { RegisterLinkClass<TznSimpleShape>(kTypeCodeSimpleShape); }

}  // namespace zn
