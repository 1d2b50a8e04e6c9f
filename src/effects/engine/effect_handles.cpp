// The handle drag of the effect engines: a drag edits a copy of the
// parameters while the drag layer shows where the handle goes; its end hands
// the difference to the caller's undo record, and Escape drops it. Also the
// frame hit test and the hover feedback the effects share.
#include <cmath>

#include "document/document_work_space.h"
#include "document/edit/edit_state_data.h"
#include "drawing/overlay/layer_factories.h"
#include "effects/engine/geo_effect.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// Cursor kind of the focus information of a handle.
constexpr uint8_t kHandleCursorKind = 4;
// Codes of HitTestFrame: the base plus the index of the side or corner, so edges are 10 to 13 and
// corners 14 to 17. FrameSizeCursor reads their last digit, so the bases cannot move on their own.
enum : int32_t { kFrameEdge = 10, kFrameCorner = 14, kFrameInside = 18 };

// Shows Layer under ID in the drag's view (null removes it).
void SetDragViewLayer(const TEditStateData& drag, int32_t id, std::unique_ptr<TLayerObject> layer) {
  if (drag.ViewLayer) drag.ViewLayer->SetLayer(id, std::move(layer));
}

}  // namespace

// Works on the last digit alone: edge 12 gives 2, north-south, and corner 15 gives 5. The inside
// code 18 and a miss of -1 both fall to the default of 0.
int16_t FrameSizeCursor(int32_t frameCode) {
  switch (frameCode % 10) {
    case 0:
    case 2:
      return -7;  // north-south
    case 1:
    case 3:
      return -9;  // west-east
    case 4:
    case 6:
      return -8;  // north-west to south-east
    case 5:
    case 7:
      return -6;  // north-east to south-west
    default:
      return 0;
  }
}

TGeoEffect::~TGeoEffect() = default;

// Without a running drag the committed parameters answer, even when the drag's are asked for.
const TParamObj& TGeoEffect::HandleParams(bool fromDrag) const {
  return fromDrag && DragParams ? *DragParams : *Params;
}

// Compares squared distances and returns -1 when nothing is near. The comparison is strict, so a
// handle exactly at the reach is missed, and of two equally near the one listed first wins.
int32_t TGeoEffect::NearestHandle(const TPoint2D& p, float scale, std::initializer_list<int32_t> handles,
                                  const std::function<TPoint2D(int32_t)>& position) const {
  const float reach = kHandleGrabPixels * scale;
  float best = reach * reach;
  int32_t hit = -1;
  for (const int32_t handle : handles) {
    const float d = PtDistSqr(p, position(handle));
    if (d < best) {
      best = d;
      hit = handle;
    }
  }
  return hit;
}

int32_t TGeoEffect::DraggedHandle() const { return DragState ? DragState->HandleIndex : -1; }

bool TGeoEffect::DragMoved(const TMouseData& event, bool snap) {
  if (!DragState) return false;
  DragState->UpdateDrag(event, snap);
  return DragState->DragStarted;
}

// The drag's movement in the effect's own coordinates. Both ends are mapped back through Placement
// before subtracting, so its translation cancels out; with a Placement that doubles sizes, a
// movement of 10 gives 5.
TPoint2D TGeoEffect::DragDelta() const {
  if (!DragState) return {0, 0};
  const TPoint2D start{DragState->StartMouse.X, DragState->StartMouse.Y};
  const TPoint2D a = AffineUntransformPt(Placement, start);
  const TPoint2D b = AffineUntransformPt(Placement, DragState->OffsetPoint(start));
  return {b.X - a.X, b.Y - a.Y};
}

// Any earlier drag is dropped first, so a press that hits no handle leaves none running. The edits
// of the new drag go to a clone, and Params stays untouched until the caller applies the changes
// from EndDrag.
bool TGeoEffect::BeginDrag(IEditMode* mode, const TMouseData& event) {
  DragState.reset();
  DragParams.reset();
  if (!mode) return false;
  const int32_t handle = HitTestHandle({event.X, event.Y}, event.Scale);
  if (handle < 0) return false;
  DragParams = Params->Clone();
  DragParams->ChangeMask = 0;
  DragState = std::make_unique<TEditStateData>();
  DragState->BeginDrag(mode, event, false);
  DragState->Kind = 2;
  DragState->HandleIndex = handle;
  SetDragViewLayer(*DragState, kEffectHoverLayer, nullptr);
  return true;
}

