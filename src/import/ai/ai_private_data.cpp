/*
 * Extracts the Illustrator text from joined private-data blocks, inflating the part after the
 * compressed-data marker under a size limit.
 */
#include "import/ai/ai_private_data.h"

#include <algorithm>

#include "foundation/stream/zlib_codec.h"

namespace zn {

std::optional<std::string> AiUnpackPrivateData(std::string joined) {
  const size_t marker = joined.find(kAiCompressedDataMarker);
  if (marker != std::string::npos) {
    const std::string_view compressed = std::string_view(joined).substr(marker + sizeof kAiCompressedDataMarker - 1);
    const size_t limit = std::min(kAiMaxPrivateText, std::max<size_t>(compressed.size(), 1) * kMaxInflateRatio);
    std::string text;
    InflateBounded(compressed, limit, text);
    // The view compressed points into joined, so joined may be replaced only after inflating.
    joined = std::move(text);
  }
  if (joined.empty()) return std::nullopt;
  return joined;
}

}  // namespace zn
