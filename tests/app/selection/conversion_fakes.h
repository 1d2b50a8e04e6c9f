/*
 * Supplies fake document objects whose geometry, shown objects, effect or pen are fixed by
 * constructor arguments. Each fake is a TNamedLink that also implements the interfaces through
 * which a command would ask for such data. Its LinkClass holds a factory that makes a default
 * object, and Assign then fills that object from another one of the same class, so the two
 * together can produce a full copy. RectCurve provides the geometry for both TRectSource and
 * TPennedObject. A new data field in a fake therefore has to be added to its Assign as well, or
 * copies lose it.
 */
#pragma once
// Stand-ins for the objects the conversion commands meet: objects that give
// rectangles as curves, clones that show copies of test objects, effect
// objects of a chosen effect, and objects with a pen.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/selection/selection_fixture.h"
#include "document/shapes/geo_source.h"
#include "document/shapes/special_objects.h"
#include "drawing/shapes/shape_interfaces.h"
#include "drawing/shapes/preview_data.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/fill/fill_style.h"

namespace zn::test {

// A curve of one rectangle contour per rectangle, with fill reference Color.
inline TGeoCurvePtr RectCurve(const std::vector<TRect2D>& rects, uint32_t color) {
  // The rectangles are added between BeginUpdate and EndUpdate, and the colour is set once the
  // contours are complete. An empty list is allowed and gives a curve without contours.
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  for (const TRect2D& r : rects) curve->AddRect(r);
  curve->EndUpdate();
  curve->Color = color;
  return curve;
}

// An object whose curves are given rectangle curves (none when empty).
class TRectSource : public TNamedLink, public IGeoSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  TRectSource() = default;
  // The outer vector has one entry per curve and the inner one holds that curve's rectangles.
  // {{a}, {b}} gives two curves of one contour each, while {{a, b}} gives one curve of two
  // contours.
  TRectSource(std::string name, std::vector<std::vector<TRect2D>> curves, uint32_t color)
      : TNamedLink(std::move(name), 10), curves_(std::move(curves)), color_(color) {}
  // The cast is unchecked, so source must be a TRectSource. The base part is copied first, then
  // the fields of this class.
  void Assign(const TZnLink& source) override {
    TNamedLink::Assign(source);
    curves_ = static_cast<const TRectSource&>(source).curves_;
    color_ = static_cast<const TRectSource&>(source).color_;
  }
  // Builds new curves on each call, so changing a returned curve leaves this object as it was. An
  // entry without rectangles still yields a curve, one with no contours.
  TGeoCurveList GetCurves() override {
    TGeoCurveList list;
    for (const auto& rects : curves_) list.push_back(RectCurve(rects, color_));
    return list;
  }
  // The argument is ignored: the same curves come back whatever is asked for.
  TGeoCurveList GetCurvesIf(uint32_t) override { return GetCurves(); }
  uint32_t GetCurveCaps() override { return 0; }
  // Constant, so two sources with different rectangles can't be told apart by this value.
  uint32_t GetGeometryCRC() override { return 0; }

 private:
  std::vector<std::vector<TRect2D>> curves_;
  uint32_t color_ = 0;
};
// Defined inline because the header may be included by several test files, which then share one
// class record. The factory needs the public default constructor.
inline const TLinkClass TRectSource::LinkClass{"TRectSource", &TNamedLink::LinkClass,
                                               []() -> TZnLink* { return new TRectSource; }};

// A clone (kind 100) that shows new test objects of the given names.
class TFakeClone : public TNamedLink, public IFlattenClone {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  TFakeClone() = default;
  TFakeClone(std::string name, std::vector<std::string> shown)
      : TNamedLink(std::move(name), 100), shown_(std::move(shown)) {}
  void Assign(const TZnLink& source) override {
    TNamedLink::Assign(source);
    shown_ = static_cast<const TFakeClone&>(source).shown_;
  }
  // Makes new objects on each call, and the references in the returned list hold them. With shown_
  // {"x", "y"} the result is two childless objects of kind 300 named x and y, in that order.
  std::vector<TRef<TZnLink>> Flatten() override {
    std::vector<TRef<TZnLink>> links;
    for (const std::string& name : shown_) links.push_back(MakeRef<TNamedLink>(name, 300));
    return links;
  }

 private:
  std::vector<std::string> shown_;
};
inline const TLinkClass TFakeClone::LinkClass{"TFakeClone", &TNamedLink::LinkClass,
                                              []() -> TZnLink* { return new TFakeClone; }};

// An effect object (kind 230) drawing effect EffectKind.
class TFakeEffect : public TNamedLink, public IEffectKind {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  TFakeEffect() = default;
  TFakeEffect(std::string name, int32_t effectKind) : TNamedLink(std::move(name), 230), EffectKind(effectKind) {}
  void Assign(const TZnLink& source) override {
    TNamedLink::Assign(source);
    EffectKind = static_cast<const TFakeEffect&>(source).EffectKind;
  }
  int32_t GetEffectKind() override { return EffectKind; }
  // The default of 1 applies to an object from the factory until Assign copies the source's value
  // over it.
  int32_t EffectKind = 1;
};
inline const TLinkClass TFakeEffect::LinkClass{"TFakeEffect", &TNamedLink::LinkClass,
                                               []() -> TZnLink* { return new TFakeEffect; }};

