// ctest-label: document
// Stored group states (stream kind 1 of a group). A state that loads saves a
// state that loads to the same matrix and blocks; one that does not load
// leaves the defaults.
#include <cstring>

#include "document/group/group_data.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto state = MakeRef<TGroupData>();
  const auto defaults = MakeRef<TGroupData>();
  if (!state->LoadFromStream(stream)) {
    ZN_FUZZ_CHECK(state->Matrix == defaults->Matrix);
    ZN_FUZZ_CHECK(state->Fill.Slots == defaults->Fill.Slots);
    ZN_FUZZ_CHECK(state->Generic.Slots == defaults->Generic.Slots);
    ZN_FUZZ_CHECK(state->Name.Slots.empty());
    return 0;
  }
  const TRef<TGroupData> again = fuzz::SavedAndLoaded(*state);
  // Matrices compare by their bytes: a stored NaN stays what it was.
  ZN_FUZZ_CHECK(std::memcmp(&again->Matrix, &state->Matrix, sizeof(TAffineMatrix)) == 0);
  ZN_FUZZ_CHECK(again->Fill.Slots == state->Fill.Slots);
  ZN_FUZZ_CHECK(again->Generic.Slots == state->Generic.Slots);
  ZN_FUZZ_CHECK(again->Name.GetText() == state->Name.GetText());
  again->GetClipMode();
  return 0;
}
