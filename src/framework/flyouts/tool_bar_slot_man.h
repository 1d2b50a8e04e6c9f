#pragma once
// TBaseToolBarSlotMan: the slot manager of the tool bars (slot 2, root tool
// 10030). It keeps the tool-bar panel tools, stacks their windows from the
// top of the holder with a 2-pixel line between bars, and puts buttons and
// edit controls into their bars. Layout runs when the outermost update
// bracket closes. The owner controls its lifetime.
#include <cstdint>

#include "foundation/lookup_list.h"
#include "framework/flyouts/flyout_slot_man.h"

namespace zn {

class TBaseToolBarPanel;

class TBaseToolBarSlotMan : public TNoRefCount, public ISlotManager {
 public:
  TBaseToolBarSlotMan(int32_t rootToolID, TToolLookup toolLookup, QWidget* holder);
  ~TBaseToolBarSlotMan() override;

  bool InsertTool(ITool* tool) override;
  bool RemoveTool(ITool* tool) override;
  void ToolStateChanged(ITool* tool, TToolState removed, TToolState added) override;
  bool GetToolRect(int32_t toolID, TRect& rect) override;
  void CloseSlot() override {}
  void SetCurrentTool(int32_t toolID) override;
  void Clear() override;
  void ClearAll() override { Clear(); }
  void BeginUpdate() override;
  void EndUpdate() override;

  // Every bar may use Width (the holder's width after a resize).
  void SetBarWidth(int32_t width);
  int32_t BarCount() const { return bars_.GetCount(); }

  int32_t RootToolID;

 private:
  void Restack();
  TRef<ITool> LookupTool(int32_t toolID) const { return toolLookup_ ? toolLookup_(toolID) : nullptr; }

  TLookupInterfaceList<ITool> bars_;
  QWidget* holder_;
  bool modified_ = false;
  int32_t updateCount_ = 0;
  TToolLookup toolLookup_;
};

// The tool-bar panel that is Tool's control, or null.
TBaseToolBarPanel* ToolBarPanelOf(ITool* tool);

}  // namespace zn
