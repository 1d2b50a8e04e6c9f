/*
 * Reads TIFF pictures from memory through libtiff, by one of two routes. ReadTiffInkImage keeps
 * 8-bit CMYK and L*a*b* pages in their own channels as a native image and returns null for other
 * kinds; ReadTiffImage has libtiff convert the page to RGBA and returns a QImage or an error text.
 * Both open the bytes with OpenTiff, whose client procedures work on a TMemoryFile, and both check
 * the declared size before allocating pixel memory. The byte vector and the TMemoryFile must
 * outlive the open TIFF.
 */
#include "images/tiff_reader.h"

#include <tiffio.h>

#include <QImage>
#include <cstring>
#include <iterator>
#include <memory>

#include "images/native_image_data.h"

namespace zn {
namespace {

// The largest single allocation libtiff may make for one picture.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{256} << 20;

// No TIFF codes more pixels than this in a byte of its file but a fax coder
// over blank rows (a white row in a few bits); a header declaring more than
// its file can hold is damaged, and is refused before any pixel memory.
constexpr int64_t kMaxTiffPixelsPerFileByte = 65536;

bool HoldsItsPixels(uint32_t width, uint32_t height, const std::vector<uint8_t>& bytes) {
  // A file of 1000 bytes may declare up to 65,536,000 pixels, so 10000 x 10000 is refused. Callers
  // limit both sides first, which keeps the 64-bit product from overflowing.
  return int64_t{width} * height <= kMaxTiffPixelsPerFileByte * std::ssize(bytes);
}

// A read-only view of the bytes for libtiff's client procedures.
struct TMemoryFile {
  const std::vector<uint8_t>* Bytes;
  toff_t Position = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto& file = *static_cast<TMemoryFile*>(handle);
  const toff_t total = file.Bytes->size();
  // The position may lie past the end after a seek; this test also keeps the unsigned subtraction
  // below from wrapping.
  if (size <= 0 || file.Position >= total) return 0;
  // With 100 bytes in total and the position at 90, a request for 32 copies 10. The short count
  // tells libtiff that the data ended.
  const auto count = static_cast<tmsize_t>(std::min<toff_t>(static_cast<toff_t>(size), total - file.Position));
  std::memcpy(buffer, file.Bytes->data() + file.Position, static_cast<size_t>(count));
  file.Position += static_cast<toff_t>(count);
  return count;
}
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto& file = *static_cast<TMemoryFile*>(handle);
  const toff_t base = whence == SEEK_CUR ? file.Position : whence == SEEK_END ? file.Bytes->size() : 0;
  // Offsets are unsigned, so a backward seek arrives as a huge value and the addition wraps to the
  // right position. Nothing is clamped here; ReadProc deals with positions past the end.
  file.Position = base + offset;
  return file.Position;
}
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<TMemoryFile*>(handle)->Bytes->size(); }
// Returning 0 says that no mapping is available, so libtiff fetches its data through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}
// libtiff's messages would go to stderr; the caller reports its own.
int QuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* OpenTiff(TMemoryFile& file) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  // The limit applies to libtiff's own allocations, not to the pixel buffers that the two readers
  // allocate themselves.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAllocation);
  // Returning 1 from the handler also stops libtiff from passing the message on to its global
  // handler.
  TIFFOpenOptionsSetErrorHandlerExtR(options, QuietHandler, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, QuietHandler, nullptr);
  TIFF* tif = TIFFClientOpenExt("memory", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                UnmapProc, options);
  TIFFOpenOptionsFree(options);
  return tif;
}

// The native format a page keeps: 7 for CMYK, 5 for L*a*b*, else none (0).
uint8_t InkFormatOf(TIFF* tif) {
  uint16_t photometric = 0, samples = 0, bits = 0, planar = PLANARCONFIG_CONTIG, inkSet = INKSET_CMYK;
  // This tag has no default, so a page without it cannot be classified. The other tags are read
  // with their defaults.
  if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) return 0;
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  // ReadTiffInkImage reads whole interleaved scanlines of one byte per sample, which tiled or
  // planar pages do not provide.
  if (bits != 8 || planar != PLANARCONFIG_CONTIG || TIFFIsTiled(tif)) return 0;
  if (photometric == PHOTOMETRIC_SEPARATED) {
    TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inkSet);
    // Exactly four samples are required, so a CMYK page with an extra alpha channel is not taken.
    return inkSet == INKSET_CMYK && samples == 4 ? kImageCmykInverted : 0;
  }
  return photometric == PHOTOMETRIC_CIELAB && samples == 3 ? kImageLab24 : 0;
}

