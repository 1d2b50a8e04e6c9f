/*
 * Keeps a menu bar in step with its tools. Inside a bracket InsertTool and RemoveTool add or take
 * out single actions; the outermost EndUpdate then runs Rebuild, which puts separators and enabled
 * states right for the whole tree. An action is tied to its tool by its tag, and tag 0 means a
 * separator. GetToolRect, DisplayCtrl and CloseSlot share the last reported rectangle, and
 * together with HighlightCtrl they steer the item the menu theme tracks.
 */
#include "framework/slots/menu_slot_manager.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "controls/core/gui_sounds.h"
#include "controls/core/menus/xp_menu_theme.h"
#include "foundation/assertion.h"
#include "framework/slots/menu_item_factory.h"

namespace zn {
namespace {

constexpr char kNotInBracket[] = "Not inside BeginUpdate bracket!";

// An action that is not a TXPMenuAction reads as tag 0 and so is treated like a separator.
int32_t TagOf(QAction* action) {
  const auto* item = dynamic_cast<TXPMenuAction*>(action);
  return item ? item->Tag : 0;
}
int32_t GroupOf(QAction* action) {
  const auto* item = dynamic_cast<TXPMenuAction*>(action);
  return item ? item->GroupIndex : 0;
}

// The nearest visible entry before (Step -1) or after (Step 1) Index.
QAction* NearestVisible(const QList<QAction*>& actions, int32_t index, int32_t step) {
  for (int32_t i = index + step; i >= 0 && i < actions.size(); i += step)
    if (actions[i]->isVisible()) return actions[i];
  return nullptr;
}

// Whether a separator belongs between two neighbours.
bool NeedsSeparator(QAction* before, QAction* after) {
  // Visible groups 1, 1, 2 get one separator, before the 2. A missing neighbour rules it out at
  // either end of a menu, and a neighbour with tag 0 rules out two in a row.
  return before && after && TagOf(before) != 0 && TagOf(after) != 0 && GroupOf(before) != GroupOf(after);
}

}  // namespace

TMenuSlotManager::TMenuSlotManager(QMenuBar* rootItem, QWidget* mainWnd, int32_t rootToolID)
    : rootItem_(rootItem), mainWnd_(mainWnd), rootToolID_(rootToolID) {}

TMenuSlotManager::~TMenuSlotManager() {
  try {
    Clear();
  } catch (const EAssertionFailed&) {
  }
}

TMenuItemEx* TMenuSlotManager::ItemOf(int32_t toolID) const {
  const TRef<ITool> tool = tools_.Find(toolID);
  return tool ? dynamic_cast<TMenuItemEx*>(tool->GetControl()) : nullptr;
}

bool TMenuSlotManager::InsertTool(ITool* tool) {
  ZN_ASSERT_MSG(updateDepth_ > 0, kNotInBracket);
  if (!rootItem_ || !tool || tool->GetToolID() == rootToolID_ || tools_.Find(tool->GetToolID())) return false;
  // Listed before it is placed: when its parent is neither listed nor the root, PlaceTool returns
  // early and the tool stays listed without an entry. Parents must therefore come before their
  // children.
  tools_.Add(tool->GetToolID(), tool);
  PlaceTool(*tool);
  modified_ = true;
  lastRectToolID_ = -1;
  return true;
}

int32_t TMenuSlotManager::InsertIndex(QWidget* container, int32_t posNo) const {
  const QList<QAction*> children = container->actions();
  for (int32_t i = static_cast<int32_t>(children.size()) - 1; i >= 0; --i) {
    const TRef<ITool> listed = tools_.Find(TagOf(children[i]));
    // Searching from the end puts equal positions in order of insertion: among 10, 20, 30 a new 20
    // gets index 2, and a 5 gets index 0. Separators are passed over.
    if (TagOf(children[i]) != 0 && listed && listed->GetToolParam1() <= posNo) return i + 1;
  }
  return 0;
}

void TMenuSlotManager::PlaceTool(ITool& tool) {
  QWidget* container = nullptr;
  if (tools_.Find(tool.GetParentID()) && tool.GetParentID() != rootToolID_) {
    TMenuItemEx* parent = ItemOf(tool.GetParentID());
    ZN_ASSERT_MSG(parent != nullptr, "Parent wc = nil");
    container = parent->SubMenu();
  } else if (tool.GetParentID() == rootToolID_) {
    container = rootItem_;
    FreezeMenuBar();
  } else {
    return;
  }
  const int32_t index = InsertIndex(container, tool.GetToolParam1());
  tool.CreateControl();
  ZN_ASSERT_MSG(tool.GetControl() != nullptr, "no control available?");
  auto* item = dynamic_cast<TMenuItemEx*>(tool.GetControl());
  ZN_ASSERT_MSG(item != nullptr, "Control not compatible with this Menuslot!");
  const QList<QAction*> children = container->actions();
  // An index at the end gives a null successor, which makes insertAction append.
  container->insertAction(index < children.size() ? children[index] : nullptr, item);
}

bool TMenuSlotManager::RemoveTool(ITool* tool) {
  if (!tool) return false;
  ZN_ASSERT_MSG(updateDepth_ > 0, kNotInBracket);
  if (!tools_.Find(tool->GetToolID())) return false;
  RemoveItem(*tool);
  modified_ = true;
  return true;
}

void TMenuSlotManager::RemoveItem(ITool& tool) {
  if (auto* item = dynamic_cast<TMenuItemEx*>(tool.GetControl())) {
    if (QMenu* menu = item->menu()) {
      const QList<QAction*> children = menu->actions();
      // Children go first, since freeing this entry deletes its sub-menu as well. Separators have
      // no tool and are skipped.
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const TRef<ITool> child = tools_.Find(TagOf(*it)); child && TagOf(*it) != 0) RemoveItem(*child);
    }
    if (rootItem_ && rootItem_->actions().contains(item)) FreezeMenuBar();
    for (QObject* holder : item->associatedObjects())
      if (auto* widget = qobject_cast<QWidget*>(holder)) widget->removeAction(item);
  }
  const int32_t id = tool.GetToolID();
  // The tool may be freed with its entry: keep it alive to the end.
  const TRef<ITool> keep(&tool);
  tool.FreeControl();
  tools_.Remove(id);
}

