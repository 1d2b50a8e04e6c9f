#pragma once
// TPageHost: a docked panel that holds several tool pages and shows one at
// a time. A selection bar at the top names the current page; clicking it
// opens a menu of all pages (ordered by position number). Choosing a page
// there is a user command (owner 10, property 1 = the page's tool id), so
// it is logged and can be played back like any other; executing it comes
// back through SetData and selects the page.
//
// The host is the tool host (IToolHost) of the tools below its own tool:
// each page is a tool whose control fills the host. Pages of any control
// factory are welcome; a tool whose control is no widget is refused. The
// menu is rebuilt at Update after pages came or went; a host without pages
// shows "No tools" and a disabled bar.
//
// TPageHostControlFractory makes the hosts (control kind
// kPageHostControlKind of the GUI host).
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "controls/core/edit_ctrl_frame.h"
#include "framework/tools/edit_frame_factory.h"
#include "framework/tools/tool_hosts.h"

class QMenu;

namespace zn {

class TDemoCtrl;
class TGUI_Server;
class TPageSelBar;
class IGuiSoundPlayer;

// The page host's property owner id and its one property, the current page.
inline constexpr int32_t kPageHostOwnerID = 10;
inline constexpr int32_t kPageHostPageProp = 1;
inline constexpr int32_t kPageHostDemoCtrlID = 1001;
inline constexpr char kNoToolsCaption[] = "No tools";
// A bar click this soon after the menu closed is the click that closed it.
inline constexpr int64_t kMenuReopenDelayMs = 50;

// What a page host takes from the program; every member may be empty.
struct TPageHostServices {
  TToolHostServices Host;
  // Draws the selection bar; null: a plain bar.
  TGUI_Server* Theme = nullptr;
  IGuiSoundPlayer* Sounds = nullptr;
  // Milliseconds of a steady clock; unset: std::chrono::steady_clock.
  std::function<int64_t()> Now;
};

class TPageHost final : public TEditCtrlFrame, public IToolHost {
 public:
  // A host of OwnerID (kPageHostOwnerID from the factory) for Tool.
  TPageHost(const TPageHostServices& services, int32_t ownerID, TRef<ITool> tool);
  ~TPageHost() override;

  // IToolHost. InsertTool: false for null, a page already here or a tool
  // that makes no widget control.
  bool InsertTool(ITool* tool) override;
  bool RemoveTool(ITool* tool) override;
  void Invalidate(ITool*, TToolState, TToolState) override { modified_ = true; }
  // False for a page not here or whose parent tool cannot show its own
  // control; a page without a visible control answers its parent's
  // rectangle. Otherwise the page becomes current and Rect is its screen
  // rectangle.
  bool GetToolRect(int32_t toolID, TRect& rect) override;
  void SetCurrentTool(int32_t toolID) override { SelectPage(toolID); }
  void Clear() override;
  // When pages changed: rebuilds the menu and selects the current page
  // again, or the first one when it is gone.
  void Update() override;

  // Property 1 is the current page id.
  std::unique_ptr<TData> GetData(int32_t propertyID) override;
  bool SetData(const TData* data) override;

  // Shows page ID (its caption and icon in the bar) or "No tools" when
  // there is no such page.
  void SelectPage(int32_t id);
  int32_t CurrentPageID() const { return currentPageID_; }
  const std::string& Caption() const { return caption_; }
  int32_t IconIndex() const { return iconIndex_; }
  QMenu* Menu() const { return menu_; }
  TPageSelBar* SelBar() const { return selBar_; }
  TDemoCtrl* DemoCtrl() const { return demoCtrl_; }
  bool Highlighted() const { return highlighted_; }

  // Opens the page menu under the bar, unless interaction is barred or the
  // menu closed less than 50 ms ago; Exec runs it (unset: QMenu::exec).
  void OpenMenu();
  std::function<void(QMenu&, const QPoint&)> ExecMenu;
  // Interaction is barred while the command processor plays back (mode 3).
  static bool InteractionAllowed();
  // Chooses a page from the menu: a user command through the live command
  // submitter, or a direct selection without one.
  void ChoosePage(int32_t id);

  void InitFrame() override;
  void DoneFrame() override;
  void UpdateControls() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Docked, the host takes the height of its holder.
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RebuildMenu();
  void RefreshMenuItems();
  void SetHighlighted(bool value);
  int64_t Now() const;

  TPageHostServices pageServices_;
  std::map<int32_t, TRef<ITool>> pages_;
  bool modified_ = false;
  bool menuShowing_ = false;
  int64_t lastMenuClose_ = -1000;
  int32_t currentPageID_ = 0;
  std::string caption_;
  int32_t iconIndex_ = -1;
  bool highlighted_ = false;
  QWidget* panelTop_ = nullptr;
  TPageSelBar* selBar_ = nullptr;
  QMenu* menu_ = nullptr;
  TDemoCtrl* demoCtrl_ = nullptr;
  bool barEnabled_ = false;
  QPointer<QWidget> holder_;

  friend class TPageSelBar;
};

class TPageHostControlFractory final : public TBaseEditCtrlFrameControlFactory {
 public:
  TPageHostControlFractory(TPageHostServices services, IToolUsage* tools = nullptr)
      : TBaseEditCtrlFrameControlFactory(tools), services_(std::move(services)) {}
  TEditCtrlFrame* CreateFrame(ITool* tool) override;

 private:
  TPageHostServices services_;
};

}  // namespace zn
