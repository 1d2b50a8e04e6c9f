/*
 * Reads and writes preset files whose table of parts is their last 32 bytes. A reader takes the
 * trailer first and then cuts out a part by the offset and length found there; such a part is a
 * view into the caller's bytes and must not outlive them. The encoder notes each offset while the
 * string grows and appends the trailer last.
 */
#include "resources/effect_presets/effect_preset_file.h"

#include <algorithm>

#include "foundation/stream/byte_order.h"
#include "resources/list_file_lines.h"

namespace zn {
namespace {

constexpr char kBeginThumbnail[] = "~BeginThumbnailJpg ";
constexpr char kEndThumbnail[] = "~EndThumbnailJpg ";
constexpr char kTextEnd[] = "~fxgHeader";

void PutLE32(std::string& out, int32_t v) {
  // The unsigned cast makes the shift bring in zero bits for negative values too; 1 is written as
  // the bytes 1, 0, 0, 0.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

}  // namespace

std::optional<TEffectPresetTrailer> ReadEffectTrailer(std::string_view file) {
  if (file.size() < TEffectPresetTrailer::kStoredSize) return std::nullopt;
  const auto* p = reinterpret_cast<const uint8_t*>(file.data() + file.size() - TEffectPresetTrailer::kStoredSize);
  // Field i lies at byte 4 * i of the trailer and is read as little-endian on any machine.
  const auto field = [p](int i) { return static_cast<int32_t>(LoadLE32(p + 4 * i)); };
  TEffectPresetTrailer t;
  t.Magic = field(0);
  if (t.Magic != kEffectPresetMagic) return std::nullopt;
  t.Version = field(1);
  t.PreviewOffset = field(2);
  t.PreviewLength = field(3);
  t.ThumbnailOffset = field(4);
  t.ThumbnailLength = field(5);
  t.TextOffset = field(6);
  t.TextLength = field(7);
  return t;
}

std::string_view EffectPresetPart(std::string_view file, int32_t offset, int32_t length) {
  if (file.size() < TEffectPresetTrailer::kStoredSize || offset < 0 || length < 0) return {};
  const size_t body = file.size() - TEffectPresetTrailer::kStoredSize;
  const auto start = static_cast<size_t>(offset);
  if (start >= body) return {};
  // In a 132-byte file the body is 100 bytes, so offset 90 with length 50 gives the 10 bytes from
  // 90. Since start is below body, the subtraction cannot wrap.
  return file.substr(start, std::min(static_cast<size_t>(length), body - start));
}

std::vector<std::string> EffectTextLines(std::string_view file, const TEffectPresetTrailer& trailer) {
  return SplitListLines(EffectPresetPart(file, trailer.TextOffset, trailer.TextLength));
}

std::string EncodeEffectPresetFile(std::string_view previewJpeg, std::string_view thumbnailJpeg,
                                   const std::vector<std::string>& textLines) {
  std::string file(previewJpeg);
  file += kBeginThumbnail;
  // Taken after the marker, so the offset points at the first byte of the picture.
  const auto thumbnailOffset = static_cast<int32_t>(file.size());
  file += thumbnailJpeg;
  file += kEndThumbnail;
  const auto textOffset = static_cast<int32_t>(file.size());
  for (const std::string& line : textLines) file += line + "\r\n";
  // Measured before the end marker is added: the length includes the last line's CR LF but not the
  // marker.
  const auto textLength = static_cast<int32_t>(file.size()) - textOffset;
  file += kTextEnd;
  // The order must match the fields in ReadEffectTrailer; the 0 is the preview offset, as the
  // preview opens the file.
  for (const int32_t v : {kEffectPresetMagic, kEffectPresetVersion, 0, static_cast<int32_t>(previewJpeg.size()),
                          thumbnailOffset, static_cast<int32_t>(thumbnailJpeg.size()), textOffset, textLength})
    PutLE32(file, v);
  return file;
}

}  // namespace zn
