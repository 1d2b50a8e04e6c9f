#pragma once
// IAutoThemeControl: how the tool framework's tool-bar layout sizes, sorts
// and places the controls it hosts (fly-out buttons, edit controls, docked
// panels). Each control's own answers belong to that control.
#include <cstdint>

#include "foundation/release_obj.h"

namespace zn {

class IAutoThemeControl : public virtual IInterface {
 public:
  // Recomputes the control's own size; true when it changed.
  virtual bool UpdateMetrics() = 0;
  virtual int32_t GetToolID() = 0;
  // -1 when the control has none.
  virtual int32_t GetSecondaryID() = 0;
  // The group the layout keeps together.
  virtual int32_t GetLayoutGroup() = 0;
  // The sort key within the tool bar (ascending).
  virtual int32_t GetLayoutOrder() = 0;
  virtual int32_t GetWidth() = 0;
  virtual void SetWidth(int32_t value) = 0;
  virtual int32_t GetHeight() = 0;
  virtual void SetHeight(int32_t value) = 0;
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  // 0 when the control has none.
  virtual int32_t GetExtraValue() = 0;
  // Command playback's highlight.
  virtual bool GetHighlighted() = 0;
  virtual void SetHighlighted(bool value) = 0;
  // Eight layout bits; 0 when the control has none.
  virtual uint8_t GetLayoutFlags() = 0;
  virtual void SetLayoutFlags(uint8_t value) = 0;
};

}  // namespace zn
