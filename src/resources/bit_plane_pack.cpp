#include "resources/bit_plane_pack.h"

#include <array>
#include <bit>
#include <cstddef>

namespace zn {
namespace {

// Eight values handled as the eight bytes of one 64-bit word (value i in
// byte i), so that a group's arithmetic is byte-parallel.
//
// Transposition: T[k][b] has bit k of byte i set exactly when bit i of b is
// set. The xor of T[k][x_k] over the eight values x_k is the word whose byte
// j is bit plane j (bit i of plane j = bit j of x_i).
//
// Decoding: D[0][b] has byte i = $FF when bit i of b is set; D[j][b] (j >= 1)
// has bit j - 1 of byte i set when bit i of b is set. The xor of D[j][p_j]
// over the stored planes p_j is then (z shr 1) xor -(z and 1) in each byte:
// the zigzag inverse comes out of the lookups with no per-value work.
using TPlaneTable = std::array<std::array<uint64_t, 256>, 8>;

constexpr TPlaneTable MakeTransposeTables() {
  TPlaneTable t{};
  for (int k = 0; k < 8; ++k)
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i)
        if (b >> i & 1) t[k][b] |= uint64_t{1} << (8 * i + k);
  return t;
}

constexpr TPlaneTable MakeDecodeTables() {
  TPlaneTable d{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i)
      if (b >> i & 1) {
        d[0][b] |= uint64_t{0xFF} << (8 * i);
        for (int j = 1; j < 8; ++j) d[j][b] |= uint64_t{1} << (8 * i + j - 1);
      }
  return d;
}

constexpr TPlaneTable kTranspose = MakeTransposeTables();
constexpr TPlaneTable kDecode = MakeDecodeTables();

constexpr uint32_t kStartPixel = 0xFF000000;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Byte-wise sums and differences modulo 256 without carries between bytes.
constexpr uint64_t AddBytes(uint64_t a, uint64_t b) { return ((a & ~kHighBits) + (b & ~kHighBits)) ^ ((a ^ b) & kHighBits); }
constexpr uint64_t SubBytes(uint64_t a, uint64_t b) { return ((a | kHighBits) - (b & ~kHighBits)) ^ ((a ^ ~b) & kHighBits); }
constexpr uint32_t AddBytes32(uint32_t a, uint32_t b) { return uint32_t(AddBytes(a, b)); }
constexpr uint32_t SubBytes32(uint32_t a, uint32_t b) { return uint32_t(SubBytes(a, b)); }

// Zigzag code of each byte taken as signed: 2v for v >= 0, -2v - 1 below.
constexpr uint64_t ZigzagBytes(uint64_t v) {
  const uint64_t sign = ((v & kHighBits) >> 7) * 0xFF;
  return ((v << 1) & ~uint64_t{0x0101010101010101ull}) ^ sign;
}

// Number of significant planes: 1 + the highest non-zero plane, 0 for none.
constexpr int PlaneCount(uint64_t planes) { return (71 - std::countl_zero(planes)) / 8; }

uint64_t ToPlanes(uint64_t values) {
  uint64_t planes = 0;
  for (int k = 0; k < 8; ++k) planes ^= kTranspose[k][(values >> (8 * k)) & 0xFF];
  return planes;
}

// Appends planes 0 .. n - 1 and answers n.
int WritePlanes(uint64_t values, uint8_t*& dst) {
  const uint64_t planes = ToPlanes(ZigzagBytes(values));
  const int n = PlaneCount(planes);
  for (int j = 0; j < n; ++j) *dst++ = uint8_t(planes >> (8 * j));
  return n;
}

uint64_t ReadPlanes(const uint8_t*& src, int n) {
  uint64_t values = 0;
  for (int j = 0; j < n; ++j) values ^= kDecode[j][*src++];
  return values;
}

uint8_t Lane(uint64_t word, int i) { return uint8_t(word >> (8 * i)); }

uint32_t ReadLE32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
void WriteLE32(uint8_t*& dst, uint32_t v) {
  for (int i = 0; i < 4; ++i) *dst++ = uint8_t(v >> (8 * i));
}

// The channel vectors (blue, green, red, alpha; each value i in byte i) of
// eight pixels after Prev, green already subtracted from blue and red.
struct TGroupVectors {
  uint64_t Channel[4] = {};
};

TGroupVectors DeltaVectors(const uint32_t (&pixels)[8], uint32_t prev) {
  TGroupVectors v;
  for (int i = 0; i < 8; ++i) {
    const uint32_t delta = SubBytes32(pixels[i], prev);
    for (int c = 0; c < 4; ++c) v.Channel[c] |= uint64_t(Lane(delta, c)) << (8 * i);
    prev = pixels[i];
  }
  v.Channel[0] = SubBytes(v.Channel[0], v.Channel[1]);
  v.Channel[2] = SubBytes(v.Channel[2], v.Channel[1]);
  return v;
}

// Writes one group of Channels channels (3 or 4) and answers its size.
int32_t WriteGroup(const TGroupVectors& v, int channels, uint8_t*& dst) {
  uint8_t* header = dst;
  dst += 2;
  uint32_t counts = 0;
  for (int c = 0; c < channels; ++c) counts |= uint32_t(WritePlanes(v.Channel[c], dst)) << (4 * c);
  header[0] = uint8_t(counts);
  header[1] = uint8_t(counts >> 8);
  return int32_t(dst - header);
}

// Reads one group; false, Src unmoved, for a count above 8, a count in the
// alpha nibble of a three-channel group, or a group reaching past SrcEnd.
bool ReadGroup(const uint8_t*& src, const uint8_t* srcEnd, int channels, uint32_t prev, uint32_t (&pixels)[8]) {
  if (srcEnd - src < 2) return false;
  const uint32_t counts = src[0] | src[1] << 8;
  int total = 0;
  for (int c = 0; c < 4; ++c) {
    const int n = (counts >> (4 * c)) & 0xF;
    if (n > 8 || (c >= channels && n != 0)) return false;
    total += n;
  }
  if (srcEnd - src < 2 + total) return false;
  src += 2;
  TGroupVectors v;
  for (int c = 0; c < channels; ++c) v.Channel[c] = ReadPlanes(src, (counts >> (4 * c)) & 0xF);
  v.Channel[0] = AddBytes(v.Channel[0], v.Channel[1]);
  v.Channel[2] = AddBytes(v.Channel[2], v.Channel[1]);
  for (int i = 0; i < 8; ++i) {
    uint32_t delta = 0;
    for (int c = 0; c < 4; ++c) delta |= uint32_t(Lane(v.Channel[c], i)) << (8 * c);
    prev = AddBytes32(prev, delta);
    pixels[i] = prev;
  }
  return true;
}

uint32_t Pixel24(const uint8_t* p) { return kStartPixel | p[0] | p[1] << 8 | p[2] << 16; }
void StorePixel24(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
}

// Packs Count pixels, PixelAt(I) giving pixel I: groups of eight with Channels
// channels, then the rest raw.
template <class TPixelAt>
int32_t PackPixelGroups(uint8_t*& dst, int32_t count, int channels, TPixelAt pixelAt) {
  const uint8_t* start = dst;
  uint32_t prev = kStartPixel;
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint32_t pixels[8];
    for (int k = 0; k < 8; ++k) pixels[k] = pixelAt(i + k);
    WriteGroup(DeltaVectors(pixels, prev), channels, dst);
    prev = pixels[7];
  }
  for (; i < count; ++i) WriteLE32(dst, pixelAt(i));
  return int32_t(dst - start);
}

