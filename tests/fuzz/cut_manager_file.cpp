// ctest-label: output
// Cut manager files: a 272-byte header, colour and group records, then a
// curve list stream. Damaged bytes are refused; a file that loads saves
// bytes that load again and save to the very same bytes.
#include "fuzz/fuzz_check.h"
#include "output/cutting/cut_maker.h"

namespace zn {
namespace {

TRef<TCutMaker> NewLoader() {
  TRef<TCutMaker> maker = TCutMaker::Create(nullptr, cmCut);
  maker->MediaWidthOverride = 585;  // no settings file is read
  maker->MediaHeightOverride = 2000;
  return maker;
}

std::vector<uint8_t> SavedBytes(const TCutMaker& maker) {
  TMemoryStream stream;
  maker.SaveCutDialogFile(stream);
  return stream.Bytes();
}

void CheckCutManagerFile(const uint8_t* data, size_t size) {
  auto input = fuzz::MemoryOf(data, size);
  TRef<TCutMaker> maker = NewLoader();
  if (!maker->LoadCutDialogFile(*input)) {
    ZN_FUZZ_CHECK(maker->Manager() == nullptr);
    return;
  }
  const std::vector<uint8_t> first = SavedBytes(*maker);
  auto again = fuzz::MemoryOf(first.data(), first.size());
  TRef<TCutMaker> reloaded = NewLoader();
  ZN_FUZZ_CHECK(reloaded->LoadCutDialogFile(*again));
  ZN_FUZZ_CHECK(SavedBytes(*reloaded) == first);
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::CheckCutManagerFile(data, size);
  return 0;
}
