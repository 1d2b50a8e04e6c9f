/*
 * Turns encoded pictures and bitmaps into native image rows, with a separate 8-bit mask for
 * transparency. LoadFromFile checks the file's length and announced size, reads it and passes the
 * bytes to LoadFromBytes. That tries the TIFF ink reader first, then DecodeQImage followed by
 * FromQImage, which picks the native format. DecodeBytes takes the same route but returns only the
 * picture. The loaders keep no state between calls; results travel in TLoadedImage, which is reset
 * at the start of each load.
 */
#include "images/image_loader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <fstream>

#include "images/tiff_reader.h"
#include "platform/qt/announced_picture.h"

namespace zn {
namespace {

constexpr char kErrorEmpty[] = "The image file is empty";
constexpr char kErrorOpen[] = "The image file cannot be opened";
constexpr char kErrorUnreadable[] = "Unsupported or damaged image file";
constexpr char kErrorTooLarge[] = "The image is too large";

// Decoded pictures larger than this factor times their file keep the file.
constexpr double kKeepSourceFactor = 1.25;

// No format Qt reads for us codes more pixels than this in a byte of its
// file: deflate packs at most 1032 bytes into one (8256 pixels of a 1-bit
// PNG), an LZW code of a GIF at most 4096 pixels. A header declaring more
// than its file can hold is damaged, and is refused before the reader
// allocates the picture it names.
constexpr int64_t kMaxPixelsPerFileByte = 16384;

bool FitsLimits(int64_t width, int64_t height) {
  // The sides are tested first, so the product is formed only for sides already within
  // kMaxImageSide.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

// A Qt image of the bytes; a null image with the reason otherwise.
QImage DecodeQImage(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.empty()) {
    error = kErrorEmpty;
    return {};
  }
  if (IsTiffData(bytes)) return ReadTiffImage(bytes, error);
  // The byte array borrows the caller's bytes without copying, so they must stay unchanged until
  // the reader is done.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // A header declaring more than its file can hold is damaged, and is
  // refused before the reader allocates the picture it names.
  const TAnnouncedPicture announced = ReadAnnouncedPicture(reader);
  // A picture that announces no size passes here and is measured after decoding.
  if (announced.Pixels() > 0 && !FitsLimits(announced.Width, announced.Height)) {
    error = kErrorTooLarge;
    return {};
  }
  if (!announced.FitsFile) {
    error = kErrorUnreadable;
    return {};
  }
  QImage image = reader.read();
  if (image.isNull()) {
    error = kErrorUnreadable;
    return {};
  }
  // Repeats the limit on the real size, which the header may not have announced.
  if (!FitsLimits(image.width(), image.height())) {
    error = kErrorTooLarge;
    return {};
  }
  return image;
}

TRef<TNativeImageData> NewImage(int32_t width, int32_t height, uint8_t format) {
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(width, height, format);
  image->Packed = true;
  return image;
}

// Rows of a Qt image whose scan lines hold the native layout already.
TRef<TNativeImageData> CopyRows(const QImage& source, uint8_t format) {
  TRef<TNativeImageData> image = NewImage(source.width(), source.height(), format);
  TImageRow row(static_cast<size_t>(image->RowBytes), 0);
  // Qt's scan line and the native row can be padded differently, so the shorter length is copied.
  // Bytes of the row beyond it stay 0 from its construction.
  const auto copied = std::min<size_t>(row.size(), static_cast<size_t>(source.bytesPerLine()));
  for (int32_t y = 0; y < image->Height; ++y) {
    std::copy_n(source.constScanLine(y), copied, row.begin());
    image->SetRow(row.data(), y, true);
  }
  return image;
}

}  // namespace

TRef<TNativeImageData> TRawImageLoader::FromQImage(const QImage& source, TRef<TNativeImageData>* alpha) {
  // Cleared before the first return, so a refused picture leaves no earlier mask behind.
  if (alpha) *alpha = nullptr;
  if (source.isNull() || !FitsLimits(source.width(), source.height())) return nullptr;
  switch (source.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: {
      // MonoLSB keeps the leftmost pixel in the lowest bit, Mono in the highest; converting gives
      // both one bit order. The palette is then taken from the converted image so that it belongs
      // to the copied rows.
      const QImage mono = source.convertToFormat(QImage::Format_Mono);
      TRef<TNativeImageData> image = CopyRows(mono, kImageMono);
      image->Palette = PaletteFromBitmap(mono);
      return image;
    }
    case QImage::Format_Indexed8: {
      TRef<TNativeImageData> image = CopyRows(source, kImagePalette8);
      image->Palette = PaletteFromBitmap(source);
      return image;
    }
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Alpha8:
      return CopyRows(source.convertToFormat(QImage::Format_Grayscale8), kImageGrey8);
    default: break;
  }
  // ARGB32 holds straight alpha in 32-bit pixels, so premultiplied sources are undone here and
  // each line can be copied directly as TColor32.
  const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
  TBitmap32 bitmap(argb.width(), argb.height());
  for (int32_t y = 0; y < argb.height(); ++y)
    std::copy_n(reinterpret_cast<const TColor32*>(argb.constScanLine(y)), argb.width(), bitmap.ScanLine(y));
  // The alpha is split off before the colour is reduced to RGB; an opaque picture gets no mask.
  if (alpha && HasAlpha(bitmap)) *alpha = FromBitmap32Alpha(bitmap);
  return FromBitmap32RGB(bitmap);
}

TRef<TNativeImageData> TRawImageLoader::FromBitmap32RGB(const TBitmap32& bitmap) {
  if (!FitsLimits(bitmap.Width(), bitmap.Height())) return nullptr;
  TRef<TNativeImageData> image = NewImage(bitmap.Width(), bitmap.Height(), kImageRGB24);
  for (int32_t y = 0; y < bitmap.Height(); ++y) image->SetRowRGB(bitmap.ScanLine(y), y, true);
  return image;
}

TRef<TNativeImageData> TRawImageLoader::FromBitmap32Alpha(const TBitmap32& bitmap) {
  if (!FitsLimits(bitmap.Width(), bitmap.Height())) return nullptr;
  TRef<TNativeImageData> image = NewImage(bitmap.Width(), bitmap.Height(), kImageGrey8);
  for (int32_t y = 0; y < bitmap.Height(); ++y) image->SetRowAlpha(bitmap.ScanLine(y), y, true);
  return image;
}

bool TRawImageLoader::HasAlpha(const TBitmap32& bitmap) {
  const TColor32* p = bitmap.Bits();
  // Multiplied as size_t, since the pixel count of a large bitmap could overflow an int. The
  // search stops at the first pixel that is not opaque, and an empty bitmap counts as opaque.
  const TColor32* end = p + size_t(bitmap.Width()) * size_t(bitmap.Height());
  return std::any_of(p, end, [](TColor32 c) { return (c >> 24) != 0xFF; });
}

TRef<TRawImageData> TRawImageLoader::FromNativeImage(TRef<TNativeImageData> image) {
  if (!image) return nullptr;
  auto raw = MakeRef<TRawImageData>();
  raw->SetImage(std::move(image));
  return raw;
}

TRef<TNativeImageData> TRawImageLoader::DecodeBytes(const std::vector<uint8_t>& bytes, std::string* error) {
  // Ink pictures return here, before the route through a Qt image would turn them into another
  // colour model.
  if (IsTiffData(bytes))
    if (TRef<TNativeImageData> inks = ReadTiffInkImage(bytes)) return inks;
  std::string reason;
  const QImage decoded = DecodeQImage(bytes, reason);
  TRef<TNativeImageData> image = decoded.isNull() ? nullptr : FromQImage(decoded, nullptr);
  // DecodeQImage can succeed and FromQImage still refuse the picture; no reason is set then, so
  // the general message is used.
  if (!image && error) *error = reason.empty() ? kErrorUnreadable : reason;
  return image;
}

bool TRawImageLoader::LoadFromBytes(const std::vector<uint8_t>& bytes, const std::string& sourceName,
                                    TLoadedImage& result) {
  result = TLoadedImage{};
  std::string error;
  TRef<TNativeImageData> alpha;
  // CMYK and L*a*b* TIFF pictures keep their colours as they are.
  TRef<TNativeImageData> image = IsTiffData(bytes) ? ReadTiffInkImage(bytes) : nullptr;
  // Reached for other formats and for TIFF data the ink reader gave no picture for.
  if (!image) {
    const QImage decoded = DecodeQImage(bytes, error);
    image = decoded.isNull() ? nullptr : FromQImage(decoded, &alpha);
  }
  if (!image) {
    result.Error = error.empty() ? kErrorUnreadable : error;
    return false;
  }
  // Measured before the move below empties the pointer. For a file of 1,000,000 bytes, the source
  // is kept once the packed picture exceeds 1,250,000.
  const bool keepSource = double(image->GetPackedSize()) > kKeepSourceFactor * double(bytes.size());
  result.Image = FromNativeImage(std::move(image));
  result.Image->SetSourceName(sourceName);
  if (keepSource) result.Image->SetSourceBytes(bytes);
  // FromNativeImage passes null through, so an opaque picture ends with a null Mask.
  result.Mask = FromNativeImage(std::move(alpha));
  return true;
}

bool TRawImageLoader::LoadFromFile(const std::string& fileName, TLoadedImage& result) {
  result = TLoadedImage{};
  // Measure first: an empty or oversized file is refused unread.
  std::error_code failed;
  // With the error code a missing file is reported through failed; the other overload would throw.
  const std::uintmax_t size = std::filesystem::file_size(fileName, failed);
  if (failed) {
    result.Error = kErrorOpen;
    return false;
  }
  if (size == 0 || size > std::uintmax_t(kMaxImageFileBytes)) {
    result.Error = size == 0 ? kErrorEmpty : kErrorTooLarge;
    return false;
  }
  QImageReader reader(QString::fromStdString(fileName));
  const TAnnouncedPicture announced = ReadAnnouncedPicture(reader);
  // Checked before the bytes are allocated and read. When Qt can tell no size, the decision is
  // left to LoadFromBytes.
  if (announced.Pixels() > 0 && !FitsLimits(announced.Width, announced.Height)) {
    result.Error = kErrorTooLarge;
    return false;
  }
  std::ifstream file(fileName, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A file that has become shorter since it was measured fails the read, and is refused rather
  // than decoded with zeros at its end.
  if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    result.Error = kErrorOpen;
    return false;
  }
  return LoadFromBytes(bytes, fileName, result);
}

bool TRawImageLoader::LoadFromBitmap32(const TBitmap32& bitmap, TLoadedImage& result) {
  result = TLoadedImage{};
  result.Image = FromNativeImage(FromBitmap32RGB(bitmap));
  // FromBitmap32RGB returns null only for a size outside the limits, an empty bitmap included, so
  // one message covers the failure.
  if (!result.Image) {
    result.Error = kErrorTooLarge;
    return false;
  }
  if (HasAlpha(bitmap)) result.Mask = FromNativeImage(FromBitmap32Alpha(bitmap));
  return true;
}

}  // namespace zn
