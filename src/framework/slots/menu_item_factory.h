#pragma once
// Menu entries of tools: TMenuItemEx is the entry a menu tool shows (its Tag
// is the tool id; 0 for a separator the menu slot manager made), with a
// sub-menu made when the first entry goes below it. TMenuItem_Factory
// (control kind 7) makes and updates these entries; a click on one runs its
// tool through OnExecute.
#include <cstdint>
#include <functional>
#include <string>

#include "controls/core/menus/xp_menu.h"
#include "framework/tools/tool_hosts.h"

namespace zn {

inline constexpr int32_t kMenuItemControlKind = 7;

class TMenuItemEx final : public TXPMenuAction, public TToolControl {
 public:
  TMenuItemEx() = default;
  // The sub-menu goes with its entry.
  ~TMenuItemEx() override;

  // The entry's sub-menu, made on first use.
  QMenu* SubMenu();
  // A disabled separator entry with caption "-" and Tag 0, owned by Parent.
  static TMenuItemEx* NewSeparator(QObject* parent);
};

// The text of a shortcut code (virtual key in the low byte, 0x2000 Shift,
// 0x4000 Ctrl, 0x8000 Alt) as menus show it ("Ctrl+S"); empty for 0.
std::string ShortCutToText(uint16_t shortCut);

class TMenuItem_Factory final : public TInterfacedObj, public IControlFactory {
 public:
  using TExecuteProc = std::function<void(int32_t toolID)>;
  explicit TMenuItem_Factory(TExecuteProc onExecute) : onExecute_(std::move(onExecute)) {}

  // A new entry without parent, or null for a null tool.
  TToolControl* CreateControl(ITool* tool) override;
  void FreeControl(ITool* tool) override;
  // Visible while available and not hidden, checked and enabled by the
  // state; caption and icon again when the state says they changed.
  void UpdateControl(ITool* tool) override;
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }

 private:
  static void ApplyState(TMenuItemEx& item, ITool& tool);

  TExecuteProc onExecute_;
};

}  // namespace zn
