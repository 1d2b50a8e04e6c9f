// The engine's contour offset: the repaired offset ring of one contour,
// untangled, with the loops of the contour's own class kept.
#include "curves/weld/curve_welder.h"

namespace zn::weld {

std::unique_ptr<TCurveList> TCurveWelder::OffsetContour(TCurveContour* contour, bool openOutline, float distance,
                                                        float tolerance) {
  std::unique_ptr<TCurveList> ring = BuildOffsetRing(contour, distance, tolerance);
  if (!ring || ring->Segments.size() < 2) return ring;
  Untangle(*ring);
  ring->KeepLevel(OffsetLevel(*contour, openOutline), kMinOffsetArea);
  ring->NumberSegments();
  return ring;
}

}  // namespace zn::weld
