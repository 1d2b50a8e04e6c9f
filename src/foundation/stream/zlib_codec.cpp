/*
 * Inflates and deflates whole in-memory buffers with zlib. Inflating runs in a loop that feeds
 * input in turns and enlarges the output step by step, until the stream ends, the limit is reached
 * or zlib reports damage. Deflating is a single call into a buffer of worst-case size.
 */
#include "foundation/stream/zlib_codec.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace zn {
namespace {

constexpr size_t kFirstChunk = 64 * 1024;

class TInflater {
 public:
  // The member initialisers have already zeroed z_ here; inflateInit reads its allocator fields,
  // and null selects zlib's own allocator.
  TInflater() { ok_ = inflateInit(&z_) == Z_OK; }
  ~TInflater() {
    if (ok_) inflateEnd(&z_);
  }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  bool ok_ = false;
  z_stream z_{};
};

}  // namespace

TInflateResult InflateBounded(std::string_view compressed, size_t maxOutput, std::string& out) {
  out.clear();
  TInflater inflater;
  if (!inflater.ok_) return TInflateResult::irDamaged;
  z_stream& z = inflater.z_;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  // zlib counts input in 32 bits; a larger input is fed in turns.
  constexpr size_t kMaxTurn = std::numeric_limits<uInt>::max();
  size_t inputLeft = compressed.size();
  size_t produced = 0;
  while (produced < maxOutput) {
    // Grows only when full: 64 KiB, 128 KiB, 256 KiB and so on, capped at maxOutput. Each inflate
    // call therefore has room to write.
    if (out.size() == produced) out.resize(std::min(maxOutput, std::max(kFirstChunk, produced * 2)));
    if (z.avail_in == 0 && inputLeft > 0) {
      // next_in needs no reset, because zlib has advanced it to the end of the previous turn and
      // the input is contiguous.
      z.avail_in = static_cast<uInt>(std::min(inputLeft, kMaxTurn));
      inputLeft -= z.avail_in;
    }
    const size_t room = std::min(out.size() - produced, kMaxTurn);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    z.avail_out = static_cast<uInt>(room);
    const int result = inflate(&z, Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (result == Z_STREAM_END) {
      out.resize(produced);
      return TInflateResult::irDone;
    }
    // No progress with input left means damage; without input, a cut stream.
    if (result != Z_OK && result != Z_BUF_ERROR) break;
    if (result == Z_BUF_ERROR && z.avail_in == 0 && inputLeft == 0) break;
  }
  // A limit of 0 lands here without any inflate call. Output of exactly maxOutput bytes counts as
  // irDone only if the same call also reached the stream's end.
  if (produced >= maxOutput) {
    out.resize(produced);
    return TInflateResult::irLimit;
  }
  out.clear();
  return TInflateResult::irDamaged;
}

std::optional<std::string> Deflate(std::string_view body, int level) {
  // compressBound covers the worst case, so one call suffices; compress2 then replaces size with
  // the real length.
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                static_cast<uLong>(body.size()), level) != Z_OK)
    return std::nullopt;
  packed.resize(size);
  return packed;
}

}  // namespace zn
