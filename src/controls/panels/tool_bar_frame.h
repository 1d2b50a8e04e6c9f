#pragma once
// TToolBarFrame: the base of the small panels that a tool places in a tool
// bar or fly-out (anchor picker, clip buffer, font symbols). It is made
// without a property owner of its own, keeps its tool's id and the tool's
// two layout parameters, and answers the tool-bar layout with them and its
// size; it never shares a double row and ignores the other requests.
#include <cstdint>

#include "controls/core/auto_theme_control.h"
#include "controls/core/edit_ctrl_frame.h"

namespace zn {

class TToolBarFrame : public TEditCtrlFrame, public IAutoThemeControl {
 public:
  int32_t ToolID() const { return toolID_; }
  int32_t LayoutGroup() const { return layoutGroup_; }
  int32_t LayoutOrder() const { return layoutOrder_; }

  bool UpdateMetrics() override { return false; }
  int32_t GetToolID() override { return toolID_; }
  int32_t GetSecondaryID() override { return -1; }
  int32_t GetLayoutGroup() override { return layoutGroup_; }
  int32_t GetLayoutOrder() override { return layoutOrder_; }
  int32_t GetWidth() override { return width(); }
  void SetWidth(int32_t value) override { resize(value, height()); }
  int32_t GetHeight() override { return height(); }
  void SetHeight(int32_t) override {}
  void SetBounds(int32_t left, int32_t top, int32_t w, int32_t h) override { setGeometry(left, top, w, h); }
  int32_t GetExtraValue() override { return 0; }
  bool GetHighlighted() override { return false; }
  void SetHighlighted(bool) override {}
  uint8_t GetLayoutFlags() override { return 0; }
  void SetLayoutFlags(uint8_t) override {}

 protected:
  // Owner id -1: nothing registers with the property oracle and controls
  // designed with owner 0 keep it. Tool may be null (tool id and layout 0).
  TToolBarFrame(const TToolHostServices& services, ITool* tool);

 private:
  int32_t toolID_ = 0;
  int32_t layoutGroup_ = 0;
  int32_t layoutOrder_ = 0;
};

}  // namespace zn
