#pragma once
// The control factories of the fly-out and tool-bar slots: fly-out panels
// (kind 2), tool-bar panels (kind 5) and themed buttons and edit controls
// (kind 6). The panel and button factories make nothing while no fly-out
// slot manager exists; they read it through the variable the tool builder
// keeps it in.
#include <cstdint>
#include <functional>

#include "controls/core/control_services.h"
#include "framework/flyouts/tool_panels.h"
#include "framework/tools/tool_hosts.h"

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

// What the themed-control factory takes from the tool builder; unset
// members make no edit controls and tell nothing.
struct TThemeCtrlHooks {
  // The editor for a value tool's binding, the editor type to use instead
  // of the property's (0: the property's) and the painter of a list (0:
  // keep); a new widget, or null when the property has no editor.
  std::function<QWidget*(const TToolBinding& binding, int32_t editorID, int32_t painterID)> CreatePropCtrl;
  // Told of every new editor, and again whenever its tool reports a changed
  // value (state 0x20), so that the editor shows the current value.
  std::function<void(QWidget* editor)> EditorCallback;
};

// Makes fly-out buttons for tools with button parameters and edit controls
// for value tools with edit parameters, and points command playback at
// them: a tool shown on the face of a default-action button is shown,
// highlighted and played there.
class TBaseThemeCtrl_Factory final : public TInterfacedObj, public IControlFactory, public IDisplayTool {
 public:
  // Theme (borrowed, may be null) draws and measures the controls.
  TBaseThemeCtrl_Factory(const TControlServices& services, TBaseFlyoutSlotMan* const* slotMan,
                         TGUI_Server* theme = nullptr, TThemeCtrlHooks hooks = {})
      : services_(services), slotMan_(slotMan), theme_(theme), hooks_(std::move(hooks)) {}

  // A button (needs the fly-out slot manager) or an edit control (needs an
  // automatic tool and an editor from the hook); null otherwise.
  TToolControl* CreateControl(ITool* tool) override;
  // A button is let go (freed once no reference holds it any more); any
  // other control leaves its parent and is freed once the events under way
  // are done, since a control may be freed from inside its own event.
  void FreeControl(ITool* tool) override;
  // Visible while available and not hidden; enabled; caption and icon when
  // changed; buttons: down while checked and the fly-out mark; edit
  // controls: the editor callback when the value changed.
  void UpdateControl(ITool* tool) override;
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }

  // IDisplayTool
  void DisplayCtrl(ITool* tool, int32_t ctrlID, TShowCtrlRes& result, TData* payload) override;
  void UnDisplayCtrl(ITool* tool, int32_t ctrlID) override;
  void UpdateDisplay(ITool*, int32_t, TShowCtrlRes&) override {}
  void HighlightCtrl(ITool* tool, int32_t ctrlID, bool isHighlighted) override;
  void SimulateCmd(ITool* tool, IUserCmd* cmd) override;

  // The control a tool shows on: the default-action button of its fly-out
  // panel while the tool is that panel's current tool, else its own.
  TToolControl* FaceOf(ITool* tool) const;

 private:
  TToolControl* CreateButton(ITool* tool);
  TToolControl* CreateEditCtrl(ITool* tool);

  TControlServices services_;
  TBaseFlyoutSlotMan* const* slotMan_;
  TGUI_Server* theme_;
  TThemeCtrlHooks hooks_;
};

}  // namespace zn
