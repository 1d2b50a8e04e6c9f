/*
 * Manages a stack of tool bars in one holder widget. A tool whose control is a bar panel goes into
 * the list of bars, while a themed control is handed to the bar of its parent tool. Changes set a
 * shared modified flag, and the outermost EndUpdate first closes the brackets of the bars, so that
 * they lay themselves out, and then restacks the windows by their new heights. Changes therefore
 * belong between BeginUpdate and EndUpdate.
 */
#include "framework/flyouts/tool_bar_slot_man.h"

#include <QFrame>
#include <QWidget>

#include "controls/core/auto_theme_control.h"
#include "foundation/assertion.h"
#include "framework/flyouts/flyout_panel.h"
#include "framework/flyouts/tool_bar_panel.h"

namespace zn {
namespace {

// Marks the lines made by Restack, so that the next run can find and delete them among the
// holder's children.
constexpr char kBarSeparatorName[] = "ToolBarSeparator";
// Bits whose change makes a bar lay out again: available, caption, hidden.
constexpr TToolState kBarRelayoutBits = 0x89;

// Right and Bottom are exclusive: an 80 by 24 widget at (100, 50) gives (100, 50, 180, 74). Null
// gives an empty rectangle, which GetToolRect reports as a failure.
TRect ScreenRectOf(const QWidget* widget) {
  if (!widget) return {};
  const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
  return TRect{topLeft.x(), topLeft.y(), topLeft.x() + widget->width(), topLeft.y() + widget->height()};
}

}  // namespace

TBaseToolBarPanel* ToolBarPanelOf(ITool* tool) {
  return tool ? dynamic_cast<TBaseToolBarPanel*>(tool->GetControl()) : nullptr;
}

TBaseToolBarSlotMan::TBaseToolBarSlotMan(int32_t rootToolID, TToolLookup toolLookup, QWidget* holder)
    : RootToolID(rootToolID), holder_(holder), toolLookup_(std::move(toolLookup)) {}

// Clear also resizes the holder, so a holder that was given must outlive this object.
TBaseToolBarSlotMan::~TBaseToolBarSlotMan() { Clear(); }

bool TBaseToolBarSlotMan::InsertTool(ITool* tool) {
  ZN_ASSERT(tool);
  if (bars_.Find(tool->GetToolID())) return false;
  tool->CreateControl();
  TToolControl* control = tool->GetControl();
  if (!control) return false;
  if (ToolBarPanelOf(tool)) {
    ZN_ASSERT_MSG(!bars_.Find(tool->GetToolID()), "Tool Already Added");
    bars_.Add(tool->GetToolID(), tool);
    TBaseToolBarPanel* bar = ToolBarPanelOf(tool);
    // This bar was not in the list when BeginUpdate opened the others, yet EndUpdate will close it
    // with them; opening it here keeps its count even.
    if (updateCount_ > 0) bar->BeginUpdate();  // closed with the open bracket
    bar->MarkModified();
    modified_ = true;
    return true;
  }
  if (dynamic_cast<IAutoThemeControl*>(control)) {
    // The bar has to be inserted before its controls, since the parent is looked up among the bars
    // only.
    const TRef<ITool> parent = bars_.Find(tool->GetParentID());
    ZN_ASSERT_MSG(parent, "Parent Not found!");
    TBaseToolBarPanel* bar = ToolBarPanelOf(parent.get());
    ZN_ASSERT(bar);
    modified_ = true;
    return bar->AddTool(tool);
  }
  // The control made above is given back before the failure is reported.
  tool->FreeControl();
  AssertionFailure("Unrecognized tool", __FILE__, __LINE__);
}

bool TBaseToolBarSlotMan::RemoveTool(ITool* tool) {
  ZN_ASSERT(tool);
  if (TBaseToolBarPanel* bar = ToolBarPanelOf(tool); bar && bars_.Find(tool->GetToolID())) {
    const TRef<ITool> keep(tool);
    bar->Window()->setParent(nullptr);
    // The controls go while their panel still exists; after FreeControl the bar pointer must not
    // be used.
    bar->RemoveAll();
    tool->FreeControl();
    bars_.Remove(tool->GetToolID());
    modified_ = true;
    return true;
  }
  TBaseToolBarPanel* bar = ToolBarPanelOf(bars_.Find(tool->GetParentID()).get());
  if (!bar) return false;
  modified_ = true;
  return bar->RemoveTool(tool);
}

void TBaseToolBarSlotMan::ToolStateChanged(ITool* tool, TToolState removed, TToolState added) {
  if (!tool || !tool->GetControl()) return;
  if (dynamic_cast<IFlyoutBtn*>(tool->GetControl())) {
    // A button has no layout of its own, so its change is passed to its parent, which matters when
    // that is a bar. A change of 0x08 meets the mask 0x89 and marks the bar; 0x20 does not.
    if (const TRef<ITool> parent = LookupTool(tool->GetParentID())) ToolStateChanged(parent.get(), removed, added);
    return;
  }
  TBaseToolBarPanel* bar = ToolBarPanelOf(tool);
  if (bar && ((added | removed) & kBarRelayoutBits)) {
    modified_ = true;
    bar->MarkModified();
  }
}

bool TBaseToolBarSlotMan::GetToolRect(int32_t toolID, TRect& rect) {
  rect = {};
  const TRef<ITool> tool = LookupTool(toolID);
  if (!tool || (tool->GetState() & (kToolAvailable | kToolEnabled)) != (kToolAvailable | kToolEnabled)) return false;
  // Only the parent's yes or no counts here; the rectangle it may fill in is overwritten below. A
  // tool without a known parent skips this test.
  if (const TRef<ITool> parent = LookupTool(tool->GetParentID()); parent && !parent->GetCtrlRect(-1, rect))
    return false;
  if (TBaseToolBarPanel* bar = ToolBarPanelOf(tool.get()))
    rect = ScreenRectOf(bar->Window());
  else
    rect = ScreenRectOf(dynamic_cast<QWidget*>(tool->GetControl()));
  return rect.Right > rect.Left && rect.Bottom > rect.Top;
}

void TBaseToolBarSlotMan::SetCurrentTool(int32_t toolID) {
  const TRef<ITool> tool = LookupTool(toolID);
  if (!tool) return;
  const TRef<ITool> parent = LookupTool(tool->GetParentID());
  // Only fly-out panels have a current tool to set; under any other parent the call does nothing.
  if (auto* panel = parent ? dynamic_cast<TBaseFlyoutPanel*>(parent->GetControl()) : nullptr) panel->SetCurrent(toolID);
}

void TBaseToolBarSlotMan::Clear() {
  // RemoveTool shrinks bars_, so the loop runs over a copy. With no bars left, Restack deletes the
  // lines and sets the holder's height to 0.
  std::vector<TRef<ITool>> bars;
  for (int32_t i = 0; i < bars_.GetCount(); ++i) bars.push_back(bars_.GetItem(i));
  for (const TRef<ITool>& tool : bars) RemoveTool(tool.get());
  Restack();
}

void TBaseToolBarSlotMan::BeginUpdate() {
  // Only the outermost call clears the flag and opens the bars; nested calls just count.
  if (updateCount_++ > 0) return;
  modified_ = false;
  for (int32_t i = 0; i < bars_.GetCount(); ++i)
    if (TBaseToolBarPanel* bar = ToolBarPanelOf(bars_.GetItem(i).get())) bar->BeginUpdate();
}

void TBaseToolBarSlotMan::EndUpdate() {
  // A call without a matching BeginUpdate is ignored, and a nested one only lowers the count.
  if (updateCount_ <= 0 || --updateCount_ > 0) return;
  for (int32_t i = 0; i < bars_.GetCount(); ++i)
    if (TBaseToolBarPanel* bar = ToolBarPanelOf(bars_.GetItem(i).get()); bar && bar->EndUpdate()) modified_ = true;
  if (modified_) Restack();
}

void TBaseToolBarSlotMan::Restack() {
  if (!holder_) return;
  for (QFrame* separator : holder_->findChildren<QFrame*>(kBarSeparatorName, Qt::FindDirectChildrenOnly))
    delete separator;
  // Bars of 40 and 44 pixels give the first at 0, a line at 40, the second at 42 and a holder
  // height of 86.
  int32_t y = 0;
  for (int32_t i = 0; i < bars_.GetCount(); ++i) {
    TBaseToolBarPanel* bar = ToolBarPanelOf(bars_.GetItem(i).get());
    if (!bar) continue;
    if (i > 0) {
      auto* separator = new QFrame(holder_);
      separator->setObjectName(kBarSeparatorName);
      separator->setFrameShape(QFrame::HLine);
      separator->setFrameShadow(QFrame::Sunken);
      separator->setGeometry(2, y, holder_->width(), 2);
      separator->show();
      y += 2;
    }
    QWidget* window = bar->Window();
    window->setParent(holder_);
    window->move(0, y);
    window->show();
    y += window->height();
  }
  holder_->setFixedHeight(y);
}

// Inside a wider bracket the new width waits for that bracket to close. Bars that already have
// this width are not marked.
void TBaseToolBarSlotMan::SetBarWidth(int32_t width) {
  BeginUpdate();
  for (int32_t i = 0; i < bars_.GetCount(); ++i) {
    if (TBaseToolBarPanel* bar = ToolBarPanelOf(bars_.GetItem(i).get())) {
      bar->BeginUpdate();
      bar->SetAvailableWidth(width);
      if (bar->EndUpdate()) modified_ = true;
    }
  }
  EndUpdate();
}

}  // namespace zn
