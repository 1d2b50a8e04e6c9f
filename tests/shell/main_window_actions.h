#pragma once
// Driving the real main window as a user does, by its menus: the entry that
// runs an action is found through the tool behind it, not by its caption or
// place, and is triggered once the program has enabled it.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <optional>

#include "controls/core/menus/xp_menu.h"
#include "framework/tools/tool_hosts.h"
#include "framework/tools/tool_man.h"
#include "serve_events.h"

namespace zn::test {

// The menu entry below Actions (and their sub-menus) whose tool runs
// ActionID (with Value, for an entry that sets a property to a value); null
// when there is none.
inline QAction* FindMenuEntry(const QList<QAction*>& actions, TToolMan& tools, int32_t actionID,
                              std::optional<int32_t> value = std::nullopt) {
  for (QAction* action : actions) {
    if (const auto* entry = dynamic_cast<TXPMenuAction*>(action); entry && entry->Tag != 0) {
      const TRef<IAutoTool> tool = Supports<IAutoTool>(tools.GetTool(entry->Tag).get());
      if (tool && tool->GetBinding().PropertyID == actionID && (!value || tool->GetValue() == *value))
        return action;
    }
    if (action->menu())
      if (QAction* found = FindMenuEntry(action->menu()->actions(), tools, actionID, value)) return found;
  }
  return nullptr;
}

// Triggers the main menu's entry of ActionID (and Value) once Idle (the
// program's idle pass, which enables the entries) has made it enabled;
// false when the menu has no such entry or it stays disabled.
template <class TIdle>
bool RunMenuAction(QWidget& mainWindow, TToolMan& tools, int32_t actionID, TIdle idle,
                   std::optional<int32_t> value = std::nullopt) {
  const auto* bar = mainWindow.findChild<QMenuBar*>();
  QAction* entry = bar ? FindMenuEntry(bar->actions(), tools, actionID, value) : nullptr;
  if (!entry) return false;
  if (!ServeUntil([&] {
        idle();
        return entry->isEnabled();
      }))
    return false;
  entry->trigger();
  return true;
}

}  // namespace zn::test
