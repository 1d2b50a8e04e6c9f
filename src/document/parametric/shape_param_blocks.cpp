/*
 * Keeps the slot values of the parametric shapes in step with the property lists that show and
 * edit them. Defaults appends the slots strictly in the order the header's slot enums number them,
 * so a value pushed out of turn shifts the meaning of those behind it. PublishProps turns slots
 * into property values, and ApplyProp takes one property back, clamping it or converting it to the
 * slot's unit. Where a published value is derived, such as an arrow length or a star's corner
 * radius, the two directions must change together. HandlesProp answers by ID alone, without
 * touching a slot.
 */
#include "document/parametric/shape_param_blocks.h"

#include <algorithm>
#include <cmath>

#include "document/parametric/placement_props.h"
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"

namespace zn {
namespace {

// The identity placement of the six placement slots.
void AppendPlacement(TParamStream& s) {
  // The two ones are the scales. They land in slots 2 and 3 when the placement opens the block,
  // and in slots 4 and 5 behind a base size.
  for (float v : {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f}) s.push_back(FloatSlot(v));
}

// Reads Data's value as the slot's type; a value that cannot be read leaves
// the slot alone.
void TakeFloat(TParamObj& p, int32_t slot, const TData& data, float lo = -INFINITY, float hi = INFINITY) {
  float v = 0;
  // The default limits are infinite, so a caller that passes only a lower limit leaves the top
  // open: with a limit of 0, -3 is stored as 0 and 500 as 500.
  if (data.GetFloat(v)) p.SetFloat(slot, std::clamp(v, lo, hi));
}
void TakeInt(TParamObj& p, int32_t slot, const TData& data, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX) {
  int32_t v = 0;
  if (data.GetInt(v)) p.SetInt(slot, std::clamp(v, lo, hi));
}
void TakeBool(TParamObj& p, int32_t slot, const TData& data) {
  bool v = false;
  if (data.GetBool(v)) p.SetBool(slot, v);
}

// The radii of the figures on the unit circle are their placement's scales
// (slots 2 and 3): 10145 sets both, 10146 and 10147 one each. False for
// other IDs.
bool ApplyRadius(TParamObj& p, const TData& data) {
  if (data.ID != kPropRadius && data.ID != kPropRadiusX && data.ID != kPropRadiusY) return false;
  float v = 0;
  // An unreadable value still answers true, because the ID is a radius and the caller must not go
  // on to look for it elsewhere.
  if (!data.GetFloat(v)) return true;
  // Each test shuts out only the other axis, so 10145 passes both, 10146 just this one and 10147
  // just the next.
  if (data.ID != kPropRadiusY) p.SetFloat(2, v);
  if (data.ID != kPropRadiusX) p.SetFloat(3, v);
  return true;
}
// 10145 shows radius x.
void PublishRadii(const TParamObj& p, TDataList& list, bool onlyExisting) {
  // Writing this value back sets both radii, so an ellipse with radii 3 and 2 becomes a circle of
  // radius 3.
  list.SetFloat(kPropRadius, p.GetFloat(2), onlyExisting);
  list.SetFloat(kPropRadiusX, p.GetFloat(2), onlyExisting);
  list.SetFloat(kPropRadiusY, p.GetFloat(3), onlyExisting);
}

bool IsOneOf(int32_t id, std::initializer_list<int32_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// ---- Box -------------------------------------------------------------------

TParamStream TGeoParamBox::Defaults() {
  // The base size takes slots 0 and 1 and the placement 2 to 7, which is why the loop below counts
  // from 8.
  TParamStream s{FloatSlot(1), FloatSlot(1)};
  AppendPlacement(s);
  // Slots 8 and 9 are the inner border and the corner radius; the box's own properties do not use
  // 10 to 13, but they must be filled to keep the style at 14.
  for (int i = 8; i < 14; ++i) s.push_back(FloatSlot(0));
  // Integers and flags go in as they are; only floats pass through FloatSlot.
  s.push_back(0);  // round corners
  s.push_back(1);  // scale corners
  return s;
}

void TGeoParamBox::PublishProps(TDataList& list, bool onlyExisting) const {
  list.SetInt(kPropObjKind, 10, onlyExisting);
  list.SetBool(kPropIsBox, true, onlyExisting);
  PublishPlacement(list, onlyExisting);
  list.SetFloat(kPropCornerRadius, GetFloat(kCornerRadius), onlyExisting);
  list.SetInt(kPropCornerStyle, GetInt(kCornerStyle), onlyExisting);
  list.SetBool(kPropScaleCorners, GetBool(kScaleCorners), onlyExisting);
  list.SetFloat(kPropInnerBorder, GetFloat(kInnerBorder), onlyExisting);
}

bool TGeoParamBox::HandlesProp(int32_t id) const {
  return IsPlacementPropId(id) || IsOneOf(id, {kPropCornerStyle, kPropCornerRadius, kPropScaleCorners,
                                               kPropInnerBorder});
}

bool TGeoParamBox::ApplyProp(const TData& data) {
  switch (data.ID) {
    case kPropCornerStyle:
      // Styles run from 0 to 2, so 7 is stored as 2 and -1 as 0.
      TakeInt(*this, kCornerStyle, data, 0, 2);
      return true;
    case kPropCornerRadius:
      TakeFloat(*this, kCornerRadius, data, 0);
      return true;
    case kPropScaleCorners:
      TakeBool(*this, kScaleCorners, data);
      return true;
    case kPropInnerBorder:
      TakeFloat(*this, kInnerBorder, data, 0, 1);
      return true;
    default:
      // An ID that is not the box's own is left to the placement, whose answer becomes the result.
      return ApplyPlacement(data);
  }
}

// ---- Arrow -----------------------------------------------------------------

TParamStream TGeoParamArrow::Defaults() {
  TParamStream s{FloatSlot(150), FloatSlot(80)};
  AppendPlacement(s);
  // The shaft ends 100 units along the base width of 150, at about 0.667 of it.
  const float shaft = 100.0f / 150.0f;
  // The nodes A (0, 0.25), B (0.667, 0.25), C (0.667, 0.5) and D (1, 0), then the corner radius.
  // On the 150 x 80 base this publishes a shaft length of 100, a thickness of 40, a head length of
  // 50 and a barb depth of 40.
  for (float v : {0.0f, 0.25f, shaft, 0.25f, shaft, 0.5f, 1.0f, 0.0f, 0.0f}) s.push_back(FloatSlot(v));
  s.push_back(1);  // scale corners
  s.push_back(FloatSlot(0));
  return s;
}

// ApplyProp divides by the safe sizes, so they must be positive: a width of -150 counts as 150,
// and 0 as 0.1.
float TGeoParamArrow::SafeWidth() const { return std::max(std::fabs(GetFloat(0)), 0.1f); }
float TGeoParamArrow::SafeHeight() const { return std::max(std::fabs(GetFloat(1)), 0.1f); }

void TGeoParamArrow::PublishProps(TDataList& list, bool onlyExisting) const {
  const float w = SafeWidth(), h = SafeHeight();
  const float ax = GetFloat(kNodeA), ay = GetFloat(kNodeA + 1), bx = GetFloat(kNodeB);
  const float cy = GetFloat(kNodeC + 1), dx = GetFloat(kNodeD);
  list.SetInt(kPropObjKind, 70, onlyExisting);
  list.SetBool(kPropIsArrow, true, onlyExisting);
  PublishPlacement(list, onlyExisting);
  list.SetFloat(kPropCornerRadius, GetFloat(kCornerRadius), onlyExisting);
  list.SetBool(kPropScaleCorners, GetBool(kScaleCorners), onlyExisting);
  list.SetFloat(kPropShaftLength, (bx - ax) * w, onlyExisting);
  // Node y is measured from the centre line, so the full thickness is twice that distance: 2 * 80
  // * 0.25 = 40.
  list.SetFloat(kPropShaftThickness, 2 * h * ay, onlyExisting);
  list.SetFloat(kPropHeadLength, (dx - bx) * w, onlyExisting);
  // Counts the overhang on both sides of the shaft together, hence the factor 2.
  list.SetFloat(kPropBarbDepth, 2 * h * (cy - ay), onlyExisting);
  list.SetFloat(kPropTipRadius, GetFloat(kTipRadius), onlyExisting);
}

bool TGeoParamArrow::HandlesProp(int32_t id) const {
  return IsPlacementPropId(id) || IsOneOf(id, {kPropCornerRadius, kPropScaleCorners, kPropShaftLength,
                                               kPropShaftThickness, kPropHeadLength, kPropBarbDepth,
                                               kPropTipRadius});
}

bool TGeoParamArrow::ApplyProp(const TData& data) {
  const float w = SafeWidth(), h = SafeHeight();
  float v = 0;
  // This reading serves the derived lengths; the Take functions read Data again for themselves.
  // Without a value those cases change nothing but still answer true.
  const bool hasValue = data.GetFloat(v);
  switch (data.ID) {
    case kPropCornerRadius:
      TakeFloat(*this, kCornerRadius, data, 0);
      return true;
    case kPropScaleCorners:
      TakeBool(*this, kScaleCorners, data);
      return true;
    case kPropTipRadius:
      TakeFloat(*this, kTipRadius, data, 0);
      return true;
    case kPropShaftLength:
      // The whole head moves with the end of the shaft.
      if (hasValue) {
        // At width 150 a length of 120 puts B at 0.8, so d is 0.133. C and D move by the same d, D
        // from 1 to 1.133, and the head length stays 50.
        const float d = v / w - GetFloat(kNodeB);
        for (int32_t slot : {kNodeB, kNodeC, kNodeD}) SetFloat(slot, GetFloat(slot) + d);
      }
      return true;
    case kPropShaftThickness:
      if (hasValue) {
        // At height 80 a thickness of 60 puts A's y at 0.375, so d is 0.125. Moving C by it as
        // well, from 0.5 to 0.625, keeps the barb depth.
        const float d = v / (2 * h) - GetFloat(kNodeA + 1);
        for (int32_t slot : {kNodeA + 1, kNodeB + 1, kNodeC + 1}) SetFloat(slot, GetFloat(slot) + d);
      }
      return true;
    case kPropHeadLength:
      // Only the tip moves: at width 150 a head of 75 puts D half a base width beyond B.
      if (hasValue) SetFloat(kNodeD, GetFloat(kNodeB) + v / w);
      return true;
    case kPropBarbDepth:
      // Measured from the shaft's edge: at height 80 and A's y of 0.25, a depth of 60 puts C's y
      // at 0.625.
      if (hasValue) SetFloat(kNodeC + 1, GetFloat(kNodeA + 1) + v / (2 * h));
      return true;
    default:
      return ApplyPlacement(data);
  }
}

// ---- Circle ----------------------------------------------------------------

TParamStream TGeoParamCircle::Defaults() {
  TParamStream s;
  // There is no base size, so the placement starts at slot 0 and its scales are the radii that
  // ApplyRadius sets.
  AppendPlacement(s);
  // The inner border and the start and end angles.
  for (int i = 6; i < 9; ++i) s.push_back(FloatSlot(0));
  s.push_back(1);  // closed
  return s;
}

void TGeoParamCircle::PublishProps(TDataList& list, bool onlyExisting) const {
  list.SetInt(kPropObjKind, 20, onlyExisting);
  list.SetBool(kPropIsCircle, true, onlyExisting);
  PublishPlacement(list, onlyExisting);
  PublishRadii(*this, list, onlyExisting);
  // The slots hold angles with the opposite sign: a property value of 30 is stored as -30.
  // ApplyProp negates as well, so a sign changed on one side alone would mirror the angle at each
  // round trip.
  list.SetFloat(kPropStartAngle, -GetFloat(kStartAngle), onlyExisting);
  list.SetFloat(kPropEndAngle, -GetFloat(kEndAngle), onlyExisting);
  list.SetFloat(kPropInnerBorder, GetFloat(kInnerBorder), onlyExisting);
  // Only a full-width figure can be a pie slice or an open arc.
  if (GetFloat(kInnerBorder) == 0) list.SetBool(kPropClosed, GetBool(kClosed), onlyExisting);
  list.SetBool(kPropCircleFlag, false, onlyExisting);
}

bool TGeoParamCircle::HandlesProp(int32_t id) const {
  return IsPlacementPropId(id) || IsOneOf(id, {kPropRadius, kPropRadiusX, kPropRadiusY, kPropStartAngle,
                                               kPropEndAngle, kPropInnerBorder, kPropClosed,
                                               kPropCircleExtra});
}

bool TGeoParamCircle::ApplyProp(const TData& data) {
  // The radii have no slots of their own, so they are tried before the switch.
  if (ApplyRadius(*this, data)) return true;
  float v = 0;
  const bool hasValue = data.GetFloat(v);
  switch (data.ID) {
    case kPropStartAngle:
      if (hasValue) SetFloat(kStartAngle, -v);
      return true;
    case kPropEndAngle:
      if (hasValue) SetFloat(kEndAngle, -v);
      return true;
    case kPropInnerBorder:
      TakeFloat(*this, kInnerBorder, data);
      return true;
    case kPropClosed:
      TakeBool(*this, kClosed, data);
      return true;
    default:
      return ApplyPlacement(data);
  }
}

// ---- Spiral ----------------------------------------------------------------

TParamStream TGeoParamSpiral::Defaults() {
  TParamStream s;
  AppendPlacement(s);
  // The inner radius and band width are measured on the unit circle; the placement's scales
  // enlarge them.
  s.push_back(FloatSlot(0.01f));
  s.push_back(FloatSlot(0.05f));
  s.push_back(4);
  s.push_back(0);  // Archimedean
  s.push_back(1);  // closed
  return s;
}

void TGeoParamSpiral::PublishProps(TDataList& list, bool onlyExisting) const {
  list.SetInt(kPropObjKind, 60, onlyExisting);
  list.SetBool(kPropIsSpiral, true, onlyExisting);
  PublishPlacement(list, onlyExisting);
  list.SetFloat(kPropInnerRadius, GetFloat(kInnerRadius), onlyExisting);
  list.SetFloat(kPropBandWidth, GetFloat(kBandWidth), onlyExisting);
  list.SetInt(kPropTurns, GetInt(kTurns), onlyExisting);
  list.SetBool(kPropLogarithmic, GetBool(kLogarithmic), onlyExisting);
  list.SetBool(kPropClosed, GetBool(kClosed), onlyExisting);
}

bool TGeoParamSpiral::HandlesProp(int32_t id) const {
  return IsPlacementPropId(id) || IsOneOf(id, {kPropClosed, kPropInnerRadius, kPropBandWidth, kPropTurns,
                                               kPropLogarithmic});
}

bool TGeoParamSpiral::ApplyProp(const TData& data) {
  switch (data.ID) {
    case kPropClosed:
      TakeBool(*this, kClosed, data);
      return true;
    case kPropInnerRadius:
      TakeFloat(*this, kInnerRadius, data, 0);
      return true;
    case kPropBandWidth:
      // An edit cannot make the band vanish: 0 is stored as 0.01, and 0.8 as 0.5.
      TakeFloat(*this, kBandWidth, data, 0.01f, 0.5f);
      return true;
    case kPropTurns:
      // At least one turn must remain, since TGeoShapeMaker's spirals are null without a positive
      // number of turns.
      TakeInt(*this, kTurns, data, 1, 99);
      return true;
    case kPropLogarithmic:
      TakeBool(*this, kLogarithmic, data);
      return true;
    default:
      return ApplyPlacement(data);
  }
}

// ---- Star ------------------------------------------------------------------

TParamStream TGeoParamStar::Defaults() {
  TParamStream s;
  AppendPlacement(s);
  s.push_back(1);  // star
  s.push_back(FloatSlot(0.4f));
  s.push_back(FloatSlot(0));
  s.push_back(5);
  s.push_back(0);  // seed
  // The outer corner radius comes before the inner one, both in unit-circle measure.
  s.push_back(FloatSlot(0));
  s.push_back(FloatSlot(0));
  s.push_back(1);  // scale corners
  return s;
}

float TGeoParamStar::RadiusScale() const { return std::hypot(GetFloat(2), GetFloat(3)); }

float TGeoParamStar::CornerFromLength(float length) const {
  // An almost vanishing figure takes the length as about 0 rather than
  // dividing by nothing.
  const float r = RadiusScale();
  // With radii 3 and 4 a length of 10 is stored as 2, which PublishProps multiplies by 5 to show
  // 10 again. A negative length becomes 0.
  return std::max(r < 1e-6f ? length * r : length / r, 0.0f);
}

void TGeoParamStar::PublishProps(TDataList& list, bool onlyExisting) const {
  const int32_t mode = GetInt(kMode);
  const float r = RadiusScale();
  // ApplyProp stores a mode without limits, so the range is checked here. The sum below relies on
  // the three flag IDs being consecutive; mode 3 would reach the spiral's flag.
  if (mode >= 0 && mode <= 2) {
    list.SetInt(kPropObjKind, 30 + 10 * mode, onlyExisting);
    list.SetBool(kPropIsPolygon + mode, true, onlyExisting);
  }
  PublishPlacement(list, onlyExisting);
  list.SetInt(kPropPoints, GetInt(kPoints), onlyExisting);
  list.SetInt(kPropStarMode, mode, onlyExisting);
  PublishRadii(*this, list, onlyExisting);
  list.SetFloat(kPropCornerRadius, GetFloat(kOuterCornerRadius) * r, onlyExisting);
  list.SetBool(kPropScaleCorners, GetBool(kScaleCorners), onlyExisting);
  // Values left out for the current mode stay in their slots, so going to polygon and back to star
  // brings the old inner ratio back.
  if (mode == 1 || mode == 2) {
    list.SetFloat(kPropInnerRatio, GetFloat(kInnerRatio), onlyExisting);
    list.SetFloat(kPropInnerCornerRadius, GetFloat(kInnerCornerRadius) * r, onlyExisting);
  }
  if (mode == 2) {
    list.SetFloat(kPropChaosAmount, GetFloat(kChaosAmount), onlyExisting);
    list.SetInt(kPropChaosSeed, GetInt(kChaosSeed), onlyExisting);
  }
}

bool TGeoParamStar::HandlesProp(int32_t id) const {
  return IsPlacementPropId(id) ||
         IsOneOf(id, {kPropRadius, kPropRadiusX, kPropRadiusY, kPropInnerCornerRadius, kPropPoints,
                      kPropChaosAmount, kPropCornerRadius, kPropScaleCorners, kPropInnerRatio, kPropChaosSeed,
                      kPropStarMode});
}

bool TGeoParamStar::ApplyProp(const TData& data) {
  if (ApplyRadius(*this, data)) return true;
  float v = 0;
  const bool hasValue = data.GetFloat(v);
  switch (data.ID) {
    case kPropInnerCornerRadius:
      // The length is converted with the radii of this moment. A later radius edit keeps the
      // stored ratio and so changes the published length, which makes the order of such edits
      // matter.
      if (hasValue) SetFloat(kInnerCornerRadius, CornerFromLength(v));
      return true;
    case kPropCornerRadius:
      if (hasValue) SetFloat(kOuterCornerRadius, CornerFromLength(v));
      return true;
    case kPropPoints:
      // Fewer than 2 points are stored as 2; there is no upper limit here.
      TakeInt(*this, kPoints, data, 2);
      return true;
    case kPropChaosAmount:
      TakeFloat(*this, kChaosAmount, data, 0, 1);
      return true;
    case kPropScaleCorners:
      TakeBool(*this, kScaleCorners, data);
      return true;
    case kPropInnerRatio:
      // The lower limit keeps the inner ratio above 0: an edit to 0 is stored as 0.01.
      TakeFloat(*this, kInnerRatio, data, 0.01f);
      return true;
    case kPropChaosSeed:
      TakeInt(*this, kChaosSeed, data);
      return true;
    case kPropStarMode:
      TakeInt(*this, kMode, data);
      return true;
    default:
      return ApplyPlacement(data);
  }
}

}  // namespace zn
