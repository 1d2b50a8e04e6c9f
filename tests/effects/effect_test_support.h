#pragma once
// Small integer fixtures of the effect tests: squares and rectangles as
// source compounds, and the area of a result.
#include <cmath>

#include "geometry/curve/compound_geo.h"

namespace zn::test {

// One closed, filled rectangle curve per rectangle given.
inline TRef<TCompoundGeo> RectSource(std::initializer_list<TRect2D> rects) {
  auto source = TCompoundGeo::Create();
  for (const TRect2D& r : rects) {
    auto curve = TGeoCurve::Create();
    curve->BeginUpdate(0.0001f);
    curve->AddRect(r);
    curve->EndUpdate();
    source->Add(std::move(curve));
  }
  return source->MakeQuadraticCopy(true, 0.5f);
}

// The signed areas of all curves added up (holes count negative).
inline float TotalArea(const TCompoundGeo* geo) {
  float area = 0;
  for (int32_t i = 0; geo && i < geo->GetCount(); ++i) area += geo->GetCurve(i)->GetArea();
  return std::fabs(area);
}

}  // namespace zn::test
