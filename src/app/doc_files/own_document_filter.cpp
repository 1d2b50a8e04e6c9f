/*
 * Lets the import system take the program's own files. Importing sends documents to the file
 * commands for opening and object files to the paste mode, chosen by lower-cased extension.
 * Previews take a separate path: the thumbnail is read from the file and drawn centred on a white
 * bitmap, without opening a document.
 */
#include "app/doc_files/own_document_filter.h"

#include <exception>

#include "app/doc_files/doc_file_commands.h"
#include "app/doc_files/doc_file_texts.h"
#include "app/doc_files/stored_names.h"
#include "foundation/bitmap/bitmap_frame.h"
#include "import/filters/import_filter_reg.h"
#include "import/filters/standard_filters.h"

namespace zn {
namespace {

constexpr TColor32 kPreviewBackground = 0xFFFFFFFF;
constexpr TColor32 kThumbnailFrame = 0xFF000000;

bool IsOwnFile(const std::string& fileName) {
  const std::string ext = LowerExtension(fileName);
  return IsDocumentFile(ext) || IsObjectFile(ext);
}

}  // namespace

TImportFilter_ZDoc::TImportFilter_ZDoc(TDocFileCommands& files) : files_(files) {}

// Objects need a document to be placed in, so without an active one an object file is ignored.
// Results are dropped because the commands report failures themselves.
void TImportFilter_ZDoc::ImportFile(const std::string& fileName) {
  const std::string ext = LowerExtension(fileName);
  if (IsDocumentFile(ext))
    files_.LoadDocument(fileName);
  else if (IsObjectFile(ext) && files_.HasActiveDocument())
    files_.PlaceObjectFile(fileName, NameWithoutFolder(fileName));
}

bool TImportFilter_ZDoc::AcceptsFile(const std::string& fileName) const {
  return FileExists(fileName) && IsOwnFile(fileName);
}

std::optional<std::vector<std::string>> TImportFilter_ZDoc::GetFilterLines() const {
  return std::vector<std::string>{kOwnDocumentFilterLine, kOwnObjectFilterLine};
}

std::string TImportFilter_ZDoc::GetGroupFilter() const {
  // The optional can be dereferenced unchecked because GetFilterLines always returns a value.
  return BuildGroupFilter(kOwnFilesGroupCaption, *GetFilterLines());
}

// On success Lines holds exactly the name and the extension, which MakePreview relies on when it
// indexes them. On failure both outputs are left empty.
bool TImportFilter_ZDoc::ReadPreview(const std::string& fileName, std::unique_ptr<TBitmap32>& thumbnail,
                                     std::vector<std::string>& lines) const {
  thumbnail.reset();
  lines.clear();
  if (!AcceptsFile(fileName)) return false;
  // A file that cannot be read just has no preview.
  try {
    thumbnail = LogoFileThumbnail(fileName);
  } catch (const std::exception&) {
    thumbnail.reset();
  }
  if (!thumbnail) return false;
  lines = {NameWithoutFolder(fileName), LowerExtension(fileName)};
  return true;
}

std::unique_ptr<TBitmap32> TImportFilter_ZDoc::MakePreview(const TPreviewRequest& request) const {
  std::unique_ptr<TBitmap32> thumbnail;
  std::vector<std::string> lines;
  // The size is tested first, so a request without area never touches the file.
  if (request.Width <= 0 || request.Height <= 0 || !ReadPreview(request.FileName, thumbnail, lines)) return nullptr;
  auto preview = std::make_unique<TBitmap32>(request.Width, request.Height);
  preview->FillRect(preview->BoundsRect(), kPreviewBackground);
  if (thumbnail->Width() > 0 && thumbnail->Height() > 0) {
    // A thumbnail 120 wide in a request 200 wide starts at 40, and its frame spans 39 to 161, one
    // pixel outside the image on each side.
    const int32_t left = (request.Width - thumbnail->Width()) / 2;
    const int32_t top = (request.Height - thumbnail->Height()) / 2;
    FrameRect(*preview, {left - 1, top - 1, left + thumbnail->Width() + 1, top + thumbnail->Height() + 1},
              kThumbnailFrame);
    thumbnail->DrawTo(*preview, left, top);
  }
  if (request.Info) request.Info(lines[0], lines[1], {});
  return preview;
}

void RegisterOwnDocumentFilter(TImportFilterReg& registry, TDocFileCommands& files) {
  auto filter = MakeRef<TImportFilter_ZDoc>(files);
  filter->SetID(kOwnDocumentsFilterID);
  registry.Add(filter);
}

}  // namespace zn