void TMenuSlotManager::ToolStateChanged(ITool* tool, TToolState, TToolState) {
  if (!tool) return;
  if (!tools_.Find(tool->GetParentID()) && tool->GetParentID() != rootToolID_) return;
  if (tool->GetParentID() == rootToolID_) FreezeMenuBar();
  modified_ = true;
}

void TMenuSlotManager::FreezeMenuBar() {
  if (frozen_ || !rootItem_ || ForceUpdate) return;
  frozen_ = true;
  // This stops painting only; the actions of the bar go on changing underneath.
  rootItem_->setUpdatesEnabled(false);
}

bool TMenuSlotManager::GetToolRect(int32_t toolID, TRect& rect) {
  rect = TRect{};
  lastRect_ = TRect{};
  // The remembered rectangle is dropped first, so a failed query leaves none behind.
  lastRectToolID_ = -1;
  if (toolID == rootToolID_) return true;
  TMenuItemEx* item = ItemOf(toolID);
  if (!rootItem_ || !item) return false;
  // Up to the entry that sits in the menu bar.
  int32_t topID = toolID;
  // For tool 3 below 2 below 1 below the root, topID goes 3, 2, 1 and stops. If an ancestor is not
  // listed the walk ends early, and the menu bar check below answers false.
  for (TRef<ITool> tool = tools_.Find(toolID); tool && tool->GetParentID() != rootToolID_;) {
    tool = tools_.Find(tool->GetParentID());
    if (tool) topID = tool->GetToolID();
  }
  TMenuItemEx* top = ItemOf(topID);
  if (!top || !rootItem_->actions().contains(top)) return false;
  const QRect local = rootItem_->actionGeometry(top);
  if (local.isEmpty()) return false;
  const QPoint topLeft = rootItem_->mapToGlobal(local.topLeft());
  // Right and bottom are exclusive: x 100 with width 40 gives 100 to 140.
  rect = TRect{topLeft.x(), topLeft.y(), topLeft.x() + local.width(), topLeft.y() + local.height()};
  lastRectToolID_ = toolID;
  lastRect_ = rect;
  XPMenuTheme().TrackItem(toolID);
  return true;
}

void TMenuSlotManager::CloseSlot() {
  while (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) popup->close();
  lastRectToolID_ = -1;
  lastRect_ = TRect{};
  XPMenuTheme().TrackItem(-1);
  XPMenuTheme().SetTrackHighlight(false);
}

