// ctest-label: document
// Stored page states (stream kind 1 of a page). A state that loads saves a
// state that loads to the same three blocks; one that does not load leaves
// the defaults.
#include "document/pages/page_data.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto state = MakeRef<TPageData>();
  const auto defaults = MakeRef<TPageData>();
  if (!state->LoadFromStream(stream)) {
    ZN_FUZZ_CHECK(state->Size.Slots == defaults->Size.Slots);
    ZN_FUZZ_CHECK(state->Style.Slots == defaults->Style.Slots);
    ZN_FUZZ_CHECK(state->Name.Slots.empty());
    return 0;
  }
  const TRef<TPageData> again = fuzz::SavedAndLoaded(*state);
  ZN_FUZZ_CHECK(again->Style.Slots == state->Style.Slots);
  ZN_FUZZ_CHECK(again->Name.Slots == state->Name.Slots);
  ZN_FUZZ_CHECK(again->Size.Slots == state->Size.Slots);
  // The published properties of any loaded state can be read.
  for (int32_t id : {1089, 1090, 1092, 100269, 100271, 100462}) again->GetPagePropData(id);
  return 0;
}
