#pragma once
// Tool panels: a panel is the control of a panel tool and holds the controls
// of its child tools in a host window. TBaseFlyoutPanel lays its buttons out
// as a column, row or grid and is shown docked in the tool box or popped up
// in a fly-out; TBaseToolBarPanel lays out a wrapping row of buttons and
// edit controls and is stacked by the tool-bar slot manager.
//
// Changes are batched: BeginUpdate clears the Modified and Republish flags
// at the first level, tools coming, going or changing mark the panel
// modified, and EndUpdate at the last level answers Modified (and lays a
// tool bar out at once).
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "controls/core/tool_control_contract.h"
#include "foundation/commands/tool_interface.h"
#include "foundation/lookup_list.h"
#include "framework/flyouts/panel_layout.h"
#include "framework/properties/prop_constants.h"

namespace zn {

class TGUI_Server;

// What panels need of the program around them; every member may be unset.
struct TPanelServices {
  // Told (queued) when a fly-out panel's current tool changes.
  std::function<void(int32_t toolID)> PostCurrentTool;
  TLiveControls* Counter = nullptr;
  // Paints the band behind the top tool bar.
  TGUI_Server* Theme = nullptr;
};

inline constexpr int32_t kPanelDefaultIconSize = 16;

// The parameters of a panel tool, from its component in the tool store.
struct TMultiPanelParams : TToolData {
  int32_t IconSize = kPanelDefaultIconSize;
  THotButtonStyle BtnStyle = hbsLeftTextAndIcon;
  TEditCtrlStyle EditStyle = ecsIcon;
  bool StyleOverride = false;
};

struct TFlyoutPanelParams : TMultiPanelParams {
  bool Vertical = true;
  int32_t RowCount = 1;
  int32_t FlyoutLevel = 0;
  int32_t ParentTID = 0;
  int32_t ParentCID = 0;
};

class TMultiPanel : public TToolControl {
 public:
  ~TMultiPanel() override;
  TMultiPanel(const TMultiPanel&) = delete;
  TMultiPanel& operator=(const TMultiPanel&) = delete;

  void BeginUpdate();
  // True at the last level when the panel changed.
  bool EndUpdate();
  void MarkModified() { Modified = true; }
  QWidget* Window() const { return window_; }

  int32_t PanelToolID;
  bool ToolBarKind;
  int32_t UpdateCount = 0;
  bool Modified = false;
  int32_t IconSize = kPanelDefaultIconSize;
  THotButtonStyle BtnStyle = hbsLeftTextAndIcon;
  bool StyleOverride = false;
  TEditCtrlStyle EditStyle = ecsIcon;
  bool Republish = false;

 protected:
  // Window becomes the panel's (owned) host window, placed in Host.
  TMultiPanel(int32_t panelToolID, QWidget* window, QWidget* host, bool toolBarKind, const TPanelServices& services);

  virtual void StartUpdate();
  virtual bool FinishUpdate() { return Modified; }
  // Removes the separators a layout put into the window.
  void FreeSeparators();
  void AddSeparator(const TPanelSeparator& separator);
  const TPanelServices& Services() const { return services_; }

  TLookupInterfaceList<ITool> tools_;

 private:
  QWidget* window_;
  TPanelServices services_;
  TLiveControl live_;
};

// A tool's control is shown while the tool is available and not hidden.
bool ShowsControl(ITool* tool);
// Puts Tool's widget into Window, shown as the tool's state says.
void AdoptControl(ITool* tool, QWidget* widget, QWidget* window);

// The layout facts of a tool's control (themed controls size themselves
// first); false for a tool without a widget control.
bool PanelItemOf(ITool* tool, QWidget*& widget, TPanelItem& item, int32_t& posNo);

}  // namespace zn
