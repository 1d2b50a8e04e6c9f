/*
 * Finds an import filter by id or by file name and runs the host's dialogs around it. ImportChosen
 * lets the user pick a file first and then looks for a filter that takes it, whereas SelectFile
 * starts from a known filter and only returns the name, leaving the import to its caller. Both set
 * currentFilterID_ before their dialog opens, because MakePreview reads it to decide whose preview
 * to show. Recent entries pass through the INI file, which gives SelectFile its start folder.
 */
#include "import/filters/import_filter_reg.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/undo/debug_log.h"
#include "platform/profile_file.h"

namespace zn {
namespace {

// The file-list dialog's mode for the filters that pick their files there:
// images, clip art, logos and the program's own documents; 0 for the plain
// open dialog.
int32_t FileListMode(int32_t filterID) {
  switch (filterID) {
    case 1: return 6;
    case 106: return 5;
    case 110: case kOwnDocumentsFilterID: return 3;
    default: return 0;
  }
}

// Compares without regard to case, so "ai" sorts before "DXF"; plain byte order would put every
// capital first.
bool CaseInsensitiveLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// True for regular files only, not folders. The error_code overload reports an unreadable path as
// false instead of throwing.
bool FileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

}  // namespace

TImportFilterReg::TImportFilterReg(IImportHost* host, TImportRegPaths paths) : host_(host), paths_(std::move(paths)) {}

TImportFilterReg::~TImportFilterReg() = default;

void TImportFilterReg::Add(TRef<TImportFilter> filter) {
  // Null is dropped here, which lets the loops over filters_ dereference each entry without a
  // test.
  if (filter) filters_.push_back(std::move(filter));
}

TImportFilter* TImportFilterReg::FindFilter(int32_t filterID) const {
  // With a repeated id the filter registered first wins, though GetFilterStringOf gathers the
  // lines of all filters sharing it.
  for (const auto& filter : filters_)
    if (filter->GetID() == filterID) return filter.get();
  return nullptr;
}

TImportFilter* TImportFilterReg::FindFilterByFile(const std::string& fileName) const {
  for (const auto& filter : filters_)
    if (filter->AcceptsFile(fileName)) return filter.get();
  return nullptr;
}

namespace {

// Group lines of the chosen filters in order, then all their lines sorted.
template <class Pred>
TStringList CollectLines(const std::vector<TRef<TImportFilter>>& filters, Pred take) {
  TStringList lines, groups;
  for (const auto& filter : filters) {
    if (!take(*filter)) continue;
    const auto own = filter->GetFilterLines();
    if (!own) continue;
    lines.insert(lines.end(), own->begin(), own->end());
    if (filter->HasGroupFilter())
      if (std::string group = filter->GetGroupFilter(); !group.empty()) groups.push_back(std::move(group));
  }
  // Only the single lines are sorted; the groups keep registration order and go in front. The
  // stable sort also leaves lines differing only in case in registration order.
  std::stable_sort(lines.begin(), lines.end(), CaseInsensitiveLess);
  groups.insert(groups.end(), lines.begin(), lines.end());
  return groups;
}

}  // namespace

std::string TImportFilterReg::GetFilterString(bool all) const {
  TStringList lines = CollectLines(filters_, [all](const TImportFilter& f) { return all || !f.IsForeignFormat(); });
  // Both fixed lines go in after the sort, so they stay on top. Each is inserted at the front,
  // hence the reverse order: the all-files line, added last, ends up first.
  lines.insert(lines.begin(), kAllGraphicFilesLine);
  lines.insert(lines.begin(), kAllFilesLine);
  return JoinFilterLines(lines);
}

std::string TImportFilterReg::GetFilterStringOf(int32_t filterID) const {
  return JoinFilterLines(CollectLines(filters_, [filterID](const TImportFilter& f) { return f.GetID() == filterID; }));
}

std::string TImportFilterReg::GetGraphicFilterString() {
  return JoinFilterLines({kAllGraphicFilesLine, "PDF - Adobe Portable Document|*.pdf", "AI - Adobe Illustrator|*.ai",
                          "EPS - Encapulated Postscript|*.eps", "EPS, Ai, PS - Postscript|*.ai;*.eps;*.ai",
                          "DXF - AutoCad file|*.dxf", "PLT - HPGL Plt Files|*.plt", kAllFilesLine});
}

TImportPreview TImportFilterReg::PreviewProc() const {
  // The function captures this registry by pointer, so it must not be called after the registry is
  // gone.
  return [this](const TPreviewRequest& request) { return MakePreview(request); };
}

void TImportFilterReg::ImportChosen(const std::string& filter, const std::string& title) {
  // Zero makes MakePreview choose by each file's name; an id left from an earlier SelectFile would
  // tie the previews to that one filter.
  currentFilterID_ = 0;
  if (!host_) return;
  host_->BeforeFileDialog();
  std::string fileName;
  if (!host_->ShowImportDialog(filter, title, {}, fileName, PreviewProc()) || fileName.empty()) return;
  // A name that no filter accepts ends the command without a message.
  if (TImportFilter* chosen = FindFilterByFile(fileName)) chosen->ImportFile(fileName);
}

void TImportFilterReg::ImportFile(bool all) { ImportChosen(GetFilterString(all), kImportFileTitle); }

void TImportFilterReg::ImportGraphic() { ImportChosen(GetGraphicFilterString(), kImportGraphicTitle); }

std::string TImportFilterReg::SelectFile(int32_t filterID, const std::string& initialDir) {
  // Set ahead of the dialog, whose previews then come from this filter whatever file is selected.
  currentFilterID_ = filterID;
  if (!FindFilter(filterID) || !host_) return {};
  std::string folder = initialDir;
  if (folder.empty()) {
    std::error_code ec;
    const std::filesystem::path recent(GetRecentImport(filterID));
    // Only the folder has to exist still, not the file: a recent "/art/logo.plt" opens "/art" even
    // if the file was deleted. Otherwise the folder stays empty and the host gets no start folder.
    if (!recent.empty() && std::filesystem::is_directory(recent.parent_path(), ec)) folder = recent.parent_path().string();
  }
  host_->BeforeFileDialog();
  std::string fileName;
  const std::string filter = GetFilterStringOf(filterID);
  const int32_t mode = FileListMode(filterID);
  // Filter 1 has mode 6 and goes to the file-list dialog, which gets no preview procedure; an id
  // with mode 0 goes to the import dialog.
  if (!(mode != 0 ? host_->ShowFileListDialog(mode, filter, kSelectFileTitle, folder, fileName)
                  : host_->ShowImportDialog(filter, kSelectFileTitle, folder, fileName, PreviewProc())))
    return {};
  // The program's own documents are opened, not imported: no recent import.
  if (filterID != kOwnDocumentsFilterID) SetRecentImport(filterID, fileName);
  return fileName;
}

bool TImportFilterReg::ImportFileName(const std::string& fileName, int32_t filterID) {
  if (!FileExists(fileName)) return false;
  TImportFilter* filter = filterID != 0 ? FindFilter(filterID) : FindFilterByFile(fileName);
  if (!filter) return false;
  // ImportFile returns nothing, so the true below means that a filter was run, not that anything
  // was placed.
  filter->ImportFile(fileName);
  SetRecentImport(filterID, fileName);
  return true;
}

std::string TImportFilterReg::GetRecentImport(int32_t filterID) const {
  if (!FileExists(paths_.RecentFile)) return {};
  std::string value =
      ReadProfileString(paths_.RecentFile, kRecentImportSection, std::to_string(filterID)).value_or(std::string());
  // The marker counts only at the start of the entry. With the documents folder "/docs/", the
  // entry "{samples}/a.plt" becomes "/docs/a.plt"; trailing separators are cut first so that the
  // path does not get two.
  if (value.starts_with(kSamplesMarker)) {
    std::string folder = paths_.DocumentsFolder;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    value = ReplaceAll(std::move(value), kSamplesMarker, folder);
  }
  return value;
}

void TImportFilterReg::SetRecentImport(int32_t filterID, const std::string& fileName) const {
  if (paths_.RecentFile.empty() || fileName.empty()) return;
  // A recent entry that cannot be written only costs the next dialog its
  // start folder; the import itself has happened.
  try {
    WriteProfileString(paths_.RecentFile, kRecentImportSection, std::to_string(filterID), fileName);
  } catch (const std::system_error& e) {
    DebugLog("Import", "Recent import not written", e.what());
  }
}

std::unique_ptr<TBitmap32> TImportFilterReg::MakePreview(const TPreviewRequest& request) const {
  // Once an id is set there is no fallback to the file name: if that filter is not registered, the
  // preview is null.
  const TImportFilter* filter =
      currentFilterID_ >= 1 ? FindFilter(currentFilterID_) : FindFilterByFile(request.FileName);
  return filter ? filter->MakePreview(request) : nullptr;
}

}  // namespace zn
