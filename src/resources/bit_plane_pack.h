#pragma once
// Bit-plane packing: a small lossless codec for bitmap data, made for speed
// rather than the best ratio.
//
// 32-bit pixels ($AARRGGBB, stored little-endian: blue, green, red, alpha)
// are packed in groups of eight. Each pixel is replaced by its byte-wise
// difference from the pixel before it (the first from $FF000000, opaque
// black); green is subtracted from the blue and red differences; every value
// is zigzag-coded (0, -1, 1, -2 ... become 0, 1, 2, 3 ...), and the eight
// values of a channel are stored as bit planes, plane 0 first, leaving out
// the high planes that are all zero. A group starts with a 16-bit header of
// four 4-bit plane counts (bits 0-3 blue, 4-7 green, 8-11 red, 12-15 alpha)
// and takes 2 to 34 bytes. The Count mod 8 pixels after the last group are
// stored raw as 32-bit little-endian values.
//
// 24-bit pixels (blue, green, red) use the same groups with three channels
// (the alpha nibble is 0, 2 to 26 bytes a group); the remaining pixels are
// stored as 32-bit values with alpha $FF.
//
// Bytes are packed in groups of sixteen: one header byte (bits 0-3 the plane
// count of bytes 0-7, bits 4-7 that of bytes 8-15), then both halves' planes
// of their zigzag codes (no delta; 1 to 17 bytes a group); the Count mod 16
// bytes after the last group raw.
//
// Every call starts from its own previous pixel, so calls may run on any
// number of threads at once.
//
// Packers write through Dst and advance it past what they wrote; the caller
// reserves MaxPackedSize32 (pixels) or MaxPackedSizeBytes bytes. Unpackers
// never read at or past SrcEnd: they answer false, with Src left where the
// failing group began and the pixels before it written, when the stream ends
// early or a plane count above 8 shows it is damaged; true with Src past the
// packed data otherwise. A Count of 0 or below packs and unpacks nothing.
#include <cstdint>

namespace zn {

// Count x 4 + Count div 4: room for Count packed 32-bit or 24-bit pixels.
int32_t MaxPackedSize32(int32_t count);
// (Count + 31) div 16 x 17: room for Count packed bytes.
int32_t MaxPackedSizeBytes(int32_t count);

// Each returns the number of bytes written.
int32_t PackPixels32(const uint32_t* src, uint8_t*& dst, int32_t count);
int32_t PackPixels24(const uint8_t* src, uint8_t*& dst, int32_t count);
int32_t PackBytes(const uint8_t* src, uint8_t*& dst, int32_t count);

// Dst receives Count pixels (32-bit values, or three bytes each) or bytes.
[[nodiscard]] bool UnpackPixels32(const uint8_t*& src, const uint8_t* srcEnd, uint32_t* dst, int32_t count);
[[nodiscard]] bool UnpackPixels24(const uint8_t*& src, const uint8_t* srcEnd, uint8_t* dst, int32_t count);
[[nodiscard]] bool UnpackBytes(const uint8_t*& src, const uint8_t* srcEnd, uint8_t* dst, int32_t count);

// In place: each byte becomes its difference (modulo 256) from the byte
// before it as it was, the first from 0; UndoByteDelta is the inverse (the
// running sum modulo 256).
void ByteDelta(uint8_t* buf, int32_t count);
void UndoByteDelta(uint8_t* buf, int32_t count);

}  // namespace zn
