// ctest-label: text
// 3-D font files come from outside: whatever the file holds, loading it and
// reading every glyph's layers stays inside its bytes, and a loaded font
// answers every glyph with a shading layer (when it has a shading grid) and
// an outline layer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "text/font_obj_3d.h"

namespace {

// One file for the whole run, removed when it ends.
struct TFuzzFile {
  TFuzzFile()
      : Path((std::filesystem::temp_directory_path() / ("zn_fuzz_f3d_" + std::to_string(::getpid()) + ".F3D"))
                 .string()) {}
  ~TFuzzFile() {
    std::error_code error;
    std::filesystem::remove(Path, error);
  }
  std::string Path;
};

const std::string& FontFile() {
  static const TFuzzFile file;
  return file.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(FontFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto font = zn::TZNFontObj3D::Create(FontFile());
  if (!font->Loaded()) return 0;
  const bool shaded = font->Header().ShadeWidth > 0 && font->Header().ShadeHeight > 0;
  for (int32_t code = 0; code < 256; ++code) {
    const uint16_t index = font->GetGlyphIndex(static_cast<char16_t>(code), 0);
    const auto box = font->GetGlyphBox(index, 0);
    if (!box) std::abort();
    if (index == zn::kNoGlyph || index == zn::kBlank3DGlyph) continue;
    const auto layers = font->GetGlyphOutline(index, 0);
    if (!layers || layers->GetCount() != (shaded ? 2 : 1) || box->Outline() != layers.get()) std::abort();
  }
  return 0;
}
