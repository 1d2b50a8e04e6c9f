/*
 * Creates, updates and frees the controls behind tools, and directs command playback to the widget
 * that stands for a tool. The type of the tool's parameter object decides between a button and an
 * edit control, and a parent panel with a style override replaces the tool's own icon size and
 * style. After creation, the tool's state bits drive each update. Display, highlighting and
 * simulated commands go through FaceOf for buttons, because a fly-out's current tool may appear on
 * the button that opens its panel.
 */
#include "framework/flyouts/tool_ctrl_factories.h"

#include <QCoreApplication>

#include "controls/core/gui_server.h"
#include "controls/themed/base_edit_ctrl.h"
#include "foundation/assertion.h"
#include "framework/flyouts/flyout_btn.h"
#include "framework/flyouts/flyout_panel.h"
#include "framework/flyouts/flyout_slot_man.h"
#include "framework/flyouts/theme_ctrl_params.h"
#include "framework/flyouts/tool_bar_panel.h"
#include "framework/tools/tool_hosts.h"

namespace zn {
namespace {

// Visibility, enabling, the down state and the fly-out mark are set on every call, whereas caption
// and icon are touched only when their change bits are set.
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

// The editor callback is skipped in just one case: the tool is enabled and its value bit is clear.
// Enabled with the value bit set, or disabled with or without it, leads to a call, provided there
// is a hook and an editor.
void UpdateEditCtrl(TBaseEditCtrl* control, ITool* tool, const TThemeCtrlHooks& hooks) {
  const TToolState state = tool->GetState();
  if (control->parentWidget()) control->setVisible(ShowsControl(tool));
  control->setEnabled((state & kToolEnabled) != 0);
  if (state & kToolCaptionChanged) control->SetCaption(QString::fromStdString(tool->GetCaption()));
  if (state & kToolIconChanged) control->SetIconIndex(tool->GetToolParam3());
  // A greyed editor is refreshed too: its value may be gone.
  if ((state & (kToolShowsValue | kToolEnabled)) != kToolEnabled && hooks.EditorCallback && control->Editor())
    hooks.EditorCallback(control->Editor());
}

// The panel a tool sits in when that panel sets the looks of its controls.
const TMultiPanel* StyledParentPanel(ITool* tool) {
  const TRef<ITool> parent = tool->FindTool(tool->GetParentID());
  const auto* panel = parent ? dynamic_cast<const TMultiPanel*>(parent->GetControl()) : nullptr;
  // Null tells the caller to keep the tool's own parameters. The panel is borrowed from the parent
  // tool, whose reference ends here, so use the pointer at once and do not store it.
  return panel && panel->StyleOverride ? panel : nullptr;
}

void SetButtonHighlight(TToolControl* control, bool value) {
  if (auto* button = dynamic_cast<TBaseFlyoutBtn*>(control)) button->SetHighlighted(value);
}

}  // namespace

// Null and tools whose control is not a panel are left alone. Nothing here resets the tool's
// pointer to the deleted panel.
void TPanelFactoryBase::FreeControl(ITool* tool) {
  auto* panel = tool ? dynamic_cast<TMultiPanel*>(tool->GetControl()) : nullptr;
  if (!panel) return;
  panel->Window()->setParent(nullptr);
  delete panel;
}

TToolControl* TBaseFlyoutPanel_Factory::CreateControl(ITool* tool) {
  // The variable is read on each call, so the factory can be built before the slot manager exists;
  // until then it makes no panel.
  if (!tool || !slotMan_ || !*slotMan_) return nullptr;
  auto* panel = new TBaseFlyoutPanel(tool->GetToolID(), host_, services_);
  // A tool without these parameters still gets a panel, which keeps its default settings.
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
  // Needs no slot manager, unlike the fly-out panel. The bar takes its first available width from
  // the host, or 0 without one.
  return tool ? new TBaseToolBarPanel(tool->GetToolID(), host_, services_) : nullptr;
}

TToolControl* TBaseThemeCtrl_Factory::CreateControl(ITool* tool) {
  ZN_ASSERT(tool);
  // Fly-out button parameters derive from the button parameters and so take this path too. A tool
  // with no data fails both casts and gets null.
  if (dynamic_cast<const TBtnThemeCtrlParams*>(tool->GetData())) return CreateButton(tool);
  if (dynamic_cast<const TEditThemeCtrlParams*>(tool->GetData())) return CreateEditCtrl(tool);
  return nullptr;
}

TToolControl* TBaseThemeCtrl_Factory::CreateButton(ITool* tool) {
  // Cannot be null, because CreateControl calls this only after the same cast has succeeded.
  const auto* params = dynamic_cast<const TBtnThemeCtrlParams*>(tool->GetData());
  if (!slotMan_ || !*slotMan_) return nullptr;
  int32_t iconSize = params->IconSize;
  THotButtonStyle style = params->BtnStyle;
  // Settled before the button is made, since its constructor takes both values. Options and
  // alignment still come from the tool.
  if (const TMultiPanel* panel = StyledParentPanel(tool)) {
    iconSize = panel->IconSize;
    style = panel->BtnStyle;
  }
  auto* button = new TBaseFlyoutBtn(services_, style, iconSize, *slotMan_, theme_);
  button->ToolID = tool->GetToolID();
  button->Options = params->Options;
  button->Alignment = params->Alignment;
  // Plain button parameters carry no fly-out data, so those members keep their defaults.
  if (const auto* flyout = dynamic_cast<const TFlyoutBtnParams*>(params)) {
    button->ChildID = flyout->ChildID;
    button->LevelNo = flyout->LevelNo;
    button->DefClick = flyout->DefClick;
    button->IsExternal = flyout->IsExternal;
  }
  // Set here directly because UpdateButton copies the icon and caption only when their change bits
  // are set, which a new tool need not have.
  button->SetIconIndex(tool->GetToolParam3());
  button->SetHotIconIndex(tool->GetToolParam3());
  button->SetCaption(QString::fromStdString(tool->GetCaption()));
  button->GroupIndex = tool->GetToolParam2();
  button->GroupPos = tool->GetToolParam1();
  // The button has no parent yet, so this leaves its visibility alone; a later update sets it once
  // the button sits in a panel.
  UpdateButton(button, tool);
  return button;
}

TToolControl* TBaseThemeCtrl_Factory::CreateEditCtrl(ITool* tool) {
  auto* autoTool = dynamic_cast<IAutoTool*>(tool);
  // The editor is made from the tool's binding, so a tool without one, an unset hook or a property
  // without an editor all end in null.
  if (!autoTool || !hooks_.CreatePropCtrl) return nullptr;
  const auto& params = *dynamic_cast<const TEditThemeCtrlParams*>(tool->GetData());
  QWidget* editor = hooks_.CreatePropCtrl(autoTool->GetBinding(), params.CustomEditorID, params.CustomContentID);
  if (!editor) return nullptr;
  // The new editor gets its value here whatever the tool's state; the update at the end calls the
  // hook again only if the state asks for it.
  if (hooks_.EditorCallback) hooks_.EditorCallback(editor);
  const QSize size = ThemeEditSize(theme_, params.DefWidth);
  editor->setGeometry(0, 0, size.width(), size.height());
  auto* control = new TBaseEditCtrl(services_, theme_, editor, size.width());
  control->Options = params.Options;
  control->Alignment = params.Alignment;
  control->IconSize = params.IconSize;
  control->Style = params.EditStyle;
  // The panel replaces the icon size and style just taken from the parameters, so this must follow
  // those assignments. The width stays the tool's own.
  if (const TMultiPanel* panel = StyledParentPanel(tool)) {
    control->IconSize = panel->IconSize;
    control->Style = panel->EditStyle;
  }
  control->ToolID = tool->GetToolID();
  control->SetIconIndex(tool->GetToolParam3());
  control->SetCaption(QString::fromStdString(tool->GetCaption()));
  control->GroupNo = tool->GetToolParam2();
  control->PosNo = tool->GetToolParam1();
  UpdateEditCtrl(control, tool, hooks_);
  return control;
}

void TBaseThemeCtrl_Factory::FreeControl(ITool* tool) {
  ZN_ASSERT(tool);
  TToolControl* control = tool->GetControl();
  if (auto* button = dynamic_cast<TBaseFlyoutBtn*>(control)) {
    // Qt deletes children along with their parent. Leaving the parent first lets the button live
    // on while a reference still holds it.
    button->setParent(nullptr);
    button->Drop();
  } else if (auto* widget = dynamic_cast<QWidget*>(control)) {
    widget->hide();
    widget->setParent(nullptr);
    // deleteLater depends on the event loop, which may not run again once the application is
    // closing down, so the widget is then deleted at once.
    if (QCoreApplication::closingDown())
      delete widget;
    else
      widget->deleteLater();
  } else {
    // Reached by controls that are not widgets, and by null, for which delete does nothing.
    delete control;
  }
}

void TBaseThemeCtrl_Factory::UpdateControl(ITool* tool) {
  ZN_ASSERT(tool);
  if (auto* button = dynamic_cast<TBaseFlyoutBtn*>(tool->GetControl()))
    UpdateButton(button, tool);
  else if (auto* control = dynamic_cast<TBaseEditCtrl*>(tool->GetControl()))
    UpdateEditCtrl(control, tool, hooks_);
}

// Returns the owning button only if every link holds: a slot manager, a fly-out panel as parent,
// this tool as its current one, and an owner button with DefClick set. If any link fails, the
// tool's own control is the answer. The result can change whenever the panel's current tool does,
// so ask again each time.
TToolControl* TBaseThemeCtrl_Factory::FaceOf(ITool* tool) const {
  TBaseFlyoutSlotMan* slotMan = slotMan_ ? *slotMan_ : nullptr;
  if (!slotMan) return tool->GetControl();
  const TRef<ITool> panelTool = slotMan->FindPanelTool(tool->GetParentID());
  TBaseFlyoutPanel* panel = FlyoutPanelOf(panelTool.get());
  if (!panel || panel->GetCurrentTool().get() != tool) return tool->GetControl();
  const TRef<ITool> owner = slotMan->LookupTool(panelTool->GetParentID());
  auto* button = owner ? dynamic_cast<TBaseFlyoutBtn*>(owner->GetControl()) : nullptr;
  return button && button->DefClick ? button : tool->GetControl();
}

void TBaseThemeCtrl_Factory::DisplayCtrl(ITool* tool, int32_t, TShowCtrlRes& result, TData*) {
  ZN_ASSERT(tool);
  // Cleared first, so that each early return below leaves the result as not shown.
  result = {};
  TToolControl* control = tool->GetControl();
  QWidget* shown = nullptr;
  if (dynamic_cast<TBaseFlyoutBtn*>(control))
    shown = dynamic_cast<QWidget*>(FaceOf(tool));
  else if (auto* edit = dynamic_cast<TBaseEditCtrl*>(control))
    shown = edit->Editor() ? edit->Editor() : edit;
  if (!shown) return;
  const TRect rect = TGUI_Server::GetCtrlScreenRect(shown);
  // A control without any area cannot be pointed at and counts as not shown.
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  result.Shown = true;
  result.Style = kShowStyleControl;
  // The anchor is the middle of the rectangle: (100, 50, 180, 74) gives (140, 62).
  result.Anchor = {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
  result.Bounds = rect;
}

void TBaseThemeCtrl_Factory::UnDisplayCtrl(ITool* tool, int32_t ctrlID) {
  ZN_ASSERT(tool);
  TToolControl* control = tool->GetControl();
  if (auto* edit = dynamic_cast<TBaseEditCtrl*>(control))
    edit->SetHighlighted(false);
  else if (dynamic_cast<TBaseFlyoutBtn*>(control))
    SetButtonHighlight(FaceOf(tool), false);
  else
    HighlightCtrl(tool, ctrlID, false);
}

void TBaseThemeCtrl_Factory::HighlightCtrl(ITool* tool, int32_t, bool isHighlighted) {
  ZN_ASSERT(tool);
  TToolControl* control = tool->GetControl();
  if (auto* edit = dynamic_cast<TBaseEditCtrl*>(control)) {
    edit->SetHighlighted(isHighlighted);
  } else if (auto* button = dynamic_cast<TBaseFlyoutBtn*>(control)) {
    button->SetHighlighted(isHighlighted);
    // The tool's own button is highlighted as well as the owner button that shows it. The
    // comparison avoids setting the same button twice.
    if (TToolControl* face = FaceOf(tool); face != button) SetButtonHighlight(face, isHighlighted);
  }
}

void TBaseThemeCtrl_Factory::SimulateCmd(ITool* tool, IUserCmd* cmd) {
  // The tool must not be null, as FaceOf uses it unchecked. A face that cannot simulate commands
  // drops the command silently.
  if (auto* simulate = dynamic_cast<ISimulateCtrl*>(FaceOf(tool))) simulate->SimulateCmd(cmd);
}

}  // namespace zn
