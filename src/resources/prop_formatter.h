#pragma once
// IPropFormatter: how the property inspector shows the value of a property
// whose number names a resource (a texture, a gradient ...): as text, drawn
// into a cell, and whether the selection holds mixed values. Formatters are
// registered with the property registry by number.
#include <string>

#include "foundation/data/data.h"
#include "foundation/release_obj.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

class IPropFormatter : public virtual IInterface {
 public:
  virtual void DrawValue(QPainter& canvas, const TRect& r, const TData* data) = 0;
  virtual std::string GetValueText(const TData* data) = 0;
  virtual bool IsValueMixed(const TData* data) = 0;
};

// Bit of TData::Flags that marks a value the selected objects do not share.
inline constexpr int kDataFlagMixed = 0x02;

// Draws Text transparently at (R.Left + Indent, R.Top + 3) in the canvas's
// font and pen colour.
void DrawPropText(QPainter& canvas, const TRect& r, const std::string& text, int32_t indent);

}  // namespace zn
