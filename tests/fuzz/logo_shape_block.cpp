// ctest-label: effects
// Stored blocks of 3-D logos (type 105): the first byte picks the stream,
// kind 1 (placement and parameter block) when even, else kind 3 (the
// outline's curves); the rest is the block. A block that loads saves a
// block that loads to the same placement, slots and points.
#include <cstring>

#include "effects/logo3d/logo_shape.h"
#include "fuzz/fuzz_check.h"

namespace {

void CheckParams(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto logo = MakeRef<TznLogoShape>();
  if (!logo->LoadParamStream(stream)) {
    ZN_FUZZ_CHECK(logo->GetLogo().Params->Slots == TGeoLogo3DParam().Slots);
    return;
  }
  ZN_FUZZ_CHECK(logo->GetLogo().Params->GetCount() == kLogoParamCount);
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(logo->SaveStream(*writer, 1));
  const std::vector<uint8_t>& image = fuzz::WrittenBytes(*writer);
  TDataStream reader = fuzz::DataStreamOf(image.data(), image.size());
  auto again = MakeRef<TznLogoShape>();
  ZN_FUZZ_CHECK(again->LoadParamStream(reader));
  ZN_FUZZ_CHECK(std::memcmp(&again->GetState().Matrix, &logo->GetState().Matrix, sizeof(TAffineMatrix)) == 0);
  ZN_FUZZ_CHECK(again->GetLogo().Params->Slots == logo->GetLogo().Params->Slots);
}

void CheckOutline(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  const TRef<TCompoundGeo> outline = ReadLogoOutline(stream);
  if (!outline) return;
  ZN_FUZZ_CHECK(outline->GetCount() > 0);
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(WriteLogoOutline(*writer, *outline));
  const std::vector<uint8_t>& image = fuzz::WrittenBytes(*writer);
  TDataStream reader = fuzz::DataStreamOf(image.data(), image.size());
  const TRef<TCompoundGeo> again = ReadLogoOutline(reader);
  ZN_FUZZ_CHECK(again && again->GetCount() == outline->GetCount() && again->Stamp == outline->Stamp);
  for (int32_t i = 0; i < outline->GetCount(); ++i) {
    const TCurvePtArray& a = outline->GetCurve(i)->GetPoints();
    const TCurvePtArray& b = again->GetCurve(i)->GetPoints();
    ZN_FUZZ_CHECK(a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(TCurvePt)) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0)
    CheckParams(data + 1, size - 1);
  else
    CheckOutline(data + 1, size - 1);
  return 0;
}
