#pragma once
// The per-user settings store: what the program kept under its key of the
// system registry ("Software\<Maker>\<Product>" with subkeys such as
// "Paths" and "Plotters") lives in one INI file per product,
// <ConfigHome>/<Maker>/<Product>.conf, whose sections are the subkeys.
//
// A store reads its file once and keeps it in memory. Every change is
// written through at once; the file is replaced as a whole (see
// WriteFileAtomic), so a failed write leaves the previous file and the
// previous content of the store. A damaged file is never overwritten: it
// cannot be opened as a store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_text.h"

namespace zn {

// Where a per-user registry key is kept: the store's file and the key path
// inside it ("" for the product's key itself).
struct TSettingsLocation {
  std::string FileName;
  std::string Key;
};

// The location of KeyPath ("Software\Maker\Product[\Subkey...]", leading
// separator optional, "Software" in any case) below ConfigHome; none for a
// path outside "Software\Maker\Product" or whose maker or product would not
// name a single file ("..", "/").
std::optional<TSettingsLocation> LocateUserKey(const std::string& configHome, std::string_view keyPath);

class TSettingsStore {
 public:
  // Reads FileName; a missing file gives an empty store. Throws
  // ESettingsError naming the file when it cannot be read or is damaged.
  explicit TSettingsStore(std::string fileName);

  const std::string& FileName() const { return fileName_; }

  // The product's key ("") always exists.
  bool KeyExists(std::string_view key) const;
  // Makes Key (and the keys above it) exist without values.
  void CreateKey(std::string_view key);
  // Removes Key with its values and every key below it; false when there was
  // none. Deleting the product's key ("") empties the store.
  bool DeleteKey(std::string_view key);

  // The value names of Key in the order they were first written; empty for
  // a missing key.
  std::vector<std::string> GetValueNames(std::string_view key) const;
  bool ValueExists(std::string_view key, std::string_view name) const;
  std::optional<TSettingType> GetValueType(std::string_view key, std::string_view name) const;

  // Readers give Default for a missing value and throw ESettingsError
  // ("Invalid data type for 'Name'") for a value of another type.
  std::string ReadString(std::string_view key, std::string_view name, std::string_view defaultValue) const;
  int32_t ReadInteger(std::string_view key, std::string_view name, int32_t defaultValue) const;
  std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) const;

  // Writers create the key, replace a value of any type in its place, save
  // the file, and throw ESettingsError when that fails (the store is then
  // as before).
  void WriteString(std::string_view key, std::string_view name, std::string_view value);
  void WriteInteger(std::string_view key, std::string_view name, int32_t value);
  void WriteBinary(std::string_view key, std::string_view name, const std::vector<uint8_t>& value);
  // False when there was no such value.
  bool DeleteValue(std::string_view key, std::string_view name);

 private:
  const TSettingEntry* FindEntry(std::string_view key, std::string_view name) const;
  void WriteValue(std::string_view key, std::string_view name, TSettingValue value);
  // Saves Keys and makes them the store's content.
  void Commit(std::vector<TSettingsKey> keys);

  std::string fileName_;
  std::vector<TSettingsKey> keys_;  // [0] is the product's key
};

}  // namespace zn
