#pragma once
// TGenericClipImportFilter: a vector format imported through a load
// procedure that turns a file into a bundle of document objects; the bundle
// is named after the file and handed to the host to be placed in the active
// document (several objects as one group). A file the procedure cannot
// read gives the warning "File not recognized!" with the file name, and the
// document stays as it was.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "import/filters/import_filter.h"
#include "import/filters/import_host.h"

namespace zn {

inline constexpr char kFileNotRecognized[] = "File not recognized!";

// Thrown by a load procedure when the user called the import off (or gave
// an answer that selects nothing): the import ends without a warning.
class EImportCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "import cancelled"; }
};

// Thrown by a load procedure for a file it knows but will not import (an
// encrypted PDF): the warning tells why, with the file name, in place of
// "File not recognized!".
class EImportRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A new bundle of the file's objects, or null when it cannot be read.
using TImportLoadProc = std::function<TRef<TClipboardObject>(const std::string& fileName)>;
// A new bitmap showing the file within Width x Height, or null.
using TImportThumbnailProc =
    std::function<std::unique_ptr<TBitmap32>(const std::string& fileName, int32_t width, int32_t height)>;

// Narrower preview areas get no preview made by importing the file.
inline constexpr int32_t kMinImportPreviewSize = 20;

class TGenericClipImportFilter final : public TImportFilter {
 public:
  // FilterText: the filter lines separated by line breaks.
  TGenericClipImportFilter(IImportHost* host, std::string filterText, TImportLoadProc loadProc);

  void ImportFile(const std::string& fileName) override;
  // The extension, lower-cased with its dot after "*", occurs in one of the
  // patterns (so ".p" is taken by "*.plt").
  bool AcceptsFile(const std::string& fileName) const override;
  std::optional<TStringList> GetFilterLines() const override;
  // Clears the dialog's info lines, then the thumbnail procedure's
  // picture, else (when allowed) a thumbnail of the imported objects.
  std::unique_ptr<TBitmap32> MakePreview(const TPreviewRequest& request) const override;

  const TStringList& Patterns() const { return patterns_; }

  TImportThumbnailProc ThumbnailProc;
  // Whether a preview may be made by importing the whole file.
  bool PreviewByImport = false;

 private:
  IImportHost* host_;
  std::string filterText_;
  TImportLoadProc loadProc_;
  TStringList patterns_;
};

// The warning shown for a file that could not be imported.
std::string FileNotRecognizedText(const std::string& fileName);
// The warning shown for a file refused for Reason.
std::string FileRefusedText(const std::string& fileName, const std::string& reason);

}  // namespace zn
