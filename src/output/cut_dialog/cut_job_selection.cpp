#include "output/cut_dialog/cut_job_selection.h"

#include <algorithm>

#include "foundation/general_utils.h"
#include "geometry/curve/compound_geo.h"
#include "output/cutting/cut_group_viewer.h"
#include "output/cutting/cut_seg_contour.h"

namespace zn {

namespace {

template <typename Pred>
std::vector<TGeoCurve*> JobCurvesWhere(const TCutGroupViewer& viewer, Pred pred) {
  std::vector<TGeoCurve*> curves;
  const TCompoundGeo* geo = JobGeometry(viewer);
  if (geo == nullptr) return curves;
  for (int32_t i = 0; i < geo->GetCount(); ++i)
    if (TGeoCurve* curve = geo->GetCurve(i); pred(*curve)) curves.push_back(curve);
  return curves;
}

}  // namespace

TCompoundGeo* JobGeometry(const TCutGroupViewer& viewer) {
  return viewer.Manager ? viewer.Manager->Geometry.get() : nullptr;
}

int32_t MaxGroupID(const TCompoundGeo* geo) {
  int32_t id = -1;
  if (geo == nullptr) return id;
  for (int32_t i = 0; i < geo->GetCount(); ++i) id = std::max(id, geo->GetCurve(i)->Tag);
  return id;
}

void SetCurveSelected(TGeoCurve& curve, bool selected) {
  curve.Tag2 = selected ? (curve.Tag2 | kCurveSelectedBit) : (curve.Tag2 & ~kCurveSelectedBit);
}

bool CurveHasColor(const TGeoCurve& curve, int32_t colorIndex) {
  return colorIndex == -1 || static_cast<int32_t>(curve.Color) == colorIndex;
}

std::vector<TGeoCurve*> SelectedCurves(const TCutGroupViewer& viewer) {
  return JobCurvesWhere(viewer, [&](const TGeoCurve& c) {
    return IsCurveSelected(c) && CurveHasColor(c, viewer.ColorIndex);
  });
}

std::vector<TGeoCurve*> ColorCurves(const TCutGroupViewer& viewer) {
  return JobCurvesWhere(viewer, [&](const TGeoCurve& c) { return CurveHasColor(c, viewer.ColorIndex); });
}

void DeselectAll(const TCutGroupViewer& viewer) {
  for (TGeoCurve* curve : JobCurvesWhere(viewer, IsCurveSelected)) SetCurveSelected(*curve, false);
}

void SelectCurrentColor(const TCutGroupViewer& viewer) {
  DeselectAll(viewer);
  for (TGeoCurve* curve : ColorCurves(viewer)) SetCurveSelected(*curve, true);
}

void SelectCurveGroup(const TCutGroupViewer& viewer, const TGeoCurve& curve, bool only) {
  if (only) DeselectAll(viewer);
  const int32_t id = curve.Tag;
  for (TGeoCurve* c : JobCurvesWhere(viewer, [id](const TGeoCurve& x) { return x.Tag == id; }))
    SetCurveSelected(*c, true);
}

TRect2D CurvesBounds(const std::vector<TGeoCurve*>& curves) {
  TRect2D r = kEmptyCutBounds;
  for (const TGeoCurve* curve : curves) r = RectUnion(r, curve->GetBounds());
  return r;
}

TRect2D JobSelectionBounds(const TCutGroupViewer& viewer) {
  return CurvesBounds(JobCurvesWhere(viewer, IsCurveSelected));
}

bool IsValidBox(TRect2D& r) {
  const bool flatX = AlmostZero(r.Right - r.Left);
  const bool flatY = AlmostZero(r.Bottom - r.Top);
  if (flatX && flatY) return false;
  if (flatX) r.Right = r.Left + 0.5f;
  if (flatY) r.Bottom = r.Top + 0.5f;
  return r.Right > r.Left && r.Bottom > r.Top;
}

}  // namespace zn
