// ctest-label: effects
// Stored blocks of dimension objects (stream kind 1 of type 301): the frame
// and the state's five parameter blocks. A block that loads saves a block
// that loads to the same frame and slots.
#include <cstring>

#include "effects/dimension/dim_obj.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto dim = MakeRef<TznDimObj>();
  if (!dim->LoadStream(stream, 1)) return 0;
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(dim->SaveStream(*writer, 1));
  const std::vector<uint8_t>& image = fuzz::WrittenBytes(*writer);
  TDataStream reader = fuzz::DataStreamOf(image.data(), image.size());
  auto again = MakeRef<TznDimObj>();
  ZN_FUZZ_CHECK(again->LoadStream(reader, 1));
  ZN_FUZZ_CHECK(std::memcmp(&again->Frame, &dim->Frame, sizeof dim->Frame) == 0);
  const TDimData& a = *again->State;
  const TDimData& b = *dim->State;
  ZN_FUZZ_CHECK(a.FillStyle.Slots == b.FillStyle.Slots && a.Size.Slots == b.Size.Slots);
  ZN_FUZZ_CHECK(a.Params.Slots == b.Params.Slots && a.Generic.Slots == b.Generic.Slots);
  ZN_FUZZ_CHECK(a.Text.Slots == b.Text.Slots);
  // Whatever the slots say, the object computes its geometry without harm.
  dim->GetFrame(false);
  TDimPoints points;
  dim->GetPoints(false, points);
  return 0;
}
