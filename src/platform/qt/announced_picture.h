#pragma once
// The picture size an image file announces, checked before a reader decodes
// it. Qt's readers allocate the announced picture before they read a pixel
// and take a file cut short (a bitmap whose rows are missing decodes to
// blank rows), so a few damaged bytes could otherwise ask for a huge bitmap.
#include <cstdint>

class QImageReader;

namespace zn {

// No format Qt reads codes more pixels than this in a byte of its file:
// deflate packs at most 1032 bytes into one (8256 pixels of a 1-bit PNG), an
// LZW code of a GIF at most 4096 pixels.
inline constexpr int64_t kMaxPixelsPerFileByte = 16384;

struct TAnnouncedPicture {
  // Positive sides; 0 x 0 when the reader announces no size.
  int64_t Width = 0;
  int64_t Height = 0;
  // False when the file is too short for so many pixels: an uncompressed
  // bitmap must hold every row it declares, other formats (run-length
  // bitmaps too) at most kMaxPixelsPerFileByte pixels a byte.
  bool FitsFile = true;

  int64_t Pixels() const { return Width * Height; }
  // Decoding may go on: the file can hold the picture and it has no more
  // than MaxPixels pixels.
  bool Fits(int64_t maxPixels) const { return FitsFile && Pixels() <= maxPixels; }
};

// What Reader, not yet read, announces. A reader whose file cannot be
// opened announces nothing.
TAnnouncedPicture ReadAnnouncedPicture(QImageReader& reader);

}  // namespace zn
