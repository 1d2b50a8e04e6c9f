#pragma once
// The fill part that the fill style of shapes (fill_style.h) and the group
// fill style (group_fill_style.h) share: a parameter block whose first nine
// slots hold the fill reference, the fill flags, the transparency and the
// fill matrix, with the accessors, the publishing and the applying of those
// slots' data items.
#include <cstdint>
#include <span>

#include "foundation/data/param_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TData;
class TDataList;

// Slots of the fill part.
enum : int32_t {
  kFillRefSlot = 0,
  kFillFlagsSlot = 1,
  kTransparencySlot = 2,  // 0..255; opacity = 255 - transparency
  kFillMatrixSlot = 3,    // 3..8: DX, DY, M11, M12, M21, M22
  kFillPartSlotCount = 9,
};

// Bits of the fill flags.
enum : int32_t {
  kFillFlag0Bit = 0,  // texture options, bits 0..2
  kFillFlag1Bit = 1,
  kFillFlag2Bit = 2,
  kLineModeBit = 4,   // an unfilled line, drawn with a hairline in the fill colour
  kFillFlag5Bit = 5,
};

// The fill matrix of a gradient or a texture is read as three points
// relative to the object's rectangle ((0, 0) its top-left corner, (1, 1) its
// bottom-right): P0 = (DX, DY), P1 = (M11, M12), P2 = (M21, M22).
inline TTriPoints FillMatrixToTriPoints(const TAffineMatrix& m) { return {{m.DX, m.DY}, {m.M11, m.M12}, {m.M21, m.M22}}; }
inline TAffineMatrix TriPointsToFillMatrix(const TTriPoints& t) {
  return {t.P0.X, t.P0.Y, t.P1.X, t.P1.Y, t.P2.X, t.P2.Y};
}

class TBaseFillStyle : public TParamObj {
 public:
  // Slot access; setting marks the change mask.
  int32_t GetParam(int32_t index) const { return GetInt(index); }
  void SetParam(int32_t index, int32_t value) { SetInt(index, value); }
  float GetParamFloat(int32_t index) const { return GetFloat(index); }
  void SetParamFloat(int32_t index, float value) { SetFloat(index, value); }

  int32_t GetFillRef() const { return GetInt(kFillRefSlot); }
  int32_t GetFillKind() const;
  int32_t GetFillFlags() const { return GetInt(kFillFlagsSlot); }
  int32_t GetTransparency() const { return GetInt(kTransparencySlot); }
  TAffineMatrix GetFillMatrix() const;
  // Marks each slot that changes.
  void SetFillMatrix(const TAffineMatrix& m);

  bool GetFillFlag0() const { return GetFillFlag(kFillFlag0Bit); }
  bool GetFillFlag1() const { return GetFillFlag(kFillFlag1Bit); }
  bool GetFillFlag2() const { return GetFillFlag(kFillFlag2Bit); }
  bool GetLineMode() const { return GetFillFlag(kLineModeBit); }
  bool GetFillFlag5() const { return GetFillFlag(kFillFlag5Bit); }
  void SetFillFlag0(bool value) { SetFillFlag(kFillFlag0Bit, value); }
  void SetFillFlag1(bool value) { SetFillFlag(kFillFlag1Bit, value); }
  void SetFillFlag2(bool value) { SetFillFlag(kFillFlag2Bit, value); }

  // The transparency that an opacity item asks for, held to 0..255.
  static int32_t TransparencyOfOpacity(int32_t opacity);
  // Applies a fill reference item (10210 the reference, 100111 a texture
  // index, 100129 a gradient index) to Ref; false for other IDs.
  static bool ApplyFillRefItem(int32_t id, int32_t value, int32_t& ref);

 protected:
  TBaseFillStyle(int32_t typeID, int32_t count) : TParamObj(typeID, count) {}

  bool GetFillFlag(int32_t bit) const { return (GetFillFlags() >> bit & 1) != 0; }
  void SetFillFlag(int32_t bit, bool value);
  // Publishes the fill part of Slots (at least nine): 10209 the fill kind
  // (always inserted), 10210, 100335, 100466, 1391 the opacity; for a
  // gradient 100129 its index; for a texture 100111 its index, 100275 and,
  // only when that is set, 100338 and 100339.
  static void PublishFillPart(std::span<const int32_t> slots, TDataList& list, bool onlyExisting);
  // Applies the items that both styles take alike: 1391, 10210, 100111,
  // 100129, 100275, 100338 and 100339. False for other IDs and for values
  // that cannot be read as the item's type (nothing changes then).
  bool ApplyFillPartItem(const TData& item);
};

}  // namespace zn
