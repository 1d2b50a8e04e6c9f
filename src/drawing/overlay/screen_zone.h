#pragma once
// TScreenZone: a clickable zone of a view (a ruler, a button of an edit
// band), in view pixels. Inside a zone the pointer is reported in pixels
// relative to the zone instead of document coordinates.
#include <cstdint>

#include "foundation/delegate.h"
#include "platform/point_rect.h"

namespace zn {

// Called with the IDs of the zone the pointer left and the one it entered;
// the object is the edit band that owns the zone.
using TZoneHandler = TDelegate<void(int32_t oldZoneID, int32_t newZoneID)>;

class TScreenZone {
 public:
  TScreenZone(int32_t zoneID, const TRect& r, const TZoneHandler& handler)
      : Rect(r), ZoneID(zoneID), Handler(handler) {}

  // P lies in Rect, right and bottom edges excluded.
  bool Contains(const TPoint& p) const {
    return p.X >= Rect.Left && p.X < Rect.Right && p.Y >= Rect.Top && p.Y < Rect.Bottom;
  }
  // P relative to the zone's top-left.
  TPoint ToLocal(const TPoint& p) const { return {p.X - Rect.Left, p.Y - Rect.Top}; }

  TRect Rect;
  int32_t ZoneID;
  TZoneHandler Handler;
};

}  // namespace zn
