#pragma once
// TEditStateData: the state of one mouse drag on a document object. It keeps
// the start and latest pointer events, the drag offset with optional
// snapping, whether the drag has really started (the pointer left a small
// circle around the start point) and whether the pointer paused, and it
// reaches the edit mode's preview, view and snap manager. A new state serves
// one drag and is freed when the drag ends.
//
// The start point never moves: all displacement is in the offset.
#include <cstdint>
#include <memory>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/shapes/editing_interfaces.h"
#include "drawing/snapping/snap_manager.h"
#include "drawing/view/view_layer.h"
#include "foundation/data/data_mouse.h"

namespace zn {

class TPreviewObj;
class TWorkSpace;

// The view matrix of the window of the edit mode Context; null without one.
TRef<IMatrix> EditModeViewMatrix(IInterface* context);

// A gap of this many milliseconds between two pointer events is a pause.
inline constexpr uint32_t kDragPauseMs = 300;

class TEditStateData {
 public:
  void BeginDrag(IEditMode* mode, const TMouseData& mouse, bool snap);
  void UpdateDrag(const TMouseData& mouse, bool snap);
  TPoint2D OffsetPoint(const TPoint2D& p) const { return {p.X + OffsetX, p.Y + OffsetY}; }
  // Snaps through the snap manager and adds its shift to the offset whether
  // or not anything snapped; false without a manager or when nothing
  // snapped.
  bool SnapPoint(const TPoint2D& p);
  bool SnapRect(const TRect2D& r, TSnapEdges edges);
  // The view's matrix; null without a view.
  TRef<IMatrix> GetViewMatrix() const;
  // Ends the edit mode's live preview.
  void ShowPreview(bool showFinal);
  // The resize feedback of edit bounds R (document units) on an overlay
  // layer of LayerID, its lengths in Units; null for an invalid R or
  // without a view.
  std::unique_ptr<TVectorLayer> CreateRepoLayer(const TRect2D& r, int32_t layerID, const TWorkSpace& units) const;

  TRef<IEditMode> EditMode;
  TMouseData StartMouse{};
  TMouseData CurrentMouse{};
  bool DragStarted = false;
  bool Paused = false;
  bool JustStarted = false;
  float OffsetX = 0;
  float OffsetY = 0;
  int32_t ModeID = 0;
  TPreviewObj* Preview = nullptr;
  TRef<IMouseEditWindow> MouseWindow;
  TRef<IViewLayer> ViewLayer;
  TRef<ISnapManager> SnapManager;
  float Tolerance = 0;
  float SnapRadius = 0;
  TSnapData* SnapData = nullptr;
  // Kept for the owner: the drag kind, the dragged handle, the last result.
  int32_t Kind = 0;
  int32_t HandleIndex = 0;
  uint8_t Result = 0;

 private:
  bool TakeSnap();
};

}  // namespace zn
