// The image data parameters: defaults, the hashed data IDs and the value
// types the inspector reads.
#include "images/image_data_param.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Each slot must come back from its own ID, and IDs that belong to no slot must give -1 instead of
// a neighbour's slot.
TEST(ImageDataParam, DataIDsMapThroughTheHashTable) {
  const TImageDataParam params;
  for (int32_t slot = 0; slot < kImageDataParamSlots; ++slot)
    EXPECT_EQ(params.IndexOfDataID(params.DataIDOfIndex(slot)), slot) << slot;
  EXPECT_EQ(params.IndexOfDataID(1386), -1) << "no slot between saturation and duotone";
  EXPECT_EQ(params.IndexOfDataID(1395), -1);
  EXPECT_EQ(params.IndexOfDataID(-7), -1);
  // After the gap at 1386 the IDs run on from slot 4: 1387 + 4 = 1391 is slot 8.
  EXPECT_EQ(params.IndexOfDataID(1391), 8);
  EXPECT_EQ(params.DataIDOfIndex(4), 1387);
  EXPECT_EQ(params.DataIDOfIndex(12), -1);
  EXPECT_EQ(params.GetValueType(0), pvSingle);
  EXPECT_EQ(params.GetValueType(8), pvInteger);
  EXPECT_EQ(params.GetValueType(11), pvBoolean);
  // Slot 11 is the last one. An index past the end yields -1 or pvNone, not an error.
  EXPECT_EQ(params.GetValueType(12), pvNone);
}

TEST(ImageDataParam, DefaultsAndClones) {
  TImageDataParam params;
  EXPECT_EQ(params.GetFloat(kImgBrightness), 0.0f);
  // The default key colour is white without an alpha byte.
  EXPECT_EQ(params.GetInt(kImgKeyColour), 0xFFFFFF);
  EXPECT_EQ(params.GetInt(kImgKeyTolerance), 0);
  EXPECT_EQ(params.GetInt(kImgOpacity), 255);
  EXPECT_FALSE(params.GetBool(kImgDuotoneOn) || params.GetBool(kImgUseMask) || params.GetBool(kImgInvertMask));
  // 10 differs from the default of 255, so a clone that merely starts afresh would fail.
  params.SetInt(kImgOpacity, 10);
  const std::unique_ptr<TParamObj> copy = params.Clone();
  EXPECT_NE(dynamic_cast<TImageDataParam*>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetInt(kImgOpacity), 10);
}

}  // namespace
}  // namespace zn
