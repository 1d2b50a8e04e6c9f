/*
 * Stacks the widgets of its tools in one column with draggable bars between them. InsertTool and
 * RemoveTool only change the set of tools and set modified_; Update then rebuilds order, bars and
 * equal heights. After that heights_ is the source of the layout: dragging, SetPaneHeight and
 * GrowPane change it and call Arrange, which places everything. The factory below creates such a
 * frame as the control of a tool and passes the tool's state on to it.
 */
#include "framework/panels/vertical_splitter_frame.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "framework/flyouts/tool_panels.h"
#include "framework/panels/splitter_bar.h"

namespace zn {
namespace {

constexpr int32_t kDesignWidth = 259;
constexpr int32_t kDesignHeight = 352;

// Casts across from the control interface to its widget; null when the tool has no control or the
// control is no QWidget.
QWidget* WidgetOf(ITool* tool) { return dynamic_cast<QWidget*>(tool->GetControl()); }

void ShowToolState(TVerticalSplitterFrame& frame, ITool* tool) {
  const TToolState state = tool->GetState();
  // Shown without a parent the frame would become a window of its own.
  if (frame.parentWidget()) frame.setVisible(ShowsControl(tool));
  frame.setEnabled((state & kToolEnabled) != 0);
  if (state & kToolCaptionChanged) frame.setWindowTitle(QString::fromStdString(tool->GetCaption()));
}

}  // namespace

TVerticalSplitterFrame::TVerticalSplitterFrame(QWidget* parent) : QFrame(parent) {
  resize(kDesignWidth, kDesignHeight);
}

// Detaching has to happen here, before the QWidget destructor deletes the remaining children. The
// bars are left to that destructor.
TVerticalSplitterFrame::~TVerticalSplitterFrame() {
  // The tools' controls belong to the tools, not to this frame.
  for (auto& [id, tool] : tools_)
    if (QWidget* widget = WidgetOf(tool.get()); widget && widget->parentWidget() == this) widget->setParent(nullptr);
}

bool TVerticalSplitterFrame::InsertTool(ITool* tool) {
  ZN_ASSERT(tool != nullptr);
  ZN_ASSERT_MSG(!tools_.contains(tool->GetToolID()), "Tool Already Added");
  tools_.emplace(tool->GetToolID(), TRef<ITool>(tool));
  // The tool makes its own control, which can be checked and taken in only after this call.
  tool->CreateControl();
  ZN_ASSERT_MSG(tool->GetControl() != nullptr, "No Tool created");
  QWidget* widget = WidgetOf(tool);
  ZN_ASSERT_MSG(widget != nullptr, "Need TControl");
  // Qt hides a widget when its parent is set; Arrange shows it again once Update has run.
  widget->setParent(this);
  modified_ = true;
  return true;
}

bool TVerticalSplitterFrame::RemoveTool(ITool* tool) {
  ZN_ASSERT(tool != nullptr);
  const auto it = tools_.find(tool->GetToolID());
  ZN_ASSERT_MSG(it != tools_.end(), "Tool not here");
  QWidget* widget = WidgetOf(tool);
  ZN_ASSERT(widget != nullptr);
  FreeSplitters();
  std::erase(panes_, widget);
  // The widget leaves the frame before its tool frees it, so the frame holds no child that the
  // tool disposes of.
  widget->setParent(nullptr);
  tool->FreeControl();
  // Erased last, because the map's reference may be the one keeping the tool alive; Clear passes a
  // bare pointer taken from this map.
  tools_.erase(it);
  modified_ = true;
  return true;
}

void TVerticalSplitterFrame::Clear() {
  while (!tools_.empty()) RemoveTool(std::prev(tools_.end())->second.get());
  Update();
}

// Must not be reached from a bar's OnMoved, as it would delete the bar while its mouse handler is
// still running. SplitterMoved therefore only rearranges.
void TVerticalSplitterFrame::FreeSplitters() {
  for (TBWSplitter* splitter : splitters_) delete splitter;
  splitters_.clear();
}

void TVerticalSplitterFrame::Update() {
  if (!modified_) return;
  modified_ = false;
  FreeSplitters();
  std::vector<std::pair<int32_t, QWidget*>> ordered;
  for (auto& [id, tool] : tools_)
    if (QWidget* widget = WidgetOf(tool.get())) ordered.emplace_back(tool->GetToolParam1(), widget);
  // Tools with equal position numbers stay in the order of their ids, since tools_ is sorted by id
  // and the sort is stable.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  panes_.clear();
  for (const auto& [posNo, widget] : ordered) panes_.push_back(widget);
  if (panes_.empty()) {
    heights_.clear();
    return;
  }
  const int32_t paneHeight = SplitterPaneHeight(height(), static_cast<int32_t>(panes_.size()));
  // Each rebuild starts from equal heights, so sizes set by earlier drags are dropped.
  heights_.assign(panes_.size() - 1, paneHeight);
  for (size_t i = 0; i + 1 < panes_.size(); ++i) {
    auto* splitter = new TBWSplitter(this, saTop);
    // With AutoSnap on by default, dragging a pane down to 1 pixel collapses it to 0.
    splitter->MinSize = 1;
    splitter->OnMoved = [this] { SplitterMoved(); };
    splitters_.push_back(splitter);
  }
  Arrange();
}

// Expects heights_ and splitters_ to hold one entry fewer than panes_, as Update leaves them. Bar
// i lies directly below pane i.
void TVerticalSplitterFrame::Arrange() {
  int32_t top = 0;
  for (size_t i = 0; i < panes_.size(); ++i) {
    QWidget* pane = panes_[i];
    if (i + 1 == panes_.size()) {
      // Without a mark the last pane is not counted by the bars' LargestSize, so its space is free
      // for the panes above to take.
      ClearSplitAlign(pane);
      pane->setGeometry(0, top, width(), std::max(1, height() - top));
      pane->show();
      break;
    }
    SetSplitAlign(pane, saTop);
    pane->setGeometry(0, top, width(), heights_[i]);
    pane->show();
    top += heights_[i];
    splitters_[i]->setGeometry(0, top, width(), kSplitterBarHeight);
    splitters_[i]->show();
    top += kSplitterBarHeight;
  }
}

void TVerticalSplitterFrame::SplitterMoved() {
  // The bar has resized only the pane above it; reading the heights back lets Arrange move the
  // bars and panes below.
  for (size_t i = 0; i < heights_.size(); ++i) heights_[i] = panes_[i]->height();
  Arrange();
}

void TVerticalSplitterFrame::SetPaneHeight(QWidget* pane, int32_t height) {
  const auto at = std::find(panes_.begin(), panes_.end(), pane);
  const size_t index = static_cast<size_t>(at - panes_.begin());
  if (at == panes_.end() || index >= heights_.size()) return;
  int32_t others = kSplitterBarHeight * static_cast<int32_t>(heights_.size());
  for (size_t i = 0; i < heights_.size(); ++i)
    if (i != index) others += heights_[i];
  // One pixel is kept for the last pane. In a frame of 352 with three panes, the first two at 81,
  // the limit for either is 352 - (8 + 81) - 1 = 262.
  heights_[index] = std::clamp(height, 0, std::max(0, this->height() - others - 1));
  Arrange();
}

void TVerticalSplitterFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The stored heights stay as they are, so the last pane absorbs the change in height.
  Arrange();
}

