/*
 * Collects the tools of a slot by id and turns a run of inserts and removals into one layout pass.
 * InsertTool and RemoveTool just set the modified mark, which the closing EndUpdate hands to
 * UpdateIfModified. Changes belong inside a bracket, because an outermost BeginUpdate clears a
 * mark left from before.
 */
#include "framework/slots/generic_slot_manager.h"

#include <QWidget>

#include "foundation/assertion.h"

namespace zn {

TGenericSlotManager::~TGenericSlotManager() {
  // A failing removal must not escape a destructor; the list frees the rest.
  try {
    ClearAll();
  } catch (const EAssertionFailed&) {
  }
}

void TGenericSlotManager::MarkReleased() {
  TStaticInterfacedObject::MarkReleased();
  ClearAll();
}

bool TGenericSlotManager::InsertTool(ITool* tool) {
  if (Released || !tool || tools_.Find(tool->GetToolID())) return false;
  tool->CreateControl();
  if (!tool->GetControl()) return false;
  ListTool(tool);
  SetModified();
  return true;
}

bool TGenericSlotManager::RemoveTool(ITool* tool) {
  ZN_ASSERT(tool != nullptr);
  const int32_t id = tool->GetToolID();
  if (!tools_.Find(id)) return false;
  // Taken off its parent first, so that the parent no longer counts the widget among its children
  // when the tool frees it.
  if (auto* widget = dynamic_cast<QWidget*>(tool->GetControl())) widget->setParent(nullptr);
  tool->FreeControl();
  tools_.Remove(id);
  SetModified();
  return true;
}

bool TGenericSlotManager::GetToolRect(int32_t toolID, TRect& rect) {
  rect = TRect{};
  const TRef<ITool> tool = tools_.Find(toolID);
  if (Released || !tool) return false;
  if ((tool->GetState() & (kToolAvailable | kToolEnabled)) != (kToolAvailable | kToolEnabled)) return false;
  const TRef<ITool> parent = tool->FindTool(tool->GetParentID());
  return parent ? parent->GetCtrlRect(-1, rect) : true;
}

void TGenericSlotManager::Clear() {
  BeginUpdate();
  try {
    while (tools_.GetCount() > 0) RemoveTool(tools_.GetItem(tools_.GetCount() - 1).get());
  } catch (...) {
    // Without this a failed removal would leave the depth above 0, and later brackets would never
    // lay out.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TGenericSlotManager::BeginUpdate() {
  if (updateDepth_ == 0) {
    ClearModified();
    SetUpdating(true);
  }
  ++updateDepth_;
}

void TGenericSlotManager::EndUpdate() {
  // From depth 2 this leaves 1 and returns; from 1 it reaches 0 and goes on.
  if (--updateDepth_ > 0) return;
  updateDepth_ = 0;
  SetUpdating(false);
  UpdateIfModified();
}

}  // namespace zn
