// ctest-label: document
// Stored simple-shape states (stream kind 1 of a simple shape). A state that
// loads saves a state that loads to the same blocks; one that does not load
// leaves the default box.
#include "document/parametric/geo_box.h"
#include "document/simple_shape/simple_shape_data.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto state = MakeRef<TSimpleShapeData>();
  const auto defaults = MakeRef<TSimpleShapeData>();
  if (!state->LoadFromStream(stream)) {
    ZN_FUZZ_CHECK(dynamic_cast<const TGeoBox*>(&state->GetShape()) != nullptr);
    ZN_FUZZ_CHECK(state->GetShape().GetParams()->Slots == defaults->GetShape().GetParams()->Slots);
    ZN_FUZZ_CHECK(state->FillStyle->Slots == defaults->FillStyle->Slots);
    ZN_FUZZ_CHECK(state->Generic.Slots == defaults->Generic.Slots);
    ZN_FUZZ_CHECK(state->Name.Slots.empty());
    return 0;
  }
  const TRef<TSimpleShapeData> again = fuzz::SavedAndLoaded(*state);
  const TGeoParamObj& before = *state->GetShape().GetParams();
  const TGeoParamObj& after = *again->GetShape().GetParams();
  ZN_FUZZ_CHECK(after.TypeID == before.TypeID);
  ZN_FUZZ_CHECK(after.Slots == before.Slots);
  ZN_FUZZ_CHECK(again->FillStyle->Slots == state->FillStyle->Slots);
  ZN_FUZZ_CHECK(again->Generic.Slots == state->Generic.Slots);
  ZN_FUZZ_CHECK(again->Name.GetText() == state->Name.GetText());
  state->GetShape().GetBounds(nullptr);
  return 0;
}
