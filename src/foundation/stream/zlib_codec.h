#pragma once
// zlib streams (RFC 1950) of the program's files. Inflating is bounded by
// what the caller can trust: the output never grows past the limit given,
// and memory is taken as the data really comes, not as a damaged count
// promises.
#include <cstddef>
#include <optional>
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

// Body compressed at Level (zlib's 0-9); none when zlib runs out of memory.
std::optional<std::string> Deflate(std::string_view body, int level);

}  // namespace zn
