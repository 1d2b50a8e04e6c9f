#pragma once
// THorizontalStackerSlot: lines up the controls of its tools from left to
// right, in order of their position numbers, on one panel of the main form
// ("Panel_HorzStacker", slot 7); hidden controls take no room and the panel
// is as wide as the visible controls together.
#include "framework/slots/generic_slot_manager.h"

class QWidget;

namespace zn {

inline constexpr char kHorzStackerPanel[] = "Panel_HorzStacker";

class THorizontalStackerSlot final : public TGenericSlotManager {
 public:
  // Panel (borrowed, may be null) belongs to the main form.
  explicit THorizontalStackerSlot(QWidget* panel) : panel_(panel) {}

  // As the base, but without looking at the closing mark; a widget control
  // is put on the panel.
  bool InsertTool(ITool* tool) override;
  // Lays out again at the end of the bracket when bits were added, or the
  // available or hidden bit was lost.
  void ToolStateChanged(ITool* tool, TToolState removed, TToolState added) override;
  // The base answer first; then the control's screen rectangle while the
  // tool is available and has a control.
  bool GetToolRect(int32_t toolID, TRect& rect) override;

 protected:
  void Relayout() override;

 private:
  QWidget* panel_;
};

}  // namespace zn
