/*
 * Keeps settings as a flat list of keys, each with its full path and its values, backed by one
 * text file. The constructor reads and parses the file once, and lookups then work on the list in
 * memory. Changes are made to a copy of the list and handed to Commit, which saves the whole file
 * before the copy replaces the list, so a failed save leaves memory as it was. Key paths go
 * through NormalizeKeyPath before they are compared, and SameSettingName decides which paths and
 * names are equal.
 */
#include "platform/settings_store.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/atomic_file.h"

namespace zn {
namespace {

// Path is Key itself or lies below it.
bool IsSameOrBelow(std::string_view path, std::string_view key) {
  // The empty path is the root, and every key lies below it.
  if (key.empty()) return true;
  if (path.size() == key.size()) return SameSettingName(path, key);
  // The separator test keeps siblings with a common beginning apart: for key A\B, the path A\B\C
  // has a backslash at index 3 and matches, while A\BC has a C there and does not.
  return path.size() > key.size() && path[key.size()] == '\\' &&
         SameSettingName(path.substr(0, key.size()), key);
}

// One part of a file path made from a key part.
bool IsFileNamePart(std::string_view part) {
  // Key parts become a folder and a file name, so a part that could lead to another folder is
  // refused.
  return part != "." && part != ".." && part.find('/') == std::string_view::npos;
}

std::string ReadWholeFile(const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(fileName, ec);
  // A missing file counts as empty settings. This is tested before ec, which may be set for a
  // missing file too.
  if (status.type() == fs::file_type::not_found) return {};
  if (ec) throw ESettingsError("Cannot read settings file " + fileName + ": " + ec.message());
  if (status.type() != fs::file_type::regular)
    throw ESettingsError("Cannot read settings file " + fileName + ": not a file");
  std::ifstream in(fileName, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  if (!in && !in.eof()) throw ESettingsError("Cannot read settings file " + fileName);
  return text;
}

// Used by the typed readers: a value of another type is an error and is not replaced by the
// default.
[[noreturn]] void WrongType(std::string_view name) {
  throw ESettingsError("Invalid data type for '" + std::string(name) + "'");
}

}  // namespace

// Maps a key path to a file and the key inside it. With configHome /cfg,
// Software\One\Two\View\Font gives the file /cfg/One/Two.conf and the key View\Font. A path of
// exactly three parts gives an empty key, the root of that file. An empty configHome, a malformed
// path or a first part other than Software gives no location.
std::optional<TSettingsLocation> LocateUserKey(const std::string& configHome, std::string_view keyPath) {
  if (configHome.empty()) return std::nullopt;
  std::string normalized;
  try {
    normalized = NormalizeKeyPath(keyPath);
  } catch (const ESettingsError&) {
    return std::nullopt;
  }
  std::vector<std::string> parts;
  for (size_t start = 0; start < normalized.size();) {
    size_t end = normalized.find('\\', start);
    if (end == std::string::npos) end = normalized.size();
    parts.push_back(normalized.substr(start, end - start));
    start = end + 1;
  }
  if (parts.size() < 3 || !SameSettingName(parts[0], "Software") || !IsFileNamePart(parts[1]) ||
      !IsFileNamePart(parts[2]))
    return std::nullopt;
  TSettingsLocation location;
  location.FileName = configHome + "/" + parts[1] + "/" + parts[2] + ".conf";
  for (size_t i = 3; i < parts.size(); ++i) {
    if (!location.Key.empty()) location.Key += '\\';
    location.Key += parts[i];
  }
  return location;
}

TSettingsStore::TSettingsStore(std::string fileName) : fileName_(std::move(fileName)) {
  const std::string text = ReadWholeFile(fileName_);
  try {
    keys_ = ParseSettingsText(text);
  } catch (const ESettingsError& e) {
    // The parser knows only the text, so the file name is added here.
    throw ESettingsError("Damaged settings file " + fileName_ + ": " + e.what());
  }
}

// A key also exists when only a key below it is listed: A\B in the list makes A exist.
bool TSettingsStore::KeyExists(std::string_view key) const {
  const std::string path = NormalizeKeyPath(key);
  return std::any_of(keys_.begin(), keys_.end(), [&](const TSettingsKey& k) { return IsSameOrBelow(k.Path, path); });
}

void TSettingsStore::CreateKey(std::string_view key) {
  const std::string path = NormalizeKeyPath(key);
  // Nothing is added or saved for a key that exists only through its subkeys. Missing parents are
  // not added either, as KeyExists finds them through the new key.
  if (KeyExists(path)) return;
  std::vector<TSettingsKey> keys = keys_;
  keys.push_back(TSettingsKey{path, {}});
  Commit(std::move(keys));
}

// Removes the key with everything below it; true when there was something to remove.
bool TSettingsStore::DeleteKey(std::string_view key) {
  const std::string path = NormalizeKeyPath(key);
  std::vector<TSettingsKey> keys = keys_;
  bool found = false;
  if (path.empty()) {
    // The root is emptied but its entry stays. This relies on the list having the root as its
    // first entry, so whatever fills keys_ has to keep it there.
    found = keys.size() > 1 || !keys[0].Values.empty();
    keys.resize(1);
    keys[0].Values.clear();
  } else {
    found = std::erase_if(keys, [&](const TSettingsKey& k) { return IsSameOrBelow(k.Path, path); }) > 0;
  }
  // The file is left untouched when nothing was removed.
  if (found) Commit(std::move(keys));
  return found;
}

// Gives the key's own values in stored order, without those of its subkeys; an unknown key gives
// an empty list.
std::vector<std::string> TSettingsStore::GetValueNames(std::string_view key) const {
  const std::string path = NormalizeKeyPath(key);
  std::vector<std::string> names;
  for (const TSettingsKey& k : keys_)
    if (SameSettingName(k.Path, path))
      for (const TSettingEntry& entry : k.Values) names.push_back(entry.Name);
  return names;
}

// The pointer leads into keys_ and is valid only until the next successful Commit replaces the
// list. Null when the key or the value is missing.
const TSettingEntry* TSettingsStore::FindEntry(std::string_view key, std::string_view name) const {
  const std::string path = NormalizeKeyPath(key);
  for (const TSettingsKey& k : keys_) {
    if (!SameSettingName(k.Path, path)) continue;
    for (const TSettingEntry& entry : k.Values)
      if (SameSettingName(entry.Name, name)) return &entry;
  }
  return nullptr;
}

bool TSettingsStore::ValueExists(std::string_view key, std::string_view name) const {
  return FindEntry(key, name) != nullptr;
}

std::optional<TSettingType> TSettingsStore::GetValueType(std::string_view key, std::string_view name) const {
  const TSettingEntry* entry = FindEntry(key, name);
  if (entry == nullptr) return std::nullopt;
  return entry->Value.Type();
}

// The default stands in only for a missing value; a value of another type throws.
std::string TSettingsStore::ReadString(std::string_view key, std::string_view name,
                                       std::string_view defaultValue) const {
  const TSettingEntry* entry = FindEntry(key, name);
  if (entry == nullptr) return std::string(defaultValue);
  if (entry->Value.Type() != TSettingType::stString) WrongType(name);
  return std::get<std::string>(entry->Value.Data);
}

int32_t TSettingsStore::ReadInteger(std::string_view key, std::string_view name, int32_t defaultValue) const {
  const TSettingEntry* entry = FindEntry(key, name);
  if (entry == nullptr) return defaultValue;
  if (entry->Value.Type() != TSettingType::stInteger) WrongType(name);
  return std::get<int32_t>(entry->Value.Data);
}

std::optional<std::vector<uint8_t>> TSettingsStore::ReadBinary(std::string_view key, std::string_view name) const {
  const TSettingEntry* entry = FindEntry(key, name);
  if (entry == nullptr) return std::nullopt;
  if (entry->Value.Type() != TSettingType::stBinary) WrongType(name);
  return std::get<std::vector<uint8_t>>(entry->Value.Data);
}

void TSettingsStore::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  WriteValue(key, name, TSettingValue{std::string(value)});
}

void TSettingsStore::WriteInteger(std::string_view key, std::string_view name, int32_t value) {
  WriteValue(key, name, TSettingValue{value});
}

void TSettingsStore::WriteBinary(std::string_view key, std::string_view name, const std::vector<uint8_t>& value) {
  WriteValue(key, name, TSettingValue{value});
}

// Replaces or adds one value, creating the key when it is not listed. The whole file is saved on
// each call, even if the value is the same as before.
void TSettingsStore::WriteValue(std::string_view key, std::string_view name, TSettingValue value) {
  const std::string path = NormalizeKeyPath(key);
  std::vector<TSettingsKey> keys = keys_;
  auto k = std::find_if(keys.begin(), keys.end(), [&](const TSettingsKey& each) { return SameSettingName(each.Path, path); });
  if (k == keys.end()) k = keys.insert(keys.end(), TSettingsKey{path, {}});
  // A value that is found keeps its place and the spelling of its name; only the data changes.
  auto entry = std::find_if(k->Values.begin(), k->Values.end(),
                            [&](const TSettingEntry& each) { return SameSettingName(each.Name, name); });
  if (entry != k->Values.end())
    entry->Value = std::move(value);
  else
    k->Values.push_back(TSettingEntry{std::string(name), std::move(value)});
  Commit(std::move(keys));
}

bool TSettingsStore::DeleteValue(std::string_view key, std::string_view name) {
  const std::string path = NormalizeKeyPath(key);
  std::vector<TSettingsKey> keys = keys_;
  bool found = false;
  for (TSettingsKey& k : keys)
    if (SameSettingName(k.Path, path))
      found = std::erase_if(k.Values, [&](const TSettingEntry& e) { return SameSettingName(e.Name, name); }) > 0;
  if (found) Commit(std::move(keys));
  return found;
}

// Saves the given list and then makes it the current one. The text is formatted before the disk is
// touched, so an exception from formatting leaves the file alone.
void TSettingsStore::Commit(std::vector<TSettingsKey> keys) {
  const std::string text = FormatSettingsText(keys);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(fileName_).parent_path();
  // A bare file name has no folder to create, and ec then stays clear.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) throw ESettingsError("Cannot write settings file " + fileName_ + ": " + ec.message());
  try {
    WriteFileAtomic(fileName_, text);
  } catch (const std::system_error& e) {
    throw ESettingsError(std::string("Cannot write settings file ") + fileName_ + ": " + e.code().message());
  }
  // Last on purpose: an exception above leaves keys_ at its former state.
  keys_ = std::move(keys);
}

}  // namespace zn
