// ctest-label: resources
// Effect preset files: whatever the bytes, a trailer is found only with its
// magic number, every part it names is cut to the bytes before the trailer,
// and the text and pictures it points at are read or refused without
// failing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/jpeg_codec.h"
#include "resources/effect_presets/effect_preset_file.h"

namespace {

// The fuzzer's pictures stay small, so that a run stays fast.
constexpr int64_t kMaxFuzzPixels = 256 * 256;

void CheckPart(std::string_view file, std::string_view part) {
  if (part.empty()) return;
  ZN_FUZZ_CHECK(part.data() >= file.data());
  ZN_FUZZ_CHECK(part.data() + part.size() <= file.data() + file.size() - zn::TEffectPresetTrailer::kStoredSize);
}

void Decode(std::string_view jpeg) {
  std::vector<uint32_t> pixels;
  int32_t width = 0;
  int32_t height = 0;
  std::string error;
  if (!jpeg.empty() && zn::DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), kMaxFuzzPixels,
                                      pixels, width, height, error))
    ZN_FUZZ_CHECK(pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::optional<TEffectPresetTrailer> trailer = ReadEffectTrailer(file);
  if (!trailer) return 0;
  ZN_FUZZ_CHECK(trailer->Magic == kEffectPresetMagic && size >= TEffectPresetTrailer::kStoredSize);
  const std::string_view preview = EffectPresetPart(file, 0, trailer->PreviewLength);
  const std::string_view thumbnail = EffectPresetPart(file, trailer->ThumbnailOffset, trailer->ThumbnailLength);
  const std::string_view text = EffectPresetPart(file, trailer->TextOffset, trailer->TextLength);
  for (const std::string_view part : {preview, thumbnail, text}) CheckPart(file, part);
  Decode(thumbnail);
  Decode(preview);
  size_t textBytes = 0;
  for (const std::string& line : EffectTextLines(file, *trailer)) textBytes += line.size();
  ZN_FUZZ_CHECK(textBytes <= text.size());
  return 0;
}
