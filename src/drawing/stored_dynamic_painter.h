#pragma once
// TStoredDynamicPainter: a pick-list painter whose active grid shows only the
// active items in use (usage count above 0), in server order.
#include <cstdint>

#include "drawing/dynamic_painter.h"

namespace zn {

class TStoredDynamicPainter : public TBaseDynamicPainter {
 public:
  using TBaseDynamicPainter::TBaseDynamicPainter;

  // The number of items in use at the last Refresh.
  int32_t GetActiveCount() const override;
  // Remembers the change counters, then rebuilds the active maps.
  void Refresh(int32_t index) override;
  void ClearMaps() override;

 protected:
  // Gives each active item in use the next list position, also stored in
  // its ListIndex; the others are not shown.
  void BuildActiveMap();
};

}  // namespace zn
