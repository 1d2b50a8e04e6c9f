/*
 * Links the tool tree to pop-up windows. Panel tools are registered by id in panels_, while
 * buttons, edit controls and frames go into the panel their parent id names, so that panel has to
 * be inserted first. State changes only mark panels and set closeLevels_; the outermost EndUpdate
 * turns such marks into new layouts, closed levels and republished parent tools. Mouse events pass
 * to the level object the button names, which calls back through the four hooks set in the
 * constructor. Openings, whether from a button or at a position, end in OpenLevel.
 */
#include "framework/flyouts/flyout_slot_man.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "controls/core/auto_theme_control.h"
#include "foundation/assertion.h"
#include "framework/flyouts/flyout_panel.h"
#include "framework/flyouts/theme_ctrl_params.h"

namespace zn {
namespace {

// Bits whose change makes a panel lay out again: available, caption, icon,
// hidden.
constexpr TToolState kRelayoutBits = 0x99;
// Every bit but the editor content: the panel chooses its current tool again.
constexpr TToolState kRepublishBits = 0xDF;

// Without a primary screen the result is an empty rectangle, so callers then calculate with width
// and height 0.
QRect ScreenRect(bool workArea) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return workArea ? screen->availableGeometry() : screen->geometry();
}

// Right and Bottom are exclusive: a 30 by 20 widget at global (100, 50) gives 100, 50, 130, 70. A
// null widget gives an empty rectangle, which GetToolRect reports as failure.
TRect ScreenRectOf(const QWidget* widget) {
  if (!widget) return {};
  const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
  return TRect{topLeft.x(), topLeft.y(), topLeft.x() + widget->width(), topLeft.y() + widget->height()};
}

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

// Null for a null tool, for a tool without a control and for a control of another kind, so callers
// can pass a failed lookup straight in and test only the result.
TBaseFlyoutPanel* FlyoutPanelOf(ITool* tool) {
  return tool ? dynamic_cast<TBaseFlyoutPanel*>(tool->GetControl()) : nullptr;
}

IFlyoutBtn* FlyoutBtnOf(ITool* tool) { return tool ? dynamic_cast<IFlyoutBtn*>(tool->GetControl()) : nullptr; }

TBaseFlyoutSlotMan::TBaseFlyoutSlotMan(int32_t rootToolID, TToolLookup toolLookup, QWidget* homePanel,
                                       QWidget* holder, const TFlyoutServices& services)
    : RootToolID(rootToolID),
      levels_(std::make_unique<TMultiFlyoutManager>(services, homePanel)),
      holder_(holder),
      toolLookup_(std::move(toolLookup)),
      services_(services) {
  // The hooks capture this, so they must not outlive the manager; the destructor takes them out
  // again.
  levels_->SetOnRelease([this](IFlyoutBtn* button) { ReleaseButton(button); });
  levels_->SetOnHitTest([this](int32_t x, int32_t y, IFlyoutBtn* button) { return HitTestButton(x, y, button); });
  levels_->SetOnClick([this](IFlyoutBtn* button) { ButtonClick(button); });
  levels_->SetOnOpen([this](IFlyoutBtn* button) { OpenButtonFlyout(button); });
}

TBaseFlyoutSlotMan::~TBaseFlyoutSlotMan() {
  // The hooks go first, so that closing the levels cannot call back into a manager that is being
  // destroyed. Clear then removes the panels while levels_ still exists, because RemoveTool closes
  // forms through it.
  levels_->SetOnRelease({});
  levels_->SetOnHitTest({});
  levels_->SetOnClick({});
  levels_->SetOnOpen({});
  levels_->CloseAll();
  Clear();
}

// The control has to exist before the tool can be sorted, since its type decides where the tool
// goes. The panel test precedes the widget test, so a control that is both is registered as a
// panel instead of being put into a parent. False means a panel with this id is already
// registered, no control came about, or the parent panel refused the tool.
bool TBaseFlyoutSlotMan::InsertTool(ITool* tool) {
  ZN_ASSERT(tool);
  if (panels_.Find(tool->GetToolID())) return false;
  tool->CreateControl();
  TToolControl* control = tool->GetControl();
  if (!control) return false;
  if (FlyoutBtnOf(tool)) return InsertIntoParent(tool);
  if (FlyoutPanelOf(tool)) return InsertPanel(tool);
  if (dynamic_cast<QWidget*>(control) || dynamic_cast<IAutoThemeControl*>(control)) return InsertIntoParent(tool);
  tool->FreeControl();
  AssertionFailure("Unrecognized tool", __FILE__, __LINE__);
}

bool TBaseFlyoutSlotMan::InsertPanel(ITool* tool) {
  ZN_ASSERT(tool);
  ZN_ASSERT_MSG(!panels_.Find(tool->GetToolID()), "Tool Already Added");
  panels_.Add(tool->GetToolID(), tool);
  tool->CreateControl();
  ZN_ASSERT_MSG(tool->GetControl(), "No Tool created");
  TBaseFlyoutPanel* panel = FlyoutPanelOf(tool);
  ZN_ASSERT_MSG(panel, "Need flyoutpanel");
  // EndUpdate closes the bracket of each registered panel, so a panel that joins in the middle of
  // an update has to open its own here to keep the calls paired.
  if (updateCount_ > 0) panel->BeginUpdate();  // closed with the open bracket
  panel->MarkModified();
  // Only the root panel is docked, and it is shown at once; other panels' windows appear through
  // the levels. The offset of 2 matches the 4 pixels EndUpdate adds to the holder's width.
  if (tool->GetToolID() == RootToolID && holder_) {
    panel->Window()->setParent(holder_);
    panel->Window()->move(2, 2);
    panel->Window()->show();
  }
  modified_ = true;
  return true;
}

// For callers that need the parent to exist. RemoveTool checks the registration itself first,
// because there a missing parent is an ordinary case.
TBaseFlyoutPanel* TBaseFlyoutSlotMan::ParentPanel(ITool* tool) {
  const TRef<ITool> parent = panels_.Find(tool->GetParentID());
  ZN_ASSERT_MSG(parent, "Parent Not found!");
  TBaseFlyoutPanel* panel = FlyoutPanelOf(parent.get());
  ZN_ASSERT(panel);
  return panel;
}

bool TBaseFlyoutSlotMan::InsertIntoParent(ITool* tool) {
  ZN_ASSERT(tool);
  ZN_ASSERT(!panels_.Find(tool->GetToolID()));
  TBaseFlyoutPanel* panel = ParentPanel(tool);
  modified_ = true;
  return panel->AddTool(tool);
}

// A registered panel is taken down here; any other tool is handed to its parent panel. If that
// panel is already gone, the answer is false and no assertion is raised, which matters when panels
// are removed before the tools in them.
bool TBaseFlyoutSlotMan::RemoveTool(ITool* tool) {
  ZN_ASSERT(tool);
  if (TBaseFlyoutPanel* panel = FlyoutPanelOf(tool); panel && panels_.Find(tool->GetToolID())) {
    // Holds a reference for the whole teardown, since the tool is still used after its control is
    // freed and dropping it from panels_ may release the last other reference.
    const TRef<ITool> keep(tool);
    // Levels count from 1. The window leaves every level before it loses its parent and its
    // control is freed, so no level keeps showing a window that is going away.
    for (int32_t level = 1; level <= kFlyoutLevelCount; ++level) levels_->GetLevel(level).CloseForms(panel->Window());
    panel->Window()->setParent(nullptr);
    panel->RemoveAll();
    tool->FreeControl();
    panels_.Remove(tool->GetToolID());
    modified_ = true;
    return true;
  }
  if (!panels_.Find(tool->GetParentID())) return false;
  TBaseFlyoutPanel* panel = ParentPanel(tool);
  modified_ = true;
  return panel->RemoveTool(tool);
}

// A change of a button or edit control climbs to its parent by recursion until it reaches a panel,
// the only place where marks are kept. The value bit is masked out first, so a change of nothing
// else ends here and causes no layout and no closing.
void TBaseFlyoutSlotMan::ToolStateChanged(ITool* tool, TToolState removed, TToolState added) {
  added &= ~kToolShowsValue;
  removed &= ~kToolShowsValue;
  if ((added == 0 && removed == 0) || !tool || !tool->GetControl()) return;
  TToolControl* control = tool->GetControl();
  if (dynamic_cast<IFlyoutBtn*>(control) || dynamic_cast<IAutoThemeControl*>(control)) {
    if (const TRef<ITool> parent = LookupTool(tool->GetParentID())) ToolStateChanged(parent.get(), removed, added);
    return;
  }
  TBaseFlyoutPanel* panel = FlyoutPanelOf(tool);
  if (!panel) return;
  // Added and removed bits count alike. A change of 0x01 is in both masks, so it asks for a new
  // layout and a new choice of the current tool; 0x02 is only in the second and leaves the layout
  // alone.
  const TToolState changed = added | removed;
  if ((changed & kRelayoutBits) && !panel->Modified) panel->MarkModified();
  if ((changed & kRepublishBits) && !panel->Republish) {
    panel->Republish = true;
    closeLevels_ = true;
  }
}

void TBaseFlyoutSlotMan::BeginUpdate() {
  // Brackets nest. Only the outermost one resets the flags and opens the panels' brackets, so
  // flags gathered inside survive inner calls.
  if (updateCount_++ > 0) return;
  holderWidthStale_ = modified_ = closeLevels_ = false;
  for (int32_t i = 0; i < panels_.GetCount(); ++i)
    if (TBaseFlyoutPanel* panel = FlyoutPanelOf(panels_.GetItem(i).get())) panel->BeginUpdate();
}

// The state is computed before it is published, so that a button picks up its panel's newly chosen
// tool. An id that finds no tool, as for a panel without a parent, is skipped.
void TBaseFlyoutSlotMan::RepublishParent(int32_t parentToolID) {
  if (const TRef<ITool> parent = LookupTool(parentToolID)) {
    parent->UpdateState();
    parent->PublishState();
  }
}

void TBaseFlyoutSlotMan::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never drops below zero.
  if (updateCount_ <= 0 || --updateCount_ > 0) return;
  // Panels whose tools changed choose their current tool again; the button
  // that shows it follows.
  for (int32_t i = panels_.GetCount() - 1; i >= 0; --i) {
    // The walk runs from the newest panel to the oldest. If publishing a button marks the panel
    // around it through ToolStateChanged, an enclosing panel registered earlier is still ahead and
    // makes its own choice afterwards.
    TBaseFlyoutPanel* panel = FlyoutPanelOf(panels_.GetItem(i).get());
    if (panel && panel->Republish && panel->ChooseAgain()) RepublishParent(panel->ParentTID);
  }
  // Indexed like panels_, so the list must keep its order and length until the last loop below has
  // read it.
  std::vector<bool> touched(panels_.GetCount());
  for (int32_t i = 0; i < panels_.GetCount(); ++i) {
    const TRef<ITool> tool = panels_.GetItem(i);
    TBaseFlyoutPanel* panel = FlyoutPanelOf(tool.get());
    if (!panel) continue;
    // Read before the panel's own EndUpdate, so the mark counts as it stood at the close of the
    // bracket. A panel whose EndUpdate reports a change is touched as well.
    touched[i] = panel->Republish;
    if (!panel->EndUpdate()) continue;
    touched[i] = true;
    modified_ = true;
    if (tool->GetToolID() == RootToolID) {
      // The docked root panel follows every change of its tools.
      panel->SetLaidOut(false);
      panel->EnsureLayout();
      holderWidthStale_ = true;
    }
  }
  if (closeLevels_ || modified_) {
    // Levels close before the parents are republished, so open fly-outs do not linger over buttons
    // whose face or mark changes.
    levels_->CloseAll();
    for (int32_t i = panels_.GetCount() - 1; i >= 0; --i) {
      if (!touched[i]) continue;
      const TRef<ITool> tool = panels_.GetItem(i);
      ZN_ASSERT(tool);
      RepublishParent(tool->GetParentID());
    }
  }
  // The root sits 2 pixels in, so 4 extra leave the same margin on both sides: a widest child of
  // 100 gives 104. With no child, or only children of width 0, the holder collapses to 0.
  if (holderWidthStale_ && holder_) {
    int32_t widest = 0;
    for (const QWidget* child : holder_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      widest = std::max(widest, child->width());
    holder_->setFixedWidth(widest > 0 ? widest + 4 : 0);
  }
}

void TBaseFlyoutSlotMan::SetCurrentTool(int32_t toolID) {
  const TRef<ITool> tool = LookupTool(toolID);
  if (!tool) return;
  const TRef<ITool> parent = LookupTool(tool->GetParentID());
  if (TBaseFlyoutPanel* panel = FlyoutPanelOf(parent.get())) panel->SetCurrent(toolID);
}

void TBaseFlyoutSlotMan::Clear() {
  // Works on a copy, because RemoveTool takes entries out of panels_ while the loop runs. The
  // references also keep each tool alive until its turn.
  std::vector<TRef<ITool>> panels;
  for (int32_t i = 0; i < panels_.GetCount(); ++i) panels.push_back(panels_.GetItem(i));
  for (const TRef<ITool>& tool : panels) RemoveTool(tool.get());
}

void TBaseFlyoutSlotMan::CancelFlyouts() {
  services_.HideHint();
  levels_->CloseCurrent();
}

// Levels close while their panels and windows still exist; only then are the panels removed.
void TBaseFlyoutSlotMan::Shutdown() {
  levels_->CloseAll();
  Clear();
}

// Not a pure query: to give a rectangle on screen it may open the fly-out that holds the tool.
// Rect is reset first and means something only when the answer is true. A tool that is not both
// available and enabled answers false, and so does a control that is no widget.
bool TBaseFlyoutSlotMan::GetToolRect(int32_t toolID, TRect& rect) {
  rect = {};
  TRef<ITool> tool = LookupTool(toolID);
  // A tool shown as the face of a default-action button answers with that
  // button.
  if (FlyoutBtnOf(tool.get())) {
    // Substitution needs three things: the tool is its panel's chosen one, the panel's parent is a
    // fly-out button, and that button runs a default action. From here on the button's state and
    // rectangle are used.
    const TRef<ITool> panelTool = LookupTool(tool->GetParentID());
    TBaseFlyoutPanel* panel = FlyoutPanelOf(panelTool.get());
    if (panel && panel->ChosenTool() == tool.get()) {
      const TRef<ITool> owner = LookupTool(panelTool->GetParentID());
      IFlyoutBtn* face = FlyoutBtnOf(owner.get());
      if (face && face->GetDefClick()) tool = owner;
    }
  }
  if (!tool || (tool->GetState() & (kToolAvailable | kToolEnabled)) != (kToolAvailable | kToolEnabled)) return false;
  TBaseFlyoutPanel* panel = FlyoutPanelOf(tool.get());
  const TRef<ITool> parent = LookupTool(tool->GetParentID());
  if (panel) {
    // A panel already open at its level is only measured; opening it again would disturb what the
    // user sees.
    if (levels_->IsShownAt(panel->Window(), panel->FlyoutLevel)) {
      rect = ScreenRectOf(panel->Window());
      return !IsEmpty(rect);
    }
    // The parent is asked first because a tool can only be placed once its surroundings are. A
    // panel passes its ParentCID, other tools pass -1.
    if (parent && !parent->GetCtrlRect(panel->ParentCID, rect)) return false;
  } else if (parent && !parent->GetCtrlRect(-1, rect)) {
    return false;
  }
  TToolControl* control = tool->GetControl();
  if (!control) return false;
  if (panel) {
    ShowToolPanel(tool.get());
    rect = ScreenRectOf(panel->Window());
  } else {
    rect = ScreenRectOf(dynamic_cast<QWidget*>(control));
  }
  return !IsEmpty(rect);
}

// For a parent button, true means the opening was asked for, not that it happened, as a disabled
// or hidden button does nothing. GetToolRect therefore measures the window afterwards.
bool TBaseFlyoutSlotMan::ShowToolPanel(ITool* panelTool) {
  TBaseFlyoutPanel* panel = FlyoutPanelOf(panelTool);
  if (!panel) return false;
  const TRef<ITool> parent = LookupTool(panelTool->GetParentID());
  if (!parent) {
    if (panel->FlyoutLevel != 1) return false;
    const QRect work = ScreenRect(true);
    // The initial (-1, -1) or a position beyond the work area falls back to the middle of the
    // screen, (960, 540) at 1920 by 1080. The new value is stored and serves later openings too.
    if (PopupPosition.X < 0 || PopupPosition.Y < 0 || PopupPosition.X > work.width() ||
        PopupPosition.Y > work.height()) {
      const QRect screen = ScreenRect(false);
      PopupPosition = {screen.width() / 2, screen.height() / 2};
    }
    PopupFlyoutAt(PopupPosition, panelTool->GetToolID());
    return true;
  }
  if (IFlyoutBtn* button = FlyoutBtnOf(parent.get())) {
    if (button->GetIsExternal())
      PopupBesideButton(button, panelTool->GetToolID());
    else
      OpenButtonFlyout(button);
    return true;
  }
  TRect rect;
  return parent->GetCtrlRect(panel->ParentCID, rect);
}

// Starts from the incoming state and changes only certain bits. A button without a child id loses
// just the mark; one whose panel is not registered, or has no current tool, is also disabled.
// Enabled is never switched on here. For default-action buttons the call also writes caption and
// icon into the tool, so it has side effects.
TToolState TBaseFlyoutSlotMan::GetFlyoutState(TToolState state, ITool* tool) {
  IFlyoutBtn* button = FlyoutBtnOf(tool);
  if (!button) return state;
  if (button->GetChildID() <= 0) return state & ~kToolFlyoutMark;
  const TRef<ITool> panelTool = panels_.Find(button->GetChildID());
  TBaseFlyoutPanel* panel = FlyoutPanelOf(panelTool.get());
  if (!panel) return state & ~(kToolEnabled | kToolFlyoutMark);
  const TRef<ITool> current = panel->GetCurrentTool();
  if (button->GetDefClick()) {
    if (current) {
      if (tool->SetCaption(current->GetCaption())) state |= kToolCaptionChanged;
      if (tool->SetToolParam3(current->GetToolParam3())) state |= kToolIconChanged;
      const auto* params = dynamic_cast<TThemeCtrlParams*>(tool->GetData());
      const bool noCheckDraw = params && (params->Options & tcoNoCheckDraw);
      // Checked is only ever added; clearing it is up to the incoming state. The mark needs two
      // tools, since with a single one the face already offers everything in the panel.
      if (!noCheckDraw && (current->GetState() & kToolChecked)) state |= kToolChecked;
      if (panel->ToolCount() >= 2)
        state |= kToolFlyoutMark;
      else
        state &= ~kToolFlyoutMark;
    } else {
      // Without a current tool the face returns to the button's own caption and icon, so it does
      // not keep showing the tool it last carried.
      state &= ~(kToolEnabled | kToolFlyoutMark);
      if (const auto* params = dynamic_cast<TFlyoutBtnParams*>(tool->GetData())) {
        if (tool->SetCaption(params->Caption)) state |= kToolCaptionChanged;
        if (tool->SetToolParam3(params->IconIndex)) state |= kToolIconChanged;
      }
    }
    return state;
  }
  return current ? state | kToolFlyoutMark : state & ~(kToolEnabled | kToolFlyoutMark);
}

void TBaseFlyoutSlotMan::OpenLevel(QWidget* window, const TPoint& screenPoint, bool byClick, IFlyoutBtn* button,
                                   int32_t level) {
  if (window && services_.SetFlyoutShown) services_.SetFlyoutShown();
  // Set before ShowAt, so the level already knows how it was opened when the window appears.
  if (byClick && level > 0) levels_->GetLevel(level).OpenedByClick = true;
  TRef<IFlyoutCloseNotify> notify;
  // The button is marked open only if it supplies a close notification, which goes to the level
  // along with the window. A null window shows nothing and marks no button.
  if (window && button) {
    notify = button->GetCloseNotify();
    if (notify) button->SetOpen(true);
  }
  levels_->ShowAt(window, screenPoint, notify, level);
}

// Qt reports a widget as invisible when an ancestor is hidden, so buttons in a closed fly-out do
// not act either. The button itself must not be null.
bool TBaseFlyoutSlotMan::Acts(IFlyoutBtn* button) const {
  QWidget* widget = button->Widget();
  return widget && widget->isEnabled() && widget->isVisible();
}

void TBaseFlyoutSlotMan::OpenButtonFlyout(IFlyoutBtn* button) {
  ZN_ASSERT(button);
  if (!Acts(button)) return;
  if (button->GetIsExternal()) {
    PopupBesideButton(button, button->GetChildID());
    return;
  }
  if (button->GetLevelNo() == 0) return;
  QWidget* window = nullptr;
  int32_t width = 0, height = 0;
  if (TBaseFlyoutPanel* panel = FlyoutPanelOf(panels_.Find(button->GetChildID()).get())) {
    // Layout comes first because GetPopupRect needs the final window size to choose the corner.
    panel->EnsureLayout();
    window = panel->Window();
    width = window->width();
    height = window->height();
  }
  // Without a mark, or without a registered panel, a null window still goes to OpenLevel, so the
  // button's level is emptied rather than left with another button's panel.
  if (!button->GetShowFlyoutMark()) window = nullptr;
  const TRect at = button->GetPopupRect(width, height);
  OpenLevel(window, {at.Left, at.Top}, false, button, button->GetLevelNo());
}

void TBaseFlyoutSlotMan::PopupBesideButton(IFlyoutBtn* button, int32_t panelToolID) {
  services_.HideHint();
  ZN_ASSERT(button);
  if (!Acts(button)) return;
  // The press ends before the window appears, so the button does not stay drawn as held down.
  ReleaseButton(button);
  TBaseFlyoutPanel* panel = FlyoutPanelOf(panels_.Find(panelToolID).get());
  if (!panel) return;
  panel->EnsureLayout();
  QWidget* widget = button->Widget();
  TPoint point;
  if (widget->window()) {
    const QPoint corner = widget->mapToGlobal(QPoint(widget->width(), widget->height()));
    point = {corner.x(), corner.y()};
  }
  if (point.X != 0 || point.Y != 0) {
    // Lines up the panel's right edge with the button's, but not past the left screen edge: a
    // button ending at 500 and a panel 200 wide give 300, while a button ending at 150 gives 0.
    point.X = std::max(0, point.X - panel->Window()->width());
    const int32_t screenHeight = ScreenRect(false).height();
    if (screenHeight < point.Y + widget->height()) point.Y = screenHeight - widget->height();
  }
  OpenLevel(panel->Window(), point, true, button, 1);
}

void TBaseFlyoutSlotMan::PopupFlyoutAt(const TPoint& screenPoint, int32_t toolID) {
  services_.HideHint();
  TBaseFlyoutPanel* panel = FlyoutPanelOf(panels_.Find(toolID).get());
  if (!panel) return;
  panel->EnsureLayout();
  const int32_t w = panel->Window()->width(), h = panel->Window()->height();
  const QRect screen = ScreenRect(false);
  TPoint at = screenPoint;
  // A panel that would reach the right edge flips to the left of the point with a gap of 3: on a
  // 1920 wide screen, 1800 with width 200 becomes 1597. Vertically it flips above the point
  // without a gap, and may exactly touch the bottom edge.
  if (at.X + w >= screen.width()) at.X = at.X - w - 3;
  if (screen.height() < at.Y + h) at.Y = at.Y - h;
  OpenLevel(panel->Window(), at, true, nullptr, 1);
}

void TBaseFlyoutSlotMan::ButtonMouseDown(IFlyoutBtn* button, Qt::MouseButton mouseButton, int32_t x, int32_t y) {
  services_.HideHint();
  if (!button || !Acts(button) || services_.PlaybackRunning()) return;
  // Focus moves before the checks on level and child, so pressing a plain button takes it as well.
  if (QWidget* parent = button->Widget()->parentWidget()) parent->setFocus();
  if (button->GetLevelNo() == 0 || button->GetChildID() <= 0) return;
  TBaseFlyoutMan& level = levels_->GetLevel(button->GetLevelNo());
  // A default-action button lets its level tell a click from a hold; any other fly-out button
  // opens on the press, which is why ButtonMouseUp does nothing for it.
  if (button->GetDefClick())
    level.ButtonDown(button, mouseButton, x, y);
  else
    level.ButtonDownOpen(button);
}

void TBaseFlyoutSlotMan::ButtonMouseUp(IFlyoutBtn* button, Qt::MouseButton mouseButton, int32_t x, int32_t y) {
  services_.HideHint();
  if (!button || !Acts(button) || services_.PlaybackRunning()) return;
  const QWidget* widget = button->Widget();
  // Coordinates are relative to the button. Letting go outside it runs nothing, so a press can be
  // called off by dragging away.
  if (x < 0 || y < 0 || x > widget->width() || y > widget->height()) return;
  if (button->GetChildID() <= 0)
    ButtonClick(button);
  else if (button->GetDefClick() && button->GetLevelNo() > 0)
    levels_->GetLevel(button->GetLevelNo()).ButtonUp(button, mouseButton);
}

void TBaseFlyoutSlotMan::ButtonEnter(IFlyoutBtn* button) {
  if (services_.PlaybackRunning()) return;
  services_.HideHint();
  if (!button || !Acts(button)) return;
  if (button->GetLevelNo() != 0) {
    levels_->GetLevel(button->GetLevelNo()).ButtonEnter(button);
    return;
  }
  // A plain button inside a fly-out closes what its own level has open.
  const TRef<ITool> tool = LookupTool(button->GetToolID());
  const TRef<ITool> parent = tool ? LookupTool(tool->GetParentID()) : nullptr;
  TBaseFlyoutPanel* panel = FlyoutPanelOf(parent.get());
  if (!button->Widget()->parentWidget() || !panel) return;
  // A button in a level 1 panel closes level 2. In the deepest level there is nothing further to
  // close.
  const int32_t level = panel->FlyoutLevel + 1;
  if (level > kFlyoutLevelCount) return;
  if (levels_->GetLevel(level).IsActive()) levels_->ShowAt(nullptr, {0, 0}, nullptr, level);
}

void TBaseFlyoutSlotMan::ButtonClick(IFlyoutBtn* button) {
  if (!button || !Acts(button)) return;
  if (button->GetChildID() <= 0) {
    // The local reference keeps the tool alive during Execute, even if the command changes the
    // tool tree. A tool that cannot execute is passed over silently.
    const TRef<ITool> tool = LookupTool(button->GetToolID());
    if (auto* autoTool = dynamic_cast<IAutoTool*>(tool.get())) autoTool->Execute();
    return;
  }
  if (button->GetDefClick()) {
    TBaseFlyoutPanel* panel = FlyoutPanelOf(panels_.Find(button->GetChildID()).get());
    const TRef<ITool> current = panel ? panel->GetCurrentTool() : nullptr;
    if (auto* autoTool = dynamic_cast<IAutoTool*>(current.get())) autoTool->Execute();
    return;
  }
  if (button->GetShowFlyoutMark()) OpenButtonFlyout(button);
}

void TBaseFlyoutSlotMan::ReleaseButton(IFlyoutBtn* button) {
  services_.HideHint();
  if (button) button->ReleasePress();
}

bool TBaseFlyoutSlotMan::HitTestButton(int32_t x, int32_t y, IFlyoutBtn* button) {
  return button && button->HitTestFlyoutPart(x, y);
}

}  // namespace zn
