#pragma once
// TImportFilterReg: the registry of the import filters, one per program
// (owned by the shell context). It builds the open dialog's filter text,
// shows the dialogs, picks the filter for a chosen file and remembers the
// last imported file per filter id in an INI file (section "RecentImport",
// key the filter id in decimal).
//
// Filters are kept in registration order; FindFilterByFile takes the first
// that accepts a file. Exceptions of a filter's ImportFile are not caught
// here (the filters catch their own).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "import/filters/import_filter.h"
#include "import/filters/import_host.h"

namespace zn {

inline constexpr char kAllFilesLine[] = "All Files|*.*";
inline constexpr char kAllGraphicFilesLine[] =
    "All Graphic Files|*.dxf;*.ptl;*.pdf;*.eps;*.ai;*.emf;*.wmf;*.zclip;*.zlogo;*.zno3";
inline constexpr char kImportFileTitle[] = "Select file to import";
inline constexpr char kImportGraphicTitle[] = "Select Graphic to import";
inline constexpr char kSelectFileTitle[] = "Select file to Load in..";
inline constexpr char kRecentImportSection[] = "RecentImport";
inline constexpr char kSamplesMarker[] = "{samples}";
// The filter of the program's own documents and object files.
inline constexpr int32_t kOwnDocumentsFilterID = 120;
// The system path of the recent-imports INI file.
inline constexpr int32_t kImportPathIni = 48;

struct TImportRegPaths {
  std::string RecentFile;       // the INI file; empty: nothing is kept
  std::string DocumentsFolder;  // stands for "{samples}" in recent entries
};

class TImportFilterReg {
 public:
  TImportFilterReg(IImportHost* host, TImportRegPaths paths);
  ~TImportFilterReg();
  TImportFilterReg(const TImportFilterReg&) = delete;
  TImportFilterReg& operator=(const TImportFilterReg&) = delete;

  // Takes over the caller's reference; no check for a repeated id.
  void Add(TRef<TImportFilter> filter);
  TImportFilter* FindFilter(int32_t filterID) const;
  TImportFilter* FindFilterByFile(const std::string& fileName) const;
  int32_t Count() const { return static_cast<int32_t>(filters_.size()); }

  // All files, all graphic files, the group lines in registration order,
  // then every filter line sorted; without All only the filters of the
  // program's own formats give lines.
  std::string GetFilterString(bool all) const;
  // The group lines, then the sorted lines of the filters with FilterID.
  std::string GetFilterStringOf(int32_t filterID) const;
  static std::string GetGraphicFilterString();

  // The general import command: a dialog of all filters, then the filter
  // that accepts the chosen file imports it.
  void ImportFile(bool all);
  // The same with the fixed list of vector formats.
  void ImportGraphic();
  // A dialog for one filter, starting in InitialDir or the folder of its
  // last import; the chosen name (recorded as its recent import) or empty.
  std::string SelectFile(int32_t filterID, const std::string& initialDir);
  // Imports FileName without a dialog by FilterID's filter (0: the first
  // that accepts it); false for an empty or missing name or no filter.
  bool ImportFileName(const std::string& fileName, int32_t filterID);

  // The preview of the open dialog: by the filter of the last SelectFile
  // when there was one, else by the filter that accepts the file; null
  // without a filter.
  std::unique_ptr<TBitmap32> MakePreview(const TPreviewRequest& request) const;
  // MakePreview as the import dialog calls it.
  TImportPreview PreviewProc() const;

  std::string GetRecentImport(int32_t filterID) const;
  void SetRecentImport(int32_t filterID, const std::string& fileName) const;

  int32_t CurrentFilterID() const { return currentFilterID_; }
  void SetPaths(TImportRegPaths paths) { paths_ = std::move(paths); }

 private:
  void ImportChosen(const std::string& filter, const std::string& title);

  IImportHost* host_;
  TImportRegPaths paths_;
  std::vector<TRef<TImportFilter>> filters_;
  int32_t currentFilterID_ = 0;
};

}  // namespace zn
