/*
 * Maps an image's twelve adjustment slots to defaults, value types and data IDs. Slot to ID is an
 * array lookup, ID to slot a hash lookup. The two tables must be changed together, or the
 * directions disagree.
 */
#include "images/image_data_param.h"

namespace zn {
namespace {

constexpr int32_t kDataIDs[kImageDataParamSlots] = {1382, 1383, 1384, 1385, 1387, 1388,
                                                    1389, 1390, 1391, 1392, 1393, 1394};
// (data ID, slot) by position; bucket ((ID * 473) mod 65537) mod 6 is tried
// first, then bucket + 6.
constexpr int32_t kHashTable[kImageDataParamSlots][2] = {
    {1383, 1}, {1382, 0}, {1388, 5}, {1387, 4}, {1385, 3},  {1384, 2},
    {1390, 7}, {1389, 6}, {1394, 11}, {1393, 10}, {1392, 9}, {1391, 8},
};

}  // namespace

TImageDataParam::TImageDataParam() : TPublishedParam(kImageDataParamType, kImageDataParamSlots) { ResetToDefaults(); }

void TImageDataParam::GetDefaultValues(TParamStream& values) const {
  values = {0, 0, 0, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 255, 0, 0, 0};
}

std::unique_ptr<TParamObj> TImageDataParam::Clone() const {
  auto copy = std::make_unique<TImageDataParam>();
  copy->Assign(*this);
  return copy;
}

int32_t TImageDataParam::GetValueType(int32_t index) const {
  if (index < 0 || index >= kImageDataParamSlots) return pvNone;
  // Depends on slot order: 0 to 3 are Single, 4 to 8 Integer, the rest Boolean.
  return index <= kImgSaturation ? pvSingle : index <= kImgOpacity ? pvInteger : pvBoolean;
}

int32_t TImageDataParam::IndexOfDataID(int32_t id) const {
  // Adding 65537 keeps negative IDs from giving a negative bucket. ID 1390 gives 2100, bucket 0,
  // which holds 1383, so it is found at position 6.
  const auto bucket = static_cast<int32_t>((int64_t{id} * 473 % 65537 + 65537) % 65537 % 6);
  for (int32_t at : {bucket, bucket + 6})
    if (kHashTable[at][0] == id) return kHashTable[at][1];
  return -1;
}

int32_t TImageDataParam::DataIDOfIndex(int32_t index) const {
  return index >= 0 && index < kImageDataParamSlots ? kDataIDs[index] : -1;
}

}  // namespace zn
