#pragma once
// TBaseToolBuilder turns the tool components of the GUI definition into
// registered tools placed in their slots (main menu, tool bars, fly-outs,
// the horizontal stacker), and owns the services of the command road: the
// tool manager, the command processor with the live command submitter
// through which every control submits, the tool state servers, the context
// engine and the keyboard shortcuts. It handles shortcut keys while the
// main form is active, shows and hides tool forms on request and answers
// the main form's messages of the tool framework.
//
// The GUI host makes one builder when the GUI is loaded and frees it when
// the GUI closes. While it lives it is the process-wide live command
// submitter. Inconsistent tool records are assertion failures that end the
// build of that one component.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/themed/pickers/clr_edit_ctrl.h"
#include "framework/builder/tool_ids.h"
#include "framework/builder/tool_records.h"
#include "framework/builder/tool_state_servers.h"
#include "framework/commands/cmd_processor.h"
#include "framework/commands/live_cmd_submitter.h"
#include "framework/contexts/context_engine.h"
#include "framework/flyouts/flyout_services.h"
#include "framework/flyouts/tool_panels.h"
#include "framework/gui_def/tool_shortcuts.h"
#include "framework/host/gui_host.h"
#include "framework/tools/auto_tool.h"
#include "framework/tools/tool_man.h"

class QFont;
class QMenuBar;
class QWidget;

namespace zn {

class IGuiSoundPlayer;
class IIconResources;
struct TToolHostServices;
class TGlobalImages;
class THorizontalStackerSlot;
class TMDIChildManager;
class TMainFormMessages;
class TMdiAreaWindowList;
class TMenuSlotManager;
class TPropertyOrical;
class TPropRegistry;
class TUserSettings;
class TWorkSpace;
class TActiveDisplay;
class TBaseFlyoutSlotMan;
class TBaseToolBarSlotMan;
class THiddenToolOrical;

// What the builder borrows; all must outlive it.
struct TToolBuilderServices {
  // Required: values of bound properties, and where hidden tools answer.
  TPropertyOrical* Oracle = nullptr;
  // The main form's messages; null: no messages are answered.
  TMainFormMessages* Messages = nullptr;
  // Texts of dynamic caption tools; null: the builder keeps its own.
  TDynamicCaptions* Captions = nullptr;
  IGuiSoundPlayer* Sounds = nullptr;
  // Where property stores register their properties, and the painters of
  // list controls in tool forms; null: none.
  TPropRegistry* Registry = nullptr;
  // The user settings the definition's setting stores describe and the file
  // they are read from; null: none.
  TUserSettings* Settings = nullptr;
  std::string SettingsFileName;
  // What themed buttons, tool panels and fly-outs take from the program.
  TControlServices Controls;
  // The colour editors' document colours and RGB colour dialog.
  TColourEditServices Colours;
  // Dresses the font of the property editors made by the registered
  // editors; unset: they keep the font they inherit.
  std::function<void(QFont&)> EditorFont;
  // The units the registered size editors read and write; null:
  // millimetres.
  TWorkSpace* WorkSpace = nullptr;
  // Draws the themed buttons' frames and faces; null: the plain drawer.
  TGUI_Server* Theme = nullptr;
  TPanelServices Panels;
  TFlyoutServices Flyouts;
  // Where tool icons are registered; null: tools show no icon.
  TGlobalImages* Images = nullptr;
  // Where the pictures the definition's tools name are loaded from.
  const IIconResources* Icons = nullptr;
  // Told while components are built: phase 0 starts a store (Text names it),
  // phase 1 gives the percentage done.
  std::function<void(int32_t phase, int32_t percent, const std::string& text)> OnProgress;
  // Makes the tools of property-inspector and object-inspector records
  // (FacType ftPropInsp, ftObjInsp); unset, or null from it: a generic
  // tool.
  std::function<TRef<TGenericTool>(uint8_t facType, const TToolInit& init, IToolUsage* tools)> MakeInspectorTool;
  // Whether shortcuts without a modifier may be taken now; unset: always.
  std::function<bool()> PlainKeysAllowed;
  // Gives the keys to the current drawing after a pick in a picker of the
  // main window's bars; unset: the picker keeps them.
  std::function<void()> FocusDrawing;
};

class TBaseToolBuilder : public QObject, public IHostedToolBuilder, public IToolRecordSink {
 public:
  TBaseToolBuilder(QWidget* mainForm, QWidget* flyoutHolder, QWidget* toolBarHolder, QMenuBar* mainMenu,
                   TToolBuilderServices services);
  ~TBaseToolBuilder() override;

  // IToolBuilder
  ICmdProcessor* Processor() override { return processor_.get(); }
  // Evaluates every availability item, then updates every tool.
  void RebuildTools() override;
  // Closes open fly-outs and hides every tool; a tool that keeps its
  // control is an assertion failure.
  void ClearTools() override;
  ITool* GetTool(int32_t toolID) override { return toolMan_->GetTool(toolID).get(); }
  // IHostedToolBuilder
  TToolMan& ToolMan() override { return *toolMan_; }
  void LoadGuiDefinition(const std::string& fileName) override;
  void SetOwnerCallback(std::function<void(int32_t)> callback) override { ownerCallback_ = std::move(callback); }

