#include "output/cut_dialog/cut_auto_group.h"

#include "output/cut_dialog/cut_job_selection.h"
#include "output/cutting/cut_group_viewer.h"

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
    ++lastID;
    for (TGeoCurve* curve : inside) curve->Tag = lastID;
    any = true;
  }
  return any;
}

void AutoGroupAll(const TCutGroupViewer& viewer, float margin) {
  if (!viewer.Manager) return;
  int32_t lastID = MaxGroupID(JobGeometry(viewer));
  for (int32_t i = 0; i < viewer.Manager->GroupCount(); ++i)
    AssignAutoGroups(*viewer.Manager->GetGroup(i), true, margin, margin / 2, lastID);
}

}  // namespace zn
