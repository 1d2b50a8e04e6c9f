/*
 * Keeps copies of installed fonts in a store folder, listed in an index text with one section per
 * sanitised face name and one key per style. OpenIndex loads that text into memory, where lookups
 * read it; SetEntry rewrites the whole file for each change. StoreFont ties the steps together: it
 * opens the index, answers from a recorded entry, or else extracts the font, writes it and records
 * it. Before the index is open, HasFont and GetFontFile find nothing, while GetEntry and SetEntry
 * assert.
 */
#include "text/font_storage.h"

#include <filesystem>
#include <system_error>

#include "foundation/assertion.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/font_face.h"
#include "platform/profile_file.h"
#include "text/font_path.h"
#include "text/font_preview_utils.h"

namespace zn {
namespace {

// An empty folder stays empty; adding the separator would turn it into the root folder.
std::string WithSeparator(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

bool IsFolder(const std::string& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(folder, error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string StyleKey(int32_t style) { return std::to_string(style); }

// The profile rules: section names compare without ASCII case, blanks
// around them ignored.
bool HasSection(const std::string& text, const std::string& section) {
  // Only A to Z change, so the bytes of UTF-8 characters pass through untouched.
  const auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  const auto trim = [](std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return std::string_view();
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
  };
  const std::string wanted = lower(section);
  std::string_view rest(text);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = trim(rest.substr(0, end));
    // A last line without a line break leaves rest empty, which ends the loop after that line is
    // examined.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.size() < 2 || line.front() != '[') continue;
    // "[ Arial ]" has its bracket at 8, so the seven characters between are trimmed to "Arial".
    // Text after the bracket is ignored.
    const auto close = line.find(']');
    if (close != std::string_view::npos && lower(std::string(trim(line.substr(1, close - 1)))) == wanted) return true;
  }
  return false;
}

}  // namespace

// Accepts only names that stay directly inside one folder. Both slash kinds are refused on every
// platform, and a NUL because it would end the path early in system calls.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

TFontStorage::TFontStorage() : TFontStorage(FontPath(kFontPathLibrary), FontPath(kFontPathStore)) {}

// Both folders must exist when the object is made; OpenIndex tests only the result kept here.
TFontStorage::TFontStorage(const std::string& libraryFolder, const std::string& storeFolder)
    : libraryFolder_(WithSeparator(libraryFolder)),
      storeFolder_(WithSeparator(storeFolder)),
      indexFile_(storeFolder_.empty() ? std::string() : storeFolder_ + kFontIndexFileName),
      ready_(IsFolder(libraryFolder_) && IsFolder(storeFolder_)) {}

bool TFontStorage::OpenIndex() {
  if (!ready_) return false;
  // An index in memory is not read again, so later changes to the file by others go unseen.
  if (index_) return true;
  std::string text;
  // A missing index is an empty store.
  if (!IsFile(indexFile_) || !ReadFileBytes(indexFile_, text)) text.clear();
  return OpenIndexText(std::move(text));
}

// Replaces the index in memory only; the next SetEntry writes this text, with its change, to the
// index file.
bool TFontStorage::OpenIndexText(std::string text) {
  if (!ready_) return false;
  index_ = std::move(text);
  return true;
}

// True for a section of any style; neither the style nor the font file is looked at.
bool TFontStorage::HasFont(const std::string& faceName) const {
  return index_ && !faceName.empty() && HasSection(*index_, SanitiseFaceName(faceName));
}

void TFontStorage::SetEntry(const std::string& faceName, const std::string& fileName, int32_t style) {
  ZN_ASSERT(index_.has_value() && IsPlainFileName(fileName));
  std::string text = SetProfileValue(*index_, SanitiseFaceName(faceName), StyleKey(style), fileName);
  // Written before the copy in memory changes: if the write throws, index_ still holds the old
  // text.
  WriteFileAtomic(indexFile_, text);
  index_ = std::move(text);
}

std::string TFontStorage::GetEntry(const std::string& faceName, int32_t style) const {
  ZN_ASSERT(index_.has_value());
  return GetProfileValue(*index_, SanitiseFaceName(faceName), StyleKey(style)).value_or(std::string());
}

std::string TFontStorage::GetFontFile(const std::string& faceName, int32_t style) const {
  if (!index_) return {};
  const std::string entry = GetEntry(faceName, style);
  // The index is a text file, so its names are checked before they become a path; this also
  // catches the empty string of a missing entry.
  if (!IsPlainFileName(entry)) return {};
  const std::string path = storeFolder_ + entry;
  return IsFile(path) ? path : std::string();
}

// The style is cut to its two low bits: for a sanitised name of Arial, 1 gives "Arial[Bold].ttf"
// and 3 "Arial[Bold-Italic].ttf".
std::string TFontStorage::StoredFileName(const std::string& faceName, int32_t style) {
  if (faceName.empty()) return {};
  static const char* const kSuffixes[] = {"", "[Bold]", "[Italic]", "[Bold-Italic]"};
  return SanitiseFaceName(faceName) + kSuffixes[style & 3] + ".ttf";
}

std::optional<std::string> TFontStorage::ExtractFontData(const std::string& faceName, int32_t style) {
  const auto face = TFontFace::OpenInstalled(faceName, style & 3, false);
  std::string bytes;
  if (!face || !face->FileBytes(bytes) || bytes.empty() || bytes.size() > kMaxFontBlobSize) return std::nullopt;
  return bytes;
}

bool TFontStorage::StoreFont(const std::string& faceName, int32_t style, std::string& filePath) {
  filePath.clear();
  if (faceName.empty() || !OpenIndex()) return false;
  // A recorded entry is final here: one that is not a plain name makes the call fail and is not
  // replaced.
  const std::string entry = GetEntry(faceName, style);
  if (!entry.empty()) {
    // Recorded already: only a plain name inside the store answers.
    if (IsPlainFileName(entry)) filePath = storeFolder_ + entry;
    return !filePath.empty();
  }
  const std::string name = StoredFileName(faceName, style);
  const std::string full = storeFolder_ + name;
  try {
    // A file already there is taken over as it is. That happens when an earlier call wrote the
    // font but failed on the index; this call then only adds the entry.
    if (!IsFile(full)) {
      const auto data = ExtractFontData(faceName, style);
      if (!data) return false;
      WriteFileAtomic(full, *data);
    }
    SetEntry(faceName, name, style);
  } catch (const std::system_error&) {
    return false;  // a failed write records nothing
  }
  // Set only once both file and entry exist, so on failure the caller gets an empty path.
  filePath = full;
  return true;
}

}  // namespace zn