  TContextEngine& ContextEngine() { return *contextEngine_; }
  TToolShortCutlist& ShortCuts() { return shortCuts_; }
  // Null while the main form has no fly-out holder.
  TBaseFlyoutSlotMan* FlyoutSlotMan() const { return flyoutSlotMan_; }
  TBaseToolBarSlotMan* ToolBarSlotMan() const { return toolBarSlotMan_; }
  // The on-screen icons of slot 8; the shell hands it to the application
  // state, which attaches it to the current edit window.
  TActiveDisplay* OnScreenDisplay() const { return onScreen_.get(); }
  const std::string& ProductName() const { return productName_; }
  const TGuiFlags& GuiFlags() const { return guiFlags_; }
  TDynamicCaptions& Captions() { return *captions_; }
  TMDIChildManager* MDIChildManager() const { return mdiChildManager_.get(); }
  // The host services of tool forms and dialogs made while the builder
  // lives.
  TToolHostServices HostServices() const;

  // The property-control hook of themed edit controls: the editor of the
  // bound property (EditorID 0: the property's own) showing the oracle's
  // value, given the painter registered under PainterID when it shows a
  // list; null without a registry, for an unknown property or editor.
  QWidget* CreatePropCtrl(const TToolBinding& binding, int32_t editorID, int32_t painterID);
  // Shows the oracle's current value in a tool control (new editors, and
  // editors whose tool reports a changed value or goes grey); a text field
  // without a value is emptied.
  void InitThemeCtrl(QWidget* control);

  // True for the builder's answer on an availability item.
  bool GetAvailability(int32_t contextID) const;
  void ProcessLiveCmd(IUserCmd* cmd);

  // The tool creators: each registers the record's texts, makes the tool,
  // gives it its server, slot manager and control factory and registers
  // it.
  void CreateMenuSection(const TMenuSectionInfo& info) override;
  void CreateMenuItem(const TMenuItemInfo& info) override;
  // SlotID must not be 0 (buttons and edit controls).
  void CreateButton(const TBtnCtrlInfo& info) override;
  void CreateEditCtrl(const TEditCtrlInfo& info) override;
  void CreateFlyoutBtn(const TFlyoutBtnInfo& info) override;
  void CreateFlyoutPanel(const TFlyoutPanelInfo& info) override;
  void CreateGenericTool(const TGenericToolInfo& info) override;
  void RegisterTexts(const TToolInfo& info) override { RegisterToolTexts(info); }
  int32_t RegisterIcon(const TMultiStateIcon& icon) override;
  void Progress(int32_t phase, int32_t percent, const std::string& text) override;
  // Logged.
  void ComponentFailed(int32_t toolID, const std::string& message) override;
  // Registers the record's five texts under its tool id (element 1 "Tool:
  // <id>." when the name is empty); nothing without a text dictionary.
  static void RegisterToolTexts(const TToolInfo& info);
  // A nil tool is ignored.
  void RegisterTool(TRef<ITool> tool);

  // Runs the first tool bound to ShortCut that is available, enabled and
  // automatic; true when one ran.
  bool HandleShortCut(uint16_t shortCut);
  // The shortcut shown beside a tool's menu entry; 0 without one.
  uint16_t ShortCutOfTool(int32_t toolID) const;

  // Flags bit 0 clear hides the form of tool ToolID; bits 0 and 1 show it
  // modeless, bit 0 alone modally.
  void ShowToolForm(int32_t toolID, int32_t flags);
  void CloseToolForms();
  int32_t CurrentModalTool() const { return currentModalTool_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateServices();
  void HookMessages();
  void UnhookMessages();
  void CreateRootTools();
  void CreateSlotManagers();
  void CreateFactories();
  // The slot manager and factory a record names, both required.
  TRef<ISlotManager> RequireSlot(int32_t slotID) const;
  TRef<IControlFactory> RequireFactory(int32_t kindID) const;
  TRef<ITool> MakeAutoTool(const TToolInfo& info, const TAutoToolBinding& binding);
  // Gives Tool its servers and registers it.
  void Place(TRef<ITool> tool, TRef<IToolStateServer> server, TRef<ISlotManager> slot,
             TRef<IControlFactory> factory, std::unique_ptr<TToolData> data = nullptr);
  void ActiveFormChanged();

  QWidget* mainForm_;
  QWidget* flyoutHolder_;
  QPointer<QWidget> hiddenPanel_;
  QWidget* toolBarHolder_;
  QMenuBar* mainMenu_;
  TToolBuilderServices services_;
  std::unique_ptr<TDynamicCaptions> ownCaptions_;
  TDynamicCaptions* captions_;
  TGuiFlags guiFlags_;
  std::unique_ptr<TToolMan> toolMan_;
  std::vector<QPointer<QWidget>> modalForms_;
  std::unique_ptr<TContextEngine> contextEngine_;
  TRef<TCmdProcessor> processor_;
  TRef<TLiveCmdSubmitter> submitter_;
  TRef<ILiveCmdSubmitter> previousSubmitter_;
  TRef<TSimpleToolStateServer> simpleServer_;
  TRef<TAutoToolStateServer> autoServer_;
  TRef<TFlyoutToolStateServer> flyoutServer_;
  std::unique_ptr<TMdiAreaWindowList> mdiWindows_;
  std::unique_ptr<TMDIChildManager> mdiChildManager_;
  TToolShortCutlist shortCuts_;
  std::string productName_;
  TRef<THiddenToolOrical> hiddenProvider_;
  // The variables the slot wrappers of slots 1 and 2 read; owned.
  TBaseFlyoutSlotMan* flyoutSlotMan_ = nullptr;
  TBaseToolBarSlotMan* toolBarSlotMan_ = nullptr;
  TRef<TMenuSlotManager> menuSlot_;
  TRef<THorizontalStackerSlot> stacker_;
  TRef<TActiveDisplay> onScreen_;
  std::vector<int32_t> messageHooks_;
  QPointer<QWidget> lastToolForm_;
  QMetaObject::Connection focusConnection_;
  int32_t currentModalTool_ = 0;
  std::function<void(int32_t)> ownerCallback_;
  bool destroying_ = false;
};

}  // namespace zn
