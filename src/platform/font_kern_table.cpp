/*
 * Walks the subtables of a kern table and collects kerning pairs from the horizontal ones in
 * format 0. Every field goes through a reader that refuses to read beyond the bytes, so a
 * truncated table ends the walk and returns what was gathered.
 */
#include "platform/font_kern_table.h"

#include <cstdint>

namespace zn {
namespace {

// Big-endian fields read with their bounds checked.
class TBigEndianReader {
 public:
  explicit TBigEndianReader(std::string_view bytes) : bytes_(bytes) {}
  bool U16(size_t at, uint16_t& value) const {
    // Testing the offset first keeps the unsigned subtraction from wrapping when it lies past the
    // end.
    if (at > bytes_.size() || bytes_.size() - at < 2) return false;
    value = static_cast<uint16_t>(Byte(at) << 8 | Byte(at + 1));
    return true;
  }
  size_t Size() const { return bytes_.size(); }

 private:
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }
  std::string_view bytes_;
};

constexpr uint16_t kCoverageHorizontal = 0x0001;
constexpr uint16_t kCoverageMinimum = 0x0002;
constexpr uint16_t kCoverageCrossStream = 0x0004;
constexpr size_t kTableHeaderSize = 4;
constexpr size_t kSubtableHeaderSize = 6;
constexpr size_t kFormat0HeaderSize = 8;
constexpr size_t kPairSize = 6;

}  // namespace

std::vector<TGlyphKernPair> ParseKernTable(std::string_view table) {
  std::vector<TGlyphKernPair> pairs;
  const TBigEndianReader in(table);
  uint16_t version = 0;
  uint16_t tableCount = 0;
  if (!in.U16(0, version) || version != 0 || !in.U16(2, tableCount)) return pairs;
  size_t at = kTableHeaderSize;
  for (uint16_t t = 0; t < tableCount; ++t) {
    uint16_t length = 0;
    uint16_t coverage = 0;
    // A length below the subtable's own header would step back into that header, or with 0 read
    // the same subtable again.
    if (!in.U16(at + 2, length) || !in.U16(at + 4, coverage) || length < kSubtableHeaderSize) break;
    // The high byte of coverage is the format: 0x0001 is wanted, 0x0101 is not.
    const bool wanted = (coverage >> 8) == 0 && (coverage & kCoverageHorizontal) &&
                        !(coverage & (kCoverageMinimum | kCoverageCrossStream));
    if (wanted) {
      uint16_t count = 0;
      const size_t first = at + kSubtableHeaderSize + kFormat0HeaderSize;
      if (!in.U16(at + kSubtableHeaderSize, count)) break;
      for (uint16_t i = 0; i < count; ++i) {
        const size_t p = first + i * kPairSize;
        TGlyphKernPair pair;
        uint16_t amount = 0;
        if (!in.U16(p, pair.First) || !in.U16(p + 2, pair.Second) || !in.U16(p + 4, amount)) return pairs;
        // Amounts are signed 16-bit values: the raw 0xFFCE becomes -50.
        pair.Amount = static_cast<int16_t>(amount);
        pairs.push_back(pair);
      }
      // A subtable of more than 65535 bytes cannot state its length: its
      // pairs run to where they end, and nothing after them is trusted.
      if (first + count * kPairSize > at + length) break;
    }
    // Skipped subtables advance by their stated length as well.
    at += length;
  }
  return pairs;
}

}  // namespace zn
