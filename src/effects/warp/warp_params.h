#pragma once
// The parameter blocks of the seven envelope warps. Six of them begin with
// the eight slots of a size block (base width and height, then the frame:
// angle, skew, scale x, scale y, origin x, origin y); the Coons patch block
// keeps only the six frame slots at its start. The frame is the object
// matrix that places the warp's output in the document. Each block also
// publishes and takes its own properties.
#include <cstdint>

#include "document/parametric/geo_param_obj.h"

namespace zn {

// Property ids of the warps.
enum : int32_t {
  kPropWarpObjKind = 100176,
  kPropIsCircleWarp = 100363,
  kPropIsCoonsWarp = 100364,
  kPropIsFlagWarp = 100365,
  kPropIsSkirtWarp = 100367,
  kPropIsWaveWarp = 100369,
  kPropRingFactor = 100407,
  kPropCircleStartAngle = 100408,
  kPropCircleSpread = 100409,
  kPropWarpFlip = 100410,  // the circle's flip, the wave's vertical switch
  kPropCoonsBezier = 100411,
  kPropSkirtTopRise = 100412,
  kPropSkirtBottomRise = 100413,
  kPropSkirtHeight = 100414,
  kPropWaveLength = 100415,
  kPropWaveAmplitude = 100416,
  kPropCoonsPreset = 100417,
  kPropCircleOuterRadius = 100418,
  kPropCircleInnerRadius = 100419,
};

// Type IDs of the blocks; they name the warp kind in stored states.
enum : int32_t {
  kWarpCircleType = 40,
  kWarpSkirtType = 41,
  kWarpFlagType = 42,
  kWarpTrapType = 43,
  kWarpCoonsType = 44,
  kWarpWaveType = 45,
  kWarpPerspType = 46,
};

class TWarpParamObj : public TPlacedParamObj {
 public:
  using TPlacedParamObj::TPlacedParamObj;

  int32_t PlacementSlot() const override { return 2; }
  void GetFrame(TAffineMatrix& m) const { GetPlacement(m); }
  void SetFrame(const TAffineMatrix& m) { SetPlacement(m); }
  void SetOrigin(const TPoint2D& p);

  // The object kind the warp group shows (510 to 570).
  virtual int32_t KindCode() const = 0;
  // Kind code, the block's own switch property, placement, own properties.
  void PublishProps(TDataList& list, bool onlyExisting) const override;
  bool HandlesProp(int32_t id) const override;
  bool ApplyProp(const TData& data) override;

 protected:
  // The Boolean property only this kind publishes; 0 for none.
  virtual int32_t SwitchProp() const { return 0; }
  virtual void PublishOwn(TDataList& /*list*/, bool /*onlyExisting*/) const {}
  virtual bool HandlesOwn(int32_t /*id*/) const { return false; }
  virtual bool ApplyOwn(const TData& /*data*/) { return false; }
};

// Blocks whose placement properties scale the base size in slots 0 and 1.
class TWarpBasedParamObj : public TWarpParamObj {
 public:
  using TWarpParamObj::TWarpParamObj;

