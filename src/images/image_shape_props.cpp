// The image object's properties: its state's blocks and what it publishes
// about itself for the commands and tools.
#include "document/shapes/capability_props.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/data/published_item.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

constexpr int32_t kPropHasTransparency = 100516;
constexpr int32_t kPropIsImage = 100361;

bool IsCurveEditModeID(int32_t mode) { return mode == 3 || mode == 31 || mode == 32; }

}  // namespace

std::unique_ptr<TData> TznImageShape::GetPropData(int32_t id) {
  if (auto item = PicData->ImageParams.GetDataByID(id)) return item;
  // The placement, fill, flags and name are answered as they are published,
  // so that a typed value finds the value it replaces.
  if (PicData->HandlesProp(id))
    if (auto item = PublishedItem(id, [this](TDataList& list) { PicData->PublishProps(list, true, false); }))
      return item;
  return TznEditableShape::GetPropData(id);
}

bool TznImageShape::ExecutePropAction(int32_t id) {
  return PicData->HandlesProp(id) || TznEditableShape::ExecutePropAction(id);
}

bool TznImageShape::SetPropData(const TData* data) {
  if (!data) return false;
  TPicData& target = GetPicData(InPreview);
  if (!target.ApplyProp(*data)) return TznEditableShape::SetPropData(data);
  MarkStateStale();
  // Outside a preview the new settings show at once.
  if (&target == PicData.get() && PicData->ImageParams.HasDataID(data->ID)) ClearComposeCache();
  UpdateFillStyle(target);
  return true;
}

void TznImageShape::GetPropList(TDataList& list, uint8_t flags) {
  TznEditableShape::GetPropList(list, flags);
  const bool onlyExisting = (flags & 1) != 0;
  const bool transparency = PicData->ImageParams.GetInt(kImgKeyTolerance) > 0 || MaskData;
  for (int32_t id : {kPropCapA, kPropCapC, kPropCapD, kPropCapE}) list.SetBool(id, true, false);
  if (transparency) list.SetBool(kPropHasTransparency, true, false);
  if (!HasStatus(sfWarpChild, false) && !IsLocked()) list.SetBool(kPropCapB, true, false);
  list.SetInt(kPropObjKindCode, kImageObjKind, onlyExisting);
  list.SetBool(kPropIsImage, true, onlyExisting);
  // While the clip curve is node-edited, the editor in charge publishes its
  // own properties and the lent tool's id.
  if (TCurveMouseEditor* editor = ActiveMouseEditor(); editor && EditMode && IsCurveEditModeID(EditMode->GetModeID())) {
    editor->PublishProps(list, flags);
    list.SetInt(kPropLocalCurveTool, LocalEditor ? LocalEditor->GetEditorID() : 0, onlyExisting);
  }
  PicData->PublishProps(list, transparency, onlyExisting);
}

}  // namespace zn
