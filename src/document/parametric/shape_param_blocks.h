#pragma once
// The parameter blocks of the five parametric shapes. Box and arrow keep a
// base size (slots 0 and 1) before their placement (slots 2 to 7), which a
// width or height edit changes instead of the scale; circle, spiral and star
// are built on the unit circle, their placement in slots 0 to 5, so that
// their scales are their radii. Each block publishes the shape's object-kind
// code (100176), its shape flag, its placement and its own properties, and
// applies property edits with their limits.
#include <cstdint>

#include "document/parametric/geo_param_obj.h"

namespace zn {

// Property IDs of the shape blocks.
enum : int32_t {
  kPropObjKind = 100176,
  kPropRadius = 10145,  // sets both radii
  kPropRadiusX = 10146,
  kPropRadiusY = 10147,
  kPropCornerStyle = 10148,
  kPropInnerCornerRadius = 10160,
  kPropPoints = 10163,
  kPropChaosAmount = 10165,
  kPropStartAngle = 10166,
  kPropEndAngle = 10167,
  kPropCircleFlag = 10168,
  kPropCornerRadius = 100158,
  kPropScaleCorners = 100159,
  kPropInnerBorder = 100160,
  kPropClosed = 100161,
  kPropCircleExtra = 100162,
  kPropInnerRadius = 100163,
  kPropBandWidth = 100164,
  kPropTurns = 100165,
  kPropLogarithmic = 100166,
  kPropInnerRatio = 100168,
  kPropChaosSeed = 100169,
  kPropStarMode = 100170,
  kPropShaftLength = 100171,
  kPropShaftThickness = 100172,
  kPropHeadLength = 100173,
  kPropBarbDepth = 100174,
  kPropIsBox = 100346,
  kPropIsCircle = 100347,
  kPropIsPolygon = 100348,
  kPropIsStar = 100349,
  kPropIsChaosStar = 100350,
  kPropIsSpiral = 100351,
  kPropIsArrow = 100352,
  kPropTipRadius = 100405,
};

// A block with a base size in slots 0 and 1 that size edits change.
class TBaseSizedParamObj : public TPlacedParamObj {
 public:
  using TPlacedParamObj::TPlacedParamObj;
  int32_t PlacementSlot() const override { return 2; }

 protected:
  float BaseWidth() const override { return GetFloat(0); }
  float BaseHeight() const override { return GetFloat(1); }
  bool ScalesBase() const override { return true; }
};

class TGeoParamBox final : public TGeoParamBlock<TGeoParamBox, TBaseSizedParamObj, 10, 16> {
 public:
  enum : int32_t { kInnerBorder = 8, kCornerRadius = 9, kCornerStyle = 14, kScaleCorners = 15 };
  static TParamStream Defaults();
  void PublishProps(TDataList& list, bool onlyExisting) const override;
  bool HandlesProp(int32_t id) const override;
  bool ApplyProp(const TData& data) override;
};

class TGeoParamArrow final : public TGeoParamBlock<TGeoParamArrow, TBaseSizedParamObj, 11, 19> {
 public:
  // Nodes A to D as (x, y) from slot 8: x a fraction of the base width from
  // the tail, y of the base height from the centre line.
  enum : int32_t { kNodeA = 8, kNodeB = 10, kNodeC = 12, kNodeD = 14 };
  enum : int32_t { kCornerRadius = 16, kScaleCorners = 17, kTipRadius = 18 };
  static TParamStream Defaults();
  void PublishProps(TDataList& list, bool onlyExisting) const override;
  bool HandlesProp(int32_t id) const override;
  bool ApplyProp(const TData& data) override;

 private:
  // The base size as the derived lengths use it: at least 0.1 each way.
  float SafeWidth() const;
  float SafeHeight() const;
};

// A figure built on the unit circle: its scales are its radii, so its width
// and height are twice those.
class TUnitCircleParamObj : public TPlacedParamObj {
 public:
  using TPlacedParamObj::TPlacedParamObj;

 protected:
  float BaseWidth() const override { return 2; }
  float BaseHeight() const override { return 2; }
};

class TGeoParamCircle final : public TGeoParamBlock<TGeoParamCircle, TUnitCircleParamObj, 20, 10> {
 public:
  enum : int32_t { kInnerBorder = 6, kStartAngle = 7, kEndAngle = 8, kClosed = 9 };
  static TParamStream Defaults();
  void PublishProps(TDataList& list, bool onlyExisting) const override;
  bool HandlesProp(int32_t id) const override;
  bool ApplyProp(const TData& data) override;
};

class TGeoParamSpiral final : public TGeoParamBlock<TGeoParamSpiral, TUnitCircleParamObj, 21, 11> {
 public:
  enum : int32_t { kInnerRadius = 6, kBandWidth = 7, kTurns = 8, kLogarithmic = 9, kClosed = 10 };
  static TParamStream Defaults();
  void PublishProps(TDataList& list, bool onlyExisting) const override;
  bool HandlesProp(int32_t id) const override;
  bool ApplyProp(const TData& data) override;
};

class TGeoParamStar final : public TGeoParamBlock<TGeoParamStar, TUnitCircleParamObj, 30, 14> {
 public:
  enum : int32_t {
    kMode = 6,  // 0 polygon, 1 star, 2 chaos
    kInnerRatio = 7,
    kChaosAmount = 8,
    kPoints = 9,
    kChaosSeed = 10,
    kOuterCornerRadius = 11,
    kInnerCornerRadius = 12,
    kScaleCorners = 13,
  };
  static TParamStream Defaults();
  void PublishProps(TDataList& list, bool onlyExisting) const override;
  bool HandlesProp(int32_t id) const override;
  bool ApplyProp(const TData& data) override;

 private:
  // The corner radii are kept on the unit circle: lengths are these times
  // R = Hypot(radius x, radius y).
  float RadiusScale() const;
  float CornerFromLength(float length) const;
};

}  // namespace zn
