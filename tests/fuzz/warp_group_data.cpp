// ctest-label: effects
// Stored warp group states (stream kind 1 of a warp group). A state that
// loads has a warp with a result and saves a state that loads to the same
// blocks; one that does not load leaves the state as it was.
#include "effects/warp/warp_group_data.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto state = MakeRef<TWarpGroupData>();
  const auto defaults = MakeRef<TWarpGroupData>();
  if (!state->LoadFromStream(stream)) {
    ZN_FUZZ_CHECK(!state->GetWarpShape());
    ZN_FUZZ_CHECK(state->Fill.Slots == defaults->Fill.Slots);
    ZN_FUZZ_CHECK(state->Generic.Slots == defaults->Generic.Slots);
    return 0;
  }
  ZN_FUZZ_CHECK(state->GetWarpShape() && state->GetWarpShape()->HasResult());
  const TRef<TWarpGroupData> again = fuzz::SavedAndLoaded(*state);
  ZN_FUZZ_CHECK(again->Fill.Slots == state->Fill.Slots);
  ZN_FUZZ_CHECK(again->Generic.Slots == state->Generic.Slots);
  ZN_FUZZ_CHECK(again->GetWarpShape()->GetParams()->Slots == state->GetWarpShape()->GetParams()->Slots);
  return 0;
}
