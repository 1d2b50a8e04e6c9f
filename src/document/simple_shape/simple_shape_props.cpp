// The simple shape's properties: its state's blocks (shape, fill style,
// generic flags, name), its fill reference and texture placement, and what
// it publishes about itself.
#include "document/shapes/capability_props.h"
#include "document/shapes/styled_object.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "foundation/data/data_list.h"

namespace zn {
namespace {

// Further IDs the object answers as actions of its own.
constexpr int32_t kOwnActionIds[] = {100110, 100111, 100128, 100129, 100273, 100274, 100276};

}  // namespace

std::unique_ptr<TData> TznSimpleShape::GetPropData(int32_t id) {
  if (auto item = State->GetPropData(id)) return item;
  return TznEditableShape::GetPropData(id);
}

bool TznSimpleShape::ExecutePropAction(int32_t id) {
  if (State->HandlesProp(id) || TFillStyle::IsTextureDataID(id)) return true;
  for (int32_t own : kOwnActionIds)
    if (own == id) return true;
  return TznEditableShape::ExecutePropAction(id);
}

bool TznSimpleShape::SetPropData(const TData* data) {
  if (!data) return false;
  TSimpleShapeData& target = GetState(InPreview);
  if (TFillStyle::IsTextureDataID(data->ID)) {
    TGroupAttrs attrs;
    TAffineMatrix m;
    if (GetGroupAttrs(InPreview, attrs) && TFillStyle::ApplyTextureData(attrs, data, m))
      target.FillStyle->SetFillMatrix(m);
    MarkStateStale();
    return true;
  }
  if (!ApplyFillItem(this, *target.FillStyle, data) && !target.ApplyProp(*data))
    return TznEditableShape::SetPropData(data);
  MarkStateStale();
  UpdateGeometry(&target);
  return true;
}

void TznSimpleShape::GetPropList(TDataList& list, uint8_t flags) {
  TznEditableShape::GetPropList(list, flags);
  const bool onlyExisting = (flags & 1) != 0;
  State->PublishProps(list, onlyExisting);
  list.SetBool(kPropCapA, true, false);
  list.SetBool(kPropCapC, true, false);
  if (!IsWarpChild() && !IsLocked()) list.SetBool(kPropCapB, true, false);
  TGroupAttrs attrs;
  if (GetGroupAttrs(false, attrs)) TFillStyle::PublishTextureData(attrs, list, onlyExisting);
}

}  // namespace zn
