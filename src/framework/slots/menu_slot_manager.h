#pragma once
// TMenuSlotManager: the main menu of the program, built from tools. Each
// menu tool's entry (made by the menu item factory) goes below the entry of
// its parent tool, or into the menu bar for tools of the root tool "<MainMenu>"
// (10040), in order of the tools' position numbers. Inserts and removals
// happen inside update brackets; when the outermost one closes the menu is
// tidied: separators stand exactly between neighbours of different groups,
// and a sub-menu is enabled while any of its entries is. While the menu
// bar's own entries change inside a bracket the bar is frozen: it keeps
// showing what it showed until the rebuild at the end of the bracket, so
// that it does not flicker. For command playback it reports where an entry
// is on screen and tracks it in the menu theme.
#include <QPointer>
#include <cstdint>

#include "foundation/lookup_list.h"
#include "framework/builder/tool_ids.h"
#include "framework/tools/tool_hosts.h"

class QMenuBar;
class QWidget;

namespace zn {

class IGuiSoundPlayer;
class TMenuItemEx;

// The display style command playback gets for a menu entry.
inline constexpr uint8_t kMenuDisplayStyle = 54;

class TMenuSlotManager final : public TInterfacedObj, public ISlotManager, public IDisplayTool {
 public:
  // RootItem (borrowed) is the main form's menu bar.
  TMenuSlotManager(QMenuBar* rootItem, QWidget* mainWnd, int32_t rootToolID = kMainMenuToolID);
  ~TMenuSlotManager() override;

  // Outside a bracket an assertion failure. False without a menu bar, for a
  // null tool, the root tool itself or a listed id.
  bool InsertTool(ITool* tool) override;
  // False for a null or unlisted tool; outside a bracket an assertion
  // failure. Listed tools below it go too.
  bool RemoveTool(ITool* tool) override;
  void ToolStateChanged(ITool* tool, TToolState removed, TToolState added) override;
  // The screen rectangle of the entry's menu-bar ancestor; the root tool
  // answers true with an empty rectangle.
  bool GetToolRect(int32_t toolID, TRect& rect) override;
  // Closes an open menu and stops tracking.
  void CloseSlot() override;
  void SetCurrentTool(int32_t) override {}
  void Clear() override;
  void ClearAll() override;
  void BeginUpdate() override;
  // At depth 0 the menu is tidied (always on the first rebuild).
  void EndUpdate() override;

  void DisplayCtrl(ITool* tool, int32_t ctrlID, TShowCtrlRes& result, TData* payload) override;
  void UnDisplayCtrl(ITool*, int32_t) override { CloseSlot(); }
  void UpdateDisplay(ITool* tool, int32_t ctrlID, TShowCtrlRes& result) override;
  void HighlightCtrl(ITool* tool, int32_t ctrlID, bool isHighlighted) override;
  // Plays the click sound.
  void SimulateCmd(ITool* tool, IUserCmd* cmd) override;

  // Borrowed, may be null: silent.
  IGuiSoundPlayer* Sounds = nullptr;
  // The menu bar shows every change at once, never frozen in a bracket (a
  // developer switch).
  bool ForceUpdate = false;
  const TLookupInterfaceList<ITool>& Tools() const { return tools_; }
  bool IsModified() const { return modified_; }
  // The menu bar shows its state from before the open bracket.
  bool IsFrozen() const { return frozen_; }

 private:
  TMenuItemEx* ItemOf(int32_t toolID) const;
  // Where a tool's entry goes below Container (the menu bar or a sub-menu).
  int32_t InsertIndex(QWidget* container, int32_t posNo) const;
  void PlaceTool(ITool& tool);
  void RemoveItem(ITool& tool);
  void Rebuild();
  void RemoveNegativeTags(QWidget* container);
  void Tidy(QWidget* container);
  // True when an entry of Container is enabled.
  bool DeriveEnabled(QWidget* container);
  // Freezes the menu bar until the next rebuild (once per bracket).
  void FreezeMenuBar();

  QPointer<QMenuBar> rootItem_;
  QPointer<QWidget> mainWnd_;
  int32_t rootToolID_;
  TLookupInterfaceList<ITool> tools_;
  int32_t updateDepth_ = 0;
  bool modified_ = false;
  bool firstBuild_ = true;
  bool frozen_ = false;
  int32_t lastRectToolID_ = -1;
  TRect lastRect_;
};

}  // namespace zn
