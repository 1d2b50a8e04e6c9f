#pragma once
// TImportFilter_ZDoc: the program's own documents (".zdoc", ".zpage") and
// object files (".zlogo", ".zno3") in the import filter registry, so that its
// dialogs, previews and dropped files treat them like every importable
// format. A document is opened as a document of its own; an object file's
// objects go to the paste mode of the active document as one group. The
// preview is the thumbnail the file stores, read without loading the file.
#include <memory>
#include <string>
#include <vector>

#include "import/filters/import_filter.h"

namespace zn {

class TDocFileCommands;
class TImportFilterReg;

inline constexpr char kOwnDocumentFilterLine[] = "Zantrel Document (*.zDoc)|*.zDoc";
inline constexpr char kOwnObjectFilterLine[] = "Zantrel Objects (*.zLogo)|*.zLogo;*.zno3";
inline constexpr char kOwnFilesGroupCaption[] = "Zantrel files";

class TImportFilter_ZDoc final : public TImportFilter {
 public:
  // Files: the commands that open documents and place object files; they
  // must outlive the filter's use.
  explicit TImportFilter_ZDoc(TDocFileCommands& files);

  void ImportFile(const std::string& fileName) override;
  bool IsForeignFormat() const override { return false; }
  bool HasGroupFilter() const override { return true; }
  // An existing file with an own extension in any letter case.
  bool AcceptsFile(const std::string& fileName) const override;
  std::optional<std::vector<std::string>> GetFilterLines() const override;
  std::string GetGroupFilter() const override;
  // The stored thumbnail centred in a white Width x Height bitmap inside a
  // frame; the info lines get the file name and its extension. Null for a
  // file that stores no thumbnail.
  std::unique_ptr<TBitmap32> MakePreview(const TPreviewRequest& request) const override;

  // The stored thumbnail, and the lines describing the file (name without
  // folder, lower-cased extension); false, both empty, when there is none.
  bool ReadPreview(const std::string& fileName, std::unique_ptr<TBitmap32>& thumbnail,
                   std::vector<std::string>& lines) const;

 private:
  TDocFileCommands& files_;
};

// Makes the filter (id kOwnDocumentsFilterID) and adds it to Registry.
void RegisterOwnDocumentFilter(TImportFilterReg& registry, TDocFileCommands& files);

}  // namespace zn