void TMenuSlotManager::Clear() {
  BeginUpdate();
  try {
    while (tools_.GetCount() > 0) RemoveTool(tools_.GetItem(tools_.GetCount() - 1).get());
    // Separators are not in the tool list, so the loop above leaves them in the bar.
    if (rootItem_) rootItem_->clear();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TMenuSlotManager::ClearAll() {
  Clear();
  // From here on InsertTool answers false and EndUpdate no longer rebuilds.
  rootItem_ = nullptr;
}

void TMenuSlotManager::BeginUpdate() {
  if (updateDepth_ == 0) modified_ = false;
  ++updateDepth_;
}

void TMenuSlotManager::EndUpdate() {
  if (--updateDepth_ > 0) return;
  updateDepth_ = 0;
  if (firstBuild_) modified_ = true;
  if (modified_ && rootItem_) Rebuild();
  firstBuild_ = false;
  // The bar shows the rebuilt menu at once.
  if (frozen_ && rootItem_) rootItem_->setUpdatesEnabled(true);
  frozen_ = false;
}

void TMenuSlotManager::Rebuild() {
  // Entries with negative tags go before Tidy, which would otherwise count them as neighbours.
  RemoveNegativeTags(rootItem_);
  Tidy(rootItem_);
  for (QAction* top : rootItem_->actions()) {
    if (QMenu* menu = top->menu()) DeriveEnabled(menu);
    // A top entry stays enabled even when nothing below it is, whatever DeriveEnabled returned.
    top->setEnabled(true);
  }
}

void TMenuSlotManager::RemoveNegativeTags(QWidget* container) {
  // actions() returns a copy of the list, so deleting during the loop is fine.
  for (QAction* action : container->actions()) {
    if (TagOf(action) < 0) {
      container->removeAction(action);
      delete action;
    } else if (QMenu* menu = action->menu()) {
      RemoveNegativeTags(menu);
    }
  }
}

void TMenuSlotManager::Tidy(QWidget* container) {
  // Going backwards keeps the lower indexes valid when an entry is inserted or removed at or after
  // i; the list is read again on each pass for the same reason.
  for (int32_t i = static_cast<int32_t>(container->actions().size()) - 1; i >= 0; --i) {
    const QList<QAction*> actions = container->actions();
    QAction* action = actions[i];
    if (!action->isVisible()) continue;
    if (TagOf(action) == 0) {
      if (!NeedsSeparator(NearestVisible(actions, i, -1), NearestVisible(actions, i, 1))) {
        container->removeAction(action);
        delete action;
      }
      continue;
    }
    QAction* next = NearestVisible(actions, i, 1);
    // A separator already standing there is the next visible entry with tag 0, so no second one is
    // added.
    if (NeedsSeparator(action, next))
      container->insertAction(i + 1 < actions.size() ? actions[i + 1] : nullptr,
                              TMenuItemEx::NewSeparator(container));
    if (QMenu* menu = action->menu()) Tidy(menu);
  }
}

bool TMenuSlotManager::DeriveEnabled(QWidget* container) {
  bool anyEnabled = false;
  for (QAction* action : container->actions()) {
    // Sub-menus are settled before their entry is counted. An entry without children keeps its own
    // state, and the separators made by Tidy are disabled, so they never enable a menu.
    if (QMenu* menu = action->menu(); menu && !menu->actions().isEmpty()) action->setEnabled(DeriveEnabled(menu));
    anyEnabled = anyEnabled || action->isEnabled();
  }
  return anyEnabled;
}

void TMenuSlotManager::DisplayCtrl(ITool* tool, int32_t, TShowCtrlRes& result, TData*) {
  result = TShowCtrlRes{};
  ZN_ASSERT(tool != nullptr);
  // The remembered rectangle is reused for the same tool; otherwise GetToolRect fills it, and on
  // failure the result stays at its defaults.
  if (tool->GetToolID() != lastRectToolID_ && !GetToolRect(tool->GetToolID(), lastRect_)) return;
  const TXPMenuTheme& theme = XPMenuTheme();
  const TRect tracked = theme.TrackedRect();
  // Equal left and right edges mean the theme has no rectangle for the tracked item, so the menu
  // bar entry's one serves instead.
  const TRect rect = tracked.Left != tracked.Right ? tracked : lastRect_;
  result.Shown = true;
  result.Style = kMenuDisplayStyle;
  result.Bounds = rect;
  // The anchor is the middle of the left edge: top 20 and bottom 42 give y 31.
  result.Anchor = TPoint{rect.Left, (rect.Top + rect.Bottom) / 2};
}

void TMenuSlotManager::UpdateDisplay(ITool* tool, int32_t, TShowCtrlRes& result) {
  ZN_ASSERT(tool != nullptr);
  const TXPMenuTheme& theme = XPMenuTheme();
  const TRect tracked = theme.TrackedRect();
  // The caller's result stays as it was unless the theme tracks this very tool and has a rectangle
  // for it.
  if (theme.TrackID() != tool->GetToolID() || tracked.Left == tracked.Right) return;
  result.Bounds = tracked;
  result.Anchor = TPoint{tracked.Left, (tracked.Top + tracked.Bottom) / 2};
}

void TMenuSlotManager::HighlightCtrl(ITool* tool, int32_t, bool isHighlighted) {
  ZN_ASSERT(tool != nullptr);
  TXPMenuTheme& theme = XPMenuTheme();
  if (theme.TrackID() != tool->GetToolID()) theme.TrackItem(tool->GetToolID());
  theme.SetTrackHighlight(isHighlighted);
}

void TMenuSlotManager::SimulateCmd(ITool*, IUserCmd*) { PlayGuiSound(Sounds, gsClick, true); }

}  // namespace zn
