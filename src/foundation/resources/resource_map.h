#pragma once
// TResourceMap: the catalogue of the resource files of one kind found in
// folder trees, sorted by resource ID, with a cache file that spares the next
// start the scan.
//
// The cache describes the first root folder's tree. It keeps each entry's
// path relative to that root and the modification stamps of the root and of
// every folder below it; a cache is taken only while the stamps still match
// and every file it names is there, so added, removed or moved resources
// lead to a new scan.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/resources/file_res.h"
#include "foundation/resources/path_tree.h"
#include "foundation/release_obj.h"
#include "foundation/resources/resource_cache.h"
#include "foundation/resources/sort_objects.h"

namespace zn {

class TResourceMap : public TRefObj {
 public:
  // Adds a root folder with its whole sub-folder tree; the root's index (0
  // for the first root).
  int32_t AddFolder(const std::string& path);
  // Adds every file of folder FolderID whose name matches Mask ("*.*" when
  // empty; "*" and "?" as wildcards, letters in either case) and whose header
  // is valid and of kind Kind. Hidden files count; other files are skipped.
  void ScanFolder(int32_t folderID, int32_t kind, const std::string& mask);
  // ScanFolder on the folder, then on each folder below it, depth first.
  void ScanFolderTree(int32_t folderID, int32_t kind, const std::string& mask);
  // Inserts Res at its ID's place; when the ID is present already the first
  // entry stays and Res is freed (false).
  bool AddRes(std::unique_ptr<TFileRes> res);
  // Null when absent.
  TFileRes* FindRes(int32_t id) const { return entries_.Find(id); }
  // Folder path, a separator and the file name; empty when Res is null, has
  // no folder, no name, or a folder the tree does not know.
  std::string GetFileName(const TFileRes* res) const;

  // Writes the entries of the first root's tree to the cache file FileName,
  // replacing it whole. False when there is no root, a path cannot be kept
  // in the cache or the file cannot be written; the catalogue itself does
  // not need the cache.
  bool SaveCache(const std::string& fileName);
  // Adds the entries of the cache file FileName. False, with nothing added,
  // when the file is missing, damaged or of another version, when the
  // folders of the first root's tree differ from the recorded ones or carry
  // other stamps, or when a recorded file is missing.
  bool LoadCache(const std::string& fileName);
  // Why the last SaveCache or LoadCache answered False; empty after success.
  const std::string& CacheError() const { return cacheError_; }
  // Adds Path as the first root folder, then takes the catalogue from
  // CacheFile when LoadCache accepts it; otherwise scans the tree for Kind
  // files matching Mask and writes a new cache. True when the cache was used.
  bool AddFolderCached(const std::string& path, int32_t kind, const std::string& mask, const std::string& cacheFile);

  int32_t Count() const { return entries_.Count(); }
  TFileRes* GetRes(int32_t index) const { return entries_[index]; }
  const TPathTree& PathTree() const { return tree_; }

 protected:
  ~TResourceMap() override = default;

 private:
  struct TRootFolder {
    int32_t Index;
    TResCacheFolder Folder;
  };
  // The first root and every folder below it, depth first, with their present
  // stamps; empty without a root.
  std::vector<TRootFolder> RootFolders() const;
  bool CacheFailed(std::string message);

  TPathTree tree_;
  TSortedObjList<TFileRes> entries_;
  // The first root's folders as they were when its tree was scanned; saved
  // with the cache, so that a change after the scan makes the cache stale.
  std::vector<TResCacheFolder> scannedFolders_;
  std::string cacheError_;
};

}  // namespace zn
