/*
 * Recognises effect preset files by the trailer at their end and fetches their pictures and text
 * on demand. LoadFromFile keeps just the trailer and the name, so a large library can be listed
 * cheaply. The later readers load the whole file through ReadFile and cut out their part, for
 * pictures ending in DecodePicture. They combine the stored trailer with fresh bytes, so a preset
 * must be loaded again after its file changes.
 */
#include "resources/effect_presets/file_effect.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "foundation/bitmap/bitmap32.h"
#include "platform/file_bytes.h"
#include "platform/jpeg_codec.h"

namespace zn {
namespace {

// Presets hold two small pictures and some text; anything far larger is no
// preset file and is not read whole.
constexpr uintmax_t kMaxPresetFileSize = 64u << 20;
// The pictures are 450 x 300 and 150 x 100; this bounds what a damaged
// header may make the decoder allocate.
constexpr int64_t kMaxPresetPicturePixels = 4096 * 4096;

std::unique_ptr<TBitmap32> DecodePicture(std::string_view jpeg) {
  std::vector<uint32_t> pixels;
  int32_t width = 0;
  int32_t height = 0;
  std::string error;
  if (jpeg.empty() || !DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(),
                                  kMaxPresetPicturePixels, pixels, width, height, error))
    return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(width, height);
  // Relies on the decoder delivering width times height pixels, row by row, as the bitmap was
  // created for just that many.
  std::copy(pixels.begin(), pixels.end(), bitmap->Bits());
  return bitmap;
}

}  // namespace

TRef<TFileEffect> TFileEffect::LoadFromFile(const std::string& fileName) {
  std::error_code ec;
  if (fileName.empty() || !std::filesystem::is_regular_file(fileName, ec)) return nullptr;
  std::ifstream file(fileName, std::ios::binary | std::ios::ate);
  // The file was opened at its end, so the position is its size. A failed open counts as 0, and a
  // failed tellg gives -1; the size test below turns both away before the seek could go before the
  // start.
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
  if (size < static_cast<std::streamoff>(TEffectPresetTrailer::kStoredSize)) return nullptr;
  std::string tail(TEffectPresetTrailer::kStoredSize, '\0');
  file.seekg(size - static_cast<std::streamoff>(tail.size()));
  if (!file.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return nullptr;
  const std::optional<TEffectPresetTrailer> trailer = ReadEffectTrailer(tail);
  if (!trailer) return nullptr;
  auto preset = MakeRef<TFileEffect>();
  preset->Trailer = *trailer;
  preset->FileName = fileName;
  return preset;
}

TRef<TFileEffect> TFileEffect::Clone() const {
  auto copy = MakeRef<TFileEffect>();
  copy->Trailer = Trailer;
  copy->FileName = FileName;
  return copy;
}

// The name test keeps two presets without a file from counting as the same one. Names are compared
// as text, so two spellings of one path differ.
bool TFileEffect::SameFile(const TFileEffect& other) const {
  return !FileName.empty() && FileName == other.FileName;
}

std::string TFileEffect::GetName() const { return std::filesystem::path(FileName).stem().string(); }

std::optional<std::string> TFileEffect::ReadFile() const {
  std::error_code ec;
  // Asked before reading, so that an oversized file costs no memory.
  const uintmax_t size = std::filesystem::file_size(FileName, ec);
  if (ec || size > kMaxPresetFileSize) return std::nullopt;
  std::string bytes;
  if (!ReadFileBytes(FileName, bytes)) return std::nullopt;
  return bytes;
}

std::unique_ptr<TBitmap32> TFileEffect::LoadPreview() const {
  const std::optional<std::string> file = ReadFile();
  // The decoder stops at the end of the first picture.
  return file ? DecodePicture(EffectPresetPart(*file, 0, std::numeric_limits<int32_t>::max())) : nullptr;
}

std::unique_ptr<TBitmap32> TFileEffect::LoadThumbnail() const {
  // Tested before ReadFile to spare reading a whole file that has no thumbnail.
  if (Trailer.ThumbnailLength <= 0) return nullptr;
  const std::optional<std::string> file = ReadFile();
  return file ? DecodePicture(EffectPresetPart(*file, Trailer.ThumbnailOffset, Trailer.ThumbnailLength)) : nullptr;
}

std::optional<std::vector<std::string>> TFileEffect::ReadEffectText() const {
  if (Trailer.TextLength <= 0) return std::nullopt;
  const std::optional<std::string> file = ReadFile();
  if (!file) return std::nullopt;
  return EffectTextLines(*file, Trailer);
}

}  // namespace zn
