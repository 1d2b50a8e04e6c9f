#pragma once
// TGenericSlotManager: the reusable base of slot managers. It keeps the tools
// of its slot by id, lets each tool make and free its own control, and
// batches layout work in nested update brackets: inserts and removals only
// mark it modified, and Relayout runs once when the outermost bracket
// closes. Descendants do the actual layout.
//
// After MarkReleased (the owner lets go) the manager counts as closing: it
// holds no tools, and InsertTool and GetToolRect answer false.
#include <cstdint>

#include "foundation/lookup_list.h"
#include "framework/lifetime/owned_interfaces.h"
#include "framework/tools/tool_hosts.h"

namespace zn {

class TGenericSlotManager : public TStaticInterfacedObject, public ISlotManager {
 public:
  TGenericSlotManager() = default;
  ~TGenericSlotManager() override;

  void MarkReleased() override;

  // False when closing, for a null tool or a listed id; a tool that makes no
  // control is not listed (false).
  bool InsertTool(ITool* tool) override;
  // A null tool is an assertion failure; false when the id is not listed.
  bool RemoveTool(ITool* tool) override;
  void ToolStateChanged(ITool*, TToolState /*removed*/, TToolState /*added*/) override {}
  // Rect is emptied first. False when closing, unlisted, or the tool is not
  // available and enabled; otherwise the parent tool's rectangle of its
  // whole control (true with an empty rectangle without a parent).
  bool GetToolRect(int32_t toolID, TRect& rect) override;
  void CloseSlot() override {}
  void SetCurrentTool(int32_t) override {}
  // Removes every listed tool, the last id first, inside one bracket.
  void Clear() override;
  void ClearAll() override { Clear(); }
  void BeginUpdate() override;
  // An unmatched EndUpdate resets the depth to 0 and lays out when modified.
  void EndUpdate() override;

  bool IsModified() const { return modified_; }
  int32_t UpdateDepth() const { return updateDepth_; }
  const TLookupInterfaceList<ITool>& Tools() const { return tools_; }

 protected:
  virtual void SetModified() { modified_ = true; }
  virtual void ClearModified() { modified_ = false; }
  virtual void UpdateIfModified() {
    if (modified_) Relayout();
  }
  virtual void SetUpdating(bool /*updating*/) {}
  virtual void Relayout() {}
  // Lists a tool that has a control already; false for a taken id.
  bool ListTool(ITool* tool) { return tools_.Add(tool->GetToolID(), tool) >= 0; }

  TLookupInterfaceList<ITool> tools_;

 private:
  int32_t updateDepth_ = 0;
  bool modified_ = false;
};

}  // namespace zn
