// ctest-label: text
// The font store's index is outside input (it travels with the store
// folder): whatever it holds, a stored file must resolve inside the store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "text/font_storage.h"

namespace {

// One store for the whole run, removed when it ends; the index comes from
// the input.
struct TFuzzStore {
  TFuzzStore() : Root(std::filesystem::temp_directory_path() / ("zn_fuzz_store_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(Root / "lib");
    std::filesystem::create_directories(Root / "store");
  }
  ~TFuzzStore() {
    std::error_code error;
    std::filesystem::remove_all(Root, error);
  }
  std::filesystem::path Root;
};

const std::filesystem::path& StoreRoot() {
  static const TFuzzStore store;
  return store.Root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto storage = zn::MakeRef<zn::TFontStorage>((StoreRoot() / "lib").string(), (StoreRoot() / "store").string());
  if (!storage->OpenIndexText(text)) std::abort();
  for (const char* face : {"Sign", "Evil", "DejaVu Sans", "a&b"}) {
    storage->HasFont(face);
    for (int32_t style = 0; style <= 3; ++style) {
      const std::string entry = storage->GetEntry(face, style);
      const std::string path = storage->GetFontFile(face, style);
      if (path.empty()) continue;
      const std::string rest = path.substr(storage->StoreFolder().size());
      if (path.compare(0, storage->StoreFolder().size(), storage->StoreFolder()) != 0 || !zn::IsPlainFileName(rest))
        std::abort();
    }
  }
  return 0;
}
