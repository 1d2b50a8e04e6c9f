/*
 * Turns a placed path into an editable curve by way of a geometric curve that merges close points,
 * and gives null when no contour results.
 */
#include "import/model/import_curve.h"

#include "geometry/curve/geo_curve.h"

namespace zn {
namespace {

constexpr float kGeoMergeTolerance = 0.0001f;
constexpr float kBaseMinDist = 1e-6f;

}  // namespace

std::unique_ptr<TBaseCurve> MakeImportCurve(const TVectorPath& placed, bool geoClosed, bool closed) {
  if (placed.FigureCount() == 0 || !placed.IsSane()) return nullptr;
  TGeoCurve geo;
  geo.Closed = geoClosed;
  geo.BeginUpdate(kGeoMergeTolerance);
  geo.AddGPPath(&placed);
  geo.EndUpdate();
  // A path with figures can still leave no contour, for example when its pieces have no length.
  if (geo.GetContourCount() == 0) return nullptr;
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(kBaseMinDist);
  curve->AddGeoCurve(geo, false);
  curve->EndUpdate();
  curve->Closed = closed;
  return curve;
}

}  // namespace zn
