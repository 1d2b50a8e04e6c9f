#pragma once
// TActiveDisplay: the on-screen display of the tools of slot 8, a row of
// large icons floating over the bottom edge of the current edit window's
// view. It is the slot manager of those tools, a mouse client of the edit
// window (a press and a release on the same icon run its tool; the icon
// under the pointer turns opaque and shows a hint balloon) and a follower
// of the current edit window, which the application state attaches and
// detaches through IActiveWindowClient.
//
// Icons are rebuilt when an update bracket closes after a change and when
// the window asks its mouse clients to update their overlays. Without a
// window, a view, or with the icons switched off there are none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/view/view_layer.h"
#include "foundation/commands/tool_interface.h"
#include "foundation/lookup_list.h"

namespace zn {

inline constexpr int32_t kOnScreenSlotID = 8;
inline constexpr int32_t kOnScreenRootToolID = 510;
inline constexpr int32_t kOnScreenClientKey = 1;
inline constexpr int32_t kFirstIconLayerID = 10001;
inline constexpr int32_t kIconHintLayerID = 1064;
// Icons stand this far apart, left edge to left edge.
inline constexpr int32_t kIconPitch = 64;
// Only the lower part of an icon's square answers the pointer.
inline constexpr int32_t kIconHitInset = 12;

// Follows the current edit window: the application state attaches the
// window that becomes current (by its mouse window) and detaches the one
// that stops being current.
class IActiveWindowClient : public virtual IInterface {
 public:
  virtual void AttachWindow(IMouseEditWindow* window) = 0;
  virtual void DetachWindow(IMouseEditWindow* window) = 0;
};

// One icon on the screen.
struct TWetLayer {
  int32_t PosNo = 0;
  int32_t ToolID = 0;
  int32_t LayerID = 0;
  TRect ImageRect;  // the picture with its mirror image, 48 x 72
  TRect HitRect;    // the picture, 48 x 48
  bool Highlighted = false;
};

struct TOnScreenServices {
  // The application state's switch for the icons (unset: on).
  std::function<bool()> ShowIcons;
  // A tool's hint texts joined by "|" (unset: none).
  std::function<std::string(int32_t toolID)> ToolTexts;
};

class TActiveDisplay final : public TInterfacedObj,
                             public ISlotManager,
                             public IMouseClient,
                             public IActiveWindowClient {
 public:
  explicit TActiveDisplay(TOnScreenServices services = {}) : services_(std::move(services)) {}
  ~TActiveDisplay() override;

  bool InsertTool(ITool* tool) override;
  // A null tool is an assertion failure.
  bool RemoveTool(ITool* tool) override;
  void ToolStateChanged(ITool*, TToolState, TToolState) override {}
  bool GetToolRect(int32_t, TRect&) override { return false; }
  void CloseSlot() override {}
  void SetCurrentTool(int32_t) override {}
  void Clear() override;
  void ClearAll() override { Clear(); }
  void BeginUpdate() override;
  void EndUpdate() override;

  bool MouseDown(const TMouseData& mouse) override;
  void HandleMouse(const TMouseData& mouse) override;
  void TrackPosition(const TMouseData&) override {}
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) override;
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData& mouse) override;
  int32_t GetClientKey() override { return kOnScreenClientKey; }
  void UpdateOverlay() override;

  void AttachWindow(IMouseEditWindow* window) override;
  void DetachWindow(IMouseEditWindow* window) override;

  // The view of the attached window, or null.
  IViewLayer* GetViewLayer() const;
  void RebuildLayers();
  // The position in Layers of the icon whose active zone holds the pointer;
  // -1 for none.
  int32_t HitTest(const TMouseData& mouse) const;
  void SetHighlight(int32_t index);
  const std::vector<TWetLayer>& Layers() const { return layers_; }
  int32_t PressedIndex() const { return pressedIndex_; }

 private:
  void ClearLayers();
  std::unique_ptr<TLayerObject> CreateIconLayer(const TWetLayer& layer) const;

  TOnScreenServices services_;
  TRef<IMouseEditWindow> editWindow_;
  TLookupInterfaceList<ITool> tools_;
  std::vector<TWetLayer> layers_;
  int32_t pressedIndex_ = 0;
  bool modified_ = false;
  int32_t updateDepth_ = 0;
};

}  // namespace zn
