#pragma once
// TBaseFlyoutSlotMan: the slot manager of the fly-out system (slot 1, root
// tool 10020). It keeps the fly-out panel tools, docks the root panel in the
// main window's tool box, puts buttons, edit controls and frames into their
// parent panels, and pops panels up in the three fly-out levels. It decides
// the face of default-action buttons (they show their panel's current tool)
// and handles the mouse on fly-out buttons: a short click runs, a hold or a
// press on the fly-out mark opens.
//
// Programming errors in the tool tree are assertion failures ("Unrecognized
// tool", "Parent Not found!", ...); a tool lookup that yields nothing makes
// an operation do nothing or answer false. The owner controls its lifetime.
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/lookup_list.h"
#include "framework/builder/tool_ids.h"
#include "framework/flyouts/flyout_levels.h"
#include "framework/lifetime/owned_interfaces.h"
#include "framework/tools/tool_hosts.h"

class QWidget;

namespace zn {

class TBaseFlyoutPanel;


// Finds any registered tool (the tool manager's GetTool); unset: nothing.
using TToolLookup = std::function<TRef<ITool>(int32_t toolID)>;

class TBaseFlyoutSlotMan : public TNoRefCount, public ISlotManager {
 public:
  // HomePanel parks panel windows no fly-out shows; Holder docks the root
  // panel. Services (borrowed) must outlive the manager.
  TBaseFlyoutSlotMan(int32_t rootToolID, TToolLookup toolLookup, QWidget* homePanel, QWidget* holder,
                     const TFlyoutServices& services);
  ~TBaseFlyoutSlotMan() override;

  bool InsertTool(ITool* tool) override;
  bool RemoveTool(ITool* tool) override;
  void ToolStateChanged(ITool* tool, TToolState removed, TToolState added) override;
  bool GetToolRect(int32_t toolID, TRect& rect) override;
  void CloseSlot() override { CloseFlyouts(); }
  void SetCurrentTool(int32_t toolID) override;
  void Clear() override;
  void ClearAll() override { Clear(); }
  void BeginUpdate() override;
  void EndUpdate() override;

  void CloseFlyouts() { levels_->CloseCurrent(); }
  void PopupFlyoutAt(const TPoint& screenPoint, int32_t toolID);
  void CancelFlyouts();
  void Shutdown();
  // The state a fly-out button shows: its mark, the face of its panel's
  // current tool for default-action buttons, disabled without a tool to
  // offer. Tools that are no fly-out buttons keep State.
  TToolState GetFlyoutState(TToolState state, ITool* tool);

  // Fly-out button events; the button's control factory installs them.
  void ButtonMouseDown(IFlyoutBtn* button, Qt::MouseButton mouseButton, int32_t x, int32_t y);
  void ButtonMouseUp(IFlyoutBtn* button, Qt::MouseButton mouseButton, int32_t x, int32_t y);
  void ButtonEnter(IFlyoutBtn* button);
  void ButtonClick(IFlyoutBtn* button);

  TRef<ITool> FindPanelTool(int32_t toolID) const { return panels_.Find(toolID); }
  TRef<ITool> LookupTool(int32_t toolID) const { return toolLookup_ ? toolLookup_(toolID) : nullptr; }
  int32_t PanelCount() const { return panels_.GetCount(); }
  TMultiFlyoutManager& Levels() { return *levels_; }
  QWidget* Holder() const { return holder_; }

  int32_t RootToolID;
  // Where a level-1 panel without a parent tool pops up.
  TPoint PopupPosition{-1, -1};

 private:
  bool InsertPanel(ITool* tool);
  bool InsertIntoParent(ITool* tool);
  // The panel the tool's parent id names; assertions when it is no panel.
  TBaseFlyoutPanel* ParentPanel(ITool* tool);
  bool ShowToolPanel(ITool* panelTool);
  void OpenLevel(QWidget* window, const TPoint& screenPoint, bool byClick, IFlyoutBtn* button, int32_t level);
  void OpenButtonFlyout(IFlyoutBtn* button);
  void PopupBesideButton(IFlyoutBtn* button, int32_t panelToolID);
  void ReleaseButton(IFlyoutBtn* button);
  bool HitTestButton(int32_t x, int32_t y, IFlyoutBtn* button);
  void RepublishParent(int32_t parentToolID);
  bool Acts(IFlyoutBtn* button) const;

  TLookupInterfaceList<ITool> panels_;
  std::unique_ptr<TMultiFlyoutManager> levels_;
  QWidget* holder_;
  bool holderWidthStale_ = false;
  bool modified_ = false;
  bool closeLevels_ = false;
  int32_t updateCount_ = 0;
  TToolLookup toolLookup_;
  const TFlyoutServices& services_;
};

// The fly-out panel that is Tool's control, or null.
TBaseFlyoutPanel* FlyoutPanelOf(ITool* tool);
// The fly-out button that is Tool's control, or null.
IFlyoutBtn* FlyoutBtnOf(ITool* tool);

}  // namespace zn
