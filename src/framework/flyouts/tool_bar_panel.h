#pragma once
// TBaseToolBarPanel: one tool bar, a wrapping row of buttons and edit
// controls as wide as the holder allows; it lays itself out when its update
// bracket closes after a change. TToolbarClientPanel is its window: the top
// bar of the stack paints the themed band behind its controls.
#include "framework/flyouts/tool_panels.h"

namespace zn {

class TToolbarClientPanel final : public QWidget {
 public:
  explicit TToolbarClientPanel(TGUI_Server* theme) : theme_(theme) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TGUI_Server* theme_;
};

class TBaseToolBarPanel final : public TMultiPanel {
 public:
  // The bar may use the host's width.
  TBaseToolBarPanel(int32_t panelToolID, QWidget* host, const TPanelServices& services = {});

  // False for null, the bar's own tool, a tool already there or a tool
  // whose control is no widget (the tool makes its control first).
  bool AddTool(ITool* tool);
  bool RemoveTool(ITool* tool);
  void RemoveAll();
  int32_t ToolCount() const { return tools_.GetCount(); }
  void SetAvailableWidth(int32_t width);
  void Layout();

  int32_t AvailableWidth = 0;
  TToolBarMemory Memory;

 protected:
  bool FinishUpdate() override;
};

// Where a control hidden for lack of room is parked.
inline constexpr int32_t kToolBarHiddenLeft = -666;

}  // namespace zn
