#pragma once
// TRawImageLoader: turns image files, bytes and in-memory bitmaps into raw
// image data (raw_image_data.h) for image objects: the picture, and an 8-bit
// mask (format 3) when the source has transparency.
//
// Files are decoded by Qt's image readers (PNG, JPEG, BMP, GIF and what
// else the installed plug-ins read) and TIFF by libtiff, each into the
// nearest native format: 1-bit pictures become format 0 with the colour of
// a set bit first in the palette, palette pictures format 2, grey ones
// format 3, everything else 24-bit RGB (format 4) with its alpha as the
// mask. The reader's announced size is checked against the image limits
// before any pixel is decoded.
//
// When the decoded picture packs to more than 1.25 times the file's size
// (a photograph), the file bytes are kept as well, so the document stores
// them instead of the larger decoded rows.
//
// Every loader answers false (or null) with the reason in Error and leaves
// its outputs null; nothing is half made.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "images/raw_image_data.h"

class QImage;

namespace zn {

struct TLoadedImage {
  TRef<TRawImageData> Image;
  TRef<TRawImageData> Mask;  // null: opaque
  std::string Error;
};

class TRawImageLoader {
 public:
  TRawImageLoader() = delete;

  [[nodiscard]] static bool LoadFromFile(const std::string& fileName, TLoadedImage& result);
  // The bytes of an image file; SourceName goes into the header.
  [[nodiscard]] static bool LoadFromBytes(const std::vector<uint8_t>& bytes, const std::string& sourceName,
                                          TLoadedImage& result);
  // Format 4 from the colour of Bitmap (straight ARGB), a mask only when
  // some pixel is not opaque.
  [[nodiscard]] static bool LoadFromBitmap32(const TBitmap32& bitmap, TLoadedImage& result);

  // The picture of an image file's bytes without its mask; null when they
  // cannot be decoded.
  static TRef<TNativeImageData> DecodeBytes(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  // Raw image data of kind 1 holding Image; null for null.
  static TRef<TRawImageData> FromNativeImage(TRef<TNativeImageData> image);
  static TRef<TNativeImageData> FromBitmap32RGB(const TBitmap32& bitmap);
  static TRef<TNativeImageData> FromBitmap32Alpha(const TBitmap32& bitmap);
  static bool HasAlpha(const TBitmap32& bitmap);
  // The native picture of a Qt image, and in Alpha its alpha channel when
  // it has one that is not opaque everywhere.
  static TRef<TNativeImageData> FromQImage(const QImage& image, TRef<TNativeImageData>* alpha);
};

}  // namespace zn
