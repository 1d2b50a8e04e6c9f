// ctest-label: text
// Stored text object states (the state block of a text object). A state that
// loads saves a state that loads to the same three blocks; one that does not
// load leaves the defaults.
#include "fuzz/fuzz_check.h"
#include "text/object/text_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto state = MakeRef<TTextData>();
  const auto defaults = MakeRef<TTextData>();
  if (!state->LoadFromStream(stream)) {
    ZN_FUZZ_CHECK(state->Params.Slots == defaults->Params.Slots);
    ZN_FUZZ_CHECK(state->Generic.Slots == defaults->Generic.Slots);
    ZN_FUZZ_CHECK(state->Name.Slots.empty());
    return 0;
  }
  const TRef<TTextData> again = fuzz::SavedAndLoaded(*state);
  ZN_FUZZ_CHECK(again->Params.Slots == state->Params.Slots);
  ZN_FUZZ_CHECK(again->Generic.Slots == state->Generic.Slots);
  ZN_FUZZ_CHECK(again->Name.Slots == state->Name.Slots);
  // Whatever was loaded can be read as a placement and a name.
  again->Params.GetFrame();
  again->Name.GetText();
  ZN_FUZZ_CHECK(again->CreateChanges(*state) == nullptr);
  return 0;
}
