#pragma once
// The stage of the curve frame tests: a document page with objects that
// draw nothing but report their bounds and give curves (closed or open),
// selected, and a frame placed in a fake editor host.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/selection/selection_fixture.h"
#include "controls/curve_frames/curve_frame_painting.h"
#include "controls/curve_frames/frame_host_fake.h"
#include "document/shapes/geo_source.h"
#include "drawing/drawable.h"
#include "drawing/shapes/shape_interfaces.h"

namespace zn::test {

// An object of one curve: rectangles (closed contours) or a polyline (one
// open contour).
class TShapeSource : public TNamedLink, public IGeoSource, public IDrawBounds, public IDrawable {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  TShapeSource() = default;
  TShapeSource(std::vector<TRect2D> rects, std::vector<TPoint2D> polyline)
      : TNamedLink("shape", 10), rects_(std::move(rects)), polyline_(std::move(polyline)) {}
  void Assign(const TZnLink& source) override {
    TNamedLink::Assign(source);
    rects_ = static_cast<const TShapeSource&>(source).rects_;
    polyline_ = static_cast<const TShapeSource&>(source).polyline_;
  }
  TGeoCurveList GetCurves() override {
    TGeoCurvePtr curve = TGeoCurve::Create();
    curve->BeginUpdate(0.0001f);
    for (const TRect2D& r : rects_) curve->AddRect(r);
    for (const TPoint2D& p : polyline_) curve->AddPoint(p);
    if (!polyline_.empty()) curve->EndContour(false);
    curve->EndUpdate();
    curve->Closed = polyline_.empty();
    curve->Color = 0x10FF0000;
    TGeoCurveList list;
    list.push_back(std::move(curve));
    return list;
  }
  TGeoCurveList GetCurvesIf(uint32_t) override { return GetCurves(); }
  uint32_t GetCurveCaps() override { return 7; }
  uint32_t GetGeometryCRC() override { return 0; }
  TRect2D GetDrawBounds(const IMatrix*, float) const override {
    TRect2D r = rects_.empty() ? TRect2D{polyline_[0].X, polyline_[0].Y, polyline_[0].X, polyline_[0].Y} : rects_[0];
    for (const TRect2D& x : rects_) r = RectUnion(r, x);
    for (const TPoint2D& p : polyline_) r = RectIncludePt(r, p);
    return r;
  }
  TRect2D GetPreviewDrawBounds(const IMatrix* m, float inflate) const override { return GetDrawBounds(m, inflate); }
  void Draw(TDrawSurface&) override {}

 private:
  std::vector<TRect2D> rects_;
  std::vector<TPoint2D> polyline_;
};
inline const TLinkClass TShapeSource::LinkClass{"TShapeSource", &TNamedLink::LinkClass,
                                                []() -> TZnLink* { return new TShapeSource; }};

class CurveFrameFixture : public SelectionFixture {
 protected:
  TShapeSource* AddRects(std::vector<TRect2D> rects) {
    auto* shape = new TShapeSource(std::move(rects), {});
    page->AddChild(shape, -1, false);
    return shape;
  }
  TShapeSource* AddPolyline(std::vector<TPoint2D> points) {
    auto* shape = new TShapeSource({}, std::move(points));
    page->AddChild(shape, -1, false);
    return shape;
  }
  // The frame of type T inside a 480 x 280 host, initialised on the
  // document; owned by the host.
  template <class T>
  T* MakeFrame() {
    auto* frame = new T();
    frame->setParent(&host);
    frame->Init(doc.get());
    return frame;
  }

  TFakeEditorHost host{480, 280};
};

}  // namespace zn::test