// An object with a fill style whose pen outline is cached, and whose line
// style property can be switched through its preview.
class TPennedObject : public TNamedLink, public IFilledObj, public IPreviewState, public IPropAccess {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  TPennedObject() = default;
  // BuildStyle reads the rectangle, width, colour and LineStyle, so it has to come after all four
  // are set. The default constructor doesn't call it, which leaves style_ unbuilt until Assign
  // runs.
  TPennedObject(std::string name, const TRect2D& r, int32_t lineStyle, float lineWidth, int32_t lineColor)
      : TNamedLink(std::move(name), 20), rect_(r), width_(lineWidth), color_(lineColor) {
    LineStyle = lineStyle;
    BuildStyle();
  }
  // Copies the inputs and rebuilds the style from them instead of copying style_. The preview
  // fields are left alone, so a copy doesn't take over a preview that is under way in the source.
  void Assign(const TZnLink& source) override {
    TNamedLink::Assign(source);
    const auto& other = static_cast<const TPennedObject&>(source);
    rect_ = other.rect_;
    width_ = other.width_;
    color_ = other.color_;
    LineStyle = other.LineStyle;
    BuildStyle();
  }
  int32_t GetFillRef(bool) override { return 0x10000000; }
  // The caller gets a shared copy of the style, made from the committed values. The flag is
  // ignored, so a line style that exists only in the preview doesn't show here.
  TRef<ISharedObj> GetSharedStyle(bool) override { return style_.MakeSharedCopy(); }
  void GetFillPosInfo(bool, TFillPosInfo& info) override { info = {}; }
  bool SetFillMatrix(const TAffineMatrix&, bool) override { return false; }
  bool SetFillRef(int32_t, bool) override { return false; }

  bool IsInPreview() const override { return inPreview_; }
  // The preview value starts equal to the committed one. Without this, a value left from an
  // earlier preview would look like a change to CreatePreviewData.
  void BeginPreview() override {
    inPreview_ = true;
    previewStyle_ = LineStyle;
  }
  void EndPreview() override { inPreview_ = false; }
  void PreviewUpdated(bool) override {}
  // Redo reads the new value and undo the old one. Only the preview value is written, so
  // CommitPreview must follow before LineStyle changes. Data of another type is ignored.
  void ApplyPreviewData(TPreviewData* data, bool redo) override {
    if (auto* change = dynamic_cast<TPreviewData_PropChange*>(data))
      (redo ? change->NewData : change->OldData)->GetInt(previewStyle_);
  }
  // Returns null when the preview changed nothing. With LineStyle 0 and a preview value of 1, the
  // old data holds 0 and the new data 1. It has to run before CommitPreview, which makes both
  // values equal and so hides the change.
  TRef<TPreviewData> CreatePreviewData() override {
    if (previewStyle_ == LineStyle) return nullptr;
    return MakeRef<TPreviewData_PropChange>(static_cast<IPreviewState*>(this),
                                            std::make_unique<TDataInt>(10212, LineStyle),
                                            std::make_unique<TDataInt>(10212, previewStyle_));
  }
  void CommitPreview() override { LineStyle = previewStyle_; }
  std::unique_ptr<TData> GetPropData(int32_t) override { return nullptr; }
  // The ID is tested first, so data for another property returns false without touching the
  // preview value. data must not be null.
  bool SetPropData(const TData* data) override { return data->ID == 10212 && data->GetInt(previewStyle_); }
  void SetPropList(const TDataList&) override {}

  int32_t LineStyle = 0;

 private:
  // The pen settings and the source curve go in first and the outline is updated last, so that it
  // is built from the current values.
  void BuildStyle() {
    style_.SetParam(kLineStyleSlot, LineStyle);
    style_.SetFloat(kLineWidthSlot, width_);
    style_.SetParam(kLineColorSlot, color_);
    style_.SetSourceCurve(std::make_unique<TSharedGeo>(RectCurve({rect_}, 0x10000000)), true);
    style_.UpdateOutline();
  }

  TRect2D rect_{};
  float width_ = 0;
  int32_t color_ = 0;
  // Derived from the fields above by BuildStyle. Code that changes one of them has to call
  // BuildStyle again for the style to follow.
  TFillStyle style_;
  bool inPreview_ = false;
  int32_t previewStyle_ = 0;
};
inline const TLinkClass TPennedObject::LinkClass{"TPennedObject", &TNamedLink::LinkClass,
                                                 []() -> TZnLink* { return new TPennedObject; }};

}  // namespace zn::test
