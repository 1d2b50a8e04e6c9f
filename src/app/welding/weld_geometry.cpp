/*
 * Prepares geometry for the welder and turns replacements into link changes. NormalizedCutCopy
 * builds on QuadraticWorldCopy, and both return null instead of an empty curve, so callers need
 * only one test.
 */
#include "app/welding/weld_geometry.h"

#include <algorithm>

#include "curves/weld/geo_welder.h"
#include "geometry/matrix_obj.h"

namespace zn {

TGeoCurvePtr QuadraticWorldCopy(const TGeoCurve& curve, float tol) {
  const TRef<IMatrix> own = AffineToIMatrix(curve.GetMatrix());
  TGeoCurvePtr copy = curve.MakeQuadraticCopy(own.get(), tol);
  if (!copy || copy->GetContourCount() == 0) return nullptr;
  copy->Color = curve.Color;
  copy->FillStyle = curve.FillStyle;
  return copy;
}

TGeoCurvePtr NormalizedCutCopy(const TGeoCurve& curve) {
  const TGeoCurvePtr copy = QuadraticWorldCopy(curve, kCutQuadTol);
  if (!copy) return nullptr;
  weld::TGeoWelder welder;
  TGeoCurvePtr normal = welder.NormalizeCurve(copy.get());
  if (!normal || normal->GetContourCount() == 0) return nullptr;
  // The welder's result is a new curve, so the fill is set again from the source.
  normal->Color = curve.Color;
  normal->FillStyle = curve.FillStyle;
  return normal;
}

TGeoCurveList CurvesOf(TZnLink* link) {
  const TRef<IGeoSource> source = Supports<IGeoSource>(link);
  if (!source) return {};
  TGeoCurveList curves = source->GetCurves();
  // Null entries are dropped here, which lets callers dereference every curve.
  std::erase(curves, nullptr);
  return curves;
}

TLinkChanges MakeReplacementChanges(TZnLink* parent, const std::vector<TReplacement>& replaced) {
  TLinkChanges changes;
  // Counts places in the new child order. With children A, B, C, where A vanishes and C becomes X,
  // B takes place 0 and X is inserted at 1.
  int32_t place = 0;
  for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
    TZnLink* child = parent->GetChildObj(i);
    const auto it = std::find_if(replaced.begin(), replaced.end(),
                                 [child](const TReplacement& r) { return r.first == child; });
    if (it == replaced.end()) {
      ++place;
      continue;
    }
    changes.push_back(MakeLinkChange(child, parent, child->GetIndex(), nullptr, -1));
    if (it->second) changes.push_back(MakeLinkChange(it->second.get(), nullptr, -1, parent, place++));
  }
  return changes;
}

}  // namespace zn
