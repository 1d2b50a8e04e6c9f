/*
 * Offsets the outlines of the selected objects into one cut contour. Data passes through stages:
 * Gather fills Source, Prepare turns that into closed outlines once, AutoVectorize may add traced
 * ones, and Build offsets copies of them into Result. Each parameter that SetData stores leads to
 * a new Build, while Prepared is reused because it depends on Source and not on the parameters.
 * Curves that fail to normalize are left out, and a failed offset leaves no result.
 */
#include "controls/curve_frames/outline_contour_model.h"

#include <exception>

#include "app/selection/selection_helpers.h"
#include "app/welding/weld_geometry.h"
#include "curves/weld/geo_welder.h"
#include "document/shapes/geo_source.h"
#include "drawing/drawable.h"
#include "drawing/shapes/shape_interfaces.h"
#include "drawing/zn_link.h"
#include "effects/objects/effect_obj.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "images/zn_image_shape.h"

namespace zn {

namespace {

// Curves handed out for cutting (GetCurvesIf) and the capability that says
// an object gives its own curves.
constexpr uint32_t kContourCutCurves = 4;
constexpr float kOffsetTolerance = 0.25f;
// Merge tolerance of the curves built here.
constexpr float kContourMergeTol = 0.0001f;

bool LacksOwnCurves(IInterface* object) {
  // An object that is no curve source at all gives false here, so it does not count as traceable.
  const TRef<IGeoSource> source = Supports<IGeoSource>(object);
  return source && (source->GetCurveCaps() & kContourCutCurves) == 0;
}

bool IsTraceableImage(IInterface* object) {
  // An image that offers its own cut curves is excluded, since Gather can take those directly and
  // tracing would add a second outline.
  return dynamic_cast<TznImageShape*>(object) && LacksOwnCurves(object);
}

bool IsTraceableEffect(IInterface* object) {
  const auto* effect = dynamic_cast<TznEffectObj*>(object);
  return effect && LacksOwnCurves(object);
}

// Calls Visit for Link and every object below it.
template <class Fn>
void WalkTree(TZnLink* link, Fn&& visit) {
  // An item that is not a link, or an empty child slot, ends the walk here. The object itself is
  // visited before its children.
  if (!link) return;
  visit(link);
  for (int32_t i = 0; i < link->GetChildCount(); ++i) WalkTree(link->GetChildObj(i), visit);
}

TRef<TCompoundGeo> TracedCopies(const TRef<TCompoundGeo>& traced) {
  // Null for an empty trace leaves the caller's cache unset, so a later AutoVectorize tries again.
  if (!traced || traced->GetCount() == 0) return nullptr;
  TRef<TCompoundGeo> copies = TCompoundGeo::Create();
  for (int32_t i = 0; i < traced->GetCount(); ++i) {
    TGeoCurvePtr copy = QuadraticWorldCopy(*traced->GetCurve(i), kWeldQuadTol);
    if (!copy) continue;
    copy->Closed = true;
    copy->Filled = true;
    copy->Color = kCutColorRef;
    copies->Add(std::move(copy));
  }
  return copies;
}

// Build gets copies, so the prepared and traced outlines stay as they were for the next distance
// or corner style.
void AddWorldCopies(TCompoundGeo& group, const TCompoundGeo* source) {
  if (!source) return;
  for (int32_t i = 0; i < source->GetCount(); ++i) {
    TGeoCurvePtr copy = source->GetCurve(i)->MakeWorldCopy();
    // The copy must still be offset as an open path's outline.
    copy->DoubledBack = source->GetCurve(i)->DoubledBack;
    group.Add(std::move(copy));
  }
}

}  // namespace

// The styles 1 to 4 map in reverse to the welder's joins 5 to 2, so the default corner style 1
// gives 5. Any other value gives 1.
uint8_t OutlineJoinStyle(int32_t cornerStyle) {
  switch (cornerStyle) {
    case 1: return 5;
    case 2: return 4;
    case 3: return 3;
    case 4: return 2;
    default: return 1;
  }
}

void TOutlineContourModel::Init(TZnDocument* doc) {
  Gather(doc);
  ResetParams();
}

// An item is tested separately for drawing, bounds and curves, so it can appear in the picture and
// widen the bounds without adding an outline.
void TOutlineContourModel::Gather(TZnDocument* doc) {
  ItemBounds = kNoBounds;
  Items.clear();
  Source = nullptr;
  ImagesDetected = false;
  if (!doc) return;
  const TInterfaceList& selection = SelectionOf(doc);
  if (selection.empty()) return;
  Source = TCompoundGeo::Create();
  for (const TRef<IInterface>& item : selection) {
    if (Supports<IDrawable>(item.get())) Items.push_back(item);
    if (const TRef<IDrawBounds> bounds = Supports<IDrawBounds>(item.get())) {
      const TRect2D r = bounds->GetDrawBounds(nullptr, 0);
      // The bounds start out invalid, so the first valid rectangle replaces them and later ones
      // are united with them.
      if (RectIsValid(r)) ItemBounds = RectIsValid(ItemBounds) ? RectUnion(ItemBounds, r) : r;
    }
    if (const TRef<IGeoSource> source = Supports<IGeoSource>(item.get())) {
      for (const TGeoCurvePtr& curve : source->GetCurvesIf(kContourCutCurves)) {
        if (!curve) continue;
        TGeoCurvePtr copy = QuadraticWorldCopy(*curve, kWeldQuadTol);
        if (!copy) continue;
        copy->Closed = curve->Closed;
        copy->Filled = curve->Filled;
        Source->Add(std::move(copy));
      }
    }
    // The whole tree below the item is searched, so an image inside a group is detected too.
    WalkTree(AsLink(item), [this](TZnLink* link) { ImagesDetected = ImagesDetected || IsTraceableImage(link); });
  }
}

void TOutlineContourModel::ResetParams() {
  // Zero in all three keeps them consistent for any reference size.
  Distance = Relative = Absolute = 0;
  ScaleMode = 0;
  CornerStyle = 1;
  KeepHoles = true;
  AutoTraceImages = AutoTraceEffects = false;
  UseCutColor = true;
  SolidColor = static_cast<int32_t>(kRgbColorRef);
}

// The size that a relative distance of 1 stands for: the height, or a tenth of the width when the
// selection is more than ten times as wide as high. For 200 x 50 it is 50; for 1000 x 20 it is 100
// instead of 20. At exactly 10 to 1 both rules give the same value, so there is no jump.
float TOutlineContourModel::ReferenceSize() const {
  if (!RectIsValid(ItemBounds)) return 0;
  const float w = RectWidth(ItemBounds), h = RectHeight(ItemBounds);
  return 10 * h < w ? w / 10 : h;
}

uint32_t TOutlineContourModel::StrokeColor() const {
  // This is the opaque screen colour of the previews; Build gives the result curve its own colour
  // reference.
  return UseCutColor ? 0xFF0080FF : (static_cast<uint32_t>(SolidColor) & 0xFFFFFF) | 0xFF000000;
}

std::unique_ptr<TData> TOutlineContourModel::GetData(int32_t id) const {
  switch (id) {
    case kOutlineScaleMode: return std::make_unique<TDataInt>(id, ScaleMode);
    case kOutlineRelative: return std::make_unique<TDataFloat>(id, Relative);
    case kOutlineAbsolute: return std::make_unique<TDataFloat>(id, Absolute);
    case kOutlineCornerStyle: return std::make_unique<TDataInt>(id, CornerStyle);
    case kOutlineSolidColor: return UseCutColor ? nullptr : std::make_unique<TDataInt>(id, SolidColor);
    case kOutlineKeepHoles: return std::make_unique<TDataBool>(id, KeepHoles);
    case kOutlineTraceImages: return std::make_unique<TDataBool>(id, AutoTraceImages);
    case kOutlineTraceEffects: return std::make_unique<TDataBool>(id, AutoTraceEffects);
    case kOutlineCutColor: return std::make_unique<TDataBool>(id, UseCutColor);
    default: return nullptr;
  }
}

bool TOutlineContourModel::SetData(const TData& data) {
  const float r = ReferenceSize();
  // Without a usable size the relative and absolute distances cannot be converted into each other,
  // so every parameter is refused, even those that are not distances.
  if (AlmostZero(r)) return false;
  bool ok = false;
  switch (data.ID) {
    case kOutlineKeepHoles: ok = data.GetBool(KeepHoles); break;
    case kOutlineTraceImages: ok = data.GetBool(AutoTraceImages); break;
    case kOutlineTraceEffects: ok = data.GetBool(AutoTraceEffects); break;
    case kOutlineCutColor: ok = data.GetBool(UseCutColor); break;
    // Changing the mode converts nothing, since both distances were updated together; the outline
    // keeps its distance.
    case kOutlineScaleMode: ok = data.GetInt(ScaleMode); break;
    case kOutlineCornerStyle: ok = data.GetInt(CornerStyle); break;
    case kOutlineSolidColor: {
      int32_t value = 0;
      ok = data.GetInt(value);
      // The upper byte of the incoming value is replaced by the marker of an RGB colour reference,
      // which the result curve's colour needs.
      if (ok) SolidColor = static_cast<int32_t>((static_cast<uint32_t>(value) & 0xFFFFFF) | kRgbColorRef);
      break;
    }
    case kOutlineRelative: {
      float value = 0;
      ok = data.GetFloat(value);
      if (ok) {
        Relative = value;
        // With a reference size of 50, a relative value of 0.1 sets both distances to 5; entering
        // 5 as the absolute value gives 0.1 back.
        Absolute = Distance = r * value;
      }
      break;
    }
    case kOutlineAbsolute: {
      float value = 0;
      ok = data.GetFloat(value);
      if (ok) {
        Absolute = Distance = value;
        Relative = SafeDivide(value, r);
      }
      break;
    }
    default: break;
  }
  if (!ok) return false;
  // The outlines are prepared at the first stored parameter and kept, so later changes repeat only
  // the offset.
  if (!Prepared) Prepare();
  Build();
  return true;
}

void TOutlineContourModel::Prepare() {
  // Set even when there is no source, so that Build, which needs a prepared group, can still run
  // with an empty one.
  Prepared = TCompoundGeo::Create();
  if (!Source) return;
  weld::TGeoWelder welder;
  for (int32_t i = 0; i < Source->GetCount(); ++i) {
    const TGeoCurve* curve = Source->GetCurve(i);
    TGeoCurvePtr ready;
    if (curve->Closed) {
      // The exception is caught for each curve, so one bad outline is skipped and the rest are
      // still prepared.
      try {
        ready = welder.NormalizeCurve(curve);
      } catch (const std::exception&) {
        ready = nullptr;
      }
      if (!ready || ready->GetContourCount() == 0) continue;
      ready->Filled = true;
    } else {
      // An open path is outlined on both sides: traced there and back, it
      // encloses nothing and the offset takes it as an outer contour.
      ready = TGeoCurve::Create();
      ready->BeginUpdate(kContourMergeTol);
      for (int32_t c = 0; c < curve->GetContourCount(); ++c)
        curve->GetContour(c)->AddForwardAndBack(ready.get(), nullptr);
      ready->EndUpdate();
      if (ready->GetContourCount() == 0) continue;
      ready->Filled = false;
      // The mark tells the offset that this contour encloses no area. A path A-B-C has become
      // A-B-C-B-A, which is why it can be marked closed below like the others.
      ready->DoubledBack = true;
    }
    ready->Color = curve->Color;
    ready->Closed = true;
    Prepared->Add(std::move(ready));
  }
}

void TOutlineContourModel::Build() {
  if (!Prepared) return;
  // Dropped before any work, so a failed offset cannot leave an outline that belongs to earlier
  // parameters.
  Result = nullptr;
  TRef<TCompoundGeo> group = TCompoundGeo::Create();
  AddWorldCopies(*group, Prepared.get());
  // Traced outlines join only while their option is on. Switching it off and on again reuses them
  // without tracing anew.
  if (AutoTraceImages) AddWorldCopies(*group, TracedImages.get());
  if (AutoTraceEffects) AddWorldCopies(*group, TracedEffects.get());
  weld::TGeoWelder welder;
  TGeoCurvePtr outline;
  try {
    outline = welder.OffsetGroup(group.get(), OutlineJoinStyle(CornerStyle), Distance, kOffsetTolerance);
    if (outline && !KeepHoles) {
      TGeoCurvePtr outer = TGeoCurve::Create();
      outer->BeginUpdate(kContourMergeTol);
      // Holes are told from outer contours by the sign of their area, and only contours with a
      // positive area are kept.
      for (int32_t c = 0; c < outline->GetContourCount(); ++c)
        if (outline->GetContour(c)->GetArea() > 0) outer->AddContour(*outline->GetContour(c), nullptr);
      outer->EndUpdate();
      Result = TCompoundGeo::Create();
      // With the holes gone, a contour that stood inside one can now lie within its outer
      // neighbour, so the remaining contours are welded once more. If none is left, the result is
      // an empty group.
      outline = outer->GetContourCount() > 0 ? welder.WeldCurve(outer.get()) : nullptr;
      if (!outline) return;
    }
  } catch (const std::exception&) {
    return;
  }
  if (!outline) return;
  if (!Result) Result = TCompoundGeo::Create();
  outline->Color = UseCutColor ? kCutColorRef : static_cast<uint32_t>(SolidColor);
  // The contours inside keep their own shape; the curve is marked open so that it counts as a cut
  // line and not as an area.
  outline->Closed = false;
  Result->Add(std::move(outline));
}

TInterfaceList TOutlineContourModel::TraceCandidates(bool images) const {
  TInterfaceList found;
  for (const TRef<IInterface>& item : Items)
    WalkTree(AsLink(item), [&](TZnLink* link) {
      if (images ? IsTraceableImage(link) : IsTraceableEffect(link)) found.emplace_back(link);
    });
  return found;
}

// A kind is traced when its option is on, it has no stored outlines yet and a callback is set.
// Switching an option on does not trace by itself; this command has to follow. The outline is
// rebuilt in any case, even if nothing was traced.
void TOutlineContourModel::AutoVectorize() {
  if (AutoTraceImages && !TracedImages && TraceImages) {
    const TInterfaceList objects = TraceCandidates(true);
    if (!objects.empty()) TracedImages = TracedCopies(TraceImages(objects));
  }
  if (AutoTraceEffects && !TracedEffects && TraceEffects) {
    const TInterfaceList objects = TraceCandidates(false);
    if (!objects.empty()) TracedEffects = TracedCopies(TraceEffects(objects));
  }
  if (!Prepared) Prepare();
  Build();
}

}  // namespace zn
