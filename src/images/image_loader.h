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
// CMYK and L*a*b* TIFF pictures keep their colour model (formats 7 and 5);
// device-independent bitmaps (the clipboard's "image/bmp") are read by our
// own reader into formats 0, 1, 2, 4 and 6.
//
// When the decoded picture packs to more than 1.25 times the file's size
// (a photograph), the file bytes are kept as well, so the document stores
// them instead of the larger decoded rows. A file is measured, and its
// announced picture size checked, before its bytes are read.
//
// Every loader answers false (or null) with the reason in Error and leaves
// its outputs null; nothing is half made.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/byte_map.h"
#include "images/raw_image_data.h"

class QImage;

namespace zn {

struct TScannedPage;

// Files larger than this cannot hold a picture within the image limits.
inline constexpr int64_t kMaxImageFileBytes = kMaxImagePixels * 8;
// The clipboard's picture formats, in the order they are tried.
inline constexpr const char* kClipboardPictureTypes[] = {"image/png", "image/bmp", "image/tiff", "image/jpeg",
                                                         "image/gif", "image/webp"};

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
  // A picture copied to the clipboard, its bytes under MimeType (one of
  // kClipboardPictureTypes): a bitmap ("image/bmp") without mask, other
  // formats with their transparency as the mask; no source name.
  [[nodiscard]] static bool LoadFromClipboard(const std::string& mimeType, const std::vector<uint8_t>& bytes,
                                              TLoadedImage& result);
  // The caption of every scanner, in the order AcquireFromScanner counts
  // them; empty when there is none.
  static std::vector<std::string> ListScanners();
  // One page from the scanner at Index, without mask or source name.
  [[nodiscard]] static bool AcquireFromScanner(int32_t index, TLoadedImage& result);

  // The picture of an image file's bytes without its mask; null when they
  // cannot be decoded.
  static TRef<TNativeImageData> DecodeBytes(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  // Raw image data of kind 1 holding Image; null for null.
  static TRef<TRawImageData> FromNativeImage(TRef<TNativeImageData> image);
  static TRef<TNativeImageData> FromBitmap32RGB(const TBitmap32& bitmap);
  static TRef<TNativeImageData> FromBitmap32Alpha(const TBitmap32& bitmap);
  // Format 3 of the map's values.
  static TRef<TNativeImageData> FromByteMap(const TByteMap& map);
  // Grey pages become format 3, colour pages format 4.
  static TRef<TNativeImageData> FromScannedPage(const TScannedPage& page);
  // A device-independent bitmap: an info header of 40 or more bytes, its
  // colour table and its rows (bottom-up, or top-down for a negative
  // height). Uncompressed 1, 4, 8, 24 and 32 bits per pixel (32 also with
  // the standard bit fields) become formats 0, 1, 2, 4 and 6; null for any
  // other kind and for bytes cut short.
  static TRef<TNativeImageData> FromDIB(std::span<const uint8_t> dib);
  // The palette a 1-, 4- or 8-bit DIB's colour table gives: each entry with
  // its fourth byte as alpha, a 1-bit table swapped so that a set bit (entry
  // 0 of format 0) keeps its colour. Empty for deeper bitmaps.
  static std::vector<TColor32> PaletteFromDIB(std::span<const uint8_t> dib);
  // The palette of a Qt image: opaque colour table entries, a 1-bit table
  // swapped as for a DIB (white, black without one).
  static std::vector<TColor32> PaletteFromBitmap(const QImage& image);
  static bool HasAlpha(const TBitmap32& bitmap);
  // The native picture of a Qt image, and in Alpha its alpha channel when
  // it has one that is not opaque everywhere.
  static TRef<TNativeImageData> FromQImage(const QImage& image, TRef<TNativeImageData>* alpha);
};

}  // namespace zn
