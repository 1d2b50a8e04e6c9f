#pragma once
// The control factories of the fly-out and tool-bar slots: fly-out panels
// (kind 2), tool-bar panels (kind 5) and themed buttons (kind 6). The panel
// and button factories make nothing while no fly-out slot manager exists;
// they read it through the variable the tool builder keeps it in.
#include <cstdint>

#include "controls/core/control_services.h"
#include "framework/flyouts/tool_panels.h"

class QWidget;

namespace zn {

class TBaseFlyoutSlotMan;

inline constexpr int32_t kFlyoutPanelControlKind = 2;
inline constexpr int32_t kToolBarPanelControlKind = 5;
inline constexpr int32_t kThemeCtrlControlKind = 6;

class TPanelFactoryBase : public TInterfacedObj, public IControlFactory {
 public:
  // The panel's window leaves its parent and the panel goes.
  void FreeControl(ITool* tool) override;
  void UpdateControl(ITool*) override {}
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return false; }

 protected:
  TPanelFactoryBase(QWidget* host, const TPanelServices& services) : host_(host), services_(services) {}

  QWidget* host_;
  TPanelServices services_;
};

class TBaseFlyoutPanel_Factory final : public TPanelFactoryBase {
 public:
  // SlotMan (borrowed) is the variable that holds the fly-out slot manager.
  TBaseFlyoutPanel_Factory(QWidget* host, TBaseFlyoutSlotMan* const* slotMan, const TPanelServices& services = {})
      : TPanelFactoryBase(host, services), slotMan_(slotMan) {}
  // A fly-out panel in the host, set up from the tool's TFlyoutPanelParams.
  TToolControl* CreateControl(ITool* tool) override;

 private:
  TBaseFlyoutSlotMan* const* slotMan_;
};

class TBaseToolBarPanel_Factory final : public TPanelFactoryBase {
 public:
  explicit TBaseToolBarPanel_Factory(QWidget* host, const TPanelServices& services = {})
      : TPanelFactoryBase(host, services) {}
  TToolControl* CreateControl(ITool* tool) override;
};

// Makes fly-out buttons for tools with button parameters; edit controls are
// not made here yet.
class TBaseThemeCtrl_Factory final : public TInterfacedObj, public IControlFactory {
 public:
  TBaseThemeCtrl_Factory(const TControlServices& services, TBaseFlyoutSlotMan* const* slotMan)
      : services_(services), slotMan_(slotMan) {}

  TToolControl* CreateControl(ITool* tool) override;
  // A button is let go (freed once no reference holds it any more).
  void FreeControl(ITool* tool) override;
  // Visible while available and not hidden; down while checked; enabled;
  // caption and icon when changed; the fly-out mark.
  void UpdateControl(ITool* tool) override;
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }

 private:
  TControlServices services_;
  TBaseFlyoutSlotMan* const* slotMan_;
};

}  // namespace zn
