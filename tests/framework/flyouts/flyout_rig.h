#pragma once
// A small GUI around the fly-out and tool-bar slot managers: a main window
// with the tool box, the tool-bar holder and the parking panel, a tool
// manager whose tools show their controls through the real factories, a
// state server that gives fly-out buttons their fly-out state, and the fake
// clock and pointer the test drives.
#include <QApplication>
#include <QWidget>
#include <map>
#include <memory>

#include "controls/core/control_fakes.h"
#include "framework/flyouts/flyout_slot_man.h"
#include "framework/flyouts/theme_ctrl_params.h"
#include "framework/flyouts/tool_bar_slot_man.h"
#include "framework/flyouts/tool_ctrl_factories.h"
#include "framework/tools/auto_tool.h"
#include "framework/tools/tool_man.h"
#include "support/recording_submitter.h"

namespace zn::test {

// Enabled and available unless the test says otherwise; fly-out buttons get
// their mark and face from the fly-out slot manager.
class TRigStateServer final : public TInterfacedObj, public IToolStateServer {
 public:
  explicit TRigStateServer(TBaseFlyoutSlotMan* const& slotMan) : slotMan_(slotMan) {}
  bool IsAvailable(ITool*) override { return true; }
  TToolState GetState(ITool* tool) override {
    const auto it = States.find(tool->GetToolID());
    const TToolState state = it == States.end() ? kToolAvailable | kToolEnabled : it->second;
    return slotMan_ ? slotMan_->GetFlyoutState(state, tool) : state;
  }
  std::map<int32_t, TToolState> States;

 private:
  TBaseFlyoutSlotMan* const& slotMan_;
};

class TFlyoutRig {
 public:
  TFlyoutRig() {
    previousSubmitter_ = SetGlobalLiveCmdSubmitter(Submitter);
    Main.setGeometry(10, 10, 600, 400);
    ToolBox = new QWidget(&Main);
    ToolBox->setGeometry(0, 60, 80, 300);
    ToolBarHolder = new QWidget(&Main);
    ToolBarHolder->setGeometry(100, 0, 400, 3);
    Hidden = new QWidget(&Main);
    Hidden->setGeometry(0, 0, 1, 1);
    Hidden->hide();
    FlyoutServices.Clock = &Fakes.Clock;
    FlyoutServices.Pointer = &Fakes.Pointer;
    FlyoutServices.MainForm = &Main;
    const TToolLookup lookup = [this](int32_t id) { return Tools.GetTool(id); };
    Flyouts = std::make_unique<TBaseFlyoutSlotMan>(kFlyoutRootToolID, lookup, Hidden, ToolBox, FlyoutServices);
    ToolBars = std::make_unique<TBaseToolBarSlotMan>(kToolBarRootToolID, lookup, ToolBarHolder);
    FlyoutVar = Flyouts.get();
    PanelFactory = MakeRef<TBaseFlyoutPanel_Factory>(Hidden, &FlyoutVar);
    BarFactory = MakeRef<TBaseToolBarPanel_Factory>(ToolBarHolder);
    ButtonFactory = MakeRef<TBaseThemeCtrl_Factory>(Fakes.Services(), &FlyoutVar);
    Tools.RegisterSlotManager(kFlyoutSlotID, TRef<ISlotManager>(Flyouts.get()));
    Tools.RegisterSlotManager(kToolBarSlotID, TRef<ISlotManager>(ToolBars.get()));
    Main.show();
  }
  ~TFlyoutRig() {
    Tools.HideAllTools();
    Tools.RemoveSlotManager(kFlyoutSlotID);
    Tools.RemoveSlotManager(kToolBarSlotID);
    Flyouts->Shutdown();
    ToolBars->Clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetGlobalLiveCmdSubmitter(previousSubmitter_);
  }

  // A fly-out panel (level 0 docked, 1-3 popped up) under Parent.
  TGenericTool* AddFlyoutPanel(int32_t id, int32_t parent, int32_t level, int32_t rowCount = 0) {
    auto params = std::make_unique<TFlyoutPanelParams>();
    params->FlyoutLevel = level;
    params->RowCount = rowCount;
    params->ParentTID = parent;
    return Add(MakeRef<TGenericTool>(TToolInit{id, parent}, &Tools), std::move(params), PanelFactory,
               Flyouts.get());
  }
  // A bar under the tool-bar root (which has no control of its own).
  TGenericTool* AddToolBar(int32_t id) {
    if (!Tools.GetTool(kToolBarRootToolID))
      Add(MakeRef<TGenericTool>(TToolInit{kToolBarRootToolID}, &Tools), nullptr, nullptr, ToolBars.get());
    return Add(MakeRef<TGenericTool>(TToolInit{id, kToolBarRootToolID}, &Tools), nullptr, BarFactory,
               ToolBars.get());
  }
  // A button that opens panel Child at Level (Child 0: a plain button that
  // runs its own command, property PropertyID).
  TGenericAutoTool* AddButton(int32_t id, int32_t parent, ISlotManager* slot, int32_t child = 0, int32_t level = 0,
                              bool defClick = false, bool external = false, int32_t propertyID = 0) {
    auto params = std::make_unique<TFlyoutBtnParams>();
    params->ChildID = child;
    params->LevelNo = level;
    params->DefClick = defClick;
    params->IsExternal = external;
    params->IconSize = 16;
    params->BtnStyle = hbsCentrIconOnly;
    TAutoToolBinding binding;
    binding.PropertyID = propertyID;
    binding.ActionKind = aaExecute;
    auto tool = MakeRef<TGenericAutoTool>(TToolInit{id, parent, 0, id, 0, -1, "B" + std::to_string(id)}, binding,
                                          &Tools);
    return static_cast<TGenericAutoTool*>(Add(tool, std::move(params), ButtonFactory, slot));
  }

  // Shows every tool in its slot inside one bracket of both managers.
  void Build() { Tools.UpdateAllTools(); }

  TBaseFlyoutBtn* Button(int32_t id) { return dynamic_cast<TBaseFlyoutBtn*>(Tools.GetTool(id)->GetControl()); }
  TBaseFlyoutPanel* Panel(int32_t id) { return FlyoutPanelOf(Tools.GetTool(id).get()); }
  // Runs the form timers and the deferred deletions.
  void Settle() {
    Fakes.Clock.FireTimers();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TFakeControlServices Fakes;
  TFlyoutServices FlyoutServices;
  QWidget Main;
  QWidget* ToolBox;
  QWidget* ToolBarHolder;
  QWidget* Hidden;
  TBaseFlyoutSlotMan* FlyoutVar = nullptr;  // the variable the factories read
  std::unique_ptr<TBaseFlyoutSlotMan> Flyouts;
  std::unique_ptr<TBaseToolBarSlotMan> ToolBars;
  TRef<TRigStateServer> States = MakeRef<TRigStateServer>(FlyoutVar);
  TRef<IControlFactory> PanelFactory, BarFactory, ButtonFactory;
  TRef<TRecordingSubmitter> Submitter = MakeRef<TRecordingSubmitter>();
  // Last, so that its tools go first.
  TToolMan Tools;

 private:
  template <class T>
  T* Add(TRef<T> tool, std::unique_ptr<TToolData> data, TRef<IControlFactory> factory, ISlotManager* slot) {
    tool->SetData(std::move(data));
    tool->ControlFactory = factory;
    tool->SlotManager = TRef<ISlotManager>(slot);
    tool->StateServer = States;
    Tools.RegisterTool(tool);
    return tool.get();
  }

  TRef<ILiveCmdSubmitter> previousSubmitter_;
};

}  // namespace zn::test