void TVerticalSplitterFrame::GrowPane(QWidget* pane) {
  const auto at = std::find(panes_.begin(), panes_.end(), pane);
  if (at == panes_.end() || panes_.size() < 2) return;
  const size_t index = static_cast<size_t>(at - panes_.begin());
  const int32_t visible =
      std::max(0, std::min(pane->y() + pane->height(), height()) - std::max(pane->y(), 0));
  // The last pane's height is what the others leave.
  std::vector<int32_t> all = heights_;
  all.push_back(panes_.back()->height());
  all = GrowSplitterPane(std::move(all), index, kShownPaneHeight, visible, height());
  // The last height is dropped again: Arrange gives that pane the remainder, which also takes up
  // rounding differences.
  all.pop_back();
  heights_ = std::move(all);
  Arrange();
}

bool TVerticalSplitterFrame::GetToolRect(int32_t toolID, TRect& rect) {
  const auto it = tools_.find(toolID);
  if (it == tools_.end()) return false;
  ITool* tool = it->second.get();
  // Only the parent's success counts; what it writes to rect is replaced below.
  if (const TRef<ITool> parent = tool->FindTool(tool->GetParentID()); parent && !parent->GetCtrlRect(0, rect))
    return false;
  QWidget* widget = WidgetOf(tool);
  if (!widget) return false;
  // Growing can move the pane, so the screen position is read afterwards.
  GrowPane(widget);
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  rect = TRect{origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
  return true;
}

TToolControl* TVerticalSplitterFrameControlFactory::CreateControl(ITool* tool) {
  if (!tool) return nullptr;
  auto* frame = new TVerticalSplitterFrame();
  ShowToolState(*frame, tool);
  return frame;
}

void TVerticalSplitterFrameControlFactory::FreeControl(ITool* tool) {
  // Deleting a null control does nothing, so a tool without one is accepted.
  if (tool) delete tool->GetControl();
}

void TVerticalSplitterFrameControlFactory::UpdateControl(ITool* tool) {
  if (auto* frame = tool ? dynamic_cast<TVerticalSplitterFrame*>(tool->GetControl()) : nullptr)
    ShowToolState(*frame, tool);
}

}  // namespace zn
