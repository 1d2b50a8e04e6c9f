#pragma once
// TPageSizer: the mouse client of a document window that resizes the page
// by dragging its bottom-right corner. Near the corner it shows the hand
// cursor and a hint with the page size; a drag snaps the corner through the
// edit window's snapping and shows guide lines and the new size; releasing
// it makes one undo step "Edit Page Size" on the active page, unless the
// new size is smaller than 10 x 10 units.
//
// The document window owns the sizer, sets MouseWindow, View and ViewBox,
// and keeps Corner at the page's width and height. References to the sizer
// are not counted.
#include <cstdint>
#include <functional>
#include <memory>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/view/view_layer.h"
#include "foundation/undo/undo_record.h"
#include "geometry/vector2d.h"

namespace zn {

class TViewBoxEx;
class TZnLink;
class TznUndo_PreviewChanges;

inline constexpr int32_t kPageSizerKey = 102;
inline constexpr float kPageSizerReachPixels = 6.0f;
inline constexpr int32_t kPageSizerDragLayer = 610;
inline constexpr int32_t kPageSizerCornerLayer = 611;
inline constexpr int32_t kPageSizerHintLayer = 1064;
inline constexpr int16_t kPageSizerCursor = -21;
inline constexpr float kPageMinSize = 10.0f;
inline constexpr char kPageSizerFocusHint[] = "Resize page";
inline constexpr char kPageSizerHintTitle[] = "Resize Page|Page: ";
inline constexpr char kPageSizeUndoCaption[] = "Edit Page Size";

// The step that gives Page the size NewSize through its preview protocol;
// null when NewSize is below kPageMinSize either way or Page has no preview
// state.
TRef<TznUndo_PreviewChanges> ResizePageStep(TZnLink* page, const TPoint2D& newSize);

class TPageSizer final : public IMouseClient {
 public:
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  // The pointer lies within 6 pixels of Corner (never while Corner is 0, 0).
  bool HitsCorner(const TMouseData& mouse) const;

  // IMouseClient.
  bool MouseDown(const TMouseData& mouse) override;
  void HandleMouse(const TMouseData& mouse) override;
  void TrackPosition(const TMouseData&) override {}
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) override;
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData& mouse) override;
  int32_t GetClientKey() override { return kPageSizerKey; }
  void UpdateOverlay() override;

  TRef<IMouseEditWindow> MouseWindow;
  TRef<IViewLayer> View;
  TViewBoxEx* ViewBox = nullptr;  // not owned
  TMouseData DownMouse;
  TPoint2D Corner{};
  TPoint2D NewSize{};
  // The page a release resizes and where its step goes.
  std::function<TZnLink*()> ActivePage;
  std::function<void(TRef<TZnUndo> step)> HandUndo;

 private:
  TZnLink* CurrentPage() const { return ActivePage ? ActivePage() : nullptr; }
  void DragStep(const TMouseData& mouse);
  void ShowDragLayer(bool snappedX, bool snappedY);
  void Apply();
};

}  // namespace zn
