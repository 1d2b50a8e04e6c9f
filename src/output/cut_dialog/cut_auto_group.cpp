/*
 * Merges the boxes of nearby curves in two passes and gives the curves inside each merged box a
 * common Tag, counted up from the caller's lastID.
 */
#include "output/cut_dialog/cut_auto_group.h"

#include "geometry/curve/geo_curve.h"
#include "output/cutting/geo_cut_group.h"

namespace zn {

bool AssignAutoGroups(const TGeoCutGroup& group, bool directional, float margin, float growth, int32_t& lastID) {
  std::vector<TBoundingBox> boxes = group.GetCurveBoxes(directional, margin);
  TGeoCutGroup::MergeOverlappingBoxes(boxes);
  for (TBoundingBox& box : boxes) box.Inflate(growth, growth);
  TGeoCutGroup::MergeOverlappingBoxes(boxes);
  const std::vector<TGeoCurve*> curves = group.GetCurves();
  bool any = false;
  for (TBoundingBox& box : boxes) {
    box.Inflate(-growth, -growth);
    const std::vector<TGeoCurve*> inside = TGeoCutGroup::CurvesInRect(curves, box.Box);
    if (inside.empty()) continue;
    // Reached only for a box with curves inside, so empty boxes use up no id.
    ++lastID;
    for (TGeoCurve* curve : inside) curve->Tag = lastID;
    any = true;
  }
  return any;
}

}  // namespace zn
