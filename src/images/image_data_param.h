#pragma once
// TImageDataParam: an image object's colour adjustments and transparency
// settings, published as typed values (data IDs 1382 to 1394, 1386 left
// out) for the inspector and commands.
//
//   slot data ID type     default   meaning
//   0    1382   Single   0         brightness
//   1    1383   Single   0         contrast
//   2    1384   Single   0         gamma
//   3    1385   Single   0         saturation
//   4    1387   Integer  0xFFFFFF  duotone light colour (RGB)
//   5    1388   Integer  0         duotone dark colour
//   6    1389   Integer  0xFFFFFF  transparent (key) colour
//   7    1390   Integer  0         key tolerance in channel steps; 0: no key colour
//   8    1391   Integer  255       opacity (0 counts as 255)
//   9    1392   Boolean  false     duotone on
//   10   1393   Boolean  false     use the mask
//   11   1394   Boolean  false     invert the mask
// Colour slots hold R shl 16 or G shl 8 or B; the top byte is ignored.
#include <cstdint>
#include <memory>

#include "foundation/data/published_param.h"

namespace zn {

inline constexpr int32_t kImageDataParamType = 1376;
inline constexpr int32_t kImageDataParamSlots = 12;

enum : int32_t {
  kImgBrightness = 0,
  kImgContrast = 1,
  kImgGamma = 2,
  kImgSaturation = 3,
  kImgDuotoneLight = 4,
  kImgDuotoneDark = 5,
  kImgKeyColour = 6,
  kImgKeyTolerance = 7,
  kImgOpacity = 8,
  kImgDuotoneOn = 9,
  kImgUseMask = 10,
  kImgInvertMask = 11,
};

class TImageDataParam final : public TPublishedParam {
 public:
  TImageDataParam();
  void GetDefaultValues(TParamStream& values) const override;
  std::unique_ptr<TParamObj> Clone() const override;
  int32_t GetParamKind() const override { return pkTypedValues; }
  int32_t GetFirstDataID() const override { return 1382; }
  int32_t GetLastDataID() const override { return 1394; }
  int32_t GetValueCount() const override { return kImageDataParamSlots; }
  int32_t GetValueType(int32_t index) const override;
  // The IDs are not consecutive: a fixed two-way hash table maps them.
  int32_t IndexOfDataID(int32_t id) const override;
  int32_t DataIDOfIndex(int32_t index) const override;
};

}  // namespace zn