bool TGeoEffect::DragTo(const TMouseData& event) {
  if (!DragState || !DragParams) return false;
  // Kept to compare at the end: the result tells whether this step changed a parameter, not
  // whether the mouse moved.
  const TParamStream before = DragParams->Slots;
  DragHandle(event);
  // Until the movement counts as a drag, no layer is shown and a mere click reports no change.
  if (!DragState->DragStarted) return false;
  if (const TRef<IMatrix> view = DragState->GetViewMatrix()) {
    SetDragViewLayer(*DragState, kEffectDragLayer, MakeDragLayer(*view));
    // The drag layer takes the place of the resting handles.
    SetDragViewLayer(*DragState, kEffectHandleLayer, nullptr);
  }
  return DragParams->Slots != before;
}

uint8_t TGeoEffect::EndDrag(const TMouseData& event, std::unique_ptr<TParamChanges>& changes) {
  changes.reset();
  if (!DragState) return 0;
  // One last step with the release position, so that movement since the previous event is included
  // in the changes.
  DragTo(event);
  // The layer is reached through DragState, so it has to be removed before the state is released.
  SetDragViewLayer(*DragState, kEffectDragLayer, nullptr);
  // The difference is taken against the untouched Params. The result is 0 when there are no
  // changes to hand over.
  if (DragParams) changes = DragParams->CreateChanges(Params->Slots);
  DragParams.reset();
  DragState.reset();
  return changes ? kEffectDragChanged : 0;
}

const TWorkSpace& TGeoEffect::ShownWorkSpace() const { return DocumentWorkSpace(Owner); }

bool TGeoEffect::CancelDrag() {
  if (!DragState) return false;
  SetDragViewLayer(*DragState, kEffectDragLayer, nullptr);
  // Params was not edited during the drag, so dropping the copy is all it takes to restore the old
  // values.
  DragParams.reset();
  DragState.reset();
  return true;
}

void TGeoEffect::BuildOverlays(const TEditLayerCallback& callback, const IMatrix& view) {
  callback(kEffectHandleLayer, MakeHandleLayer(view));
}

void TGeoEffect::ClearOverlays(const TEditLayerCallback& callback) {
  for (int32_t id : {kEffectHandleLayer, kEffectHoverLayer, kEffectDragLayer}) callback(id, nullptr);
}

std::unique_ptr<TFocusInfo> TGeoEffect::GetFocusInfo(const TMouseData& event, const IMatrix& view) {
  // During a drag no handle is looked up, so no hover layer is made and only the body cursor can
  // result.
  const int32_t handle = IsDragging() ? -1 : HitTestHandle({event.X, event.Y}, event.Scale);
  THandleText text;
  if (handle >= 0 && DescribeHandle(handle, text)) {
    auto info = std::make_unique<TFocusInfo>();
    info->Layer = MakeHoverLayer(handle, view);
    info->Cursor = text.Cursor;
    info->Hint = text.Caption;
    info->Kind = kHandleCursorKind;
    return info;
  }
  if (!HitsBody(event)) return nullptr;
  auto info = std::make_unique<TFocusInfo>();
  info->Cursor = kEffectBodyCursor;
  return info;
}

std::unique_ptr<TLayerObject> TGeoEffect::GetHintLayer(const TRect& viewRect, const TMouseData& event,
                                                       const IMatrix& view) {
  const int32_t handle = HitTestHandle({event.X, event.Y}, event.Scale);
  THandleText text;
  if (handle < 0 || !DescribeHandle(handle, text) || text.Balloon.empty()) return nullptr;
  // The balloon points at the handle when the text asks for it, otherwise at the mouse.
  const TPoint2D anchor = text.AtHandle ? text.Anchor : TPoint2D{event.X, event.Y};
  return CreateHintBalloonLayer(kEffectHintLayer, view.TransformXYRounded(anchor.X, anchor.Y), viewRect,
                                kHintPreferRight, text.Balloon);
}

// Corners are tested before edges, because near a corner both are within reach and the corner must
// win. The inside comes last, so a point just within the border still takes the edge.
int32_t TGeoEffect::HitTestFrame(const TRect2D& r, const TPoint2D& p, bool transformed, float scale) const {
  const TTransformedBounds corners = AffineTransformRect(transformed ? Placement : TAffineMatrix{}, r);
  const float reach = kHandleGrabPixels * scale;
  float best = reach * reach;
  int32_t hit = -1;
  for (int32_t i = 0; i < 4; ++i) {
    const float d = PtDistSqr(p, corners[i]);
    if (d < best) {
      best = d;
      hit = kFrameCorner + i;
    }
  }
  if (hit >= 0) return hit;
  // With no corner hit, best still holds the full squared reach, so edges are caught at the same
  // distance as corners.
  for (int32_t i = 0; i < 4; ++i)
    if (UpdatePerpDistSqr(corners[i], corners[i + 1], p, best)) hit = kFrameEdge + i;
  if (hit >= 0) return hit;
  return PtInBounds(p, corners) ? kFrameInside : -1;
}

}  // namespace zn
