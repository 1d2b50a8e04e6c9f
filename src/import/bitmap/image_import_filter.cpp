/*
 * Offers the bitmap formats to the import dialogs and places a chosen image file in the active
 * document. One static table of filter lines feeds the dialog lines, the group filter and the
 * pattern list that AcceptsFile searches, so a format is added in one place. ImportFile only
 * passes the name on to the handler, which loads the image, wraps it in a clipboard bundle and
 * gives that to the host for placing.
 */
#include "import/bitmap/image_import_filter.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include "images/zn_image_shape.h"
#include "import/bitmap/image_preview.h"
#include "import/filters/generic_clip_filter.h"

namespace zn {
namespace {

const TStringList& ImageFilterLines() {
  // Some patterns stand in more than one line, such as *.rle and *.fax. That does not disturb
  // AcceptsFile, which stops at the first match.
  static const TStringList lines = {
      "AVI - Video for Windows|*.avi",
      "BMP - Windows Bitmap|*.bmp;*.dib;*.rle",
      "RAW - Camera RAW|*.crw;*.cr2;*.nef;*.raw;*.pef;*.raf;*.x3f;*.bay;*.orf;*.srf;*.mrw;*.dcr",
      "CUR - Windows Cursor|*.cur",
      "DCX - Multipage PCX|*.dcx",
      "DIB - Device Indipendant Bitmap|*.dib",
      "FAX - Fax Tiff File|*.fax",
      "GIF - CompuServe Bitmap|*.gif",
      "ICO - Windows Icon|*.ico",
      "JP2 - JPEG2000 Bitmaps|*.j2k;*.jpc;*.j2c",
      "JPG - JPEG Bitmap|*.jpg;*.jpeg;*.jpe;*.jif",
      "MPG - Mpeg Movie|*.mpeg;*.mpg",
      "PBM - Portable BitMap|*.pxm;*.ppm;*.pgm;*.pbm",
      "PCX - PaintBrush Image|*.pcx",
      "PGM - Portable GrayMap|*.pgm",
      "PNG - Portable Network Graphics|*.png",
      "PPM - Portable Pixmap|*.ppm",
      "PSD - Adobe Photoshop|*.psd",
      "RLE - Run length Encoded Bitmap|*.rle",
      "TGA - Targa Bitmap|*.tga;*.targa;*.vda;*.icb;*.vst;*.pix",
      "TIF - TIFF Bitmap|*.tif;*.tiff;*.fax;*.g3n;*.g3f;*.xif",
      "WBMP- Wireless Bitmap|*.wbmp",
      "WMV - Windows Media Video|*.wmv",
  };
  return lines;
}

bool SameText(const std::string& a, const std::string& b) {
  // Passing both ends makes texts of different length unequal, so "*.jp" does not match "*.jpg".
  // The unsigned parameters keep tolower defined for bytes above 127.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

TImageImportFilter::TImageImportFilter(TImageImportHandler handler) : handler_(std::move(handler)) {
  SetID(kImageFilterID);
  for (const std::string& line : ImageFilterLines()) {
    std::string description, patterns;
    // A line that does not split adds no patterns, though GetFilterLines still returns it.
    if (!SplitFilterLine(line, description, patterns)) continue;
    if (const auto parts = SplitPatterns(patterns)) patterns_.insert(patterns_.end(), parts->begin(), parts->end());
  }
}

void TImageImportFilter::ImportFile(const std::string& fileName) {
  if (handler_) handler_(fileName);
}

bool TImageImportFilter::AcceptsFile(const std::string& fileName) const {
  const std::string extension = std::filesystem::path(fileName).extension().string();
  if (fileName.empty() || extension.empty() || extension == ".") return false;
  // "photo.JPG" becomes "*.JPG" and matches "*.jpg". Only the last extension counts, and a name
  // such as ".png" has none, so it was refused above.
  const std::string key = "*" + extension;
  return std::any_of(patterns_.begin(), patterns_.end(), [&](const std::string& p) { return SameText(p, key); });
}

std::optional<TStringList> TImageImportFilter::GetFilterLines() const { return ImageFilterLines(); }

std::string TImageImportFilter::GetGroupFilter() const { return BuildGroupFilter(kAllImageFormats, ImageFilterLines()); }

std::unique_ptr<TBitmap32> TImageImportFilter::MakePreview(const TPreviewRequest& request) const {
  return MakeImagePreview(request);
}

std::string PlacedImageCaption(const std::string& fileName, int32_t width, int32_t height) {
  // Only the last part of the path is shown: "/a/cat.png" at 640 by 480 gives Image "cat.png" (640
  // x 480).
  const std::string name = std::filesystem::path(fileName).filename().string();
  return "Image " + (name.empty() ? std::string() : "\"" + name + "\"") + " (" + std::to_string(width) + " x " +
         std::to_string(height) + ")";
}

TImageImportHandler MakeImageImportHandler(IImportHost* host, TImageFileLoader load) {
  if (!load)
    load = [](const std::string& fileName, std::string& error) {
      return LoadImageFileAsObject(fileName, error, {0, 0}, kPlacedPixelSize);
    };
  // The host is captured as a plain pointer, so it must outlive the handler and any filter holding
  // it.
  return [host, load](const std::string& fileName) {
    if (!host || !host->HasActiveDocument()) return;
    TRef<TznImageShape> image;
    try {
      // The busy scope ends with the try block, also on a throw, so it is over before the warning
      // is shown or the bundle placed.
      const TImportBusyScope busy(*host);
      std::string error;
      image = load(fileName, error);
    } catch (const std::exception&) {
      image = nullptr;  // a decoder that fails in an unforeseen way reads nothing
    }
    if (!image) {
      host->ShowWarning(FileNotRecognizedText(fileName));
      return;
    }
    const TPoint2D pixels = image->GetImageSize();
    auto objects = std::make_unique<TReleaseList<TZnLink>>();
    // Detach acts on a temporary copy, so image itself is not emptied by handing the object to the
    // list.
    objects->Add(TRef<TznImageShape>(image).Detach());
    auto resources = MakeRef<TDocResourceList>();
    resources->SetID(0);
    auto bundle = MakeRef<TClipboardObject>(std::move(objects), std::move(resources));
    bundle->Place = true;
    bundle->Caption = PlacedImageCaption(fileName, static_cast<int32_t>(pixels.X), static_cast<int32_t>(pixels.Y));
    host->PlaceBundle(*bundle);
  };
}

void RegisterImageImportFilter(TImportFilterReg& registry, IImportHost* host) {
  registry.Add(MakeRef<TImageImportFilter>(MakeImageImportHandler(host)));
}

}  // namespace zn
