#pragma once
// JPEG encoding and decoding of 32-bit pixels on libjpeg(-turbo), in place of
// the image codecs of the original platform.
//
// Pixels are 32-bit words $AARRGGBB, rows from the top, no padding. JPEG
// carries no alpha: encoding ignores it, decoding gives opaque pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// Every 8 x 8 block of a Huffman-coded JPEG costs at least one bit of its
// scans (512 pixels a byte); twice that leaves room for any real picture,
// and a header whose pixels are missing cannot ask for a huge one.
inline constexpr int64_t kMaxJpegPixelsPerByte = 1024;

// True: this build can write JPEG (always so with libjpeg linked in).
bool HasJpegEncoder();

// Appends the JPEG of Width x Height pixels at Quality (clamped to 1..100) to
// Out. False, Out unchanged, for an empty or impossible size or when the
// encoder fails.
[[nodiscard]] bool EncodeJpeg(const uint32_t* pixels, int32_t width, int32_t height, int32_t quality,
                              std::string& out);

// Decodes the JPEG in Data. False, the outputs untouched and Error saying
// why, for data that is no JPEG the decoder can read, for a width or height
// of 0, and for more than MaxPixels pixels or more than the bytes can code
// (kMaxJpegPixelsPerByte; both checked before any pixel memory is taken). A
// stream cut short decodes as far as it goes (the decoder fills the rest
// grey), as JPEG readers do.
[[nodiscard]] bool DecodeJpeg(const uint8_t* data, size_t size, int64_t maxPixels, std::vector<uint32_t>& pixels,
                              int32_t& width, int32_t& height, std::string& error);

}  // namespace zn