 protected:
  float BaseWidth() const override { return GetFloat(0); }
  float BaseHeight() const override { return GetFloat(1); }
};

class TGeoParamWarpCircle final
    : public TGeoParamBlock<TGeoParamWarpCircle, TWarpParamObj, kWarpCircleType, 14> {
 public:
  enum : int32_t { kRadius = 9, kRing = 10, kStart = 11, kSpread = 12, kFlip = 13 };
  static TParamStream Defaults();
  int32_t KindCode() const override { return 510; }
  void SetFloatEntry(int32_t index, float value) { SetFloat(index, value); }
  void SetBoolEntry(int32_t index, bool value) { SetBool(index, value); }
  float InnerRadius() const { return GetFloat(kRadius) - 200 * GetFloat(kRing); }

 protected:
  int32_t SwitchProp() const override { return kPropIsCircleWarp; }
  void PublishOwn(TDataList& list, bool onlyExisting) const override;
  bool HandlesOwn(int32_t id) const override;
  bool ApplyOwn(const TData& data) override;
};

class TGeoParamWarpSkirt final
    : public TGeoParamBlock<TGeoParamWarpSkirt, TWarpBasedParamObj, kWarpSkirtType, 11> {
 public:
  enum : int32_t { kTopRise = 8, kBottomRise = 9, kHeight = 10 };
  static TParamStream Defaults();
  int32_t KindCode() const override { return 550; }

 protected:
  int32_t SwitchProp() const override { return kPropIsSkirtWarp; }
  void PublishOwn(TDataList& list, bool onlyExisting) const override;
  bool HandlesOwn(int32_t id) const override;
  bool ApplyOwn(const TData& data) override;
};

class TGeoParamWarpFlag final : public TGeoParamBlock<TGeoParamWarpFlag, TWarpParamObj, kWarpFlagType, 17> {
 public:
  // Slots 8 to 11: heights of the top nodes above y = 0; 12 to 15: y of the
  // bottom nodes; 16: quadratic (smooth) edges.
  enum : int32_t { kTop = 8, kBottom = 12, kSmooth = 16 };
  static TParamStream Defaults();
  int32_t KindCode() const override { return 530; }

 protected:
  int32_t SwitchProp() const override { return kPropIsFlagWarp; }
};

class TGeoParamWarpTrap final : public TGeoParamBlock<TGeoParamWarpTrap, TWarpBasedParamObj, kWarpTrapType, 12> {
 public:
  enum : int32_t { kWidth = 8, kShift = 9, kLeftHeight = 10, kRightHeight = 11 };
  static TParamStream Defaults();
  int32_t KindCode() const override { return 560; }
};

class TGeoParamWarpCoon final : public TGeoParamBlock<TGeoParamWarpCoon, TWarpParamObj, kWarpCoonsType, 31> {
 public:
  // Slots 6 to 29: the twelve points P0 to P11 (x, y); 30: Bezier mode.
  enum : int32_t { kPoints = 6, kMode = 30 };
  static TParamStream Defaults();
  int32_t PlacementSlot() const override { return 0; }
  int32_t KindCode() const override { return 520; }
  TPoint2D GetPoint(int32_t i) const { return {GetFloat(kPoints + 2 * i), GetFloat(kPoints + 2 * i + 1)}; }
  void SetPoint(int32_t i, const TPoint2D& p);
  // Slot 30 := 1 (the points are control points) or 0 (they lie on the
  // edges); nothing when it holds that value already.
  void SetMode(bool bezier);

 protected:
  int32_t SwitchProp() const override { return kPropIsCoonsWarp; }
  void PublishOwn(TDataList& list, bool onlyExisting) const override;
  bool HandlesOwn(int32_t id) const override;
  bool ApplyOwn(const TData& data) override;
};

class TGeoParamWarpWave final : public TGeoParamBlock<TGeoParamWarpWave, TWarpBasedParamObj, kWarpWaveType, 11> {
 public:
  enum : int32_t { kLength = 8, kAmplitude = 9, kVertical = 10 };
  static TParamStream Defaults();
  int32_t KindCode() const override { return 570; }

 protected:
  int32_t SwitchProp() const override { return kPropIsWaveWarp; }
  void PublishOwn(TDataList& list, bool onlyExisting) const override;
  bool HandlesOwn(int32_t id) const override;
  bool ApplyOwn(const TData& data) override;
};

class TGeoParamWarpPersp final : public TGeoParamBlock<TGeoParamWarpPersp, TWarpParamObj, kWarpPerspType, 16> {
 public:
  // Slots 8 to 15: the corners Q0 (top left) to Q3 (bottom right).
  enum : int32_t { kCorners = 8 };
  static TParamStream Defaults();
  int32_t KindCode() const override { return 540; }
  TPoint2D GetCorner(int32_t i) const { return {GetFloat(kCorners + 2 * i), GetFloat(kCorners + 2 * i + 1)}; }
};

// Loads Coons patch preset Index into Block's points (1 and any index above
// the last: the plain box; nothing for 0 and below).
void LoadCoonsPreset(TGeoParamWarpCoon& block, int32_t index);

}  // namespace zn
