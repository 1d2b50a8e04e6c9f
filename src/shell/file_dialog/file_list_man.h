#pragma once
// TFileListMan: the listing behind the open dialog. It reads one folder (its
// sub-folders, links to folders and the files the masks admit) or a list of
// files, then filters and sorts what the view shows. Entries are owned here;
// Shown points into them in view order.
//
// A folder that does not exist, a file that vanishes while it is read and a
// file without an extension give no entry; nothing is reported.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/file_dialog/file_cache.h"

namespace zn {

// The sort columns of the list: name, size, type, date.
enum TFileSortColumn : int32_t { fscName = 0, fscSize = 1, fscType = 2, fscModified = 3 };

class TFileListMan {
 public:
  // Masks separated by ';'. Only "*.*" and "*.<ext>" admit files (compared
  // without regard to case); any other mask admits nothing.
  std::string Mask = "*.*";

  // Lists Folder (a trailing '/' is added): folders, links to folders, then
  // the admitted files, all in name order. Hidden entries (a leading dot)
  // are left out.
  void ReadFolder(const std::string& folder);
  // Lists the existing files of Files that have an extension and a folder
  // part and that the masks admit, in the order given.
  void ReadFileList(const std::vector<std::string>& files);
  // Shown := every entry in order, folders only when ShowFolders.
  void Filter(bool showFolders);
  // Sorts Shown by Column (folders always before files), then reverses it
  // when Descending. A column outside 0..3 keeps the order (the reversal
  // still applies).
  void Sort(int32_t column, bool descending);
  void Clear();

  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  int32_t ShownCount() const { return static_cast<int32_t>(shown_.size()); }
  // Null for an index out of range.
  TFileCache* GetShown(int32_t index) const;
  TFileCache* GetEntry(int32_t index) const;
  // True when Mask admits a file with this upper-case extension (".ZDOC").
  bool MaskAdmits(const std::string& upperExtension) const;

 private:
  void AddEntry(const std::string& folder, const std::string& name);

  std::vector<std::unique_ptr<TFileCache>> entries_;
  std::vector<TFileCache*> shown_;
};

// The target of a symbolic link, made absolute; empty when Link is no link
// or cannot be read. Links stand in for the host's shortcut files.
std::string ResolveShortcut(const std::string& link);
// Folder with a trailing '/' (unchanged when it has one or is empty).
std::string WithTrailingSlash(const std::string& folder);
// The masks of a "*.a;*.b" text, in order, empty ones left out.
std::vector<std::string> SplitMasks(const std::string& masks);

}  // namespace zn
