/*
 * Supplies the welding tests with shapes of known outline and area and with the means to read
 * results back. Curves built here go into a TCurveSource or TFakeImage, which hand out fresh
 * copies through IGeoSource, so a command can work on them without changing the object. Results
 * are read from the page through CurveAt and AreaOf. The pointers that the fixture returns are
 * plain ones; the page or the given parent holds the objects.
 */
#pragma once
// The stage of the welding command tests: objects that give squares and
// circles as curves, curve objects, and an image object with a clip curve,
// with the areas the results cover.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/selection/conversion_fakes.h"
#include "app/selection/curve_obj_maker.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/shapes/special_objects.h"

namespace zn::test {

// A curve of one circle contour.
inline TGeoCurvePtr CircleCurve(const TPoint2D& centre, float radius, uint32_t color) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  // The contour is added between BeginUpdate and EndUpdate, like the other curves built in these
  // tests.
  curve->BeginUpdate(0.0001f);
  curve->AddCircle(centre, radius);
  curve->EndUpdate();
  curve->Color = color;
  return curve;
}

// An object that gives copies of its curves.
class TCurveSource : public TNamedLink, public IGeoSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  // Used by the factory in LinkClass: it makes a source without curves, which Assign can then
  // fill.
  TCurveSource() = default;
  TCurveSource(std::string name, TGeoCurvePtr curve) : TNamedLink(std::move(name), 20) {
    // A null curve leaves the list empty instead of storing a null entry, which GetCurves would
    // try to clone. Tests pass null to get an object without outlines.
    if (curve) curves_.push_back(std::move(curve));
  }
  // Source must be a TCurveSource, as the cast is unchecked, and another object than this one,
  // because the own list is cleared before the other is read.
  void Assign(const TZnLink& source) override {
    TNamedLink::Assign(source);
    curves_.clear();
    for (const auto& c : static_cast<const TCurveSource&>(source).curves_) curves_.push_back(c->Clone());
  }
  TGeoCurveList GetCurves() override {
    TGeoCurveList list;
    for (const auto& c : curves_) list.push_back(c->Clone());
    return list;
  }
  // The condition is ignored: each request gets the full list.
  TGeoCurveList GetCurvesIf(uint32_t) override { return GetCurves(); }
  uint32_t GetCurveCaps() override { return 0; }
  uint32_t GetGeometryCRC() override { return 0; }

 private:
  std::vector<TGeoCurvePtr> curves_;
};
// Defined after the class because the factory creates a TCurveSource and needs the complete type;
// inline lets several test files include the header.
inline const TLinkClass TCurveSource::LinkClass{"TCurveSource", &TNamedLink::LinkClass,
                                                []() -> TZnLink* { return new TCurveSource; }};

