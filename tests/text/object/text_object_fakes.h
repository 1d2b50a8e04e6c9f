#pragma once
// Small document objects for the text object's tests: a rectangle that text
// flows around, and a curve that path text follows.
#include <utility>

#include "document/shapes/geo_source.h"
#include "document/shapes/text_wrap_source.h"
#include "drawing/zn_link.h"

namespace zn::test {

inline TGeoCurvePtr RectCurve(const TRect2D& r) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AddRect(r);
  curve->EndUpdate();
  return curve;
}

// A rectangle with a wrap mode and distance; its key is made from all three
// so that changes show.
class TWrapBox : public TZnLink, public ITextWrapSource {
 public:
  TWrapBox(const TRect2D& r, int32_t mode, float distance) : Rect(r), Mode(mode), Distance(distance) {}

  bool GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) override {
    if (Mode == 0) return false;
    bounds = Rect;
    distance = Distance;
    key = static_cast<int32_t>(Rect.Left * 1000 + Rect.Top) + Mode * 7 + static_cast<int32_t>(Distance * 16);
    mode = Mode;
    return true;
  }
  TRef<TCompoundGeo> GetWrapOutline() override {
    auto geo = TCompoundGeo::Create();
    geo->Add(RectCurve(Rect));
    return geo;
  }

  TRect2D Rect;
  int32_t Mode;
  float Distance;
};

// Offers one curve: an open polyline through Points, or a closed one.
class TPathLink : public TZnLink, public IGeoSource {
 public:
  TPathLink(std::vector<TPoint2D> points, bool closed) : Points(std::move(points)), Closed(closed) {}

  TGeoCurveList GetCurves() override {
    TGeoCurvePtr curve = TGeoCurve::Create();
    curve->BeginUpdate(0.0001f);
    for (const TPoint2D& p : Points) curve->AddPoint(p);
    curve->EndContour(Closed);
    curve->EndUpdate();
    curve->Closed = Closed;
    curve->Filled = Closed;
    TGeoCurveList list;
    list.push_back(std::move(curve));
    return list;
  }
  TGeoCurveList GetCurvesIf(uint32_t mask) override { return mask == 0 ? GetCurves() : TGeoCurveList{}; }
  uint32_t GetCurveCaps() override { return 0; }
  uint32_t GetGeometryCRC() override { return 0; }

  std::vector<TPoint2D> Points;
  bool Closed;
};

}  // namespace zn::test
