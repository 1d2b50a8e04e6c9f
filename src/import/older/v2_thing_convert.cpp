// The things of an older-version page as document objects.
#include <cmath>
#include <memory>
#include <numbers>

#include "curves/base_curve.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/parametric/geo_arrow.h"
#include "document/parametric/geo_box.h"
#include "document/parametric/geo_circle.h"
#include "document/parametric/geo_star.h"
#include "document/parametric/shape_param_blocks.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_kinds.h"
#include "geometry/fill/fill_style.h"
#include "images/image_loader.h"
#include "images/zn_image_shape.h"
#include "import/emf/emf_state.h"
#include "import/older/v2_convert_parts.h"
#include "import/older/zn2_loader.h"

namespace zn {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// Curves are built merging points closer than this.
constexpr float kCurveMinDist = 1e-6f;
// Sweeps this close to none or to a full turn make a full circle.
constexpr float kFullSweepTol = 0.001f;
// The base size of an older box.
constexpr float kBoxBase = 100;
// The first slot of a warp's own values.
constexpr int32_t kFirstWarpValue = 8;
// The colour mode of a warp whose curves keep their own colours.
constexpr int16_t kV2OwnColors = -1;

TPoint2D PointOf(const TV2CurvePoint& p) { return {p.X, p.Y}; }

// The contours of a point list: a control point (kind 3) makes a quadratic
// piece whose ends are its neighbours, or the midpoints towards
// neighbouring control points; a contour ending in one closes to its start.
std::unique_ptr<TBaseCurve> CurveOfPoints(const std::vector<TV2CurvePoint>& points, bool closed) {
  auto curve = std::make_unique<TBaseCurve>();
  curve->Closed = closed;
  curve->BeginUpdate(kCurveMinDist);
  const size_t n = points.size();
  TPoint2D start;
  for (size_t i = 0; i < n; ++i) {
    const TPoint2D p = PointOf(points[i]);
    const int16_t kind = i == 0 ? static_cast<int16_t>(kV2ContourStart) : points[i].Kind;
    const bool lastOfContour = i + 1 == n || points[i + 1].Kind == kV2ContourStart;
    if (kind == kV2ContourStart) {
      curve->EndContour(closed);
      start = p;
      curve->AddPoint(p);
    } else if (kind == kV2Control) {
      curve->AddPoint(p, 1);
      if (lastOfContour) {
        // Closed contours come back to their start through the control.
        if (!closed) curve->AddPoint(start);
      } else if (points[i + 1].Kind == kV2Control) {
        curve->AddPoint(VecMix(p, PointOf(points[i + 1]), 0.5f));
      }
    } else {
      curve->AddPoint(p);
    }
  }
  curve->EndContour(closed);
  curve->EndUpdate();
  return curve;
}

// The curve object of a point list, placed by Placement and filled with
// Color.
TRef<TZnLink> CurveObject(const TV2CurveData& thing, const TAffineMatrix& placement, uint32_t color) {
  if (thing.Points.size() < 2) return nullptr;
  for (const TV2CurvePoint& p : thing.Points)
    if (!V2Usable(p.X) || !V2Usable(p.Y)) return nullptr;
  std::unique_ptr<TBaseCurve> curve = CurveOfPoints(thing.Points, thing.Closed);
  curve->SetMatrix(placement);
  const std::unique_ptr<TFillStyle> fill = V2FillOf(color);
  curve->Color = fill->GetFillRef();
  return NewCurveObject(std::move(curve), fill.get());
}

TRef<TZnLink> CurveObject(const TV2CurveData& thing) {
  return CurveObject(thing, TZn2Loader::PlacementOf(thing.Placement), thing.Color);
}

TRef<TZnLink> ShapeObject(TRef<TGeoShape> shape, const TAffineMatrix& placement, const Tv2ThingData& thing,
                          bool outline) {
  static_cast<TPlacedParamObj*>(shape->GetParams())->SetPlacement(placement);
  const std::unique_ptr<TFillStyle> fill = V2FillOf(thing.Color);
  if (outline) fill->SetParam(kLineStyleSlot, 1);
  return NewSimpleShape(std::move(shape), fill.get());
}

TRef<TZnLink> BoxObject(const TV2BlockData& thing) {
  if (!V2Usable(thing.A) || !V2Usable(thing.B)) return nullptr;
  auto box = MakeRef<TGeoBox>();
  TGeoParamObj& p = *box->GetParams();
  p.SetFloat(0, kBoxBase);
  p.SetFloat(1, kBoxBase);
  p.SetFloat(TGeoParamBox::kCornerRadius, thing.A * kBoxBase);
  p.SetFloat(TGeoParamBox::kInnerBorder, thing.B == 1 ? 0 : 2 * thing.B);
  return ShapeObject(std::move(box), TZn2Loader::PlacementOf(thing.Placement), thing, thing.Outline);
}

TRef<TZnLink> CircleObject(const TV2CircleData& thing) {
  if (!V2Usable(thing.Start) || !V2Usable(thing.Sweep) || !V2Usable(thing.Ring)) return nullptr;
  float sweep = thing.Sweep;
  if (std::fabs(sweep - kTwoPi) < kFullSweepTol || std::fabs(sweep) < kFullSweepTol)
    sweep = 0;
  else if (sweep >= kTwoPi)
    sweep -= kTwoPi;
  else if (sweep < -kTwoPi)
    sweep += kTwoPi;
  const float start = thing.Start < 0 ? thing.Start + kTwoPi : thing.Start;
  auto circle = MakeRef<TGeoCircle>();
  TGeoParamObj& p = *circle->GetParams();
  p.SetFloat(TGeoParamCircle::kInnerBorder, thing.Ring == 1 ? 0 : thing.Ring * 0.5f);
  p.SetFloat(TGeoParamCircle::kStartAngle, start);
  p.SetFloat(TGeoParamCircle::kEndAngle, start + sweep);
  const float radius = thing.Placement.Width / 2;
  TAffineMatrix toRadius;
  AffineScaleOffset(toRadius, radius, radius, 0, 0);
  return ShapeObject(std::move(circle), AffineConcat(toRadius, TZn2Loader::PlacementOf(thing.Placement)), thing,
                     false);
}

TRef<TZnLink> StarObject(const TV2SpikeData& thing) {
  if (!V2Usable(thing.A) || !V2Usable(thing.B)) return nullptr;
  auto star = MakeRef<TGeoStar>();
  TGeoParamObj& p = *star->GetParams();
  p.SetInt(TGeoParamStar::kMode, thing.B > 0 ? 2 : 1);
  p.SetFloat(TGeoParamStar::kInnerRatio, thing.A);
  p.SetFloat(TGeoParamStar::kChaosAmount, thing.B);
  p.SetInt(TGeoParamStar::kPoints, thing.C);
  p.SetInt(TGeoParamStar::kPoints + 1, thing.D);
  p.SetFloat(TGeoParamStar::kPoints + 2, 0);
  p.SetFloat(TGeoParamStar::kPoints + 3, 0);
  const float halfW = thing.Placement.Width / 2, halfH = thing.Placement.Height / 2;
  TAffineMatrix toBox;
  AffineScaleOffset(toBox, halfW, halfH, halfW, halfH);
  return ShapeObject(std::move(star), AffineConcat(toBox, TZn2Loader::PlacementOf(thing.Placement)), thing, false);
}

TRef<TZnLink> ArrowObject(const TV2ArrowData& thing) {
  const std::array<float, 8>& v = thing.Points;
  const float length = std::fabs(v[6]);
  const float halfWidth = std::max(std::fabs(v[1]), std::fabs(v[5]));
  // An arrow of no length or width has no shape to scale its nodes by.
  if (!V2Usable(length) || !V2Usable(halfWidth) || length == 0 || halfWidth == 0) return nullptr;
  auto arrow = MakeRef<TGeoArrow>();
  TGeoParamObj& p = *arrow->GetParams();
  p.SetFloat(0, length);
  p.SetFloat(1, 2 * halfWidth);
  for (int32_t k = 0; k < 4; ++k) {
    p.SetFloat(TGeoParamArrow::kNodeA + 2 * k, v[2 * k] / length);
    p.SetFloat(TGeoParamArrow::kNodeA + 2 * k + 1, v[2 * k + 1] / (2 * halfWidth));
  }
  p.SetFloat(TGeoParamArrow::kCornerRadius, 0);
  TAffineMatrix placement = TZn2Loader::PlacementOf(thing.Placement);
  const TPoint2D origin = thing.Placement.Place({0, -halfWidth});
  placement.DX = origin.X;
  placement.DY = origin.Y;
  return ShapeObject(std::move(arrow), placement, thing, false);
}

TRef<TZnLink> PictureObject(const TV2PicBoxData& thing) {
  TLoadedImage loaded;
  const bool ok = thing.Embedded ? TRawImageLoader::LoadFromBytes(thing.Image, thing.FileName, loaded)
                                 : TRawImageLoader::LoadFromFile(thing.FileName, loaded);
  if (!ok || !loaded.Image) return nullptr;
  TRef<TznImageShape> obj = NewImageObject(loaded);
  obj->GetPicData().SetPlacement(TZn2Loader::PlacementOf(thing.Placement));
  obj->ResetClipCurve();
  obj->GetPicData().ClearChangeMasks();
  return obj;
}

// The warp of an older warp thing with its values, or null for a kind
// without a counterpart. The values fill the block from slot 8 on, the
// flag byte the slot after them.
TRef<TWarpShape> WarpOf(const TV2WarpData& thing) {
  int32_t type = 0;
  bool flagged = false;
  switch (thing.Type) {
    case kV2CircleWarp: type = kWarpCircleType, flagged = true; break;
    case kV2SkirtWarp: type = kWarpSkirtType; break;
    case kV2TrapWarp: type = kWarpTrapType; break;
    case kV2FlagWarp: type = kWarpFlagType, flagged = true; break;
    default: return nullptr;
  }
  for (const float v : thing.Values)
    if (!V2Usable(v)) return nullptr;
  TRef<TWarpShape> warp = NewWarpOfType(type);
  auto& block = static_cast<TWarpParamObj&>(*warp->GetParams());
  block.SetFloat(0, kWarpBoxSize);
  block.SetFloat(1, kWarpBoxSize);
  int32_t slot = kFirstWarpValue;
  for (const float v : thing.Values) block.SetFloat(slot++, v);
  if (flagged) block.SetBool(slot, thing.Flag);
  block.SetFrame(TZn2Loader::PlacementOf(thing.Placement));
  warp->SetSource(MakeWarpFrameSource(TRect2D{0, 0, kWarpBoxSize, kWarpBoxSize}, TAffineMatrix{}));
  return warp;
}

// A warp group bending the warp's curves. Their placements lie in the box
// of the warp; a trapezoid warp's curves were drawn at half that size.
TRef<TZnLink> WarpObject(const TV2WarpData& thing) {
  if (thing.Curves.empty()) return nullptr;
  TRef<TWarpShape> warp = WarpOf(thing);
  if (!warp) return nullptr;
  auto group = MakeRef<TznWarpGroup>();
  TAffineMatrix scale;
  if (thing.Type == kV2TrapWarp) AffineScaleOffset(scale, 2, 2, 0, 0);
  for (const std::unique_ptr<TV2CurveData>& source : thing.Curves) {
    if (!V2Usable(source->Placement)) continue;
    const uint32_t color = thing.ColorMode == kV2OwnColors ? source->Color : thing.Color;
    TRef<TZnLink> curve =
        CurveObject(*source, AffineConcat(TZn2Loader::PlacementOf(source->Placement), scale), color);
    if (!curve) continue;
    curve->ChangeStatus({sfWarpChild}, true, false);
    group->AddChild(curve.Detach(), -1, false);
  }
  if (group->GetChildCount() == 0) return nullptr;
  group->State->SetWarpShape(warp);
  warp->Update();
  // The children bend through the new warp from their first drawing on.
  group->ModifyChildrenStatus({lsInvalidWarpGeo}, true, true, false);
  return group;
}

}  // namespace

