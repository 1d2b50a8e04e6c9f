// ctest-label: document
// Stored curve object states (stream kind 1 of a curve). A state that loads
// saves a state that loads to the same blocks; one that does not load leaves
// the defaults.
#include "document/curve_object/curve_fill_data.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto state = MakeRef<TCurveFillData>();
  const auto defaults = MakeRef<TCurveFillData>();
  if (!state->LoadFromStream(stream)) {
    ZN_FUZZ_CHECK(state->FillStyle->Slots == defaults->FillStyle->Slots);
    ZN_FUZZ_CHECK(state->Size.Slots == defaults->Size.Slots);
    ZN_FUZZ_CHECK(state->Generic.Slots == defaults->Generic.Slots);
    ZN_FUZZ_CHECK(state->Name.Slots.empty());
    return 0;
  }
  const TRef<TCurveFillData> again = fuzz::SavedAndLoaded(*state);
  ZN_FUZZ_CHECK(again->FillStyle->Slots == state->FillStyle->Slots);
  ZN_FUZZ_CHECK(again->Size.Slots == state->Size.Slots);
  ZN_FUZZ_CHECK(again->Generic.Slots == state->Generic.Slots);
  ZN_FUZZ_CHECK(again->Name.GetText() == state->Name.GetText());
  again->GetPlacement();
  return 0;
}
