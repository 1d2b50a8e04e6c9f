#pragma once
// TGeoParamObj: the parameter block of parametric shapes and object states.
// Every block knows its type ID, its slot count and its defaults; a new
// block holds its defaults. TPlacedParamObj adds the six placement slots
// (angle, skew, scale x, scale y, origin x, origin y, in that order from
// a block-given first slot) from which the placement matrix is built.
#include <bit>
#include <cstdint>
#include <memory>

#include "foundation/data/param_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TData;
class TDataList;

// The slot image of a single.
inline int32_t FloatSlot(float value) { return std::bit_cast<int32_t>(value); }

class TGeoParamObj : public TParamObj {
 public:
  TGeoParamObj(int32_t typeID, int32_t count) : TParamObj(typeID, count) {}

  virtual int32_t GetTypeID() const { return 0; }
  virtual int32_t GetSlotCount() const { return 0; }
  // Clone, typed: a block of this block's own class.
  std::unique_ptr<TGeoParamObj> CloneBlock() const;
};

// The blocks of this folder: type ID, slot count, defaults from the class's
// static Defaults(), and Clone of the class itself.
template <class TBlock, class TBase, int32_t kType, int32_t kSlots>
class TGeoParamBlock : public TBase {
 public:
  static constexpr int32_t kTypeID = kType;
  static constexpr int32_t kSlotCount = kSlots;

  TGeoParamBlock() : TBase(kType, kSlots) { this->Slots = TBlock::Defaults(); }
  int32_t GetTypeID() const override { return kType; }
  int32_t GetSlotCount() const override { return kSlots; }
  void GetDefaultValues(TParamStream& values) const override { values = TBlock::Defaults(); }
  std::unique_ptr<TParamObj> Clone() const override {
    auto copy = std::make_unique<TBlock>();
    copy->Assign(*this);
    copy->CopyExtras(static_cast<const TBlock&>(*this));
    return copy;
  }
  // Fields beyond the slots that a clone keeps; none by default.
  void CopyExtras(const TBlock&) {}
};

// A block with a placement and the properties that publish and edit it.
class TPlacedParamObj : public TGeoParamObj {
 public:
  TPlacedParamObj(int32_t typeID, int32_t count) : TGeoParamObj(typeID, count) {}

  // The index of the angle slot; the five others follow it.
  virtual int32_t PlacementSlot() const { return 0; }
  void GetPlacement(TAffineMatrix& m) const;
  // Whether the placement holds only finite numbers. A reader refuses a
  // block read from outside bytes without one: NaN and infinity place
  // nothing and would reach the object's bounds, effects and output.
  bool PlacementIsFinite() const;
  // Decomposes M into the placement slots (scale x, scale y, angle, skew,
  // then the origin).
  void SetPlacement(const TAffineMatrix& m);
  float GetValue(int32_t index) const { return GetFloat(index); }
  void SetValue(int32_t index, float value) { SetFloat(index, value); }
  TPoint2D GetOrigin() const;

  // The block's properties: kind code, shape flag, placement, its own.
  virtual void PublishProps(TDataList& list, bool onlyExisting) const = 0;
  virtual bool HandlesProp(int32_t id) const = 0;
  // False for an ID the block does not take; a value the ID's type cannot
  // be read as changes nothing but is still handled.
  virtual bool ApplyProp(const TData& data) = 0;

 protected:
  // The base size the placement properties scale: 1 x 1 unless the block
  // keeps one (box and arrow, which also edit it instead of the scale).
  virtual float BaseWidth() const { return 1; }
  virtual float BaseHeight() const { return 1; }
  virtual bool ScalesBase() const { return false; }
  void PublishPlacement(TDataList& list, bool onlyExisting) const;
  // A placement edit; false for an ID that is not a placement ID.
  bool ApplyPlacement(const TData& data);
};

}  // namespace zn
