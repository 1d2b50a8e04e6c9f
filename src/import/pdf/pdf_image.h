#pragma once
// Image XObjects of a PDF page as the program's raw image data. Images are
// recognised by the data they hold: compressed formats (JPEG and the like,
// the last filter of the stream) go to the image loader, uncompressed
// samples are laid out by their byte count (1-bit, 8-bit grey, 24-bit RGB,
// 32-bit). "BitsPerComponent", "Decode", "ImageMask", "Mask" and indexed
// palettes are not read. A soft mask of 8-bit grey samples becomes the
// image's mask.
#include <cstdint>
#include <memory>
#include <string>

#include "images/raw_image_data.h"
#include "import/pdf/pdf_file.h"

namespace zn {

// Colour space codes.
enum : uint8_t {
  kPdfCsOther = 0,
  kPdfCsDeviceGray = 1,
  kPdfCsDeviceRGB = 2,
  kPdfCsDeviceCMYK = 3,
  kPdfCsCalGray = 4,
  kPdfCsCalRGB = 5,
  kPdfCsLab = 6,
  kPdfCsICCBased = 7,
  kPdfCsIndexed = 8,
  kPdfCsPattern = 9,
  kPdfCsSeparation = 10,
  kPdfCsDeviceN = 11,
};

// Compressed image kinds.
enum : uint8_t { kPdfRawSamples = 0, kPdfJpeg = 1, kPdfJpeg2000 = 2, kPdfJbig2 = 3, kPdfCcitt = 4 };

struct TPDFImageRaw {
  int32_t ObjNum = 0;
  uint8_t ColorSpace = kPdfCsDeviceRGB;
  TRef<TRawImageData> Image;
  TRef<TRawImageData> Mask;  // null: opaque
};

uint8_t ColorSpaceOfName(const std::string& name);
// The kind of an image stream's data, from its last filter.
uint8_t CompressedKind(const TPDFDic& dic);

class TPDFImageExtractor {
 public:
  // Null when the object is no image XObject or its data makes no image.
  static std::unique_ptr<TPDFImageRaw> ExtractImage(const TPDF_File& file, int32_t objNum);
};

}  // namespace zn
