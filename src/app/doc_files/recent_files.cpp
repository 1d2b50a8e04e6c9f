/*
 * Keeps the recent-file names in one vector between disk and captions: Load replaces them with the
 * stored names that still exist, Add moves a name to the front, Save writes them out and
 * UpdateCaptions mirrors the first ones into caption slots. None of these calls another, so
 * whoever changes the list must also save it and refresh the captions.
 */
#include "app/doc_files/recent_files.h"

#include <algorithm>

#include "app/doc_files/name_list_file.h"
#include "app/doc_files/stored_names.h"
#include "framework/tools/auto_tool.h"
#include "foundation/resources/sys_paths.h"

namespace zn {

namespace {

// Every "{samples}" of an entry that begins with the samples prefix becomes
// the samples folder.
std::string ResolveSamples(std::string entry, const std::string& samplesFolder) {
  if (samplesFolder.empty() || entry.rfind(kSamplesEntryPrefix, 0) != 0) return entry;
  const std::string tag = kSamplesTag;
  // The search goes on behind the inserted folder, so a samples path that itself contains the tag
  // is not expanded again and the loop ends.
  for (size_t at = entry.find(tag); at != std::string::npos; at = entry.find(tag, at + samplesFolder.size()))
    entry.replace(at, tag.size(), samplesFolder);
  return entry;
}

}  // namespace

std::string TRecentFiles::FirstFolder() const {
  return entries_.empty() ? std::string() : FolderOfFile(LocalFileName(entries_.front()));
}

void TRecentFiles::Add(const std::string& fileName) {
  std::erase_if(entries_, [&](const std::string& entry) { return SameStoredName(entry, fileName); });
  entries_.insert(entries_.begin(), fileName);
}

void TRecentFiles::Load(const std::string& listFile, const std::string& samplesFolder) {
  entries_.clear();
  std::vector<std::string> stored;
  if (!ReadNameList(listFile, stored)) return;
  const std::string samples = ExistingFolder(samplesFolder);
  for (std::string& entry : stored) {
    std::string local = LocalFileName(ResolveSamples(std::move(entry), samples));
    if (FileExists(local)) entries_.push_back(std::move(local));
  }
}

bool TRecentFiles::Save(const std::string& listFile) const {
  return !listFile.empty() && WriteNameList(listFile, entries_);
}

void TRecentFiles::UpdateCaptions(TDynamicCaptions* captions) const {
  if (!captions) return;
  // Emptying all the slots first keeps a shortened list from leaving stale captions: with 3
  // entries, slots 64 to 66 are filled and 67 to 79 stay empty.
  for (int32_t k = 0; k < kRecentCaptionCount; ++k) captions->SetCaption(kRecentCaptionFirst + k, {});
  const auto shown = std::min<size_t>(entries_.size(), kRecentCaptionCount);
  for (size_t k = 0; k < shown; ++k)
    captions->SetCaption(kRecentCaptionFirst + static_cast<int32_t>(k),
                         "&" + std::to_string(k + 1) + ". " + entries_[k]);
}

}  // namespace zn
