#pragma once
// TFillEditMode: edit mode 41. The user places the gradient or texture fill
// of the one selected object with the fill position gizmo, and edits the
// colour stops and settings of a gradient through published properties.
// Every change is written into the object as one undo step "Edit Fill
// Gizmo".
#include <cstdint>
#include <memory>

#include "app/api/edit_ids.h"
#include "app/api/editing_interfaces.h"
#include "document/zn_document.h"
#include "drawing/shapes/shape_interfaces.h"
#include "drawing/view/view_layer.h"
#include "editing/edit_mode_services.h"
#include "editing/edit_window_binding.h"
#include "editing/fill/fill_pos_gizmo.h"
#include "geometry/fill/fill_placement.h"

namespace zn {

class TAppStatus;
class TGradRange;

inline constexpr char kFillGizmoCaption[] = "Edit Fill Gizmo";

// The mode's published properties (while the edited fill is a gradient).
enum : int32_t {
  kPropFillCurrentStop = 100119,
  kPropFillStopColor = 100120,
  kPropFillStopPosition = 100121,
  kPropFillStopTransparency = 100122,
  kPropFillGradientGamma = 100123,
  kPropFillGradientFullCircle = 100124,
  kPropFillGradientAngle = 100125,
  kPropFillGradientKind = 100126,
};

// Fill points turned by a gradient's angle about the centre of the object's
// box; unchanged for an angle of 0.
TTriPoints TurnedFillPoints(const TTriPoints& points, float angle);

class TFillEditMode final : public TRefObj, protected TEditWindowBinding, public IAppEditMode, public IMouseClient, public IPropHost {
 public:
  explicit TFillEditMode(const TEditModeServices& services);
  ~TFillEditMode() override;

  // IEditMode and IAppEditMode.
  int32_t GetModeID() override { return kModeFill; }
  TRef<IznLinkObj> GetLayerLink() override;
  TRef<IMouseEditWindow> GetMouseWindow() override { return mouseWindow_; }
  TPreviewObj* GetPreview() override { return nullptr; }
  void HandleObjectChange(IInterface* object, TZnUndo* undo, int32_t flags) override;
  void SuspendOverlay(int32_t) override {}
  bool CanEditSelection() override { return canEdit_; }
  int32_t GetDocID() override;
  TPointSnapper GetPointSnapper() override;
  TRectSnapper GetRectSnapper() override { return nullptr; }
  void Initialize(std::unique_ptr<TEditModeInfo> info) override;
  void Finalize() override;
  void Suspend() override {}
  bool AcceptsLayer(IEditableLayer* layer) override;
  bool AcceptsItems(const TInterfaceList& items) override;
  TInterfaceList FilterItems(const TInterfaceList& items) override;
  uint8_t GetRequiredCaps() override { return kModeRequiredCaps; }
  int32_t GetDisplayFlags() override { return kDisplayFlagsDefault; }
  void RebuildEditables() override;
  void CheckSelection() override;

  // IMouseClient.
  bool MouseDown(const TMouseData& mouse) override;
  void HandleMouse(const TMouseData& mouse) override;
  void TrackPosition(const TMouseData&) override {}
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) override;
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData& mouse) override;
  int32_t GetClientKey() override { return kFillModeClientKey; }
  void UpdateOverlay() override { RefreshOverlays(true); }

  // IPropHost: the gradient's stops and settings (fill_edit_mode_props.cpp).
  std::unique_ptr<TData> GetPropData(int32_t) override { return nullptr; }
  bool SetPropData(const TData* data) override;
  void SetPropList(const TDataList& list) override;
  void GetPropList(TDataList& list, uint8_t flags) override;
  void GetEditPropList(TDataList&, uint8_t) override {}
  bool ExecutePropAction(int32_t id) override;

  static constexpr int32_t kFillModeClientKey = 200;

  TFillPosGizmo* Gizmo() const { return gizmo_.get(); }
  IFilledObj* FillItem() const { return fillItem_.get(); }
  int32_t CurrentStop() const { return currentStop_; }
  int32_t GetDragState() const { return dragState_; }

 private:
  void SetContext(std::unique_ptr<TEditModeInfo> info);
  void RegisterListeners(bool add);
  void UndoAfterChange(TAppStatus* sender);
  void ReduceSelection();
  void SetEditItem(IInterface* item);
  void CreateGizmo();
  void SetCursor(int16_t cursor);
  void RefreshOverlays(bool show);
  std::unique_ptr<TLayerObject> MakeGizmoLayer();
  // While the view's debug drawing is on: the mode, window, document,
  // layer, selection and fill reference as text over the view.
  std::unique_ptr<TLayerObject> MakeDiagnosticLayer();

  void OnMouseDown(const TMouseData& mouse);
  void OnMouseMove(const TMouseData& mouse);
  void OnMouseUp(const TMouseData& mouse);
  void EndMouse();
  void PickObject(const TMouseData& mouse);
  // The hit code under the pointer with its cursor and caption; false
  // without a gizmo or a hit.
  bool HitInfo(const TMouseData& mouse, int32_t& hit, int16_t& cursor, std::string& caption) const;

  // Writing changes into the object (fill_edit_mode_props.cpp).
  void CommitGizmo(const TMouseData& mouse);
  TRef<TGradRange> GetGradient() const;
  // Runs Change on the object inside a preview and adds the difference as
  // an undo step.
  template <class TChange>
  void CommitPreviewChange(TChange&& change);
  // Stores Gradient in the document and makes it the object's fill.
  void StoreGradient(TGradRange& gradient);
  bool SetGradientProp(const TData& data);

  TEditModeServices services_;
  TInterfaceList editables_;
  bool canEdit_ = false;
  TRef<IFilledObj> fillItem_;
  TRef<TFillPosGizmo> gizmo_;
  int32_t currentStop_ = 0;
  int16_t cursor_ = 0;
  TMouseData downMouse_;
  bool dragStarted_ = false;
  int32_t dragState_ = 0;
  bool listening_ = false;
};

}  // namespace zn
