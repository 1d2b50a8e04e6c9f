/*
 * Reads an image XObject into a picture with an optional soft mask. ExtractImage fetches the
 * stream and decodes it as far as the filters allow, then takes one of two ways: data still in an
 * image format goes to the image loader, while raw samples get their layout from their byte count
 * in SamplesToImage. Both ways end in the same result type. A main image that cannot be used gives
 * null, whereas an unusable mask only leaves Mask empty.
 */
#include "import/pdf/pdf_image.h"

#include <array>
#include <cstring>
#include <vector>

#include "images/image_loader.h"
#include "images/native_image_data.h"
#include "import/pdf/pdf_filters.h"

namespace zn {
namespace {

constexpr std::array<const char*, 11> kColorSpaceNames = {
    "DeviceGray", "DeviceRGB", "DeviceCMYK", "CalGray", "CalRGB",  "Lab",
    "ICCBased",   "Indexed",   "Pattern",    "Separation", "DeviceN"};

// "Type" is optional on XObjects (Ghostscript leaves it out); when given it
// must be right.
bool IsImageXObject(const TPDFDic& dic) {
  std::string type, subtype;
  return (!dic.Find("Type") || (dic.GetText("Type", type) && type == "XObject")) && dic.GetText("Subtype", subtype) &&
         subtype == "Image";
}

// Rows of SourceRowBytes bytes each, copied into the padded rows of a new
// image of Format.
TRef<TNativeImageData> CopyRows(const std::string& data, int32_t width, int32_t height, uint8_t format,
                                size_t sourceRowBytes) {
  // The caller must have checked that data holds height times sourceRowBytes bytes, since the copy
  // loop does not.
  if (!TNativeImageData::IsValidSize(width, height, format)) return nullptr;
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(width, height, format);
  // The buffer has the image's own row length, so the padding after the copied samples stays zero.
  std::vector<uint8_t> row(static_cast<size_t>(image->RowBytes), 0);
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(row.data(), data.data() + static_cast<size_t>(y) * sourceRowBytes, sourceRowBytes);
    if (format == kImageRGB24)  // PDF gives R, G, B; the bitmap holds B, G, R
      for (size_t x = 0; x + 2 < sourceRowBytes; x += 3) std::swap(row[x], row[x + 2]);
    image->SetRow(row.data(), y, true);
  }
  return image;
}

// The layout chosen by the byte count of the samples; the later match wins
// when two counts are equal (an image one pixel wide).
TRef<TNativeImageData> SamplesToImage(const std::string& data, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
  // The products are formed in 64 bits, so large sides cannot overflow them.
  const uint64_t pixels = uint64_t(width) * uint64_t(height);
  const uint64_t size = data.size();
  // One-bit rows are filled up to whole bytes: a width of 10 takes 2 bytes.
  const uint64_t monoRow = (uint64_t(width) + 7) / 8;
  // The sizes must match exactly. A 10 by 4 image is taken as four bytes per pixel at 160 bytes,
  // RGB at 120, grey at 40 and one-bit at 8; other counts give null.
  if (size == pixels * 4) return CopyRows(data, width, height, kImageRGBA32, size_t(width) * 4);
  if (size == pixels * 3) return CopyRows(data, width, height, kImageRGB24, size_t(width) * 3);
  if (size == pixels) {
    TRef<TNativeImageData> image = CopyRows(data, width, height, kImagePalette8, size_t(width));
    if (image)
      for (uint32_t i = 0; i < 256; ++i) image->Palette.push_back(0xFF000000u | i << 16 | i << 8 | i);
    return image;
  }
  if (size == monoRow * uint64_t(height)) {
    TRef<TNativeImageData> image = CopyRows(data, width, height, kImageMono, size_t(monoRow));
    // A set bit (sample 1) is white.
    if (image) image->Palette = {0xFFFFFFFFu, 0xFF000000u};
    return image;
  }
  return nullptr;
}

// An 8-bit grey soft mask; null for any other.
TRef<TRawImageData> SoftMask(const TPDF_File& file, int32_t objNum) {
  // EPdfError from reading or decoding the mask is not caught here; ExtractImage handles it.
  const std::unique_ptr<TPDFStream> stream = file.GetStream(objNum);
  if (!stream || !stream->Dic || !IsImageXObject(*stream->Dic)) return nullptr;
  std::string space;
  int32_t bits = 0, width = 0, height = 0;
  if (!stream->Dic->GetText("ColorSpace", space) || space != "DeviceGray" ||
      !stream->Dic->GetIntValue("BitsPerComponent", bits) || bits != 8 || !stream->Dic->GetIntValue("Width", width) ||
      !stream->Dic->GetIntValue("Height", height) || !TNativeImageData::IsValidSize(width, height, kImageGrey8))
    return nullptr;
  std::optional<std::string> data = file.GetStreamData(*stream, true);
  if (!data) return nullptr;
  // Missing samples at the end are transparent.
  data->resize(size_t(width) * size_t(height), '\0');
  return TRawImageLoader::FromNativeImage(CopyRows(*data, width, height, kImageGrey8, size_t(width)));
}

}  // namespace

