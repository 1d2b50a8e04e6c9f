#include "foundation/stream/checksum.h"

#include "foundation/stream/byte_order.h"

namespace zn {
namespace {

// The CRC is linear: the contribution of a byte followed by k zero bytes can
// be looked up once per byte value. Shift table k holds, for every byte
// value, the CRC register after that byte and k zero bytes from state 0.
//
// Bulk data runs as a braid: five lanes of 8-byte words, lane k taking words
// k, k + 5, k + 10, ..., so that five independent lookup chains keep the
// processor busy. A lane's word is folded into what it contributes 40 bytes
// later, where the lane's next word lies (shift tables 32 to 39); the last
// five words are folded one after the other (shift tables 0 to 7), which
// hands each lane's pending value to the running register.
constexpr size_t kLanes = 5;
constexpr size_t kWord = 8;
constexpr size_t kBraidBytes = kLanes * kWord;

struct TShiftTables {
  TCrcTable Word[kWord];   // shifts 0 to 7
  TCrcTable Braid[kWord];  // shifts 32 to 39
};

constexpr TShiftTables MakeShiftTables() {
  TShiftTables tables{};
  TCrcTable shifted = kCrcTable;
  for (size_t k = 0; k < kBraidBytes; ++k) {
    if (k < kWord) tables.Word[k] = shifted;
    if (k >= kBraidBytes - kWord) tables.Braid[k - (kBraidBytes - kWord)] = shifted;
    for (uint32_t& entry : shifted) entry = (entry >> 8) ^ kCrcTable[entry & 0xFF];
  }
  return tables;
}

constexpr TShiftTables kShift = MakeShiftTables();

// Byte j of the word is followed by 7 - j more bytes of the word.
inline uint32_t Fold(const TCrcTable (&t)[kWord], uint64_t w) {
  return t[7][w & 0xFF] ^ t[6][(w >> 8) & 0xFF] ^ t[5][(w >> 16) & 0xFF] ^ t[4][(w >> 24) & 0xFF] ^
         t[3][(w >> 32) & 0xFF] ^ t[2][(w >> 40) & 0xFF] ^ t[1][(w >> 48) & 0xFF] ^ t[0][w >> 56];
}

}  // namespace

uint32_t CrcUpdateBuffer(uint32_t start, const void* buffer, size_t count) {
  const auto* p = static_cast<const uint8_t*>(buffer);
  uint32_t c = start;
  if (const size_t blocks = count / kBraidBytes; blocks > 0) {
    uint64_t lane[kLanes] = {c};
    for (size_t b = 1; b < blocks; ++b, p += kBraidBytes)
#pragma GCC unroll 5
      for (size_t k = 0; k < kLanes; ++k) lane[k] = Fold(kShift.Braid, LoadLE64(p + k * kWord) ^ lane[k]);
    c = 0;
    for (size_t k = 0; k < kLanes; ++k) c = Fold(kShift.Word, LoadLE64(p + k * kWord) ^ lane[k] ^ c);
    p += kBraidBytes;
    count -= blocks * kBraidBytes;
  }
  for (; count >= kWord; count -= kWord, p += kWord) c = Fold(kShift.Word, LoadLE64(p) ^ c);
  // A four-byte tail (every typed integer the data stream measures) in four
  // independent lookups rather than a chain of four.
  if (count >= 4) {
    const uint32_t w = LoadLE32(p) ^ c;
    c = kShift.Word[3][w & 0xFF] ^ kShift.Word[2][(w >> 8) & 0xFF] ^ kShift.Word[1][(w >> 16) & 0xFF] ^
        kShift.Word[0][w >> 24];
    count -= 4;
    p += 4;
  }
  for (; count > 0; --count, ++p) c = kCrcTable[(c ^ *p) & 0xFF] ^ (c >> 8);
  return c;
}

void CrcAddInteger(int32_t value, uint32_t& crc) {
  uint8_t bytes[4];
  StoreLE32(bytes, static_cast<uint32_t>(value));
  CrcUpdate(bytes, sizeof bytes, crc);
}

void FnvAddInteger(uint32_t& hash, int32_t value) {
  uint8_t bytes[4];
  StoreLE32(bytes, static_cast<uint32_t>(value));
  FnvAddBuffer(hash, bytes, sizeof bytes);
}

void FnvAddBuffer(uint32_t& hash, const void* buffer, size_t count) {
  const auto* p = static_cast<const uint8_t*>(buffer);
  uint32_t h = hash;
  for (size_t i = 0; i < count; ++i) h = (h ^ p[i]) * kFnvPrime;
  hash = h;
}

}  // namespace zn
