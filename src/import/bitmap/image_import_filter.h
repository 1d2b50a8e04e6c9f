#pragma once
// TImageImportFilter: the import filter of the bitmap formats (id 1). It
// names the formats and their patterns for the file dialogs, recognises
// image files by their extension and hands the import itself to a handler
// given at construction.
//
// MakeImageImportHandler gives the handler of the running program: the file
// is decoded into raw image data and placed as one image object at 96
// pixels per inch through the paste mode; a file that cannot be decoded
// gives the warning "File not recognized!" and changes nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "import/filters/import_filter.h"
#include "import/filters/import_filter_reg.h"
#include "import/filters/import_host.h"

namespace zn {

class TznImageShape;

inline constexpr int32_t kImageFilterID = 1;
inline constexpr char kAllImageFormats[] = "All Image formats";
// Millimetres of one pixel of a placed image (96 pixels per inch).
inline constexpr float kPlacedPixelSize = 0.26458332f;

using TImageImportHandler = std::function<void(const std::string& fileName)>;

class TImageImportFilter final : public TImportFilter {
 public:
  explicit TImageImportFilter(TImageImportHandler handler);

  void ImportFile(const std::string& fileName) override;
  bool HasGroupFilter() const override { return true; }
  // "*" + the extension is one of the patterns, whatever the case.
  bool AcceptsFile(const std::string& fileName) const override;
  std::optional<TStringList> GetFilterLines() const override;
  // "All Image formats" with every pattern of every line, repeats kept.
  std::string GetGroupFilter() const override;
  // See image_preview.h.
  std::unique_ptr<TBitmap32> MakePreview(const TPreviewRequest& request) const override;

  const TStringList& Patterns() const { return patterns_; }

 private:
  TImageImportHandler handler_;
  TStringList patterns_;
};

// The caption of a placed image: Image "name" (width x height).
std::string PlacedImageCaption(const std::string& fileName, int32_t width, int32_t height);
// Reads an image file into an image object: null (with the reason in
// Error) when it cannot; it may throw.
using TImageFileLoader = std::function<TRef<TznImageShape>(const std::string& fileName, std::string& error)>;
// The handler placing what Load reads (the image decoders when not given);
// a load that throws counts as a file not read.
TImageImportHandler MakeImageImportHandler(IImportHost* host, TImageFileLoader load = {});
// Adds the bitmap filter with the program's handler.
void RegisterImageImportFilter(TImportFilterReg& registry, IImportHost* host);

}  // namespace zn
