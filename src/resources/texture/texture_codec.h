#pragma once
// Encoding and decoding the images of a texture:
//   tcFP   the pixels packed by PackPixels32
//   tcFP8  the blue byte of each pixel, delta-coded and packed by PackBytes;
//          read back as the opaque grey $FF000000 + v x $010101
//   tcJpg  a complete JPEG image
// Pixels are $AARRGGBB words stored little-endian, rows from the top.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/stream/stream.h"
#include "resources/texture/texture_records.h"

namespace zn {

// No texture image of any encoding may hold more pixels than this.
inline constexpr int64_t kMaxTexturePixels = 36'000'000;
// Quality of JPEG full images of textures from JPEG sources.
inline constexpr int32_t kTextureJpegQuality = 80;

// Writes Bitmap in Encoding at the stream's position and describes it in
// Rec (Offset counted from Origin). JpegQuality applies to tcJpg; 0 means
// 100. False, nothing written and Rec untouched, for an empty bitmap, an
// encoding that cannot be written or an offset beyond 32 bits; a short write
// throws EWriteError.
bool WriteTextureImage(TStream& stream, int64_t origin, const TBitmap32& bitmap, TTextureCompression encoding,
                       int32_t jpegQuality, TTextureImageRec& rec);

// Decodes the Size encoded bytes at Data of an image that Rec describes.
// Null, with Error saying why, for an unknown encoding, a width, height or
// pixel count outside 1 .. kMaxTexturePixels, and packed data that ends
// early or is damaged. A decoded image whose every pixel has alpha 0 is made
// opaque: older writers stored colour images with the alpha left at 0.
std::unique_ptr<TBitmap32> DecodeTextureImage(const uint8_t* data, size_t size, const TTextureImageRec& rec,
                                              std::string& error);

}  // namespace zn
