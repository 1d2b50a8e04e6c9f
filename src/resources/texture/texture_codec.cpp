/*
 * Turns bitmaps into encoded bytes in a stream and back. A TTextureImageRec carries the encoding,
 * position, size and dimensions from one direction to the other. WriteTextureImage encodes into a
 * string first and touches the stream only when that has succeeded. DecodeTextureImage takes the
 * dimensions of packed images from the record, while a JPEG brings its own.
 */
#include "resources/texture/texture_codec.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/jpeg_codec.h"
#include "resources/bit_plane_pack.h"

namespace zn {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

std::string EncodeFP(const TBitmap32& bitmap) {
  // The 32-bit product cannot overflow because WriteTextureImage has already limited the pixel
  // count to kMaxTexturePixels.
  const int32_t count = bitmap.Width() * bitmap.Height();
  std::string bytes(size_t(MaxPackedSize32(count)), '\0');
  uint8_t* dst = reinterpret_cast<uint8_t*>(bytes.data());
  // The buffer starts at the worst-case packed size and is cut to the length the packer reports.
  bytes.resize(size_t(PackPixels32(bitmap.Bits(), dst, count)));
  return bytes;
}

std::string EncodeFP8(const TBitmap32& bitmap) {
  const int32_t count = bitmap.Width() * bitmap.Height();
  std::vector<uint8_t> blue(static_cast<size_t>(count));
  // Only blue is kept, so the encoding suits images whose red, green and blue are equal; other
  // colours and the alpha are lost.
  for (int32_t i = 0; i < count; ++i) blue[i] = BlueComponent(bitmap.Bits()[i]);
  ByteDelta(blue.data(), count);
  std::string bytes(size_t(MaxPackedSizeBytes(count)), '\0');
  uint8_t* dst = reinterpret_cast<uint8_t*>(bytes.data());
  bytes.resize(size_t(PackBytes(blue.data(), dst, count)));
  return bytes;
}

bool Fail(std::string& error, const char* message) {
  error = message;
  return false;
}

// Pixels a packed stream of Size bytes can hold at most: a group of 8
// pixels takes at least 2 bytes, a group of 16 bytes at least 1. Checked
// before any pixel memory is taken, so that a few damaged bytes cannot ask
// for a huge image.
int64_t MaxPackedPixels(TTextureCompression encoding, size_t size) {
  // The added 7 or 15 allows for a last, incomplete group. Ten bytes of tcFP can hold at most 10 *
  // 4 + 7 = 47 pixels, and three bytes of tcFP8 at most 3 * 16 + 15 = 63.
  return encoding == TTextureCompression::tcFP ? int64_t(size) * 4 + 7 : int64_t(size) * 16 + 15;
}

bool DecodePacked(const uint8_t* data, size_t size, const TTextureImageRec& rec, TBitmap32& bitmap,
                  std::string& error) {
  if (rec.Width <= 0 || rec.Height <= 0) return Fail(error, "Texture image has no pixels");
  // Multiplied in 64 bits, as two large 32-bit sides from a damaged record would overflow; after
  // the next check the count fits an int32_t.
  const int64_t count = int64_t(rec.Width) * rec.Height;
  if (count > kMaxTexturePixels) return Fail(error, "Texture image too large");
  if (count > MaxPackedPixels(rec.Encoding, size)) return Fail(error, "Texture image data too short");
  bitmap.SetSize(rec.Width, rec.Height);
  const uint8_t* src = data;
  if (rec.Encoding == TTextureCompression::tcFP) {
    if (!UnpackPixels32(src, data + size, bitmap.Bits(), int32_t(count)))
      return Fail(error, "Texture image data damaged or too short");
    return true;
  }
  std::vector<uint8_t> grey(static_cast<size_t>(count));
  if (!UnpackBytes(src, data + size, grey.data(), int32_t(count)))
    return Fail(error, "Texture image data damaged or too short");
  UndoByteDelta(grey.data(), int32_t(count));
  // Multiplying by 0x010101 copies the value into all three colour bytes: 0x80 becomes 0xFF808080.
  for (int64_t i = 0; i < count; ++i) bitmap.Bits()[i] = kOpaque + grey[size_t(i)] * 0x010101u;
  return true;
}

bool DecodeJpg(const uint8_t* data, size_t size, TBitmap32& bitmap, std::string& error) {
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  if (!DecodeJpeg(data, size, kMaxTexturePixels, pixels, width, height, error)) return false;
  // The bitmap takes the size found in the JPEG data, not the one in the record.
  bitmap.SetSize(width, height);
  std::copy(pixels.begin(), pixels.end(), bitmap.Bits());
  return true;
}

void ForceOpaqueWhenAllClear(TBitmap32& bitmap) {
  TColor32* p = bitmap.Bits();
  const size_t count = size_t(bitmap.Width()) * size_t(bitmap.Height());
  // One pixel with any alpha proves that the channel is in use, and the image is then left as it
  // is.
  for (size_t i = 0; i < count; ++i)
    if (AlphaComponent(p[i]) != 0) return;
  for (size_t i = 0; i < count; ++i) p[i] |= kOpaque;
}

}  // namespace

bool WriteTextureImage(TStream& stream, int64_t origin, const TBitmap32& bitmap, TTextureCompression encoding,
                       int32_t jpegQuality, TTextureImageRec& rec) {
  if (bitmap.Empty() || int64_t(bitmap.Width()) * bitmap.Height() > kMaxTexturePixels) return false;
  // Taken before encoding, while the stream still stands where the image will begin. A negative
  // origin adds to the position, which BuildBody uses for a body that will later sit further into
  // another stream.
  const int64_t offset = stream.GetPosition() - origin;
  std::string bytes;
  switch (encoding) {
    case TTextureCompression::tcFP:
      bytes = EncodeFP(bitmap);
      break;
    case TTextureCompression::tcFP8:
      bytes = EncodeFP8(bitmap);
      break;
    case TTextureCompression::tcJpg:
      if (!EncodeJpeg(bitmap.Bits(), bitmap.Width(), bitmap.Height(), jpegQuality == 0 ? 100 : jpegQuality, bytes))
        return false;
      break;
    default:
      return false;
  }
  // Checks the end of the image as well as its start, so a reader can add Offset and Size without
  // leaving the 32-bit range.
  if (offset < 0 || offset + int64_t(bytes.size()) > std::numeric_limits<int32_t>::max()) return false;
  stream.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  rec = TTextureImageRec{encoding, int32_t(offset), int32_t(bytes.size()), bitmap.Width(), bitmap.Height()};
  return true;
}

std::unique_ptr<TBitmap32> DecodeTextureImage(const uint8_t* data, size_t size, const TTextureImageRec& rec,
                                              std::string& error) {
  auto bitmap = std::make_unique<TBitmap32>();
  bool ok;
  switch (rec.Encoding) {
    case TTextureCompression::tcFP:
    case TTextureCompression::tcFP8:
      ok = DecodePacked(data, size, rec, *bitmap, error);
      break;
    case TTextureCompression::tcJpg:
      ok = DecodeJpg(data, size, *bitmap, error);
      break;
    default:
      ok = Fail(error, "Unknown texture image encoding");
  }
  if (!ok) return nullptr;
  ForceOpaqueWhenAllClear(*bitmap);
  return bitmap;
}

}  // namespace zn
