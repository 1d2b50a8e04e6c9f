// ctest-label: foundation
// Parameter block images. The first input byte chooses the reading: with or
// without the block header, into a block of 0 to 63 slots; the rest is the
// image. A block that loads saves an image that loads to the same slots, and
// the change from its defaults to its slots undoes and redoes exactly.
#include "foundation/assertion.h"
#include "foundation/data/param_changes.h"
#include "fuzz/fuzz_check.h"

namespace zn {
namespace {

constexpr int32_t kTypeID = 7;

void CheckLoadedBlock(const TParamObj& block) {
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(block.SaveToStream(*writer, true));
  const std::vector<uint8_t>& image = fuzz::WrittenBytes(*writer);
  TDataStream reader = fuzz::DataStreamOf(image.data(), image.size());
  TParamObj again(kTypeID, 0);
  ZN_FUZZ_CHECK(again.LoadFromStream(reader, true));
  ZN_FUZZ_CHECK(again.Slots == block.Slots);

  TParamObj defaults(kTypeID, block.GetCount());
  TParamStream defaultSlots;
  defaults.GetDefaultValues(defaultSlots);
  const std::unique_ptr<TParamChanges> changes = block.CreateChanges(defaultSlots);
  if (!changes) {
    ZN_FUZZ_CHECK(block.Slots == defaultSlots);
    return;
  }
  TParamObj edited(kTypeID, block.GetCount());
  edited.Slots = block.Slots;
  edited.ApplyChanges(changes.get(), false);
  ZN_FUZZ_CHECK(edited.Slots == defaultSlots);
  edited.ApplyChanges(changes.get(), true);
  ZN_FUZZ_CHECK(edited.Slots == block.Slots);
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  if (size == 0) return 0;
  const bool withHeader = (data[0] & 0x80) != 0;
  TParamObj block(kTypeID, data[0] & 0x3F);
  const TParamStream before = block.Slots;
  TDataStream stream = fuzz::DataStreamOf(data + 1, size - 1);
  try {
    if (block.LoadFromStream(stream, withHeader))
      CheckLoadedBlock(block);
    else
      ZN_FUZZ_CHECK(block.Slots == before);
  } catch (const EParamReadError&) {
    ZN_FUZZ_CHECK(block.Slots == before);
  } catch (const EAssertionFailed&) {
    // A header of another type or of more slots than the block holds.
    ZN_FUZZ_CHECK(block.Slots == before);
  }
  return 0;
}
