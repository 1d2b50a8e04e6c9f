#pragma once
// TVerticalSplitterFrame: a docked panel that stacks the controls of its
// tools top to bottom, in the order of their position numbers, with
// splitter bars between them; the last pane takes what is left. It is the
// tool host (IToolHost) of the tools below its own tool; the panes are laid
// out anew at Update after tools came or went. Asked for the rectangle of a
// tool, it first grows that tool's pane to 100 pixels at the cost of the
// others.
//
// TVerticalSplitterFrameControlFactory makes the frames (control kind
// kVerticalSplitterControlKind of the GUI host).
// Inconsistent tool trees are assertion failures ("Tool Already Added",
// "Tool not here", "No Tool created", "Need TControl").
#include <QFrame>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/lifetime/owned_interfaces.h"
#include "framework/tools/tool_hosts.h"

namespace zn {

class TBWSplitter;

class TVerticalSplitterFrame final : public QFrame, public TToolControl, public TNoRefCount, public IToolHost {
 public:
  explicit TVerticalSplitterFrame(QWidget* parent = nullptr);
  ~TVerticalSplitterFrame() override;

  bool InsertTool(ITool* tool) override;
  bool RemoveTool(ITool* tool) override;
  void Invalidate(ITool*, TToolState, TToolState) override {}
  // False for a tool not here, one whose parent tool cannot show its own
  // control, or one without a control.
  bool GetToolRect(int32_t toolID, TRect& rect) override;
  void SetCurrentTool(int32_t) override {}
  void Clear() override;
  void Update() override;

  // Gives Pane (any but the last, which fills the rest) the height Height,
  // kept within what the frame holds; the panes below move.
  void SetPaneHeight(QWidget* pane, int32_t height);

  // The panes in stacking order, and the bars between them.
  const std::vector<QWidget*>& Panes() const { return panes_; }
  const std::vector<TBWSplitter*>& Splitters() const { return splitters_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FreeSplitters();
  // Places panes and bars from the stored pane heights.
  void Arrange();
  // Takes the pane heights back after a bar was dragged.
  void SplitterMoved();
  void GrowPane(QWidget* pane);

  std::map<int32_t, TRef<ITool>> tools_;
  std::vector<QWidget*> panes_;
  std::vector<TBWSplitter*> splitters_;
  // Heights of all panes but the last, which fills the rest.
  std::vector<int32_t> heights_;
  bool modified_ = false;
};

class TVerticalSplitterFrameControlFactory final : public TInterfacedObj, public IControlFactory {
 public:
  TToolControl* CreateControl(ITool* tool) override;
  void FreeControl(ITool* tool) override;
  // Shown while available and not hidden, enabled with the tool, captioned
  // when the caption changed.
  void UpdateControl(ITool* tool) override;
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }
};

}  // namespace zn
