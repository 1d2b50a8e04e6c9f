/*
 * Fills an ID-sorted catalogue of resource files, either by scanning folders or from a cache file.
 * AddFolder must come first, since scans and cache entries refer to folders by their index in the
 * tree. Scanned and cached entries both enter through AddRes, where the first one with an ID wins.
 * AddFolderCached ties the steps together: build the tree, try LoadCache, else scan and SaveCache.
 * RootFolders supplies the folder list on both sides of the cache, so its order must stay the same
 * from run to run.
 */
#include "foundation/resources/resource_map.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <string_view>

#include "foundation/assertion.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Stands for a folder whose stamp cannot be read; never equal to a real one.
constexpr int64_t kNoStamp = std::numeric_limits<int64_t>::min();

// The stamp is the raw tick count of the file clock, useful only for comparing with another stamp.
// The error code form keeps an unreadable folder from throwing.
int64_t FolderStamp(const std::string& path) {
  std::error_code ec;
  const auto time = fs::last_write_time(path, ec);
  return ec ? kNoStamp : static_cast<int64_t>(time.time_since_epoch().count());
}

bool SameLetter(char a, char b) {
  // tolower is undefined for negative values, hence the casts for bytes above 127.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Wildcard match: "*" any run of characters, "?" one character, letters in
// either case.
bool MatchesMask(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0;
  // The last star seen and the name position up to which it currently reaches. On a mismatch the
  // star takes one more character and matching resumes behind it. With "abb" and "*b" the star
  // first takes "a", the mask runs out one character early, and the star then takes "ab" and the
  // match succeeds.
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || SameLetter(mask[m], name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// "*.*" names every file, also one without a point.
bool FileMatches(std::string_view name, std::string_view mask) {
  return mask.empty() || mask == "*.*" || MatchesMask(name, mask);
}

}  // namespace

int32_t TResourceMap::AddFolder(const std::string& path) {
  const int32_t root = tree_.AddRoot(path);
  tree_.ScanFolder(root, true);
  // Only the first root is cached. Its stamps are taken here, before resource files are read, so a
  // folder that changes during the scan no longer matches the saved stamp.
  if (root == 0)
    for (TRootFolder& folder : RootFolders()) scannedFolders_.push_back(std::move(folder.Folder));
  return root;
}

void TResourceMap::ScanFolder(int32_t folderID, int32_t kind, const std::string& mask) {
  const std::string folder = tree_.GetPath(folderID);
  if (folder.empty()) return;
  std::vector<std::string> names;
  std::error_code ec;
  // A failing step ends the loop without throwing, and the names gathered so far are still used.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(typeError) && FileMatches(name, mask)) names.push_back(name);
  }
  // A fixed order, so that among files sharing an ID the same one wins.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::unique_ptr<TFileRes> res = LoadFileRes((fs::path(folder) / name).string());
    if (!res || res->Header.ResKind != kind) continue;
    // GetFileName and SaveCache rebuild the path from these two fields, so they are set before the
    // entry is handed over.
    res->FolderIndex = folderID;
    res->FileName = name;
    AddRes(std::move(res));
  }
}

void TResourceMap::ScanFolderTree(int32_t folderID, int32_t kind, const std::string& mask) {
  const TPathNode* node = tree_.GetNode(folderID);
  if (!node) return;
  // The folder goes before its sub-folders, so its file wins when one further down has the same
  // ID.
  ScanFolder(folderID, kind, mask);
  for (int32_t i = 0; i < node->GetChildCount(); ++i) ScanFolderTree(node->GetChild(i)->Index, kind, mask);
}

bool TResourceMap::AddRes(std::unique_ptr<TFileRes> res) {
  // Insert asserts on a duplicate ID, so it is looked up beforehand.
  if (!res || FindRes(res->GetID())) return false;
  entries_.Insert(std::move(res));
  return true;
}

std::string TResourceMap::GetFileName(const TFileRes* res) const {
  if (!res || res->FolderIndex < 0 || res->FileName.empty()) return {};
  const std::string folder = tree_.GetPath(res->FolderIndex);
  if (folder.empty()) return {};
  return (fs::path(folder) / res->FileName).string();
}

std::vector<TResourceMap::TRootFolder> TResourceMap::RootFolders() const {
  std::vector<TRootFolder> folders;
  const TPathNode* root = tree_.GetNode(0);
  if (!root) return folders;
  // Depth first, each folder before the folders below it.
  std::vector<std::pair<const TPathNode*, std::string>> pending{{root, kResCacheRootPath}};
  while (!pending.empty()) {
    auto [node, relPath] = std::move(pending.back());
    pending.pop_back();
    // Children are pushed last to first because the stack is taken from its end. A root with A
    // (holding A1) and B yields ".", "A", "A/A1", "B".
    for (int32_t i = node->GetChildCount() - 1; i >= 0; --i) {
      const TPathNode* child = node->GetChild(i);
      pending.emplace_back(child, node == root ? child->Name : relPath + "/" + child->Name);
    }
    // The path is moved away only now, as the children's paths above were built from it.
    folders.push_back({node->Index, {std::move(relPath), FolderStamp(node->GetFullPath())}});
  }
  return folders;
}

