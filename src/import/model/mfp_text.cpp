#include "import/model/mfp_text.h"

#include <map>
#include <mutex>
#include <utility>

#include "foundation/text/utf_text.h"
#include "platform/font_face.h"

namespace zn {
namespace {

// What a face's metrics give for sizing and placing text: the ascent and
// the em, each per cell height (ascent plus descent).
struct TFaceRatios {
  float AscentPerEm = 0;
  float AscentPerCell = 0;
  float EmPerCell = 0;
};

// Opening a face asks the font configuration, which is slow: a metafile
// may hold thousands of text runs in a handful of fonts.
TFaceRatios CachedFaceRatios(const TLogFontW& font) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, bool>, TFaceRatios> cache;
  const auto key = std::make_pair(font.FaceNameUtf8(), font.Italic != 0);
  const std::lock_guard lock(mutex);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  TFaceRatios ratios;
  if (const auto face = TFontFace::OpenInstalled(key.first, key.second ? 2 : 0, true)) {
    const TFontFaceMetrics m = face->Metrics();
    const float cell = static_cast<float>(m.Ascent + m.Descent);
    if (m.EmSquare > 0) ratios.AscentPerEm = static_cast<float>(m.Ascent) / m.EmSquare;
    if (cell > 0) {
      ratios.AscentPerCell = static_cast<float>(m.Ascent) / cell;
      ratios.EmPerCell = m.EmSquare / cell;
    }
  }
  return cache.emplace(key, ratios).first->second;
}

}  // namespace

std::string TLogFontW::FaceNameUtf8() const {
  size_t length = 0;
  while (length < FaceName.size() && FaceName[length] != 0) ++length;
  return Utf16ToUtf8(std::u16string_view(FaceName.data(), length));
}

float LogFontAscent(const TLogFontW& font) {
  if (font.Height == 0) return 0;
  const TFaceRatios ratios = CachedFaceRatios(font);
  return font.Height < 0 ? -static_cast<float>(font.Height) * ratios.AscentPerEm
                         : static_cast<float>(font.Height) * ratios.AscentPerCell;
}

float LogFontEmHeight(const TLogFontW& font) {
  if (font.Height <= 0) return -static_cast<float>(font.Height);
  return static_cast<float>(font.Height) * CachedFaceRatios(font).EmPerCell;
}

}  // namespace zn