std::unique_ptr<TFillStyle> V2FillOf(uint32_t colorRef) {
  std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(nullptr);
  style->SetParam(kFillRefSlot, EmfColorToFill(colorRef));
  return style;
}

bool V2Usable(float v) { return std::fabs(v) <= kV2MaxMagnitude; }  // false for NaN

bool V2Usable(const TV2Placement& p) {
  for (const float v : {p.ShearX, p.ShearY, p.Angle, p.X, p.Y, p.ScaleX, p.ScaleY, p.Width, p.Height})
    if (!V2Usable(v)) return false;
  return true;
}

TRef<TZnLink> TZn2Loader::ConvertThing(const Tv2ThingData& thing) const {
  if (!V2Usable(thing.Placement)) return nullptr;
  switch (thing.Type) {
    case kV2Curve:
    case kV2TextPath:  // its path
      return CurveObject(static_cast<const TV2CurveData&>(thing));
    case kV2Block:
      return BoxObject(static_cast<const TV2BlockData&>(thing));
    case kV2Circle:
      return CircleObject(static_cast<const TV2CircleData&>(thing));
    case kV2Spike:
      return StarObject(static_cast<const TV2SpikeData&>(thing));
    case kV2Arrow:
      return ArrowObject(static_cast<const TV2ArrowData&>(thing));
    case kV2PicBox:
      return PictureObject(static_cast<const TV2PicBoxData&>(thing));
    case kV2Text:
      return V2TextObject(static_cast<const TV2TextData&>(thing), fonts_);
    case kV2CircleWarp:
    case kV2SkirtWarp:
    case kV2TrapWarp:
    case kV2FlagWarp:
      return WarpObject(static_cast<const TV2WarpData&>(thing));
    default:
      return nullptr;
  }
}

}  // namespace zn
