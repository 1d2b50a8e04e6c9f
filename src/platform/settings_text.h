#pragma once
// Text form of the per-user settings: an INI file whose sections are key
// paths below the product's key and whose values keep their type.
//
//   Version="2.1"            values of the product's key itself come first
//   [Paths]
//   PfDir="/opt/zantrel/share/zantrel/"
//   Count=dword:0000002a
//   [Plotters]
//   "Cutter = A"=hex:42656769
//
// Strings are written in double quotes with backslash escapes (\\ \" \n \r
// \t \xHH); a value without quotes or type prefix, as a hand-edited file may
// hold, is a string taken as it stands. A name that would not read back bare
// is quoted the same way. Key paths and value names compare without regard
// to ASCII case, as the system's registry did.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zn {

enum class TSettingType : uint8_t { stString, stInteger, stBinary };

struct TSettingValue {
  // Alternatives in the order of TSettingType.
  std::variant<std::string, int32_t, std::vector<uint8_t>> Data;

  TSettingType Type() const { return static_cast<TSettingType>(Data.index()); }
  friend bool operator==(const TSettingValue&, const TSettingValue&) = default;
};

struct TSettingEntry {
  std::string Name;  // empty: the key's default value
  TSettingValue Value;
  friend bool operator==(const TSettingEntry&, const TSettingEntry&) = default;
};

struct TSettingsKey {
  std::string Path;  // normalized: "" for the product's key, "Plotters", "A\B"
  std::vector<TSettingEntry> Values;
  friend bool operator==(const TSettingsKey&, const TSettingsKey&) = default;
};

// A settings file that cannot be read or written, a value of another type
// than asked for, or a bad key path.
class ESettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "\A\\B\" -> "A\B": separators at the ends and doubled ones dropped. Throws
// ESettingsError for a part holding ']' or a control character, which a
// section line cannot carry.
std::string NormalizeKeyPath(std::string_view path);

bool SameSettingName(std::string_view a, std::string_view b);

// The keys of a settings text, the product's key ("") first, then the others
// in their first order; a key named twice is one key and a value named twice
// keeps its first place and its last content. Throws ESettingsError
// "Line N: ..." for a line that is no comment, section or value.
std::vector<TSettingsKey> ParseSettingsText(std::string_view text);

// The text of Keys, which ParseSettingsText reads back to the same keys.
std::string FormatSettingsText(const std::vector<TSettingsKey>& keys);

}  // namespace zn