// Closes the TIFF when it goes.
struct TTiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};

}  // namespace

bool IsTiffData(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 4) return false;
  // The version number is stored in the file's own byte order: 42 for classic TIFF or 43 for
  // BigTIFF, low byte first after "II" and high byte first after "MM".
  return (bytes[0] == 'I' && bytes[1] == 'I' && (bytes[2] == 42 || bytes[2] == 43) && bytes[3] == 0) ||
         (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && (bytes[3] == 42 || bytes[3] == 43));
}

TRef<TNativeImageData> ReadTiffInkImage(const std::vector<uint8_t>& bytes) {
  TMemoryFile file{&bytes};
  const std::unique_ptr<TIFF, TTiffCloser> tif(OpenTiff(file));
  if (!tif) return nullptr;
  const uint8_t format = InkFormatOf(tif.get());
  uint32_t width = 0, height = 0;
  TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
  // The order matters: the sides are limited before they are multiplied. A missing size tag leaves
  // its variable at 0 and is refused here too.
  if (format == 0 || width == 0 || height == 0 || width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide) ||
      int64_t{width} * height > kMaxImagePixels || !HoldsItsPixels(width, height, bytes))
    return nullptr;
  const size_t channels = format == kImageCmykInverted ? 4 : 3;
  // TIFFReadScanline fills line with as many bytes as libtiff computes, so that size must equal
  // the buffer's: 400 bytes for 100 CMYK pixels.
  if (TIFFScanlineSize64(tif.get()) != uint64_t{width} * channels) return nullptr;
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(int32_t(width), int32_t(height), format);
  std::vector<uint8_t> line(width * channels);
  TImageRow row(static_cast<size_t>(image->RowBytes), 0);
  for (uint32_t y = 0; y < height; ++y) {
    // Rows are requested from top to bottom, as compressed strips need. One unreadable row
    // discards the whole image.
    if (TIFFReadScanline(tif.get(), line.data(), y, 0) < 0) return nullptr;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* in = &line[x * channels];
      uint8_t* out = &row[x * channels];
      if (format == kImageCmykInverted) {
        // TIFF stores 0 for no ink while the native format is inverted, so an ink value of 30
        // becomes 225.
        for (size_t c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(255 - in[c]);
      } else {
        out[0] = in[0];  // L; then b before a
        out[1] = in[2];
        out[2] = in[1];
      }
    }
    image->SetRow(row.data(), int32_t(y), true);
  }
  image->Packed = true;
  return image;
}

// On failure the result is a null image and error holds the reason; on success error is left as it
// was.
QImage ReadTiffImage(const std::vector<uint8_t>& bytes, std::string& error) {
  TMemoryFile file{&bytes};
  TIFF* tif = OpenTiff(file);
  if (!tif) {
    error = "Unsupported or damaged image file";
    return {};
  }
  uint32_t width = 0, height = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  QImage image;
  // Sides are capped at one above the limit before the cast, since 0xFFFFFFFF would otherwise turn
  // into -1. The capped value is still over the limit.
  if (width == 0 || height == 0 || !TNativeImageData::IsValidSize(int32_t(std::min<uint32_t>(width, kMaxImageSide + 1)),
                                                                  int32_t(std::min<uint32_t>(height, kMaxImageSide + 1)),
                                                                  kImageRGBA32)) {
    error = "The image is too large";
  } else if (!HoldsItsPixels(width, height, bytes)) {
    error = "Unsupported or damaged image file";
  } else {
    std::vector<uint32_t> raster(size_t(width) * height);
    // Top-left orientation puts row 0 at the top, as QImage expects. The final 0 lets libtiff
    // carry on after a read error instead of stopping at the first one.
    if (TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
      // libtiff hands out associated (premultiplied) alpha.
      image = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
      for (uint32_t y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (uint32_t x = 0; x < width; ++x) {
          const uint32_t p = raster[size_t(y) * width + x];
          // The raster has red in its lowest byte and QRgb has blue there, so channels are
          // repacked one by one: 0xFF0000C8 becomes 0xFFC80000.
          line[x] = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p)));
        }
      }
    } else {
      error = "Unsupported or damaged image file";
    }
  }
  // The failing branches above set error and do not return, so they reach this close too; a new
  // branch has to do the same.
  TIFFClose(tif);
  return image;
}

}  // namespace zn
