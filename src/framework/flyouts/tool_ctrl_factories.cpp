#include "framework/flyouts/tool_ctrl_factories.h"

#include "foundation/assertion.h"
#include "framework/flyouts/flyout_btn.h"
#include "framework/flyouts/flyout_panel.h"
#include "framework/flyouts/flyout_slot_man.h"
#include "framework/flyouts/theme_ctrl_params.h"
#include "framework/flyouts/tool_bar_panel.h"
#include "framework/tools/tool_hosts.h"

namespace zn {
namespace {

void UpdateButton(TBaseFlyoutBtn* button, ITool* tool) {
  const TToolState state = tool->GetState();
  // A button not yet placed in a panel stays hidden: shown without a parent
  // it would become a window of its own.
  if (button->parentWidget()) button->setVisible(ShowsControl(tool));
  button->SetDown((state & kToolChecked) != 0);
  button->setEnabled((state & kToolEnabled) != 0);
  if (state & kToolCaptionChanged) button->SetCaption(QString::fromStdString(tool->GetCaption()));
  if (state & kToolIconChanged) {
    button->SetIconIndex(tool->GetToolParam3());
    button->SetHotIconIndex(tool->GetToolParam3());
  }
  button->SetShowFlyoutMark((state & kToolFlyoutMark) != 0);
}

}  // namespace

void TPanelFactoryBase::FreeControl(ITool* tool) {
  auto* panel = tool ? dynamic_cast<TMultiPanel*>(tool->GetControl()) : nullptr;
  if (!panel) return;
  panel->Window()->setParent(nullptr);
  delete panel;
}

TToolControl* TBaseFlyoutPanel_Factory::CreateControl(ITool* tool) {
  if (!tool || !slotMan_ || !*slotMan_) return nullptr;
  auto* panel = new TBaseFlyoutPanel(tool->GetToolID(), host_, services_);
  if (const auto* params = dynamic_cast<const TFlyoutPanelParams*>(tool->GetData())) {
    panel->IconSize = params->IconSize;
    panel->BtnStyle = params->BtnStyle;
    panel->EditStyle = params->EditStyle;
    panel->StyleOverride = params->StyleOverride;
    panel->Vertical = params->Vertical;
    panel->RowCount = params->RowCount;
    panel->FlyoutLevel = params->FlyoutLevel;
    panel->ParentTID = params->ParentTID;
    panel->ParentCID = params->ParentCID;
  }
  return panel;
}

TToolControl* TBaseToolBarPanel_Factory::CreateControl(ITool* tool) {
  return tool ? new TBaseToolBarPanel(tool->GetToolID(), host_, services_) : nullptr;
}

TToolControl* TBaseThemeCtrl_Factory::CreateControl(ITool* tool) {
  ZN_ASSERT(tool);
  const auto* params = dynamic_cast<const TBtnThemeCtrlParams*>(tool->GetData());
  if (!params || !slotMan_ || !*slotMan_) return nullptr;
  int32_t iconSize = params->IconSize;
  THotButtonStyle style = params->BtnStyle;
  const TRef<ITool> parent = tool->FindTool(tool->GetParentID());
  if (const auto* panel = parent ? dynamic_cast<const TMultiPanel*>(parent->GetControl()) : nullptr;
      panel && panel->StyleOverride) {
    iconSize = panel->IconSize;
    style = panel->BtnStyle;
  }
  auto* button = new TBaseFlyoutBtn(services_, style, iconSize, *slotMan_);
  button->ToolID = tool->GetToolID();
  button->Options = params->Options;
  button->Alignment = params->Alignment;
  if (const auto* flyout = dynamic_cast<const TFlyoutBtnParams*>(params)) {
    button->ChildID = flyout->ChildID;
    button->LevelNo = flyout->LevelNo;
    button->DefClick = flyout->DefClick;
    button->IsExternal = flyout->IsExternal;
  }
  button->SetIconIndex(tool->GetToolParam3());
  button->SetHotIconIndex(tool->GetToolParam3());
  button->SetCaption(QString::fromStdString(tool->GetCaption()));
  button->GroupIndex = tool->GetToolParam2();
  button->GroupPos = tool->GetToolParam1();
  UpdateButton(button, tool);
  return button;
}

void TBaseThemeCtrl_Factory::FreeControl(ITool* tool) {
  ZN_ASSERT(tool);
  TToolControl* control = tool->GetControl();
  if (auto* button = dynamic_cast<TBaseFlyoutBtn*>(control)) {
    button->setParent(nullptr);
    button->Drop();
  } else {
    delete control;
  }
}

void TBaseThemeCtrl_Factory::UpdateControl(ITool* tool) {
  ZN_ASSERT(tool);
  if (auto* button = dynamic_cast<TBaseFlyoutBtn*>(tool->GetControl())) UpdateButton(button, tool);
}

}  // namespace zn
