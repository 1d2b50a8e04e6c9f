/*
 * Combines the geometry of a container's direct children, skipping those without IGeoSource.
 */
#include "document/group/child_geometry.h"

#include <iterator>

#include "foundation/stream/checksum.h"

namespace zn {

TGeoCurveList GatherChildCurves(const TZnLink& parent, std::optional<uint32_t> mask, bool (*accept)(TZnLink*)) {
  TGeoCurveList all;
  for (int32_t i = 0; i < parent.GetChildCount(); ++i) {
    TZnLink* child = parent.GetChildObj(i);
    if (accept && !accept(child)) continue;
    const TRef<IGeoSource> source = Supports<IGeoSource>(child);
    if (!source) continue;
    // The optional tells no mask from a mask of 0, which still goes through GetCurvesIf.
    TGeoCurveList curves = mask ? source->GetCurvesIf(*mask) : source->GetCurves();
    std::move(curves.begin(), curves.end(), std::back_inserter(all));
  }
  return all;
}

// Feeds each child's checksum into one running value, so child order matters; without geometry
// children the result is 0.
uint32_t ChildGeometryCRC(const TZnLink& parent) {
  uint32_t crc = 0;
  for (int32_t i = 0; i < parent.GetChildCount(); ++i)
    if (const TRef<IGeoSource> child = Supports<IGeoSource>(parent.GetChildObj(i)))
      CrcAddInteger(static_cast<int32_t>(child->GetGeometryCRC()), crc);
  return crc;
}

}  // namespace zn
