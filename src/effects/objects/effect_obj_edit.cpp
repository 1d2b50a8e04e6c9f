// The effect object's part in the edit modes: it places its engine and
// passes the pointer to the engine's handles, turns a finished handle drag
// into one undo step, shows and removes the handle layers, and drops a drag
// on Escape.
#include "document/edit/edit_state_data.h"
#include "document/undo/preview_undo.h"
#include "drawing/shapes/preview_data.h"
#include "effects/objects/effect_obj.h"

namespace zn {

bool TznEffectObj::MouseDown(IEditMode* mode, uint8_t /*shift*/, const TMouseData& mouse, uint8_t /*context*/) {
  if (!Engine) return false;
  Engine->Placement = Data->Placement;
  return Engine->BeginDrag(mode, mouse);
}

uint8_t TznEffectObj::MouseMove(const TMouseData& mouse, uint8_t /*shift*/) {
  if (!Engine) return 0;
  Engine->Placement = Data->Placement;
  return Engine->DragTo(mouse) ? 1 : 0;
}

uint8_t TznEffectObj::MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) {
  undo.Reset();
  if (!Engine) return 0;
  Engine->Placement = Data->Placement;
  std::unique_ptr<TParamChanges> changes;
  const uint8_t result = Engine->EndDrag(mouse, changes);
  if (changes) {
    auto list = std::make_unique<TParamListChanges>();
    list->Add(std::move(changes));
    TReleaseList<TPreviewData> items;
    items.Add(MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(list)).Detach());
    undo = MakeRef<TznUndo_PreviewChanges>(kNodeEditEffectCaption, -1, std::move(items));
  }
  return result;
}

bool TznEffectObj::CancelMouseDrag() { return Engine && Engine->CancelDrag(); }

void TznEffectObj::ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                                      const TEditLayerCallback& callback) {
  TznEditableShape::ExecuteEditCommand(mode, param, context, value, callback);
  if (!Engine) return;
  Engine->Placement = Data->Placement;
  if (const TRef<IMatrix> view = EditModeViewMatrix(context)) Engine->BuildOverlays(callback, *view);
}

void TznEffectObj::RefreshEditState(const TEditLayerCallback& callback, IInterface* context) {
  TznEditableShape::RefreshEditState(callback, context);
  if (Engine) Engine->ClearOverlays(callback);
}

std::unique_ptr<TFocusInfo> TznEffectObj::GetFocusInfo(int32_t /*mode*/, uint8_t /*shift*/, const TMouseData& mouse,
                                                       const TRect& /*r*/, const IMatrix* matrix) {
  if (!Engine || !matrix) return nullptr;
  Engine->Placement = Data->Placement;
  return Engine->GetFocusInfo(mouse, *matrix);
}

std::unique_ptr<TLayerObject> TznEffectObj::GetEditLayer(int32_t /*mode*/, uint8_t /*shift*/, const TMouseData& mouse,
                                                         const TRect& r, const IMatrix* matrix) {
  if (!Engine || !matrix) return nullptr;
  Engine->Placement = Data->Placement;
  return Engine->GetHintLayer(r, mouse, *matrix);
}

}  // namespace zn
