#pragma once
// TBaseFlyoutPanel: a column, row or grid of buttons. Its window stays in
// its host (the hidden parking panel, or the tool box for the root panel)
// and moves into a fly-out form while it is popped up.
#include "framework/flyouts/tool_panels.h"
#include "framework/lifetime/owned_interfaces.h"

namespace zn {

// A fly-out panel's current tool: the one a default-action button shows and
// runs.
class IFlyoutPanel : public virtual IInterface {
 public:
  virtual TRef<ITool> GetCurrentTool() = 0;
};

class TBaseFlyoutPanel final : public TMultiPanel, public TNoRefCount, public IFlyoutPanel {
 public:
  TBaseFlyoutPanel(int32_t panelToolID, QWidget* host, const TPanelServices& services = {});

  // False for null, the panel's own tool or a tool already in the panel.
  bool AddTool(ITool* tool);
  // False for null or a tool not in the panel; the tool frees its control.
  bool RemoveTool(ITool* tool);
  void RemoveAll();
  int32_t ToolCount() const { return tools_.GetCount(); }
  bool HasTool(int32_t toolID) const { return static_cast<bool>(tools_.Find(toolID)); }

  // The first of: the last current tool when down (available, enabled,
  // checked, not hidden); the first down child; the last current tool when
  // enabled; the first enabled child; none.
  TRef<ITool> GetCurrentTool() override;
  ITool* ChosenTool() const { return chosenTool_.get(); }
  // Chooses again; true when the choice changed.
  bool ChooseAgain();
  void SetCurrent(int32_t toolID);
  // Lays out once after each change (a docked panel keeps its layout).
  void EnsureLayout();
  void Layout();
  bool LaidOut() const { return laidOut_; }
  void SetLaidOut(bool value) { laidOut_ = value; }

  int32_t CurrentToolID = -1;
  bool Vertical = true;
  int32_t RowCount = 1;
  int32_t ParentCID = 0;
  int32_t ParentTID = 0;
  int32_t FlyoutLevel = 0;

 protected:
  bool FinishUpdate() override;

 private:
  bool laidOut_ = false;
  TRef<ITool> chosenTool_;
};

}  // namespace zn