uint8_t ColorSpaceOfName(const std::string& name) {
  for (size_t i = 0; i < kColorSpaceNames.size(); ++i)
    if (name == kColorSpaceNames[i]) return static_cast<uint8_t>(i + 1);
  return kPdfCsOther;
}

// Only the last filter matters, because decoding stops at a filter without a decoder. With
// ASCIIHexDecode followed by DCTDecode, the hex layer is removed and JPEG data remains. An empty
// filter array counts as raw samples.
uint8_t CompressedKind(const TPDFDic& dic) {
  const TPDFAtom* filter = dic.Find("Filter");
  std::string last;
  if (const auto* list = PdfAs<TPDFArray>(filter)) {
    if (list->Count() > 0) list->GetStringAt(list->Count() - 1, last);
  } else if (const auto* name = PdfAs<TPDFName>(filter)) {
    last = name->Text;
  }
  if (last == "DCTDecode") return kPdfJpeg;
  if (last == "JPXDecode") return kPdfJpeg2000;
  if (last == "JBIG2Decode") return kPdfJbig2;
  if (last == "CCITTDecode") return kPdfCcitt;
  return kPdfRawSamples;
}

std::unique_ptr<TPDFImageRaw> TPDFImageExtractor::ExtractImage(const TPDF_File& file, int32_t objNum) {
  // This call lies outside the try below, so an EPdfError raised while the object itself is read
  // reaches the caller; a decoding error gives null.
  const std::unique_ptr<TPDFStream> stream = file.GetStream(objNum);
  if (!stream || !stream->Dic || !IsImageXObject(*stream->Dic)) return nullptr;
  const TPDFDic& dic = *stream->Dic;
  auto result = std::make_unique<TPDFImageRaw>();
  result->ObjNum = objNum;
  const auto* space = PdfAs<TPDFName>(dic.Find("ColorSpace"));
  // Absent or not a name (an array): RGB.
  result->ColorSpace = space ? ColorSpaceOfName(space->Text) : static_cast<uint8_t>(kPdfCsDeviceRGB);
  std::optional<std::string> data;
  try {
    data = file.GetStreamData(*stream, true);
  } catch (const EPdfError&) {
    return nullptr;
  }
  if (!data) return nullptr;

  if (CompressedKind(dic) != kPdfRawSamples) {
    TLoadedImage loaded;
    // The picture's size comes from the compressed data here; "Width" and "Height" are read only
    // for raw samples.
    if (!TRawImageLoader::LoadFromBytes(std::vector<uint8_t>(data->begin(), data->end()), "", loaded))
      return nullptr;
    result->Image = loaded.Image;
  } else {
    int32_t width = 0, height = 0;
    if (!dic.GetIntValue("Width", width) || !dic.GetIntValue("Height", height)) return nullptr;
    TRef<TNativeImageData> image = SamplesToImage(*data, width, height);
    if (!image) return nullptr;
    // Four bytes per pixel may be RGBA or CMYK, and the byte count cannot tell which, so the
    // colour space decides. Only the format label changes, not the samples, and it must be set
    // before the conversion below.
    if (result->ColorSpace == kPdfCsDeviceCMYK && image->Format == kImageRGBA32) image->Format = kImageCmyk;
    result->Image = TRawImageLoader::FromNativeImage(image);
  }
  if (!result->Image) return nullptr;
  int32_t maskNum = 0;
  // Only a mask given as a link is read; without one, Mask keeps its initial value.
  if (dic.GetLinkNum("SMask", maskNum)) {
    try {
      result->Mask = SoftMask(file, maskNum);
    } catch (const EPdfError&) {
      result->Mask = nullptr;  // a damaged mask leaves the image opaque
    }
  }
  return result;
}

}  // namespace zn
