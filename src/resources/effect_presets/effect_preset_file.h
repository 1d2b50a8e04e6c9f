#pragma once
// Effect preset files: a saved effect group with its pictures. The file is
// read from its end: a 32-byte trailer, all int32 little-endian, offsets
// counted from the start of the file:
//
//   0 magic $84AE490A   4 version (1)
//   8 preview offset   12 preview length      (JPEG, 450 x 300)
//  16 thumbnail offset 20 thumbnail length    (JPEG, 150 x 100)
//  24 effect-text offset 28 effect-text length (the effect group as text)
//
// Before it the writer puts, in order: the preview at offset 0, the text
// "~BeginThumbnailJpg ", the thumbnail, "~EndThumbnailJpg ", the effect
// text lines and "~fxgHeader". Readers trust no offset: every part is cut
// to the bytes before the trailer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

inline constexpr int32_t kEffectPresetMagic = static_cast<int32_t>(0x84AE490A);
inline constexpr int32_t kEffectPresetVersion = 1;

struct TEffectPresetTrailer {
  int32_t Magic = 0;
  int32_t Version = 0;
  int32_t PreviewOffset = 0;
  int32_t PreviewLength = 0;
  int32_t ThumbnailOffset = 0;
  int32_t ThumbnailLength = 0;
  int32_t TextOffset = 0;
  int32_t TextLength = 0;

  static constexpr size_t kStoredSize = 32;

  friend bool operator==(const TEffectPresetTrailer&, const TEffectPresetTrailer&) = default;
};
static_assert(TEffectPresetTrailer::kStoredSize == 8 * sizeof(int32_t));

// The trailer at the end of File; nothing when File is shorter than the
// trailer or the magic number differs.
std::optional<TEffectPresetTrailer> ReadEffectTrailer(std::string_view file);
// The Length bytes of File at Offset, cut to the part before the trailer;
// empty for a negative offset or length or an offset past that part.
std::string_view EffectPresetPart(std::string_view file, int32_t offset, int32_t length);
// The effect text's lines (effect_text part, split at line ends).
std::vector<std::string> EffectTextLines(std::string_view file, const TEffectPresetTrailer& trailer);

// A whole preset file in the writer's layout, for tests and preset tools.
std::string EncodeEffectPresetFile(std::string_view previewJpeg, std::string_view thumbnailJpeg,
                                   const std::vector<std::string>& textLines);

}  // namespace zn