// Answers false so that callers can record the reason and return in one statement.
bool TResourceMap::CacheFailed(std::string message) {
  cacheError_ = std::move(message);
  return false;
}

bool TResourceMap::SaveCache(const std::string& fileName) {
  if (scannedFolders_.empty()) return CacheFailed("No resource folder to cache");
  std::map<int32_t, std::string> relPaths;
  for (const TRootFolder& folder : RootFolders()) relPaths.emplace(folder.Index, folder.Folder.RelPath);

  TResCacheContent content;
  content.Folders = scannedFolders_;
  // The items come in ascending ID order, which DecodeBody requires.
  for (const TFileRes* res : entries_.Items()) {
    const auto folder = relPaths.find(res->FolderIndex);
    if (folder == relPaths.end() || res->FileName.empty()) continue;  // not below the first root
    // Files in the root keep their bare name, without "./"; LoadCache reads a path without a slash
    // as lying in the root.
    const bool inRoot = folder->first == 0;
    content.Entries.push_back({res->Header, inRoot ? res->FileName : folder->second + "/" + res->FileName});
  }
  std::string bytes;
  if (!EncodeResCache(content, bytes)) return CacheFailed("Resource paths cannot be cached: " + fileName);
  // A failed write arrives as an exception and becomes an ordinary false, leaving the catalogue
  // usable.
  try {
    WriteFileAtomic(fileName, bytes);
  } catch (const std::exception& error) {
    return CacheFailed(error.what());
  }
  cacheError_.clear();
  return true;
}

bool TResourceMap::LoadCache(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return CacheFailed("Cannot read resource cache: " + fileName);
  TResCacheContent content;
  std::string error;
  if (!DecodeResCache(bytes, content, error)) return CacheFailed(error + ": " + fileName);

  // The folder tree must be the one the cache was made from, unchanged since.
  const std::vector<TRootFolder> present = RootFolders();
  bool sameFolders = present.size() == content.Folders.size();
  std::map<std::string, int32_t> folderIndexes;
  // Folders are compared pairwise by path and stamp. Testing sameFolders first keeps the index
  // within the recorded list when the sizes differ.
  for (size_t i = 0; sameFolders && i < present.size(); ++i) {
    sameFolders = present[i].Folder == content.Folders[i];
    folderIndexes.emplace(present[i].Folder.RelPath, present[i].Index);
  }
  if (!sameFolders) return CacheFailed("Resource folders changed since the cache was written: " + fileName);

  // Collected apart first, so that a missing file late in the list leaves the catalogue unchanged.
  std::vector<std::unique_ptr<TFileRes>> loaded;
  for (TResCacheEntry& entry : content.Entries) {
    // "a/b/x" splits into folder "a/b" and name "x".
    const size_t split = entry.RelPath.rfind('/');
    const std::string folderPath = split == std::string::npos ? kResCacheRootPath : entry.RelPath.substr(0, split);
    const auto folder = folderIndexes.find(folderPath);
    auto res = std::make_unique<TFileRes>(entry.Header);
    // With index -1 GetFileName answers an empty path, so an entry in an unknown folder is refused
    // below as missing.
    res->FolderIndex = folder == folderIndexes.end() ? -1 : folder->second;
    res->FileName = split == std::string::npos ? entry.RelPath : entry.RelPath.substr(split + 1);
    std::error_code ec;
    if (!fs::is_regular_file(GetFileName(res.get()), ec))
      return CacheFailed("Cached resource file missing: " + entry.RelPath);
    loaded.push_back(std::move(res));
  }
  // An entry whose ID is already in the catalogue is dropped here, and the load still counts as
  // successful.
  for (auto& res : loaded) AddRes(std::move(res));
  cacheError_.clear();
  return true;
}

bool TResourceMap::AddFolderCached(const std::string& path, int32_t kind, const std::string& mask,
                                   const std::string& cacheFile) {
  // SaveCache and LoadCache work on the tree with index 0, so this path has to become the first
  // root.
  ZN_ASSERT_MSG(tree_.Count() == 0, "The cache describes the first root folder");
  const int32_t root = AddFolder(path);
  if (LoadCache(cacheFile)) return true;
  ScanFolderTree(root, kind, mask);
  // The result is ignored because the catalogue is already complete. A successful save also clears
  // the reason LoadCache left in CacheError.
  SaveCache(cacheFile);
  return false;
}

}  // namespace zn