// The inverse: Store(I, Pixel) receives each pixel.
template <class TStore>
bool UnpackPixelGroups(const uint8_t*& src, const uint8_t* srcEnd, int32_t count, int channels, TStore store) {
  uint32_t prev = kStartPixel;
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint32_t pixels[8];
    if (!ReadGroup(src, srcEnd, channels, prev, pixels)) return false;
    for (int k = 0; k < 8; ++k) store(i + k, pixels[k]);
    prev = pixels[7];
  }
  if (srcEnd - src < 4 * int64_t(count - i)) return false;
  for (; i < count; ++i, src += 4) store(i, ReadLE32(src));
  return true;
}

}  // namespace

int32_t MaxPackedSize32(int32_t count) { return count * 4 + count / 4; }
int32_t MaxPackedSizeBytes(int32_t count) { return (count + 31) / 16 * 17; }

int32_t PackPixels32(const uint32_t* src, uint8_t*& dst, int32_t count) {
  return PackPixelGroups(dst, count, 4, [src](int32_t i) { return src[i]; });
}

int32_t PackPixels24(const uint8_t* src, uint8_t*& dst, int32_t count) {
  // With alpha fixed at $FF every alpha delta is 0, so the alpha channel
  // vanishes from the groups.
  return PackPixelGroups(dst, count, 3, [src](int32_t i) { return Pixel24(src + 3 * size_t(i)); });
}

int32_t PackBytes(const uint8_t* src, uint8_t*& dst, int32_t count) {
  const uint8_t* start = dst;
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    uint8_t* header = dst++;
    uint64_t halves[2] = {};
    for (int k = 0; k < 16; ++k) halves[k / 8] |= uint64_t(src[i + k]) << (8 * (k % 8));
    const int n1 = WritePlanes(halves[0], dst);
    const int n2 = WritePlanes(halves[1], dst);
    *header = uint8_t(n1 | n2 << 4);
  }
  for (; i < count; ++i) *dst++ = src[i];
  return int32_t(dst - start);
}

bool UnpackPixels32(const uint8_t*& src, const uint8_t* srcEnd, uint32_t* dst, int32_t count) {
  return UnpackPixelGroups(src, srcEnd, count, 4, [dst](int32_t i, uint32_t pixel) { dst[i] = pixel; });
}

bool UnpackPixels24(const uint8_t*& src, const uint8_t* srcEnd, uint8_t* dst, int32_t count) {
  return UnpackPixelGroups(src, srcEnd, count, 3,
                           [dst](int32_t i, uint32_t pixel) { StorePixel24(dst + 3 * size_t(i), pixel); });
}

bool UnpackBytes(const uint8_t*& src, const uint8_t* srcEnd, uint8_t* dst, int32_t count) {
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    if (srcEnd - src < 1) return false;
    const int n1 = src[0] & 0xF, n2 = src[0] >> 4;
    if (n1 > 8 || n2 > 8 || srcEnd - src < 1 + n1 + n2) return false;
    ++src;
    const uint64_t halves[2] = {ReadPlanes(src, n1), ReadPlanes(src, n2)};
    for (int k = 0; k < 16; ++k) dst[i + k] = Lane(halves[k / 8], k % 8);
  }
  if (srcEnd - src < int64_t(count - i)) return false;
  for (; i < count; ++i) dst[i] = *src++;
  return true;
}

void ByteDelta(uint8_t* buf, int32_t count) {
  uint8_t before = 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t value = buf[i];
    buf[i] = uint8_t(value - before);
    before = value;
  }
}

void UndoByteDelta(uint8_t* buf, int32_t count) {
  uint8_t sum = 0;
  for (int32_t i = 0; i < count; ++i) buf[i] = sum = uint8_t(sum + buf[i]);
}

}  // namespace zn
