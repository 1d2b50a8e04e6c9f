/*
 * Reads directory entries into owned records and keeps a second list of plain pointers for the
 * view. A read empties both lists but fills only the records, so Filter has to follow before
 * anything is shown, and Sort comes after Filter, which rebuilds the view in record order. Both
 * ways of reading pass their candidates to AddEntry, which decides what becomes a record. Pointers
 * handed out by the getters hold until the next read or Clear.
 */
#include "shell/file_dialog/file_list_man.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zn {

namespace fs = std::filesystem;

namespace {

TFileCache::TClock::time_point LastWriteTime(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(path, error);
  if (error) return {};
  // The file clock may count from another epoch than the system clock, so the time is converted
  // first and then cut to the system clock's tick.
  return std::chrono::time_point_cast<TFileCache::TClock::duration>(std::chrono::file_clock::to_sys(time));
}

bool NameLess(const TFileCache* a, const TFileCache* b) { return UpperAscii(a->FileName) < UpperAscii(b->FileName); }

bool LessBy(int32_t column, const TFileCache* a, const TFileCache* b) {
  // Folders lead whatever the column; the column decides only between two of a kind. Equal entries
  // must answer false, as the sort requires.
  if (a->IsFolder != b->IsFolder) return a->IsFolder;
  switch (column) {
    case fscName: return NameLess(a, b);
    // Folders have size 0, so among themselves they tie here and keep their previous order.
    case fscSize: return a->Size < b->Size;
    case fscType: {
      const std::string ea = a->GetExtension(), eb = b->GetExtension();
      // Equal extensions fall back to the name: b.txt, a.txt, c.doc become c.doc, a.txt, b.txt.
      return ea != eb ? ea < eb : NameLess(a, b);
    }
    case fscModified: return a->Modified < b->Modified;
  }
  return false;
}

}  // namespace

std::string WithTrailingSlash(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

std::vector<std::string> SplitMasks(const std::string& masks) {
  std::vector<std::string> result;
  size_t start = 0;
  // For "*.a; *.b" the first mask ends at 3, the second starts at 4 and ends at 8, the length;
  // start then becomes 9 and the loop stops.
  while (start <= masks.size()) {
    const size_t end = std::min(masks.find(';', start), masks.size());
    std::string mask = masks.substr(start, end - start);
    mask.erase(0, mask.find_first_not_of(' '));
    // For a mask of blanks the line above has erased everything; npos + 1 then wraps to 0, which
    // is a valid position in an empty string.
    mask.erase(mask.find_last_not_of(' ') + 1);
    if (!mask.empty()) result.push_back(mask);
    start = end + 1;
  }
  return result;
}

std::string ResolveShortcut(const std::string& link) {
  std::error_code error;
  const fs::path path(link);
  if (!fs::is_symlink(path, error)) return {};
  fs::path target = fs::read_symlink(path, error);
  if (error) return {};
  // A relative target counts from the link's own folder: "../b" read from "/x/y/link" gives
  // "/x/y/../b", normalised to "/x/b".
  if (target.is_relative()) target = path.parent_path() / target;
  return target.lexically_normal().string();
}

bool TFileListMan::MaskAdmits(const std::string& upperExtension) const {
  // A name without an extension is refused even by "*.*".
  if (upperExtension.empty()) return false;
  for (const std::string& mask : SplitMasks(Mask)) {
    const std::string upper = UpperAscii(mask);
    if (upper == "*.*" || upper == "*" + upperExtension) return true;
  }
  return false;
}

void TFileListMan::Clear() {
  // Emptied together with the records, as its pointers would otherwise dangle.
  shown_.clear();
  entries_.clear();
}

void TFileListMan::AddEntry(const std::string& folder, const std::string& name) {
  const fs::path path = fs::path(folder) / name;
  std::error_code error;
  // Looks at the entry itself; a plain status call would follow a link and hide that it is one.
  const fs::file_status own = fs::symlink_status(path, error);
  if (error) return;
  auto entry = std::make_unique<TFileCache>();
  entry->FileName = name;
  entry->Folder = folder;
  if (fs::is_symlink(own)) {
    // A link is listed only as a folder link; links to files stay out.
    const std::string target = ResolveShortcut(path.string());
    if (target.empty() || !UpperExtension(target).empty() || !fs::is_directory(target, error)) return;
    entry->IsFolder = entry->IsShortcut = true;
  } else if (fs::is_directory(own)) {
    entry->IsFolder = true;
  } else if (fs::is_regular_file(own) && MaskAdmits(UpperExtension(name))) {
    // The file may vanish after the status call; it is then dropped before it reaches the list.
    const uintmax_t size = fs::file_size(path, error);
    if (error) return;
    entry->Size = static_cast<int64_t>(size);
  } else {
    return;
  }
  // This follows links, so a folder link carries the time of its target.
  entry->Modified = LastWriteTime(path);
  entries_.push_back(std::move(entry));
}

void TFileListMan::ReadFolder(const std::string& folder) {
  Clear();
  const std::string listed = WithTrailingSlash(folder);
  std::error_code error;
  // An empty folder is still empty here and did not become "/", so the root is not listed in its
  // place.
  if (listed.empty() || !fs::is_directory(listed, error)) return;
  // With an error code nothing is thrown for a failed read; the loop ends and the entries found so
  // far stay.
  for (fs::directory_iterator it(listed, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && name.front() != '.') AddEntry(listed, name);
  }
  // Directory order is unspecified; sorting here gives Filter a fixed order, which later stable
  // sorts keep for ties.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const auto& a, const auto& b) { return LessBy(fscName, a.get(), b.get()); });
}

void TFileListMan::ReadFileList(const std::vector<std::string>& files) {
  Clear();
  for (const std::string& file : files) {
    const fs::path path(file);
    std::error_code error;
    // is_regular_file follows links, so links to files need a test of their own to stay out.
    if (!path.has_parent_path() || !path.has_filename() || fs::is_symlink(path, error) ||
        !fs::is_regular_file(path, error))
      continue;
    AddEntry(WithTrailingSlash(path.parent_path().string()), path.filename().string());
  }
}

void TFileListMan::Filter(bool showFolders) {
  shown_.clear();
  for (const auto& entry : entries_)
    if (showFolders || !entry->IsFolder) shown_.push_back(entry.get());
}

void TFileListMan::Sort(int32_t column, bool descending) {
  if (column >= fscName && column <= fscModified)
    std::stable_sort(shown_.begin(), shown_.end(),
                     [column](const TFileCache* a, const TFileCache* b) { return LessBy(column, a, b); });
  // The whole view is turned round, folders included: folder D with files a and b becomes b, a, D.
  if (descending) std::reverse(shown_.begin(), shown_.end());
}

TFileCache* TFileListMan::GetShown(int32_t index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return index >= 0 && index < ShownCount() ? shown_[static_cast<size_t>(index)] : nullptr;
}

TFileCache* TFileListMan::GetEntry(int32_t index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace zn
