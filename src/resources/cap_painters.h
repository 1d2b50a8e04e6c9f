#pragma once
// Pick lists of end caps (a grid of cap samples) and of dash patterns (one
// dashed strip a row). Both show only the catalogue: lines name caps and
// patterns by catalogue index.
#include <cstdint>

#include "drawing/stored_dynamic_painter.h"

namespace zn {

class TEndCapPainter : public TStoredDynamicPainter {
 public:
  // Cells of 56 x 56 pixels; Mirrored draws the caps pointing left (the
  // start of a line).
  TEndCapPainter(TRef<IDynamicServer> server, bool mirrored, int32_t choiceRows, int32_t columns);

  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;

  bool Mirrored;
};

class TDashCapPainter : public TStoredDynamicPainter {
 public:
  // Rows of 161 x 16 pixels in one column.
  TDashCapPainter(TRef<IDynamicServer> server, int32_t choiceRows);

  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
};

}  // namespace zn
