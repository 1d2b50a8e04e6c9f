#pragma once
// ISnapManager: what a snap provider (usually the current edit mode) offers
// to the code that drags objects or points. Callers clear, snap, then read the
// record, add OffsetX and OffsetY to their drag offset and take a non-empty
// SnappedEdges as success.
#include "drawing/snapping/snap_logic.h"
#include "foundation/release_obj.h"
#include "geometry/vector2d.h"

namespace zn {

class ISnapManager : public virtual IInterface {
 public:
  // The provider's record; valid as long as the provider lives.
  virtual TSnapData* GetSnapData() = 0;
  // Clears the record (InitSnapData).
  virtual void ClearSnap() = 0;
  virtual void SnapRect(const TRect2D& r, TSnapEdges edges, float scale) = 0;
  virtual void SnapPoint(const TPoint2D& p, float scale) = 0;
};

}  // namespace zn
