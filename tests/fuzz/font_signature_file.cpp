// ctest-label: text
// Signature files sit in the font cache folder, where anything may end up:
// a file of at least 8192 bytes loads, a shorter one does not, and a loaded
// signature compares as 0 with itself and finitely with any other.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "text/font_sig.h"

namespace {

constexpr char kFace[] = "Fuzz Face";

struct TFuzzFolder {
  TFuzzFolder() : Path(std::filesystem::temp_directory_path() / ("zn_fuzz_sig_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(Path);
  }
  ~TFuzzFolder() {
    std::error_code error;
    std::filesystem::remove_all(Path, error);
  }
  std::filesystem::path Path;
};

const std::string& CacheFolder() {
  static const TFuzzFolder folder;
  static const std::string path = folder.Path.string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(zn::SignatureFileName(kFace, CacheFolder()), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto sig = zn::LoadSignature(kFace, CacheFolder());
  if (bool(sig) != (size >= size_t(zn::kSignatureSize))) std::abort();
  if (!sig) return 0;
  if (sig->Name != kFace) std::abort();
  const auto blank = zn::MakeRef<zn::TFontSigObj>();
  for (uint8_t groups = 1; groups < 16; ++groups) {
    if (zn::CompareSignatures(*sig, *sig, groups) != 0) std::abort();
    const float d = zn::CompareSignatures(*sig, *blank, groups);
    if (!std::isfinite(d) || d < 0 || d > 640) std::abort();
  }
  return 0;
}
