/*
 * Runs one load procedure for both the import and the preview of a file. The constructor flattens
 * the patterns of all filter lines into one list for AcceptsFile to search, while GetFilterLines
 * splits the kept text anew. ImportFile loads the whole bundle first and touches the document only
 * in its last step, so a failed load leaves nothing half placed; MakePreview turns the same
 * failures into no picture.
 */
#include "import/filters/generic_clip_filter.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <optional>

#include "document/file/file_layout.h"
#include "document/file/selection_clipboard.h"

namespace zn {
namespace {

std::string Lower(std::string text) {
  // The character goes in as unsigned char because tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string FileNotRecognizedText(const std::string& fileName) {
  return std::string(kFileNotRecognized) + "\n\n" + fileName +
         "\n\nThe file holds nothing this program can import, or it is damaged.";
}

std::string FileRefusedText(const std::string& fileName, const std::string& reason) {
  return reason + "\n\n" + fileName;
}

TGenericClipImportFilter::TGenericClipImportFilter(IImportHost* host, std::string filterText, TImportLoadProc loadProc)
    : host_(host), filterText_(std::move(filterText)), loadProc_(std::move(loadProc)) {
  // This reads the member, since the parameter has been moved from. A line without "|" or patterns
  // adds nothing here, yet GetFilterLines still returns it.
  for (const std::string& line : SplitTextLines(filterText_)) {
    std::string description, patterns;
    if (!SplitFilterLine(line, description, patterns)) continue;
    if (const auto parts = SplitPatterns(patterns)) patterns_.insert(patterns_.end(), parts->begin(), parts->end());
  }
}

std::optional<TStringList> TGenericClipImportFilter::GetFilterLines() const { return SplitTextLines(filterText_); }

bool TGenericClipImportFilter::AcceptsFile(const std::string& fileName) const {
  const std::string extension = std::filesystem::path(fileName).extension().string();
  // A name ending in a dot has the extension ".", whose key "*." would be found in every pattern
  // of the "*.plt" kind.
  if (fileName.empty() || extension.empty() || extension == ".") return false;
  // "Plan.PLT" gives the key "*.plt". The pattern "*.*" does not contain that key, so a catch-all
  // pattern does not make the filter accept the file.
  const std::string key = "*" + Lower(extension);
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [&](const std::string& pattern) { return Lower(pattern).find(key) != std::string::npos; });
}

std::unique_ptr<TBitmap32> TGenericClipImportFilter::MakePreview(const TPreviewRequest& request) const {
  if (request.Info) request.Info({}, {}, {});
  try {
    if (ThumbnailProc) return ThumbnailProc(request.FileName, request.Width, request.Height);
    if (!PreviewByImport || !loadProc_ || request.Width < kMinImportPreviewSize) return nullptr;
    // Optional because a preview may run without a host; when set, its destructor ends the busy
    // state on every way out, a throwing loader included.
    std::optional<TImportBusyScope> busy;
    if (host_) busy.emplace(*host_);
    const TRef<TClipboardObject> bundle = loadProc_(request.FileName);
    if (!bundle) return nullptr;
    // The shorter side sets the thumbnail size: a 200 by 120 request is drawn at 120.
    return RenderObjectsThumbnail(bundle->Objects(), std::min(request.Width, request.Height), kThumbnailBackground);
  } catch (const std::exception&) {
    // A file the preview cannot read just shows no preview.
    return nullptr;
  }
}

void TGenericClipImportFilter::ImportFile(const std::string& fileName) {
  if (!loadProc_ || !host_ || !host_->HasActiveDocument()) return;
  TRef<TClipboardObject> bundle;
  {
    TImportBusyScope busy(*host_);
    // A reader that fails in an unforeseen way loses the import, never the
    // document: nothing has been placed yet.
    try {
      // The handlers below go from special to general: both import exceptions derive from
      // std::exception, so a general handler placed first would swallow them.
      bundle = loadProc_(fileName);
    } catch (const EImportCancelled&) {
      return;
    } catch (const EImportRefused& refused) {
      host_->ShowWarning(FileRefusedText(fileName, refused.what()));
      return;
    } catch (const std::exception&) {
      bundle = nullptr;
    }
  }
  // The inner block has closed by now, so the busy state is off before this warning or the
  // placing.
  if (!bundle) {
    host_->ShowWarning(FileNotRecognizedText(fileName));
    return;
  }
  bundle->Caption = std::filesystem::path(fileName).filename().string();
  host_->PlaceBundle(*bundle);
}

}  // namespace zn
