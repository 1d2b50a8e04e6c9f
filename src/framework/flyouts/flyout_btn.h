#pragma once
// TBaseFlyoutBtn: the hot button that tools show in fly-out panels and tool
// bars. It can open a fly-out (its child panel, at its level), shows the
// fly-out mark in its corner (or a drop-down part when external), looks
// pressed while its fly-out is open, and sizes itself for its caption, icon
// size and style. Its presses, releases and entries go to the fly-out slot
// manager, which decides between a click and an opening.
#include <cstdint>

#include "controls/core/auto_theme_control.h"
#include "controls/core/hot_button.h"
#include "controls/core/tool_control_contract.h"
#include "foundation/commands/tool_interface.h"
#include "framework/flyouts/flyout_button.h"
#include "framework/properties/prop_constants.h"

namespace zn {

class TBaseFlyoutSlotMan;
class TGUI_Server;

// Width of the drop-down part of an external button.
inline constexpr int32_t kDropDownPartWidth = 11;
// Offset of a beside-the-button pop-up below the button's top.
inline constexpr int32_t kPopupTopOffset = 8;

class TBaseFlyoutBtn final : public ThotButton,
                             public TToolControl,
                             public IFlyoutBtn,
                             public IAutoThemeControl,
                             public ISimulateCtrl {
 public:
  // Events go to Handler (borrowed, may be null). Theme (borrowed, may be
  // null: the plain button look) draws frame, face and marks.
  TBaseFlyoutBtn(const TControlServices& services, THotButtonStyle style, int32_t iconSize, TBaseFlyoutSlotMan* handler,
                 TGUI_Server* theme = nullptr);

  QWidget* Widget() override { return this; }
  int32_t GetToolID() override { return ToolID; }
  int32_t GetChildID() override { return ChildID; }
  int32_t GetLevelNo() override { return LevelNo; }
  bool GetDefClick() override { return DefClick; }
  bool GetIsExternal() override { return IsExternal; }
  bool GetShowFlyoutMark() override { return ShowFlyoutMark; }
  // Beside the button (external: below it), kept on the button's screen.
  TRect GetPopupRect(int32_t width, int32_t height) override;
  TRef<IFlyoutCloseNotify> GetCloseNotify() override;
  void SetOpen(bool value) override;
  bool HitTestFlyoutPart(int32_t x, int32_t y) override;
  void ReleasePress() override;

  bool UpdateMetrics() override;
  int32_t GetSecondaryID() override { return -1; }
  int32_t GetLayoutGroup() override { return GroupIndex; }
  int32_t GetLayoutOrder() override { return GroupPos; }
  int32_t GetWidth() override { return width(); }
  void SetWidth(int32_t value) override { resize(value, height()); }
  int32_t GetHeight() override { return height(); }
  void SetHeight(int32_t value) override { resize(width(), value); }
  void SetBounds(int32_t left, int32_t top, int32_t w, int32_t h) override { setGeometry(left, top, w, h); }
  int32_t GetExtraValue() override { return Alignment; }
  bool GetHighlighted() override { return Highlighted(); }
  void SetHighlighted(bool value) override { ThotButton::SetHighlighted(value); }
  uint8_t GetLayoutFlags() override { return Options; }
  void SetLayoutFlags(uint8_t value) override { Options = value; }

  // Command playback plays a click on the button.
  void SimulateCmd(IUserCmd*) override { SimulateClick(this); }

  void SetShowFlyoutMark(bool value);
  bool IsOpen() const { return isOpen_; }

  THotButtonStyle Style;
  int32_t IconSize;
  int32_t ToolID = 0;
  int32_t ChildID = -1;
  int32_t LevelNo = 0;
  bool DefClick = false;
  bool IsExternal = false;
  uint8_t Options = 0;
  int32_t Alignment = 0;

 protected:
  void PaintState(QPainter& canvas, bool down, bool hot, bool pressed, bool enabled) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  void Closed(TFlyoutBaseForm*) { SetOpen(false); }
  void PaintThemed(QPainter& canvas, int32_t flags);

  TBaseFlyoutSlotMan* handler_;
  TGUI_Server* theme_;
  bool overDropDown_ = false;
  bool ShowFlyoutMark = false;
  bool isOpen_ = false;
  TRef<IFlyoutCloseNotify> closeNotify_;
  TLiveControl live_;
};

}  // namespace zn
