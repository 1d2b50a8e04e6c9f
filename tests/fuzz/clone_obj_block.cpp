// ctest-label: effects
// Stored blocks of clone objects (stream kind 1 of type 300): the kind, the
// source reference box and the state's three parameter blocks. A block
// that loads saves a block that loads to the same fields and slots.
#include <cstring>

#include "effects/clone/clone_obj.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto clone = MakeRef<TZnCloneObj>();
  if (!clone->LoadStream(stream, 1)) return 0;
  ZN_FUZZ_CHECK(clone->CloneKind >= 0 && clone->CloneKind <= 3);
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(clone->SaveStream(*writer, 1));
  const std::vector<uint8_t>& image = fuzz::WrittenBytes(*writer);
  TDataStream reader = fuzz::DataStreamOf(image.data(), image.size());
  auto again = MakeRef<TZnCloneObj>();
  ZN_FUZZ_CHECK(again->LoadStream(reader, 1));
  ZN_FUZZ_CHECK(again->CloneKind == clone->CloneKind);
  ZN_FUZZ_CHECK(std::memcmp(&again->SourceBox, &clone->SourceBox, sizeof clone->SourceBox) == 0);
  ZN_FUZZ_CHECK(std::memcmp(&again->RefSize, &clone->RefSize, sizeof clone->RefSize) == 0);
  const TCloneData& a = *again->CloneData;
  const TCloneData& b = *clone->CloneData;
  ZN_FUZZ_CHECK(a.Style.Slots == b.Style.Slots && a.Size.Slots == b.Size.Slots && a.Generic.Slots == b.Generic.Slots);
  // Unbound, whatever the sizes say, the clone has nothing to show.
  ZN_FUZZ_CHECK(clone->CopyTransforms(false).empty());
  clone->GetBounds(nullptr);
  return 0;
}
