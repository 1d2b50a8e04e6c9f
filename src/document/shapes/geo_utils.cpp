/*
 * Brings curves that carry their own matrices into drawing coordinates, as single curves or
 * compounds. BakeCurveTransform makes the quadratic copies the welder works on, and JoinContours
 * gathers contours into one curve without welding them; WeldCompoundGeo and MakeContourCurve build
 * on these together with TGeoWelder. Joined and welded curves are new objects, so colour and flags
 * are set on them afterwards.
 */
#include "document/shapes/geo_utils.h"

#include "curves/weld/geo_welder.h"
#include "foundation/general_utils.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// Tolerance of the quadratic copies handed to the welder.
constexpr float kQuadraticTol = 0.5f;
// Corner styles and accuracy of the contour-cut offset.
constexpr uint8_t kRoundJoin = 3;
constexpr uint8_t kMiterJoin = 1;
constexpr float kOffsetTol = 0.25f;

TRef<TMatrixObj> WorldMatrix(const TGeoCurve& curve) {
  return TMatrixObj::CreateFromElements(AffineToElements(curve.GetMatrix()));
}

// A new curve with every non-empty contour of the curves in Curves, in
// world coordinates.
template <typename Range>
TGeoCurvePtr JoinContours(const Range& curves) {
  auto joined = TGeoCurve::Create();
  joined->BeginUpdate(weld::TGeoWelder::kMergeTol);
  for (const TGeoCurve* curve : curves) {
    if (curve == nullptr) continue;
    const auto toWorld = WorldMatrix(*curve);
    for (int32_t i = 0; i < curve->GetContourCount(); ++i) {
      const TGeoContour* contour = curve->GetContour(i);
      // Both indices are inclusive: first 4 and last 4 is one entry and is kept, while first 4 and
      // last 3 is empty and skipped.
      if (contour->LastIndex >= contour->FirstIndex) joined->AddContourMapped(*contour, toWorld.get());
    }
  }
  joined->EndUpdate();
  return joined;
}

// The pointers are borrowed from the compound, which must outlive the returned vector.
std::vector<const TGeoCurve*> CurvesOf(const TCompoundGeo& geo) {
  std::vector<const TGeoCurve*> curves;
  for (int32_t i = 0; i < geo.GetCount(); ++i) curves.push_back(geo.GetCurve(i));
  return curves;
}

}  // namespace

TRef<TCompoundGeo> ListToCompoundGeo(std::vector<TGeoCurvePtr>& list) {
  if (list.empty()) return nullptr;
  auto geo = TCompoundGeo::Create();
  for (auto& curve : list) geo->Add(std::move(curve));
  // The moves leave spent handles behind, so the list is cleared rather than handed back with
  // them.
  list.clear();
  return geo;
}

TRef<TCompoundGeo> CurvesOrBoundsOutline(std::vector<TGeoCurvePtr> curves, const TRect2D& bounds) {
  TRef<TCompoundGeo> outline = TCompoundGeo::Create();
  if (curves.empty()) {
    TGeoCurvePtr box = TGeoCurve::Create();
    box->BeginUpdate(0.0001f);
    box->AddRect(bounds);
    box->EndUpdate();
    outline->Add(std::move(box));
  }
  for (TGeoCurvePtr& curve : curves) outline->Add(std::move(curve));
  return outline;
}

TGeoCurvePtr BakeCurveTransform(const TGeoCurve* curve) {
  if (curve == nullptr) return nullptr;
  TGeoCurvePtr copy = curve->MakeQuadraticCopy(WorldMatrix(*curve).get(), kQuadraticTol);
  // The flags are carried over by hand; WeldCompoundGeo picks its branch by the copy's Closed.
  copy->Closed = curve->Closed;
  copy->Filled = curve->Filled;
  return copy;
}

TRef<TCompoundGeo> WeldCompoundGeo(const TCompoundGeo* geo) {
  if (geo == nullptr || geo->GetCount() == 0) return nullptr;
  auto result = TCompoundGeo::Create();
  weld::TGeoWelder welder;
  for (int32_t i = 0; i < geo->GetCount(); ++i) {
    const TGeoCurve* source = geo->GetCurve(i);
    TGeoCurvePtr copy = BakeCurveTransform(source);
    if (copy->Closed) {
      TGeoCurvePtr normal = welder.NormalizeCurve(copy.get());
      // Skipping a rejected curve means the result can hold fewer curves than the input, or none,
      // without being null.
      if (normal == nullptr) continue;
      normal->Color = source->Color;
      normal->Closed = source->Closed;
      normal->Filled = true;
      result->Add(std::move(normal));
    } else {
      // A list of one reuses JoinContours to rebuild the open curve as a new one, whose flags then
      // mark it as an outline.
      const TGeoCurve* one[] = {copy.get()};
      TGeoCurvePtr outline = JoinContours(one);
      outline->Color = source->Color;
      outline->Closed = true;
      outline->Filled = false;
      outline->DoubledBack = true;  // the welder's open-outline mark
      result->Add(std::move(outline));
    }
  }
  return result;
}

TGeoCurvePtr MakeContourCurve(const TCompoundGeo* geo, bool keepOffsetLoops, bool rounded, float distance) {
  if (geo == nullptr) return nullptr;
  // Compares in float steps, so a rounding remnant next to zero counts as no offset; the welder
  // and the corner style then play no part.
  if (UlpDistanceAbs(distance, 0.0f) <= 3) {
    TGeoCurvePtr joined = JoinContours(CurvesOf(*geo));
    joined->Color = kContourCutFillRef;
    joined->Closed = true;
    return joined;
  }
  weld::TGeoWelder welder;
  TGeoCurvePtr outline = welder.OffsetGroup(geo, rounded ? kRoundJoin : kMiterJoin, distance, kOffsetTol);
  if (outline == nullptr) return nullptr;
  outline->Color = kContourCutFillRef;
  if (!keepOffsetLoops) {
    // The loops of the offset outline are gathered into one curve first, so that a single weld can
    // merge them.
    const TGeoCurve* one[] = {outline.get()};
    TGeoCurvePtr loops = JoinContours(one);
    outline = welder.WeldCurve(loops.get());
    if (outline == nullptr) return nullptr;
  }
  // Set again because the weld replaces outline with a curve made from loops, which was not given
  // this colour.
  outline->Color = kContourCutFillRef;
  // Unlike the zero-distance result, which is marked closed, an offset outline comes back with
  // Closed off.
  outline->Closed = false;
  return outline;
}

}  // namespace zn
