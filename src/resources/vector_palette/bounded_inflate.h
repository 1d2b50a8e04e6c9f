#pragma once
// Inflating a zlib stream (RFC 1950) whose size the caller can bound before
// trusting it: the output never grows past the limit given, and memory is
// taken as the data really comes, not as a damaged count promises.
#include <cstddef>
#include <string>
#include <string_view>

namespace zn {

// zlib expands at most about 1032-fold; more output than this from a
// compressed size means a damaged count.
inline constexpr size_t kMaxInflateRatio = 1032;

enum class TInflateResult {
  irDone,       // the stream ended; Out holds all of it (at most MaxOutput)
  irLimit,      // MaxOutput bytes came before the stream's end
  irDamaged,    // not a zlib stream, or damaged, or cut short
};

// Inflates Compressed into Out (replaced), stopping after MaxOutput bytes.
TInflateResult InflateBounded(std::string_view compressed, size_t maxOutput, std::string& out);

}  // namespace zn
