#pragma once
// TZoomEditMode: edit mode 50. A click zooms the document window in about
// the pointer (out with Shift; with Ctrl alone it only re-centres), and a
// band dragged open zooms to the band. In the pan sub-mode the view's own
// pan client, which comes first, takes every press, so this mode only shows
// the pan cursor and hint.
#include <cstdint>
#include <memory>

#include "app/api/edit_ids.h"
#include "app/api/editing_interfaces.h"
#include "document/zn_document.h"
#include "drawing/view/view_layer.h"
#include "editing/edit_mode_services.h"
#include "editing/edit_window_binding.h"

namespace zn {

// Cursors of the mode.
inline constexpr int16_t kCursorZoomIn = 131;
inline constexpr int16_t kCursorZoomOut = 132;
inline constexpr int16_t kCursorPan = 322;
// The layer of the zoom band.
inline constexpr int32_t kZoomBandLayer = 100;
// A click zooms by this factor.
inline constexpr float kZoomClickFactor = 1.1f;
// The sub-mode that pans.
inline constexpr int32_t kZoomSubModePan = 1;

class TZoomEditMode final : public TRefObj, protected TEditWindowBinding, public IAppEditMode, public IMouseClient {
 public:
  // Services.ZoomSubMode tells the sub-mode (zoom when unset).
  explicit TZoomEditMode(const TEditModeServices& services);
  ~TZoomEditMode() override;

  // IEditMode and IAppEditMode.
  int32_t GetModeID() override { return kModeZoom; }
  TRef<IznLinkObj> GetLayerLink() override;
  TRef<IMouseEditWindow> GetMouseWindow() override { return mouseWindow_; }
  TPreviewObj* GetPreview() override { return nullptr; }
  void HandleObjectChange(IInterface* object, TZnUndo* undo, int32_t flags) override;
  void SuspendOverlay(int32_t) override {}
  bool CanEditSelection() override { return canEdit_; }
  int32_t GetDocID() override;
  TPointSnapper GetPointSnapper() override { return nullptr; }
  TRectSnapper GetRectSnapper() override { return nullptr; }
  void Initialize(std::unique_ptr<TEditModeInfo> info) override;
  void Finalize() override;
  void Suspend() override {}
  bool AcceptsLayer(IEditableLayer* layer) override;
  bool AcceptsItems(const TInterfaceList& items) override;
  TInterfaceList FilterItems(const TInterfaceList& items) override;
  uint8_t GetRequiredCaps() override { return 6; }
  int32_t GetDisplayFlags() override { return 66; }
  void RebuildEditables() override;
  void CheckSelection() override;

  // IMouseClient.
  bool MouseDown(const TMouseData& mouse) override;
  void HandleMouse(const TMouseData& mouse) override;
  void TrackPosition(const TMouseData&) override {}
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) override;
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData&) override { return nullptr; }
  int32_t GetClientKey() override { return kZoomModeClientKey; }
  void UpdateOverlay() override { RefreshOverlay(); }

  static constexpr int32_t kZoomModeClientKey = 200;

  int32_t GetDragState() const { return dragState_; }
  int16_t GetCursor() const { return cursor_; }

 private:
  void SetContext(std::unique_ptr<TEditModeInfo> info);
  bool PanSubMode() const;
  int16_t RestingCursor() const { return PanSubMode() ? kCursorPan : kCursorZoomIn; }
  void SetCursor(int16_t cursor);
  void RefreshOverlay();
  // Leaves only the first selected editable object that no other one holds.
  void ReduceSelection();
  void OnMouseMove(const TMouseData& mouse);
  void OnMouseUp(const TMouseData& mouse);
  void EndMouse();
  void ZoomAtRelease(const TMouseData& mouse);

  TEditModeServices services_;
  TInterfaceList editables_;
  bool canEdit_ = false;
  int16_t cursor_ = 0;
  TMouseData downMouse_;
  bool dragStarted_ = false;
  int32_t dragState_ = 0;
  bool mouseActive_ = false;
};

}  // namespace zn
