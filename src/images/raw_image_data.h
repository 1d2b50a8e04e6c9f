#pragma once
// TRawImageData: what an image object stores for its picture and for its
// mask: an 800-byte header that describes the image, plus a decoded native
// image or the untouched bytes of the file the picture came from (a JPEG
// photograph stays small that way), or both in memory.
//
// Stream (little-endian): the header
//   0  uint32 magic 0xCB5815A4      4  byte Kind (0 none, 1 native image, 2 file bytes)
//   8  uint32 DataLength            12 int32 Width    16 int32 Height
//   20 byte Format                  24 uint32 PaletteCount
//   28 byte length + 255 characters: the source file name (Windows-1252)
// (all other bytes 0), then DataLength bytes: the native image stream
// (native_image_data.h) or the file bytes.
//
// ReadFromStream refuses (null) a wrong magic, kind 0 or another unknown
// kind, file bytes of length 0, a DataLength that runs past the stream's
// end and a native image that fails to load; the stream is left somewhere
// inside the data then. A native image whose size or format disagrees with
// the header is taken as it is and the header rewritten to describe it, so
// the picture is never drawn stretched to a size it does not have.
//
// Painters on several threads and the GUI thread may ask for the same
// picture at once: NeedImage decodes the file bytes once under the object's
// lock, and the picture is handed out under it.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "foundation/stream/stream.h"
#include "images/native_image_data.h"

namespace zn {

inline constexpr uint32_t kRawImageMagic = 0xCB5815A4;
inline constexpr int32_t kRawImageHeaderSize = 800;
enum : uint8_t { kRawKindNone = 0, kRawKindNative = 1, kRawKindSource = 2 };

class TRawImageData final : public TRefObj {
 public:
  // A header with the magic and nothing else.
  TRawImageData();

  static TRef<TRawImageData> ReadFromStream(TStream& stream);
  // Kind 2 when there are source bytes, else 1 with an image, else 0.
  // False when the stream takes fewer bytes.
  bool WriteToStream(TStream& stream);

  // Takes over the reference to Image and describes it in the header.
  void SetImage(TRef<TNativeImageData> image);
  // The source file bytes (empty: none).
  void SetSourceBytes(std::vector<uint8_t> bytes);
  // Decodes the source bytes when there is no image yet; false when there
  // is still none afterwards. Safe to call from any thread.
  bool NeedImage();

  TNativeImageData* GetImage() const;
  TRef<TNativeImageData> GetImageRef() const;
  const std::vector<uint8_t>& GetSourceBytes() const { return SourceBytes; }
  bool HasSource() const { return !SourceBytes.empty(); }

  uint8_t GetKind() const { return Header[4]; }
  uint32_t GetDataLength() const { return HeaderInt(8); }
  int32_t GetWidth() const { return static_cast<int32_t>(HeaderInt(12)); }
  int32_t GetHeight() const { return static_cast<int32_t>(HeaderInt(16)); }
  uint8_t GetFormat() const { return Header[20]; }
  uint32_t GetPaletteCount() const { return HeaderInt(24); }
  // The name in UTF-8.
  std::string GetSourceName() const;
  void SetSourceName(const std::string& utf8Name);

  std::array<uint8_t, kRawImageHeaderSize> Header{};

 private:
  uint32_t HeaderInt(int at) const;
  void SetHeaderInt(int at, uint32_t value);
  void UpdateKind();

  std::vector<uint8_t> SourceBytes;
  // Guards Image, which the first NeedImage may set on a painter's thread.
  mutable std::mutex imageLock_;
  TRef<TNativeImageData> Image;
};

}  // namespace zn