// An image of 10 x 10 units placed by a translation; it gives its shown
// area as its curve, and takes curve edits of its clip curve.
class TFakeImage : public TNamedLink, public IClipImage, public ISizeable, public IGeoSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  TFakeImage() = default;
  TFakeImage(std::string name, float dx, float dy) : TNamedLink(std::move(name), 400) {
    placement_.DX = dx;
    placement_.DY = dy;
  }
  void Assign(const TZnLink& source) override {
    TNamedLink::Assign(source);
    const auto& other = static_cast<const TFakeImage&>(source);
    placement_ = other.placement_;
    // The clip curve is cloned, so cutting the copy leaves the source image as it was. No clip
    // stays no clip.
    clip_ = other.clip_ ? other.clip_->Clone() : nullptr;
  }
  TBaseCurve* GetClipCurve() override { return clip_.get(); }
  void ResetClipCurve() override {
    // The rectangle is given in local units from 0 to 10 and the placement moves it: an image at
    // 100 gets a clip curve from 100 to 110.
    clip_ = std::make_unique<TBaseCurve>(&placement_);
    clip_->BeginUpdate(kTakenCurveMinDist);
    clip_->AddGeoCurve(*RectCurve({{0, 0, 10, 10}}, 0), false);
    clip_->EndUpdate();
  }
  // Takes over the curve. Null removes the clip, and GetCurves then gives the full rectangle
  // again.
  void SetClipCurve(std::unique_ptr<TBaseCurve> curve) override { clip_ = std::move(curve); }

  TRect2D GetLocalBounds() const override { return {0, 0, 10, 10}; }
  TAffineMatrix GetPlacement() const override { return placement_; }
  // Only shifts the 10 x 10 area and ignores the matrix, which is enough because the constructors
  // set nothing but an offset.
  TRect2D GetBounds(const IMatrix*) const override {
    return {placement_.DX, placement_.DY, placement_.DX + 10, placement_.DY + 10};
  }
  TRect2D GetPreviewLocalBounds() const override { return GetLocalBounds(); }
  TAffineMatrix GetPreviewPlacement() const override { return placement_; }
  TRect2D GetPreviewBounds(const IMatrix* m) const override { return GetBounds(m); }
  void ApplyTransform(const IMatrix*, int32_t) override {}

  TGeoCurveList GetCurves() override {
    TGeoCurveList list;
    // Both branches give page coordinates: the clip curve already carries the placement, while the
    // plain rectangle has to be given it.
    if (clip_) {
      list.push_back(clip_->CreateGeoCurve());
    } else {
      list.push_back(RectCurve({{0, 0, 10, 10}}, 0));
      list.back()->SetMatrix(placement_);
    }
    return list;
  }
  TGeoCurveList GetCurvesIf(uint32_t) override { return GetCurves(); }
  uint32_t GetCurveCaps() override { return 0; }
  uint32_t GetGeometryCRC() override { return 0; }

 private:
  TAffineMatrix placement_;
  std::unique_ptr<TBaseCurve> clip_;
};
inline const TLinkClass TFakeImage::LinkClass{"TFakeImage", &TNamedLink::LinkClass,
                                              []() -> TZnLink* { return new TFakeImage; }};

class WeldFixture : public SelectionFixture {
 protected:
  // Index -1 appends, so the order of the calls is the order from bottom to top. Without a parent
  // the shape goes onto the page.
  TCurveSource* AddShape(const std::string& name, TGeoCurvePtr curve, TZnLink* parent = nullptr) {
    auto* link = new TCurveSource(name, std::move(curve));
    (parent ? parent : static_cast<TZnLink*>(page))->AddChild(link, -1, false);
    return link;
  }
  TCurveSource* AddSquare(const std::string& name, const TRect2D& r, uint32_t color) {
    return AddShape(name, RectCurve({r}, color));
  }
  // A curve object of Curve's contours, placed by Placement.
  TznCurveObj* AddCurveObj(const TGeoCurve& curve, const TAffineMatrix& placement = {}) {
    auto base = std::make_unique<TBaseCurve>(&placement);
    base->BeginUpdate(kTakenCurveMinDist);
    base->AddGeoCurve(curve, false);
    base->EndUpdate();
    // The cast keeps the bits, so a colour with the top bit set becomes a negative fill.
    TRef<TZnLink> obj = MakeCurveObj(std::move(base), static_cast<int32_t>(curve.Color), nullptr);
    // The page gets a reference of its own, since obj releases its one on return; the returned
    // pointer stays valid through the page.
    page->AddChild(zn::AddRef(obj.get()), -1, false);
    return static_cast<TznCurveObj*>(obj.get());
  }
  // The world area of what Link gives (unsigned, summed over its curves,
  // holes taken away).
  static double AreaOf(TZnLink* link) {
    // A curve object gives its own area, and other links give the sum over their children. Null
    // gives 0, and so does a TCurveSource without children, so a positive area shows that a
    // command left a curve object there.
    double area = 0;
    if (auto* curveObj = dynamic_cast<TznCurveObj*>(link))
      return std::fabs(curveObj->GetCurve()->CreateGeoCurve()->GetArea());
    for (int32_t i = 0; link && i < link->GetChildCount(); ++i) area += AreaOf(link->GetChildObj(i));
    return area;
  }
  // Null when the child is no curve object, which tests use to check that an object was really
  // replaced.
  static TznCurveObj* CurveAt(TZnLink* parent, int32_t index) {
    return dynamic_cast<TznCurveObj*>(parent->GetChildObj(index));
  }
};

}  // namespace zn::test
