#pragma once
// The recent-file list: document file names, most recent first, kept in the
// user's system folder. The list has no length limit; a name is in it once
// (names equal but for letter case or separators count as one); the first
// kRecentCaptionCount entries are shown in the dynamic captions from
// kRecentCaptionFirst on and can be opened by their actions. An entry that
// begins with "{samples}\" names a file in the samples folder, so the list
// shipped with the program works wherever it is installed.
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

class TDynamicCaptions;

inline constexpr int32_t kRecentCaptionFirst = 64;
inline constexpr int32_t kRecentCaptionCount = 16;
inline constexpr char kSamplesTag[] = "{samples}";
inline constexpr char kSamplesEntryPrefix[] = "{samples}\\";
// The samples folder below the base data folder.
inline constexpr char kSamplesFolderName[] = "Samples";

class TRecentFiles {
 public:
  const std::vector<std::string>& Entries() const { return entries_; }
  // The first entry's folder, where file dialogs start; empty for none.
  std::string FirstFolder() const;

  // Puts FileName first, dropping every other entry for the same name.
  void Add(const std::string& fileName);
  // Reads ListFile: "{samples}" entries are resolved against SamplesFolder
  // (only when that folder exists), entries whose file is missing are
  // dropped. A missing or unreadable file leaves the list empty.
  void Load(const std::string& listFile, const std::string& samplesFolder);
  // False when the file cannot be written (the list itself stays).
  bool Save(const std::string& listFile) const;
  // Clears the caption slots and writes "&1. name" ... for the first
  // entries; nothing without captions.
  void UpdateCaptions(TDynamicCaptions* captions) const;

 private:
  std::vector<std::string> entries_;
};

}  // namespace zn
